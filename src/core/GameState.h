// The game state that every screen and subsystem reads, the screen table the
// frame dispatches through, the quit flag and the one game object.
#pragma once
#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "platform/WinTypes.h"

class Game;

// The game states: each names one screen of the dispatch tables. GAME_SUN
// stays a plain int because screens store and compare it as one.
enum GameStateId : int {
    kStateFade = -1,  // a fade-out runs (or a reply is awaited): no handler
    kStateFighterSelect = 1,
    kStateServerSelect = 2,
    kStateChannelSelect = 3,
    kStateTitle = 4,
    kStateArcadeMenu = 5,
    kStateCharacterCreate = 6,
    kStateZone = 7,  // zone play, the field
    kStateWaitingRoom = 8,
    kStateMatch = 9,  // room match
    kStateMatchResult = 10,
    kStateMatchLoading = 11,
    kStateTraining = 12,
    kStateMatchEnd = 13,  // match-end banner
    kStateItemShop = 14,
    kStateClothesShop = 15,
    kStateFishingShop = 16,
    kStateMagicShop = 17,
    kStateSkillPoints = 18,
    kStateGuildWindow = 19,
    kStateRoomLobby = 20,
    kStateRanking = 21,
    kStateCardMix = 22,
    kStateJobChangeCardMix = 23,
    kStateCardConversion = 24,
    kStateTrade = 25,
    kStateCashShop = 26,
    kStateGemExchange = 27,
    kStateGemSetExchange = 28,
    kStateKeyExchange = 29,
    kStateTrophyExchange = 30,
    kStateGiftBagExchange = 31,
    kStateFishExchange = 32,
    kStateAttendanceExchange = 33,  // 33, 48, 50 and 54 share one pair of handlers
    kStateKeyConfig = 34,
    kStateDungeonWorldMap = 35,
    kStateDungeonLoading = 36,  // draw handler only
    kStateTeleport = 37,        // world-map teleport
    kStateVisualScene = 38,
    kStateComicFirstMode = 39,
    kStateComicSecondMode = 40,
    kStateGuideBook = 41,
    kStatePersonalShop = 42,
    kStateNewSkillCardMix = 43,
    kStateItemMix = 44,
    kStateEnchant = 45,
    kStateBank = 46,
    kStateUnbind = 47,
    kStateAttendanceExchange2 = 48,
    kStateItemExchange = 49,  // 49 and 51 share one pair of handlers
    kStateMarkExchange = 50,
    kStateSkillItemExchange = 51,  // the item exchange that gives the skill-5 ability
    kStateGoldBarShop = 52,
    kStateCharacterCardSlot = 53,
    kStateMarkExchange2 = 54,
};

extern int GAME_SUN;   // the current game state
// Whether the current game state is one of these.
inline bool GameStateIn(std::initializer_list<int> states) {
    return std::find(states.begin(), states.end(), GAME_SUN) != states.end();
}
extern int SAVE_SUN;   // the state to come back to
// The local player's row among the user rows (player/User.h): kept here so
// the subsystems below the rows can tell the local player's things apart.
extern int16_t g_localUserIndex;
extern uint8_t g_BusyCursor;

extern HWND g_hWnd;
extern int g_Windowed;    // the display's mode: 1 windowed, 0 full screen
extern int g_ZoomAmount;  // how far the zoomed present enlarges the page
extern Game* g_pGame;
extern bool g_bGameExit;
void SetQuitFlag(bool quit);

using ScreenHandler = void (*)();

inline constexpr int kGameStateCount = 54;
inline constexpr int kFirstUpdateState = kStateCharacterCreate;

// Fills one state's entries of the dispatch tables. States 1 to 5 have no
// update handler (they take input while drawing); the update is ignored there.
void RegisterScreen(int state, ScreenHandler update, ScreenHandler draw);
ScreenHandler GetUpdateHandler(int state);
ScreenHandler GetDrawHandler(int state);
// Empties both tables: the tests' reset point.
void ClearScreens();

