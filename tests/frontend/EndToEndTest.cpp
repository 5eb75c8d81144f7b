// The real program, headless on the sample game folder, clicked through the
// title and the fighter choice into the tutorial zone by an input script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GameProcess.h"

namespace {

TEST(EndToEnd, ClicksThroughTitleAndFighterChoiceIntoTheTutorial) {
    // clicks stay 500 ms apart: past the click gate, never a double click;
    // a screen that comes is awaited
    const char* script =
        "wait 500\nprobe\n"
        "click 270 520\nuntil state=1\nwait 500\nprobe\n"  // title: start
        "click 300 420\nwait 500\nprobe\n"                  // start without a fighter: refused
        "click 197 210\nwait 500\n"                          // the first card
        "click 300 420\nuntil state=7\nprobe\n"             // the first start enters the tutorial zone
        "close\n";
    GameRun run = RunSampleGame(script);
    EXPECT_EQ(run.status, 0);
    std::vector<std::string> states;  // the state only; the rest of the probe is for other tests
    for (const std::string& probe : run.probes) states.push_back(probe.substr(0, probe.find(' ')));
    std::vector<std::string> expected = {"state=4", "state=1", "state=1", "state=7"};
    EXPECT_EQ(states, expected);
}

}  // namespace
