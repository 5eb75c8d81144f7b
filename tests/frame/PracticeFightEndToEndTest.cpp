// The real program, headless: from the arcade menu into the practice screen,
// the robot picked with Enter, and Cro walks, punches, kicks, kicks from the
// crouch, throws its command move and runs its special on the practice map;
// the probe shows the local row's action after each.
#include <gtest/gtest.h>

#include <string>

#include "support/GameProcess.h"

namespace {

// Walks right for a second, lets the slide end, then presses the keys together
// and probes twice while they are held (the chord window delays the start).
std::string WalkThenPress(int vk, int with = 0) {
    const std::string key = std::to_string(vk), other = std::to_string(with);
    std::string s = "keydown 39\nwait 1000\nkeyup 39\nwait 200\nkeydown " + key + "\n";
    if (with) s += "keydown " + other + "\n";
    s += "wait 40\nprobe\nwait 40\nprobe\nkeyup " + key + "\n";
    if (with) s += "keyup " + other + "\n";
    return s + "wait 1500\n";
}

TEST(PracticeFightEndToEnd, CroWalksPunchesAndKicksAgainstTheRobot) {
    const std::string script = std::string(kScriptToArcadeMenu) +
                               "click 240 250\nwait 500\n"          // the practice card
                               "click 200 430\nwait 800\n"          // start: the partner grid
                               "keydown 13\nwait 60\nkeyup 13\n"    // Enter picks the robot
                               "wait 2000\nprobe\n" +
                               WalkThenPress(90) + WalkThenPress(88) +
                               "keydown 40\nwait 40\nkeydown 88\nwait 40\nprobe\n"  // down held, then X
                               "keyup 88\nkeyup 40\nwait 1500\nprobe\n" +
                               WalkThenPress(90, 88) +  // Z with X: the command move 8
                               WalkThenPress(90, 86) +  // Z with V: the special 13
                               "close\n";
    const GameRun run = RunSampleGame(script);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.probes.size(), 11u);
    const std::vector<std::string>& p = run.probes;
    EXPECT_EQ(ProbeValue(p[0], "state"), "12");
    EXPECT_EQ(ProbeValue(p[0], "action"), "0,255");  // standing, no action
    // the walk moved it right; Z starts the punch (action 0), X the kick (1)
    EXPECT_GT(std::stoi(ProbeValue(p[2], "x")), std::stoi(ProbeValue(p[0], "x")));
    EXPECT_EQ(ProbeValue(p[2], "action"), "14,0");
    EXPECT_EQ(ProbeValue(p[4], "action"), "14,1");
    EXPECT_EQ(ProbeValue(p[5], "action"), "14,5");  // the crouch kick
    EXPECT_EQ(ProbeValue(p[6], "action"), "0,255");  // and it stands again
    EXPECT_EQ(ProbeValue(p[8], "action"), "14,8");
    EXPECT_EQ(ProbeValue(p[10], "action"), "14,13");
    // the special runs ahead before its jump
    EXPECT_GT(std::stoi(ProbeValue(p[10], "x")), std::stoi(ProbeValue(p[9], "x")));
    EXPECT_EQ(ProbeValue(p[10], "state"), "12");
}

}  // namespace
