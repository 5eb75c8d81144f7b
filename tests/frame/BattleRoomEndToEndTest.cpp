// The real program, headless on the sample game folder: past the tutorial to
// the arcade menu, into the AI battle room's waiting room, the match against
// the bot (the fixed seed and the scripted clock make the fight the same
// every run: the punches floor the bot with the local fighter well standing),
// the end banner, the waiting room again and back to the arcade menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GameProcess.h"

namespace {

TEST(BattleRoomEndToEnd, TheArcadeBattleRoomFromWaitingRoomToBannerAndBack) {
    std::string script = std::string(kScriptToArcadeMenu) +
        "probe\n"
        "click 400 250\nwait 500\n"             // the AI battle room card
        "click 200 430\nwait 800\nprobe\n"      // start: the waiting room
        "click 400 410\nwait 1000\nprobe\n";    // start: the match
    // the bot walks up; the local fighter punches in a steady rhythm until
    // some seconds after the bot's last hit point
    for (int i = 0; i < 430; ++i) script += "keydown 90\nwait 80\nkeyup 90\nwait 220\n";
    script +=
        "probe\n"
        "wait 3500\nprobe\n"   // the banner has shown; then the waiting room again
        "wait 5200\nprobe\n"
        "keydown 27\nwait 100\nkeyup 27\nwait 400\nprobe\n"  // Escape leaves for the arcade menu
        "close\n";
    const GameRun run = RunSampleGame(script);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.probes.size(), 7u);
    const std::vector<std::string>& p = run.probes;
    EXPECT_EQ(ProbeValue(p[0], "state"), "5");
    EXPECT_EQ(ProbeValue(p[1], "state"), "8");
    EXPECT_EQ(ProbeValue(p[1], "room"), "0");
    EXPECT_EQ(ProbeValue(p[1], "bots"), "1");
    EXPECT_EQ(ProbeValue(p[2], "state"), "9");
    EXPECT_EQ(ProbeValue(p[2], "x"), "100");
    // the bot went down and the banner followed with side A winning
    const std::string& banner = ProbeValue(p[3], "state") == "13" ? p[3] : p[4];
    EXPECT_EQ(ProbeValue(banner, "state"), "13");
    EXPECT_EQ(ProbeValue(banner, "outcome"), "1");
    EXPECT_EQ(ProbeValue(p[5], "state"), "8");
    EXPECT_EQ(ProbeValue(p[5], "bots"), "1");
    EXPECT_EQ(ProbeValue(p[6], "state"), "5");
}

}  // namespace
