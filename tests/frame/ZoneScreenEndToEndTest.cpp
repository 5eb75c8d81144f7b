// The real program, headless on the sample game folder, clicked into the
// tutorial zone: the zone screen steps the local fighter and the camera.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "support/GameProcess.h"

namespace {

TEST(ZoneScreenEndToEnd, TheTutorialZoneStepsTheLocalFighter) {
    const char* script =
        "clock 20\nseed 7\n"
        "wait 500\nclick 270 520\nwait 500\n"  // title: start
        "click 197 210\nwait 500\n"             // the first fighter card
        "click 300 420\nwait 100\nprobe\n"      // the first start enters the tutorial
        "wait 3000\nprobe\n"
        "close\n";
    const GameRun run = RunSampleGame(script);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.probes.size(), 2u);
    const auto first = ProbeFields(run.probes[0]);
    const auto later = ProbeFields(run.probes[1]);
    EXPECT_EQ(first.at("state"), "7");
    EXPECT_EQ(first.at("zone"), "15");
    EXPECT_EQ(later.at("state"), "7");
    EXPECT_EQ(later.at("down"), "0");
    EXPECT_GT(std::stoi(later.at("hp")), 0);  // the prepared row has its full HP
    // the fighter stands where the course starts it, and the camera shows it
    EXPECT_EQ(first.at("y"), later.at("y"));
    const int y = std::stoi(later.at("y"));
    const std::string view = later.at("view");
    const int viewY = std::stoi(view.substr(view.find(',') + 1));
    EXPECT_LE(viewY, y);
    EXPECT_GT(viewY + 600, y);
}

}  // namespace
