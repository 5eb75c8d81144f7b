// The real program, headless on the sample game folder, clicked into the
// tutorial zone: the zone screen steps the local fighter and the camera.
// The screens a player reaches on the way, photographed with F12, show no
// placeholder tile of the sample maker.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/Jpeg.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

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

// The sample maker fills a frame it does not know with its placeholder colour
// (255, 0, 208). Where a 6 x 6 block of the shot holds only that colour, give
// or take what the JPEG changes, a placeholder tile is on the screen.
std::optional<std::pair<int, int>> FindPlaceholder(const plat::JpegPicture& shot) {
    constexpr int kBlock = 6;
    auto placeholder = [&shot](int x, int y) {
        const uint8_t* p = shot.bgr.data() + (static_cast<size_t>(y) * shot.width + x) * 3;
        return p[2] > 200 && p[1] < 70 && p[0] > 150 && p[0] < 250;
    };
    // run[x]: how many pixels of the column end at the row below x as placeholder
    std::vector<int> run(static_cast<size_t>(shot.width), 0);
    for (int y = 0; y < shot.height; ++y) {
        int across = 0;
        for (int x = 0; x < shot.width; ++x) {
            run[static_cast<size_t>(x)] = placeholder(x, y) ? run[static_cast<size_t>(x)] + 1 : 0;
            across = run[static_cast<size_t>(x)] >= kBlock ? across + 1 : 0;
            if (across >= kBlock) return std::make_pair(x - kBlock + 1, y - kBlock + 1);
        }
    }
    return std::nullopt;
}

// Screenshots land in XDG_DESKTOP_DIR, which the game inherits.
class ShotFolder {
public:
    ShotFolder() {
        if (const char* d = std::getenv("XDG_DESKTOP_DIR")) old_ = d;
        setenv("XDG_DESKTOP_DIR", dir_.path().c_str(), 1);
    }
    ~ShotFolder() {
        if (old_) setenv("XDG_DESKTOP_DIR", old_->c_str(), 1);
        else unsetenv("XDG_DESKTOP_DIR");
    }
    // The n-th shot of the run, decoded; empty when it is missing.
    plat::JpegPicture Shot(int n) const {
        char name[32];
        std::snprintf(name, sizeof name, "/Tumblebrawl%02d.jpg", n);
        std::vector<uint8_t> file;
        plat::JpegPicture picture;
        if (plat::ReadWholeFile(dir_.path() + name, file)) plat::DecodeJpeg(file.data(), file.size(), picture);
        return picture;
    }

private:
    TempGameDir dir_;
    std::optional<std::string> old_;
};

TEST(ZoneScreenEndToEnd, TheScreensOnTheWayShowNoPlaceholderTile) {
    ShotFolder shots;
    const std::string shot = "key 123\nwait 2100\n";  // F12; a second shot waits 2 s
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
    const char* screens[] = {"the title", "the arcade menu", "the dungeon's status bar", "the skill window",
                             "the party list", "the community panel"};
    for (int n = 0; n < 6; ++n) {
        SCOPED_TRACE(screens[n]);
        const plat::JpegPicture picture = shots.Shot(n);
        ASSERT_EQ(picture.width, 800);
        if (const auto at = FindPlaceholder(picture))
            ADD_FAILURE() << "a placeholder tile at " << at->first << ", " << at->second;
    }
}

}  // namespace
