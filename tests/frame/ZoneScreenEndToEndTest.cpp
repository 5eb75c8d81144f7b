// The real program, headless on the sample game folder, clicked into the
// tutorial zone: the zone screen steps the local fighter and the camera.
// The screens a player reaches on the way, photographed with F12, show no
// placeholder tile of the sample maker.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameProcess.h"
#include "support/PlaceholderScan.h"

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

// Escape tapped as a window manager or a remote session sends it: down and up
// in one turn of the loop, before any step ran.
TEST(ZoneScreenEndToEnd, ATappedEscapeOpensTheZoneKindsMenu) {
    constexpr const char* kTap = "key 27\nwait 200\nprobe\n";
    // the tutorial is an ordinary zone: the system menu opens, and closes again
    const std::string tutorial = std::string(
                                     "clock 20\nseed 7\n"
                                     "wait 500\nclick 270 520\nwait 500\n"
                                     "click 197 210\nwait 500\n"
                                     "click 300 420\nwait 3000\nprobe\n") +
                                 kTap + kTap + "close\n";
    // the dungeon is a mission zone: the leave question, whose Enter leaves to the arcade menu
    const std::string dungeon = std::string(kScriptToArcadeMenu) +
                                "click 560 250\nwait 500\n"
                                "click 200 430\nwait 6500\nprobe\n" +
                                kTap + "key 13\nwait 1000\nprobe\nclose\n";
    const struct {
        const char* name;
        std::string script;
        const char* zone;
        std::vector<std::string> menus;  // after each tap
        const char* endState;
    } cases[] = {
        {"tutorial", tutorial, "15", {"17", "0"}, "7"},
        {"dungeon", dungeon, "429", {"15"}, "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GameRun run = RunSampleGame(c.script);
        ASSERT_EQ(run.status, 0);
        ASSERT_EQ(run.probes.size(), c.menus.size() + (c.endState[0] == '5' ? 2u : 1u));
        EXPECT_EQ(ProbeValue(run.probes[0], "zone"), c.zone);
        EXPECT_EQ(ProbeValue(run.probes[0], "menu"), "0");
        for (size_t i = 0; i < c.menus.size(); ++i) EXPECT_EQ(ProbeValue(run.probes[1 + i], "menu"), c.menus[i]) << i;
        EXPECT_EQ(ProbeValue(run.probes.back(), "state"), c.endState);
    }
}

// The P key opens the party list in the field; its create button asks for a
// title, and Enter sends it (offline the request is dropped) and closes all.
TEST(ZoneScreenEndToEnd, ThePartyKeyOpensThePartyListAndItsTitleInput) {
    const char* script =
        "clock 20\nseed 7\n"
        "wait 500\nclick 270 520\nwait 500\n"
        "click 197 210\nwait 500\n"
        "click 300 420\nwait 3000\nprobe\n"
        "key 80\nwait 500\nprobe\n"          // P
        "click 300 490\nwait 500\nprobe\n"   // the create button
        "text Raid\nkey 13\nwait 500\nprobe\n"
        "close\n";
    const GameRun run = RunSampleGame(script);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.probes.size(), 4u);
    EXPECT_EQ(ProbeValue(run.probes[0], "state"), "7");
    const char* menus[] = {"0", "66", "68", "0"};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(ProbeValue(run.probes[i], "menu"), menus[i]) << i;
}

TEST(ZoneScreenEndToEnd, TheScreensOnTheWayShowNoPlaceholderTile) {
    ShotFolder shots;
    const std::string shot = kShotLines;
    const std::string script = "wait 1000\n" + shot + kScriptToArcadeMenu + shot +
                               "click 560 250\nwait 500\n"  // the dungeon card, start
                               "click 200 430\nwait 6500\n" + shot +
                               "click 775 560\nwait 1000\n"  // the status bar's MENU, the game menu's skill row
                               "click 748 392\nwait 1500\nmove 600 300\nwait 300\nprobe\n" + shot +
                               "key 27\nwait 1000\nkey 80\nwait 1000\nprobe\n" + shot +
                               "key 27\nwait 800\nclick 775 560\nwait 1000\n"  // MENU, the community row
                               "click 748 414\nwait 1000\nprobe\n" + shot + "close\n";
    const GameRun run = RunSampleGame(script);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.probes.size(), 3u);
    EXPECT_EQ(ProbeValue(run.probes[0], "state"), "18") << "the skill window";
    EXPECT_EQ(ProbeValue(run.probes[1], "menu"), "66") << "the party list";
    EXPECT_EQ(ProbeValue(run.probes[2], "menu"), "52") << "the community panel";
    shots.ExpectNoPlaceholder({"the title", "the arcade menu", "the dungeon's status bar", "the skill window",
                               "the party list", "the community panel"});
}

}  // namespace
