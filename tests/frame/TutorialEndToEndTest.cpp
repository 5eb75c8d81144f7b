// The real program, headless on the sample game folder: the first start
// enters the tutorial, scripted keys play its lessons one after another with
// the second fighter (whose skills strike the robot hand to hand), and the
// end opens the arcade menu.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameProcess.h"

namespace {

constexpr int kEnter = 13, kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kZ = 90, kX = 88, kC = 67, kV = 86;


// The input script, with the lesson each checkpoint probe should show.
struct Script {
    std::string text =
        "clock 20\nseed 7\nwait 500\nclick 270 520\nwait 500\n"
        "click 278 210\nwait 500\n"  // the second fighter card
        "click 300 420\nwait 100\n";
    std::vector<int> expected;
    std::vector<int> hints;  // the robot hint panel at each checkpoint

    void Line(const std::string& s) { text += s + "\n"; }
    void Wait(int ms) { Line("wait " + std::to_string(ms)); }
    void Down(int vk) { Line("keydown " + std::to_string(vk)); }
    void Up(int vk) { Line("keyup " + std::to_string(vk)); }
    void Hold(int vk, int ms) {
        Down(vk);
        Wait(ms);
        Up(vk);
    }
    // A message confirmed; the key is released before the next one so the
    // press stays latched until the course reads it.
    void Enter(int ms) {
        Hold(kEnter, 60);
        Wait(ms);
    }
    // The guide walks on and the player follows into the next chapter.
    void Follow(int ms = 5000) {
        Wait(600);
        Hold(kRight, ms);
        Wait(1500);
    }
    // A double tap: the run goes on while the key stays down.
    void RunRight(int ms) {
        Hold(kRight, 40);
        Wait(40);
        Down(kRight);
        Wait(ms);
    }
    void Chord(std::initializer_list<int> keys) {
        for (int k : keys) Down(k);
        Wait(80);
        for (int k : keys) Up(k);
    }
    void Expect(int lesson, int hint = 0) {
        Line("probe");
        expected.push_back(lesson);
        hints.push_back(hint);
    }
};

Script Lessons() {
    Script s;
    // 0 walk: the demo fighters, the start sign, three messages, right, left
    s.Wait(9500);
    s.Enter(400);
    s.Enter(400);
    s.Enter(1000);
    s.Hold(kRight, 2500);
    s.Wait(3000);
    s.Enter(1000);
    s.Hold(kLeft, 1500);
    s.Wait(3000);
    s.Enter(400);
    s.Enter(0);
    s.Follow();
    s.Expect(1);
    // 1 attack key 1 on the first target
    s.Enter(400);
    s.Enter(1000);
    s.Hold(kRight, 1200);
    s.Hold(kZ, 100);
    s.Wait(3000);
    s.Enter(400);
    s.Expect(2);
    // 2 attack key 2 on the second target
    s.Enter(1000);
    s.Hold(kRight, 1200);
    s.Hold(kX, 100);
    s.Wait(3000);
    s.Expect(3);
    // 3 guard the projectile
    s.Enter(400);
    s.Enter(1000);
    s.Hold(kC, 7000);
    s.Wait(3000);
    s.Enter(0);
    s.Follow();
    s.Expect(4);
    // 4 jump
    s.Wait(1200);
    s.Enter(1000);
    s.Hold(kRight, 1500);
    s.Wait(3000);
    s.Enter(600);
    s.Expect(5);
    // 5 double jump
    s.Enter(400);
    s.Enter(1000);
    s.Hold(kRight, 2500);
    s.Wait(3000);
    s.Enter(0);
    s.Follow();
    s.Expect(6);
    // 6 run against the belt
    s.Enter(400);
    s.Enter(1000);
    s.RunRight(4000);
    s.Up(kRight);
    s.Wait(3000);
    s.Enter(0);
    s.Follow();
    s.Expect(7);
    // 7 running attack 1
    s.Wait(1200);
    s.Enter(1000);
    s.RunRight(1500);
    s.Hold(kZ, 60);
    s.Up(kRight);
    s.Wait(4000);
    s.Expect(8);
    // 8 running attack 2
    s.RunRight(1500);
    s.Hold(kX, 60);
    s.Up(kRight);
    s.Wait(3000);
    s.Enter(0);
    s.Follow();
    s.Expect(9);
    // 9 dash through the trap
    s.Enter(400);
    s.Enter(1000);
    s.RunRight(700);
    s.Hold(kC, 60);
    s.Wait(600);
    s.Up(kRight);
    s.Hold(kRight, 800);
    s.Wait(3000);
    s.Enter(0);
    s.Follow(6000);
    s.Expect(10);
    // 10 crouch and drop through the thin platform
    s.Wait(2600);
    s.Enter(1000);
    s.Down(kDown);
    s.Wait(300);
    s.Hold(kC, 60);
    s.Wait(300);
    s.Up(kDown);
    s.Wait(3000);
    s.Expect(11);
    // 11 skill 1 on the robot: out of the pit, then face it
    s.Wait(2200);
    s.Enter(800);
    s.Down(kRight);
    s.Hold(kUp, 100);
    s.Wait(500);
    s.Hold(kUp, 100);
    s.Wait(700);
    s.Up(kRight);
    s.Hold(kLeft, 800);
    s.Hold(kRight, 100);
    for (int i = 0; i < 3; ++i) {
        s.Chord({kZ, kX});
        s.Wait(2000);
    }
    s.Wait(2000);
    s.Enter(200);
    s.Expect(12);
    // 12, 13 skills 2 and 3
    for (int i = 0; i < 4; ++i) {
        s.Chord({kX, kC});
        s.Wait(1800);
    }
    s.Expect(13);
    for (int i = 0; i < 4; ++i) {
        s.Chord({kC, kV});
        s.Wait(1800);
    }
    s.Expect(14);
    // 14 skill 4 leaps: from farther left
    s.Hold(kLeft, 900);
    s.Hold(kRight, 60);
    for (int i = 0; i < 3; ++i) {
        s.Chord({kZ, kC});
        s.Wait(1800);
        s.Hold(kLeft, 1500);
        s.Hold(kRight, 60);
    }
    s.Expect(15);
    // 15 skill 5 (V with another attack key), the KI kept full
    s.Wait(1500);
    s.Enter(1000);
    for (int i = 0; i < 3; ++i) {
        s.Chord({kZ, kV});
        s.Wait(1800);
    }
    s.Wait(5500);
    s.Enter(0);
    s.Follow();
    s.Expect(16);
    // 16 the final bout against a copy of the own fighter: skill 1 until it
    // lies; then the walk to the exit, the last message and the end
    s.Wait(1200);
    s.Enter(3000);
    s.Expect(16, 1);  // the robot hint stands over the bout
    for (int i = 0; i < 50; ++i) {
        s.Chord({kZ, kX});
        s.Wait(700);
    }
    s.Wait(9000);
    s.Expect(16);
    s.Enter(4000);
    s.Line("probe");  // the arcade menu
    s.Line("close");
    return s;
}

TEST(TutorialEndToEnd, ScriptedKeysPlayTheLessonsInOrder) {
    const Script script = Lessons();
    const GameRun run = RunSampleGame(script.text);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.probes.size(), script.expected.size() + 1);
    EXPECT_EQ(ProbeFields(run.probes.back()).at("state"), "5") << run.probes.back();
    for (size_t i = 0; i < script.expected.size(); ++i) {
        const auto f = ProbeFields(run.probes[i]);
        ASSERT_EQ(f.at("state"), "7") << run.probes[i];
        ASSERT_EQ(f.at("zone"), "15");
        EXPECT_EQ(std::stoi(f.at("lesson")), script.expected[i]) << run.probes[i];
        EXPECT_EQ(std::stoi(f.at("hint")), script.hints[i]) << run.probes[i];
    }
}

}  // namespace
