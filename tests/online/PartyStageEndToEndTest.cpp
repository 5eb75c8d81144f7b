// Two real programs, headless, against the local servers that `scripts/run
// --online --dungeon` starts (the same code): on the Darkwood entrance user0
// makes a party and user1 asks in from its window; both go up through the
// portal onto the dungeon map, where the leader's click on a stage starts
// the loading of both, which leads each into the arcade dungeon's first
// stage. The servers put the two in one stage, the party's; user0, the
// lower user index, decides for its enemies. Both see the same enemies there
// (how many, and where within a step's walk); user1 punches its way through
// an enemy of its floor while user0 stands, and the enemy that user1 beats
// down falls on user0's screen too.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "LocalPlay.h"
#include "OneClient.h"
#include "TwoClients.h"
#include "support/GameProcess.h"

namespace {

using two_clients::Until;

constexpr int kStage = 429;
const std::string kProbe = "probe\n";
std::string Click(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 300\nclick " + std::to_string(x) + " " +
           std::to_string(y) + "\nwait 700\n";
}
// the party list (P) and its create button, the title's OK, the list's first
// row, the party window's join button, a question's OK and a box's OK
const std::string kPartyKey = "key 80\nwait 500\n";
const std::string kCreateParty = Click(357, 490), kTitleOk = Click(351, 354), kFirstParty = Click(400, 186),
                  kJoinButton = Click(359, 432), kOk = Click(379, 395), kBoxOk = Click(485, 398);
const std::string kStageSpot = "330 450";  // the map's first stage, always open
// how far apart two screens may show one enemy when they look together
constexpr int kTolerance = 48;
constexpr int kLooks = 3;
constexpr int kAmongTheSlimesX = 520;  // the stage's slimes wander around x 200..950
// how long the member may chase before it gives up
constexpr int kChaseMs = 90000;

// The enemies in play on one probe: slot -> x.
std::map<int, int> EnemiesOf(const std::string& probe) {
    std::map<int, int> out;
    std::istringstream in(ProbeValue(probe, "enemies"));
    std::string one;
    while (std::getline(in, one, ',')) {
        int slot = -1, x = 0, hp = 0;
        // one at 0 HP is beaten: its fall starts on the host's next word
        if (std::sscanf(one.c_str(), "%d:%d:%d", &slot, &x, &hp) == 3 && hp > 0) out[slot] = x;
    }
    return out;
}

std::set<int> DownedOf(const std::string& probe) {
    std::set<int> out;
    std::istringstream in(ProbeValue(probe, "downed"));
    std::string one;
    while (std::getline(in, one, ','))
        if (one != "-") out.insert(std::atoi(one.c_str()));
    return out;
}

// The same enemies in play, each where the other shows it within the tolerance.
bool Alike(const std::string& a, const std::string& b) {
    const std::map<int, int> ea = EnemiesOf(a), eb = EnemiesOf(b);
    if (ea.empty() || ea.size() != eb.size()) return false;
    for (const auto& [slot, x] : ea) {
        const auto at = eb.find(slot);
        if (at == eb.end() || std::abs(at->second - x) > kTolerance) return false;
    }
    return true;
}

TEST(PartyStageEndToEnd, APartyPlaysOneStageWhoseEnemiesTheHostDecidesAndTheMembersKillFallsOnBothScreens) {
    local_play::Duet d;
    // user0 makes the party; user1, who comes in once it stands, asks in
    d.Lines(0, kPartyKey + kCreateParty + Until("menu", "68") + "text brawlers\nwait 300\n" + kTitleOk +
                   Until("party", "0,1"));
    d.Probe(0);
    d.Lines(1, kPartyKey + kFirstParty + Until("menu", "67") + kJoinButton + "wait 300\n" + kBoxOk);
    d.Lines(0, Until("menu", "24") + "wait 300\n" + kOk + Until("members", "0,1"));
    const size_t party = d.Probe(0);
    d.Lines(1, Until("members", "0,1"));
    d.Probe(1);
    // the member goes up onto the map first; the leader, once it stands
    // there, clicks the stage, which starts the loading of both
    d.Lines(1, local_play::kUp + Until("state", "35") + "wait 500\n");
    d.Probe(1);
    d.Await(0, 1);
    d.Lines(0, local_play::kUp + Until("state", "35") + "move " + kStageSpot + "\nwait 1500\nclick " + kStageSpot +
                   "\n" + Until("state", "36"));
    d.Probe(0);
    d.Lines(1, Until("state", "36"));
    d.Probe(1);
    // in the stage, each with the other there, of its party
    std::array<size_t, 2> in{};
    for (const int c : {0, 1}) {
        d.Lines(c, Until("zone", std::to_string(kStage)) + two_clients::UntilAtLeast("peer", 0) + "wait 3000\n");
        in[c] = d.Probe(c);
    }
    // they look together
    auto look = [&](std::array<size_t, 2>& first) {
        d.Await(0, 1);
        d.Await(1, 0);
        for (const int c : {0, 1}) {
            first[c] = d.probes[c];
            for (int k = 0; k < kLooks; ++k) {
                if (k > 0) d.Lines(c, "wait 300\n");
                d.Probe(c);
            }
        }
    };
    std::array<size_t, 2> before{}, after{};
    look(before);
    // user1 walks in among the slimes, then toward the nearest enemy of its
    // floor (near: where it stands, left below 0; the stage's bat flies out
    // of reach) and punches its way until its own screen shows one beaten
    // down. The enemies wander and knock it about, so no count of punches or
    // rounds is sure to land one.
    d.Lines(1, local_play::WalkTo(kAmongTheSlimesX, true));
    d.Lines(1, "loop downed>=0 " + std::to_string(kChaseMs) + "\n" + two_clients::StepAndPunch("near") + "end\n");
    const size_t chased = d.Probe(1);
    d.Lines(1, "wait 1000\n");
    look(after);
    // the member leaves only once the host has heard that it looked: its
    // leaving writes a line of its own, which could hide the word
    d.Await(0, 1);
    d.Probe(0);
    d.Await(1, 0);
    d.Lines(0, "close\n");
    d.Lines(1, "close\n");

    wire::LocalServersOptions options;
    options.dungeon = true;
    // at level 30 the slimes' blows miss the two the more often, so that
    // neither falls before the member's punches have beaten one down
    options.level = 30;
    const auto leads = [](const std::vector<std::string>& probes) {
        for (const std::string& p : probes)
            if (ProbeValue(p, "party") == "0,1") return true;
        return false;
    };
    const local_play::Played played = local_play::Play(
        options, {d.scripts[0], d.scripts[1]},
        [&](wire::LocalServers& servers, std::vector<RunningGame*>& c) { d.Play(servers, c); },
        [&](size_t, std::vector<RunningGame*>& started) {
            started[0]->WaitForProbes(leads, two_clients::kEventTimeoutMs);
        });
    ASSERT_EQ(played.runs.size(), 2u);
    const std::vector<std::string>& host = played.runs[0].probes;
    const std::vector<std::string>& member = played.runs[1].probes;
    ASSERT_EQ(host.size(), d.probes[0]) << local_play::Shown(played.runs[0]);
    ASSERT_EQ(member.size(), d.probes[1]) << local_play::Shown(played.runs[1]);
    EXPECT_EQ(ProbeValue(host[party], "members"), "0,1");
    for (const int c : {0, 1}) {
        const std::string& arrived = played.runs[c].probes[in[c]];
        EXPECT_EQ(ProbeValue(arrived, "zone"), std::to_string(kStage)) << arrived;
        EXPECT_EQ(ProbeValue(arrived, "members"), c == 0 ? "0,1" : "1,0") << arrived;
        EXPECT_EQ(ProbeValue(arrived, "peer").substr(0, 2), c == 0 ? "1," : "0,") << arrived;
    }
    // the same enemies on both screens: where they are once both stand in
    // the stage, and how many after the punches
    std::string shown;
    bool alike = false, asMany = false;
    for (int k = 0; k < kLooks; ++k) {
        alike = alike || Alike(host[before[0] + k], member[before[1] + k]);
        asMany = asMany || EnemiesOf(host[after[0] + k]).size() == EnemiesOf(member[after[1] + k]).size();
        for (const auto& first : {before, after})
            shown += "\n  host " + ProbeValue(host[first[0] + k], "enemies") + " / member " +
                     ProbeValue(member[first[1] + k], "enemies");
    }
    EXPECT_TRUE(alike) << shown;
    EXPECT_TRUE(asMany) << shown;
    // an enemy in play on the host's screen before the punches, which the
    // member beat down (its HP fell on the member's screen) and which lies
    // beaten down on both screens after: the host never struck
    const std::set<int> hostDowned = DownedOf(host[after[0]]), memberDowned = DownedOf(member[after[1]]);
    int killed = -1;
    for (const auto& [slot, x] : EnemiesOf(host[before[0]]))
        if (hostDowned.count(slot) && memberDowned.count(slot)) killed = slot;
    EXPECT_GE(killed, 0) << "host downed " << ProbeValue(host[after[0]], "downed") << ", member downed "
                         << ProbeValue(member[after[1]], "downed") << "\nthe host's enemies before "
                         << ProbeValue(host[before[0]], "enemies") << ", after "
                         << ProbeValue(host[after[0]], "enemies") << "\nafter the member's chase: "
                         << member[chased];
    EXPECT_TRUE(DownedOf(host[before[0]]).empty()) << host[before[0]];
}

}  // namespace
