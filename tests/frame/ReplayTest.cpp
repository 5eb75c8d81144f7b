// The real program run twice on the same input script must step through the
// same states: the script fixes the seed and the clock and asks for a trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "player/User.h"
#include "player/UserHash.h"
#include "support/GameProcess.h"

namespace {

// title, fighter choice (refused start, first card, the start into the
// tutorial zone) and some hundreds of steps in the zone
std::string ClickThrough(const std::string& setUp) {
    return setUp +
           "clock 20\ntrace 50\n"
           "wait 600\nclick 270 520\n"
           "wait 600\nclick 300 420\n"
           "wait 600\nclick 197 210\n"
           "wait 600\nclick 300 420\n"
           "wait 6000\nprobe\nclose\n";
}

std::string RandomField(const std::string& line) { return line.substr(line.find("random=")); }

// Each run gets a fresh copy of the sample folder: a run may write its files.
GameRun RunOnCopy(const std::string& script, const std::string& settings = "") {
    const std::string folder = LinkSampleGameFolder();
    if (folder.empty()) return {};
    if (!settings.empty()) {
        // the copy's files link to the sample folder's: replace the link, never write through it
        const std::filesystem::path file = std::filesystem::path(folder) / "Settings.ini";
        std::filesystem::remove(file);
        std::ofstream(file) << settings;
    }
    GameRun run = RunGame(folder, script);
    EXPECT_EQ(run.status, 0);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return run;
}

TEST(Replay, SameScriptTwiceGivesTheSameTrace) {
    const std::string script = ClickThrough("seed 12345\n");
    GameRun first = RunOnCopy(script);
    GameRun second = RunOnCopy(script);
    // reached the tutorial zone, so the trace spans real screen changes
    ASSERT_EQ(first.probes.size(), 1u);
    EXPECT_EQ(first.probes[0].substr(0, first.probes[0].find(' ')), "state=7");
    ASSERT_GE(first.traces.size(), 8u);
    EXPECT_EQ(first.traces, second.traces);
}

TEST(Replay, TraceFollowsTheSeedFromScriptOrSetting) {
    GameRun one = RunOnCopy(ClickThrough("seed 1\n"));
    GameRun two = RunOnCopy(ClickThrough("seed 2\n"));
    ASSERT_FALSE(one.traces.empty());
    ASSERT_FALSE(two.traces.empty());
    EXPECT_NE(RandomField(one.traces[0]), RandomField(two.traces[0]));

    // without a script seed the setting fixes it
    EXPECT_EQ(RunOnCopy(ClickThrough(""), "RandomSeed = 1\n").traces, one.traces);
}

// Play state moves the trace; time stamps, which differ between runs, do not.
TEST(UserRowHash, FollowsPlayStateNotTimeStamps) {
    const uint64_t fresh = HashUserRow(*std::make_unique<User>());
    struct Case {
        const char* what;
        std::function<void(User&)> change;
        bool moves;
    } cases[] = {
        {"position", [](User& u) { u.x = 5; }, true},
        {"nickname", [](User& u) { u.nickname = "a"; }, true},
        {"last equipment slot",
         [](User& u) { u.equipment[kEquipmentSetCount - 1][kEquipmentSlotCount - 1].SetIndexUnchecked(3); }, true},
        {"money", [](User& u) { u.money = int64_t(1) << 40; }, true},
        {"combo time", [](User& u) { u.comboTime += 777; }, false},
        {"last receive time", [](User& u) { u.lastReceiveTime += 777; }, false},
    };
    for (const Case& c : cases) {
        auto user = std::make_unique<User>();
        c.change(*user);
        EXPECT_EQ(HashUserRow(*user) != fresh, c.moves) << c.what;
    }
}

}  // namespace
