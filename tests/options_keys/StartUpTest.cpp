// The real program, headless, on a copy of the sample game folder that holds
// saved key bindings: they are in force from the start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/GameProcess.h"

namespace {

namespace fs = std::filesystem;

TEST(StartUp, SavedKeyBindingsHoldFromTheFirstFrame) {
    const fs::path folder = LinkSampleGameFolder();
    ASSERT_FALSE(folder.empty());
    fs::remove(folder / "Data" / "KeyBoard.cfg");
    std::ofstream(folder / "Data" / "KeyBoard.cfg", std::ios::binary) << "YXCVQUIROLKMPGWHSDF";

    const GameRun run = RunGame(folder.string(), "wait 300\nprobe\nclose\n");
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.probes.size(), 1u);
    EXPECT_EQ(run.probes[0], "state=4 keys=YXCVQUIROLKMPGWHSDF");
    fs::remove_all(folder);
}

}  // namespace
