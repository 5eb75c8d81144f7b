// The fixed-step frame and the game-state dispatch.
#pragma once
#include <cstdint>

extern int GAME_SUN;
extern int SAVE_SUN;
extern uint32_t g_LastFrameTime;
extern int g_FrameAccumulator;
extern int g_FramePeriod;
extern uint8_t g_BusyCursor;
extern int g_FramesPerSecond;

using ScreenHandler = void (*)();

inline constexpr int kGameStateCount = 54;
inline constexpr int kFirstUpdateState = 6;

// Fills one state's entries of the dispatch tables. States 1 to 5 have no
// update handler (they take input while drawing); the update is ignored there.
void RegisterScreen(int state, ScreenHandler update, ScreenHandler draw);
ScreenHandler GetUpdateHandler(int state);
ScreenHandler GetDrawHandler(int state);
void ClearScreens();

void SetFrameRate(int stepsPerSecond);
void AccumulateFrameTime();
bool IsFrameCaughtUp();
void WaitForFrame();

// One pass: at most one fixed step, then a draw unless the loop is behind.
void RunFrame();
// True when a whole step is already due (the main loop sleeps otherwise).
bool IsStepDue();
