// The calls the online library makes into the screens above it; installed
// once at start-up (app/seams/OnlineSeamsInstall.cpp). A call within this
// library or into one below it is direct.
#pragma once

#include "core/Hooks.h"

struct OnlineSeams {
    // The start of a trade and the mixing results: the item screens' inventory panel reset.
    Hook<void()> ResetInventoryPanel{"ResetInventoryPanel"};

    // room messages: the waiting room and the lobby of the application
    Hook<void(int kind, int gradeFlag, int ownRow, int roomNumber)> EnterWaitingRoom{"EnterWaitingRoom"};
    Hook<void(int ownRow, int roomNumber)> EnterWaitingRoomAsGuest{"EnterWaitingRoomAsGuest"};
    Hook<void()> ReturnToRoomLobby{"ReturnToRoomLobby"};
    // Leaving the game server: the room list and the screens' buttons as at start-up.
    Hook<void()> InitRoomScreens{"InitRoomScreens"};
    // Out of a room: the local zone read again without its grid, the local
    // fighter back where it stood when it went in.
    Hook<void()> ReloadZoneAfterRoom{"ReloadZoneAfterRoom"};

    // Match loading and start: the loading picture ("QuizLoading.spr" in the
    // quiz), every seated member at full HP when the match starts.
    Hook<void(bool quiz)> LoadLoadingSheets{"LoadLoadingSheets"};
    Hook<void()> RestoreRoomPlayersHp{"RestoreRoomPlayersHp"};

    // A reward icon of the arena zones: a frame of the zone's arena sheet,
    // centred on the point (nothing where the zone has no sheet).
    Hook<void(int zone, int x, int y, int frame)> DrawArenaFrame{"DrawArenaFrame"};

    // The item screens' requests: a character switch may start now, and the
    // next one waits (empty: always).
    Hook<bool()> TakeCharacterSwitchLatch{"TakeCharacterSwitchLatch", [] { return true; }};

    // A new character's introduction comic in the movie house; closing it
    // leads to the channel list.
    Hook<void(const char* name, int pageCount)> OpenIntroComic{"OpenIntroComic"};
};
extern OnlineSeams g_OnlineSeams;
