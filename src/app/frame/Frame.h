// The fixed-step frame: timing, then the state's handlers and the common calls.
#pragma once
#include <cstdint>

#include "core/GameState.h"

extern uint32_t g_LastFrameTime;
extern int g_FrameAccumulator;
extern int g_FramePeriod;

void SetFrameRate(int stepsPerSecond);
void AccumulateFrameTime();
bool IsFrameCaughtUp();
void WaitForFrame();

// One pass: at most one fixed step, then a draw unless the loop is behind.
void RunFrame();
// True when a whole step is already due (the main loop sleeps otherwise).
bool IsStepDue();
