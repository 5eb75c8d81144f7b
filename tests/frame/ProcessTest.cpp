// Starts the real program headless on the sample game folder.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/GameProcess.h"

TEST(Process, ClosingTheWindowEndsWithStatusZero) {
    EXPECT_EQ(RunSampleGame("wait 300\nclose\n").status, 0);
}

// A wait that timed out fails the run; what follows it would only wait on
// what will not come, so the program is stopped there.
TEST(Process, AScriptIsStoppedAtItsFirstTimedOutWait) {
    GameRun run;
    EXPECT_NONFATAL_FAILURE(run = RunSampleGame("until state=999 300\nwait 3600000\nprobe\nclose\n"),
                            "timed out after 300 ms waiting for state=999");
    EXPECT_EQ(run.timeouts.size(), 1u);
    EXPECT_TRUE(run.probes.empty());
}
