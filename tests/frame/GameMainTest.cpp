/*
 * Checks the interval timer on a hand-moved clock: 99 ms is too early, 100 passes once and
 * restarts the wait.
 */
#include <gtest/gtest.h>

#include "support/ManualClock.h"
#include "app/frame/GameMain.h"
#include "core/Input.h"
#include "platform/Clock.h"

TEST(IntervalTimer, ElapsesAndRestamps) {
    ManualClock clock;
    RestartIntervalTimer();
    clock.Advance(99);
    EXPECT_FALSE(IntervalTimerElapsed(100));
    clock.Advance(1);
    EXPECT_TRUE(IntervalTimerElapsed(100));
    EXPECT_FALSE(IntervalTimerElapsed(100));
}

