// The sheets of the room screens and the place the room was entered from.
#pragma once
#include <cstdint>

#include "world/Room.h"  // g_RoomMarkSprite

class Sprite;
struct ImageButton;

extern Sprite g_WaitingSheet;   // "GameWait.spr"
// "GameLobby.spr" lies in the shared screen sheet while the lobby shows (its
// popup menus draw from there too).
extern Sprite& g_LobbySheet;
extern Sprite g_GameSheet;       // "Game.spr"
extern Sprite g_MatchResultSheet;     // "Result.spr"
extern Sprite g_ResultPicture;   // the local fighter's result picture
extern Sprite g_LoadingPicture;  // "Loading.spr" / "QuizLoading.spr"
extern Sprite g_LoadingMark;

extern ImageButton g_DifficultyButtons[3];
extern ImageButton g_ReadyButton, g_StartButton;
extern ImageButton g_MapPrevButton, g_MapNextButton, g_KindPrevButton, g_KindNextButton;

// The local player's field position when it entered the room.
extern int16_t g_RoomReturnX, g_RoomReturnY;

void LoadRoomSheet();
void LoadLobbySheet();
void LoadLoadingSheets(bool quiz);
void ReleaseRoomSheets();
