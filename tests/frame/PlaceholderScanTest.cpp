// The real program, headless on the sample game folder, along the roads the
// end-to-end runs take: every screen it reaches is photographed with F12 and
// no shot may show a placeholder tile of the sample maker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GameProcess.h"
#include "support/PlaceholderScan.h"

namespace {

const std::string kShot = kShotLines;
constexpr const char* kEscape = "keydown 27\nwait 100\nkeyup 27\nwait 400\n";

// A punch (Z) held for a few steps, and the pause after it.
std::string Punches(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += "keydown 90\nwait 80\nkeyup 90\nwait 220\n";
    return s;
}

TEST(PlaceholderScan, TheTitleTheFighterChoiceTheTutorialItsSystemMenuAndThePractice) {
    ShotFolder shots;
    const std::string script = "clock 20\nseed 7\nwait 1000\n" + kShot +
                               "click 270 520\nwait 500\n" + kShot +  // title: start, the fighter choice
                               "click 197 210\nwait 500\n"            // the first card
                               "click 300 420\nwait 3000\nprobe\n" + kShot +  // the tutorial zone
                               kEscape + "probe\n" + kShot +                  // its system menu
                               "click 300 278\nwait 500\n"  // the channel row, yes: the arcade menu
                               "keydown 13\nwait 100\nkeyup 13\nwait 400\n"
                               "until state=5\nwait 500\n"
                               "click 240 250\nwait 500\n"  // the practice card, start: the partner grid
                               "click 200 430\nwait 800\nprobe\n" + kShot +
                               "keydown 13\nwait 60\nkeyup 13\nwait 2000\n"  // Enter picks the robot
                               "keydown 39\nwait 1000\nkeyup 39\nwait 200\n" + Punches(4) + "probe\n" + kShot +
                               "close\n";
    const GameRun run = RunSampleGame(script);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.probes.size(), 4u);
    EXPECT_EQ(ProbeValue(run.probes[0], "zone"), "15");
    EXPECT_EQ(ProbeValue(run.probes[1], "menu"), "17");
    EXPECT_EQ(ProbeValue(run.probes[2], "state"), "12");
    EXPECT_EQ(ProbeValue(run.probes[3], "state"), "12");
    shots.ExpectNoPlaceholder({"the title", "the fighter choice", "the tutorial", "the system menu",
                               "the practice's partner grid", "the practice fight"});
}

// Shots taken while the fighters trade punches, each right after a punch
// (the dust of a hit lives a fraction of a second), seven punches apart: the
// game takes no second shot within 2 s.
constexpr int kFightShots = 8;
std::string Fight() {
    std::string s;
    for (int i = 0; i < kFightShots; ++i) s += Punches(7) + "key 123\n";
    return s;
}

// The hard bot: the fighters trade hits, each scattering dust, until the bot
// floors the player and the banner shows.
TEST(PlaceholderScan, TheAiBattleItsWaitingRoomLoadingHitsAndBanner) {
    ShotFolder shots;
    const std::string script = std::string(kScriptToArcadeMenu) +
                               "click 400 250\nwait 500\n"  // the AI battle room card
                               "click 200 430\nwait 800\n" + kShot +  // start: the waiting room
                               "click 440 495\nwait 300\n"            // the hard bot
                               "click 400 410\nwait 100\n" + kShot +  // start: offline the loading passes at once
                               "until state=9\nwait 2000\nprobe\n" + Fight() +
                               "until state=13 200000\nprobe\n" + kShot + "close\n";
    const GameRun run = RunSampleGame(script);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.probes.size(), 2u);
    EXPECT_EQ(ProbeValue(run.probes[0], "state"), "9");
    EXPECT_EQ(ProbeValue(run.probes[1], "state"), "13");
    std::vector<std::string> screens = {"the waiting room", "the match's start"};
    for (int i = 0; i < kFightShots; ++i) screens.push_back("the match's hits, shot " + std::to_string(i));
    screens.push_back("the banner");
    shots.ExpectNoPlaceholder(screens);
}

TEST(PlaceholderScan, TheDungeonItsLoadingFieldEnemiesAndInventoryAboveTheStatusBar) {
    ShotFolder shots;
    const std::string script = std::string(kScriptToArcadeMenu) +
                               "click 560 250\nwait 500\n"                  // the dungeon card
                               "click 200 430\nwait 500\n" + kShot +        // start: the loading view
                               "wait 6000\nprobe\n" + kShot +               // zone 429
                               "keydown 39\nwait 1500\nkeyup 39\nwait 300\n" + kShot +  // up to the slimes
                               "key 73\nwait 1000\n" + kShot +              // I: the field inventory
                               "key 73\nwait 1000\nclose\n";
    const GameRun run = RunSampleGame(script);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.probes.size(), 1u);
    EXPECT_EQ(ProbeValue(run.probes[0], "zone"), "429");
    // the fighter stands on the floor above the status bar (from y 539), a row of the floor in sight
    const std::string view = ProbeValue(run.probes[0], "view");
    const int feet = std::stoi(ProbeValue(run.probes[0], "y")) - std::stoi(view.substr(view.find(',') + 1));
    EXPECT_LT(feet, 539 - 32);
    shots.ExpectNoPlaceholder({"the dungeon's loading", "the dungeon's field", "the dungeon's enemies",
                               "the field inventory"});
}

}  // namespace
