/*
 * Gathers elapsed milliseconds and spends them one period at a time; WaitForFrame carries any
 * surplus over to the next step.
 */
#include "app/kit/FrameRate.h"

#include "platform/Clock.h"

uint32_t g_LastFrameTime;
int g_FrameAccumulator;
int g_FramePeriod = 20;

void SetFrameRate(int stepsPerSecond) {
    g_FrameAccumulator = 0;
    g_LastFrameTime = timeGetTime();
    // Whole milliseconds: 60 steps give 1000 / 60 = 16. Zero or less gives one step per second.
    g_FramePeriod = stepsPerSecond > 0 ? 1000 / stepsPerSecond : 1000;
}

void AccumulateFrameTime() {
    uint32_t now = timeGetTime();
    g_FrameAccumulator += static_cast<int>(now - g_LastFrameTime);
    g_LastFrameTime = now;
}

bool IsFrameCaughtUp() {
    AccumulateFrameTime();
    return g_FrameAccumulator < g_FramePeriod;
}

bool IsStepDue() {
    return g_FrameAccumulator + static_cast<int>(timeGetTime() - g_LastFrameTime) >= g_FramePeriod;
}

void WaitForFrame() {
    do {
        AccumulateFrameTime();
    } while (g_FrameAccumulator < g_FramePeriod);
    g_FrameAccumulator -= g_FramePeriod;
}
