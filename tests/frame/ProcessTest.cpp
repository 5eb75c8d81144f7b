// Starts the real program headless on the sample game folder.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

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

// A run that saves its options (here: refuse room invitations) saves them in
// its own copy: the sample folder, which the online runs' players read at the
// same time, keeps its own, so no run refuses another's invitation.
TEST(Process, WhatARunSavesStaysOutOfTheSampleFolder) {
    const char* dir = std::getenv("TB_GAME_DIR");
    ASSERT_NE(dir, nullptr);
    auto read = [&] {
        std::ifstream in(std::string(dir) + "/Data/Option.cfg", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = read();
    const GameRun run = RunSampleGame(
        "clock 20\nwait 500\n"
        "click 270 520\nwait 500\n"   // title: start
        "click 197 210\nwait 500\n"   // the first card
        "click 300 420\nwait 800\n"   // the tutorial zone
        "keydown 27\nwait 100\nkeyup 27\nwait 400\n"   // the system menu
        "click 300 240\nwait 500\n"   // its options
        "click 458 221\nwait 500\n"   // refuse room invitations: on
        "keydown 13\nwait 100\nkeyup 13\nwait 400\nprobe\n"   // Enter saves
        "close\n");
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.probes.size(), 1u);
    EXPECT_EQ(ProbeValue(run.probes[0], "menu"), "17") << "the options closed, saved";
    EXPECT_EQ(read(), before);
}
