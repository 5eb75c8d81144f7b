// Starts the real program headless on the sample game folder.
#include <gtest/gtest.h>

#include "support/GameProcess.h"

TEST(Process, ClosingTheWindowEndsWithStatusZero) {
    EXPECT_EQ(RunSampleGame("wait 300\nclose\n").status, 0);
}
