// Two real programs, headless, against the local servers that `scripts/run
// --online 2 -- --field-monsters` starts (the same code): both arrive on
// Tantaloose's path among its monsters, the first leading a party the second
// is put into. The servers knock the first monster out; what it drops falls
// on both screens, user1 walks to it and takes it by crouching, and it is
// gone from user0's screen too.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "LocalPlay.h"
#include "TwoClients.h"
#include "servers/FieldMonsters.h"
#include "support/GameProcess.h"

namespace {

using two_clients::Until;
using two_clients::UntilAtLeast;
using two_clients::UntilAtMost;

constexpr int kField = 428;
constexpr int kBeside = 16;     // how near the item's middle the taker stops
constexpr int kRounds = 6;      // of walking to the item and crouching over it
constexpr int kKillMs = 20000;  // the servers' wait before their one kill
constexpr int kDropWaitMs = 180000;

// The lying items of one probe as "slot:item", without where each lies
// (each screen lets it fall on its own).
std::vector<std::string> Lying(const std::string& probe) {
    std::vector<std::string> out;
    std::istringstream in(ProbeValue(probe, "drops"));
    std::string one;
    while (std::getline(in, one, ','))
        if (one != "-") out.push_back(one.substr(0, one.rfind(':')));
    return out;
}

TEST(FieldMonstersEndToEnd, AKillsDropFallsOnBothScreensOfThePartyAndOnlyTheTakerKeepsIt) {
    local_play::Duet d;
    std::array<size_t, 2> arrived{}, fallen{};
    for (const int c : {0, 1}) {
        d.Lines(c, Until("zone", std::to_string(kField)) + Until("members", "0,1"));
        arrived[c] = d.Probe(c);
    }
    for (const int c : {0, 1}) {
        d.Lines(c, UntilAtLeast("drops", 0, kDropWaitMs) + "wait 1000\n");
        fallen[c] = d.Probe(c);
    }
    // user1 walks to the item, whichever side it lies, and crouches over it;
    // a monster's blow may throw it off, so it goes back as often as needed
    // (once the item is taken, the probe's way to it is 0: nothing to do)
    d.Await(1, 0);
    const size_t before = d.Probe(1);
    for (int round = 0; round < kRounds; ++round)
        d.Lines(1, "keydown 39\n" + UntilAtMost("reach", kBeside) + "keyup 39\nwait 300\nkeydown 37\n" +
                       UntilAtLeast("reach", -kBeside) + "keyup 37\nwait 300\nkeydown 40\nwait 1000\nkeyup 40\n");
    d.Lines(1, Until("drops", "-") + "wait 1500\n");
    const size_t taken = d.Probe(1);
    d.Await(0, 1);
    d.Lines(0, Until("drops", "-") + "wait 300\n");
    const size_t gone = d.Probe(0);
    d.Await(1, 0);
    d.Lines(0, "close\n");
    d.Lines(1, "close\n");

    wire::LocalServersOptions options;
    options.fieldMonsters = true;
    options.fieldKillMs = kKillMs;
    options.fieldKills = 1;
    // the monsters' blows miss a level-30 player the more often
    options.level = 30;
    const local_play::Played played = local_play::Play(
        options, {d.scripts[0], d.scripts[1]},
        [&](wire::LocalServers& servers, std::vector<RunningGame*>& c) { d.Play(servers, c); });
    ASSERT_EQ(played.runs.size(), 2u);
    const std::vector<std::string>& first = played.runs[0].probes;
    const std::vector<std::string>& second = played.runs[1].probes;
    ASSERT_EQ(first.size(), d.probes[0]) << local_play::Shown(played.runs[0]);
    ASSERT_EQ(second.size(), d.probes[1]) << local_play::Shown(played.runs[1]);

    // one party, user0 its leader and user1 put in
    EXPECT_EQ(ProbeValue(first[arrived[0]], "members"), "0,1");
    EXPECT_EQ(ProbeValue(second[arrived[1]], "members"), "0,1");
    // the first monster's item lies on both screens
    const wire::FieldMonster monster = wire::TantalooseMonsters().front();
    const std::string item = std::to_string(monster.slot) + ":" + std::to_string(monster.drop);
    EXPECT_EQ(Lying(first[fallen[0]]), std::vector<std::string>{item}) << first[fallen[0]];
    EXPECT_EQ(Lying(second[fallen[1]]), std::vector<std::string>{item}) << second[fallen[1]];
    // user1 took it: it sits in user1's bag, which did not hold it before
    const auto holds = [&](const std::string& probe) {
        return ("," + ProbeValue(probe, "inv") + ",").find(":" + std::to_string(monster.drop) + ",") !=
               std::string::npos;
    };
    EXPECT_FALSE(holds(second[before])) << second[before];
    EXPECT_TRUE(holds(second[taken])) << second[taken];
    EXPECT_FALSE(holds(first[gone])) << first[gone];
    // and it no longer lies on user0's screen
    EXPECT_TRUE(Lying(first[gone]).empty()) << first[gone];
    EXPECT_EQ(local_play::Heard(played, 1, 97).size(), 1u);
    EXPECT_TRUE(local_play::Heard(played, 0, 97).empty());
}

}  // namespace
