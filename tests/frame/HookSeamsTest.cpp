/*
 * Tests the seams, named hooks that hold a replaceable function. One test runs the sample game as
 * its own process and reads back which seams it left empty; the others work on hooks defined here
 * and check installing, overriding and calling while empty.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/Hooks.h"
#include "support/GameProcess.h"
#include "support/SeamOverride.h"
#include "support/TempDir.h"

namespace {

// The seams that the full program still leaves empty after start-up, in
// alphabetical order: none. A seam added without an owner installing it
// shows up here.
const std::vector<std::string> kWaitingSeams = {};

TEST(HookSeams, TheFullProgramLeavesOnlyTheKnownSeamsEmpty) {
    TempGameDir dir;
    const std::string list = dir.path() + "/empty_hooks.txt";
    // Handed to the game through the environment, so it must be set before the run and is removed
    // right after it.
    setenv("TB_EMPTY_HOOKS", list.c_str(), 1);
    const GameRun run = RunSampleGame("wait 100\nclose\n");
    unsetenv("TB_EMPTY_HOOKS");
    ASSERT_EQ(run.status, 0);
    std::ifstream in(list);
    std::vector<std::string> empty;
    for (std::string line; std::getline(in, line);) empty.push_back(line);
    // set_difference needs both ranges sorted, which is also why the list above is kept in
    // alphabetical order.
    std::sort(empty.begin(), empty.end());
    std::vector<std::string> unlisted, filled;
    std::set_difference(empty.begin(), empty.end(), kWaitingSeams.begin(), kWaitingSeams.end(),
                        std::back_inserter(unlisted));
    std::set_difference(kWaitingSeams.begin(), kWaitingSeams.end(), empty.begin(), empty.end(),
                        std::back_inserter(filled));
    EXPECT_TRUE(unlisted.empty()) << "empty but not listed: " << ::testing::PrintToString(unlisted);
    EXPECT_TRUE(filled.empty()) << "listed but filled or gone: " << ::testing::PrintToString(filled);
}

int One() { return 1; }
int Two() { return 2; }
Hook<int()> g_twiceFilled{"TwiceFilled"};
Hook<int()> g_overridden{"Overridden"};
Hook<int()> g_askedEmpty{"AskedEmpty", [] { return 7; }};

// The death test runs its block in a child process, so the seam stays empty in this one.
TEST(HookSeams, ASecondInstallAbortsNamingTheSeam) {
    EXPECT_DEATH(
        {
            g_twiceFilled.Install(&One);
            g_twiceFilled.Install(&Two);
        },
        "seam TwiceFilled installed twice");
}

TEST(HookSeams, AnOverrideGivesBackWhatTheSeamHeld) {
    // An empty seam without a fallback returns a zero value.
    EXPECT_EQ(g_overridden(), 0);
    {
        SeamOverride fake(g_overridden, &Two);
        EXPECT_EQ(g_overridden(), 2);
    }
    EXPECT_FALSE(g_overridden.Installed());
    g_overridden.Install(&One);
    {
        SeamOverride fake(g_overridden, &Two);
        // Overrides nest and are undone in reverse order: first Two comes back, then One.
        SeamOverride empty(g_overridden, nullptr);
        EXPECT_EQ(g_overridden(), 0);
    }
    EXPECT_EQ(g_overridden(), 1);
    g_overridden.Clear();
}

#ifndef NDEBUG
TEST(HookSeams, ADebugBuildNamesTheFirstCallOfAnEmptySeamOnce) {
    // Capturing starts before the first call, since only that call prints the line.
    testing::internal::CaptureStderr();
    EXPECT_EQ(g_askedEmpty(), 7);  // the fallback still answers
    EXPECT_EQ(g_askedEmpty(), 7);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "seam AskedEmpty called while empty\n");
}
#endif

}  // namespace
