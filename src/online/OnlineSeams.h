// The calls the online road makes into higher layers; installed once at
// start-up (app/seams/OnlineSeamsInstall.cpp). A game-message handler whose
// work lives above this library is one of these, reached from its row of the
// message table through ViaSeam (online/GameMessageTable.h).
#pragma once
#include <cstdint>

#include "core/Hooks.h"
#include "net/SockAddr.h"

struct OnlineSeams {
    // the creation screen's preview: a player row drawn at a screen point
    Hook<void(int row, int x, int y)> DrawPreviewFighter{"DrawPreviewFighter"};
    // the user-list panel back on its first page, its first row selected
    Hook<void()> ResetUserPanel{"ResetUserPanel"};
    // The village entry after the login: the UDP socket on the local port
    // (the selected channel's port + 10), the UDP server's authentication and
    // its timers.
    Hook<void(uint16_t localPort)> StartVillageLink{"StartVillageLink"};
    // The local fighter's action state to the place (a player just fell back to the relay).
    Hook<void(int kind)> SendUdpActionState{"SendUdpActionState"};

    // The peer link's state that the village messages set: g_WorldPeerConnect
    // (the world connect phase), g_UdpPhaseTime restarted now, the UI state's
    // UDP registration time restamped, g_UdpServerAddress.
    Hook<void(uint8_t on)> SetWorldPeerConnect{"SetWorldPeerConnect"};
    Hook<void()> RestartUdpPhaseTime{"RestartUdpPhaseTime"};
    Hook<void()> StampUdpRegistration{"StampUdpRegistration"};
    Hook<void(const SockAddr& address)> SetUdpServerAddress{"SetUdpServerAddress"};

    // The start of a trade and the mixing results: the item screens' inventory panel reset.
    Hook<void()> ResetInventoryPanel{"ResetInventoryPanel"};

    // room messages: the waiting room and the lobby of the application
    Hook<void(int kind, int gradeFlag, int ownRow, int roomNumber)> EnterWaitingRoom{"EnterWaitingRoom"};
    Hook<void(int ownRow, int roomNumber)> EnterWaitingRoomAsGuest{"EnterWaitingRoomAsGuest"};
    Hook<void()> ReturnToRoomLobby{"ReturnToRoomLobby"};
    // Out of a room: the local zone read again without its grid, the local
    // fighter back where it stood when it went in.
    Hook<void()> ReloadZoneAfterRoom{"ReloadZoneAfterRoom"};

    // Match loading and start: the loading picture ("QuizLoading.spr" in the
    // quiz), every seated member at full HP when the match starts.
    Hook<void(bool quiz)> LoadLoadingSheets{"LoadLoadingSheets"};
    Hook<void()> RestoreRoomPlayersHp{"RestoreRoomPlayersHp"};

    // The item screens' requests: a character switch may start now, and the
    // next one waits (empty: always).
    Hook<bool()> TakeCharacterSwitchLatch{"TakeCharacterSwitchLatch", [] { return true; }};

    // A new character's introduction comic in the movie house; closing it
    // leads to the channel list.
    Hook<void(const char* name, int pageCount)> OpenIntroComic{"OpenIntroComic"};
};
extern OnlineSeams g_OnlineSeams;
