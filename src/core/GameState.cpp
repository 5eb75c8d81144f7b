/*
 * Holds the shared state variables and two handler tables indexed by state number; registration
 * and lookup apply the same range checks, so a state outside the tables, such as the fade state
 * -1, gives null.
 */
#include "core/GameState.h"

int GAME_SUN = 0;
int SAVE_SUN = 0;
int16_t g_localUserIndex = 0;
uint8_t g_BusyCursor;

HWND g_hWnd = nullptr;
int g_Windowed = 1;
int g_ZoomAmount = 0;
Game* g_pGame = nullptr;
bool g_bGameExit = false;

void SetQuitFlag(bool quit) { g_bGameExit = quit; }

namespace {
// Update entries start at state 6, so state 7 uses index 1 here and index 6 in the draw table.
ScreenHandler g_UpdateTable[kGameStateCount - kFirstUpdateState + 1];
ScreenHandler g_DrawTable[kGameStateCount];
}  // namespace

void RegisterScreen(int state, ScreenHandler update, ScreenHandler draw) {
    if (state < 1 || state > kGameStateCount) return;
    g_DrawTable[state - 1] = draw;
    if (state >= kFirstUpdateState) g_UpdateTable[state - kFirstUpdateState] = update;
}

ScreenHandler GetUpdateHandler(int state) {
    if (state < kFirstUpdateState || state > kGameStateCount) return nullptr;
    return g_UpdateTable[state - kFirstUpdateState];
}

ScreenHandler GetDrawHandler(int state) {
    if (state < 1 || state > kGameStateCount) return nullptr;
    return g_DrawTable[state - 1];
}

void ClearScreens() {
    for (auto& h : g_UpdateTable) h = nullptr;
    for (auto& h : g_DrawTable) h = nullptr;
}
