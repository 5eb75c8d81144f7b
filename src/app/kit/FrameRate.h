// The fixed step's rate and its time account: the frame spends whole steps
// of it, the main loop sleeps until one is due, and a screen that needs
// another pace (the waiting room, slow motion) sets the rate.
#pragma once
#include <cstdint>

extern uint32_t g_LastFrameTime;
extern int g_FrameAccumulator;
extern int g_FramePeriod;

// Sets the steps per second and restarts the account.
void SetFrameRate(int stepsPerSecond);
// Adds the time since the last look to the account.
void AccumulateFrameTime();
// Adds the elapsed time; true when less than one step has gathered.
bool IsFrameCaughtUp();
// True when a whole step is already due (the main loop sleeps otherwise).
bool IsStepDue();
// Spins until a whole step has gathered, then spends it.
void WaitForFrame();
