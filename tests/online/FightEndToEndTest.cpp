// Two real programs, headless, fight over the peer link: the game server puts
// both in the team-battle zone on opposite sides; A walks up to B and punches
// and kicks it with scripted keys while B stands. B sees A's row in the moves
// A makes and loses the HP the fighting engine takes for each hit; at the end
// each screen shows the other's HP as the other does. Once over the direct
// path, once through the relay when the direct path fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "TwoClients.h"
#include "core/ZoneId.h"

namespace {

using two_clients::Repeat;

constexpr int kA = 0, kB = 1;
// The least a hit between players takes: the sample users' punches and kicks
// are far weaker, so each of A's hits takes exactly this.
constexpr int kFloorDamage = 200;
// Outside the mission zones a standing player gets this much back every 15 s.
constexpr int kRegenerationHp = 100;
constexpr int kFullHp = 1559;  // a plain fighter's, full on entry
constexpr int kGroundY = 639;  // where both stand: the feet on the ground row
constexpr int kPunchFromX = 224;  // where A stops on its way from x 160 to B at 280
constexpr int kAttacks = 4;  // A punches, kicks, punches and kicks
// the first number of a probe's "action": a fighter standing, and in a started move
constexpr int kStanding = 0;
constexpr int kActionStarted = 14;
constexpr int kEndProbes = 10;  // each probes this many times, 300 ms apart, at the end

// The team-battle zone on the village's map, beside the sample's zones.
void AddTeamBattleZone(const std::string& folder) {
    ASSERT_TRUE(two_clients::AddVillageLikeZone(folder, kTeamBattleZone, "TeamBattle"));
}

// The HP a probe shows of the local player ("hp") or of the other ("peerhp").
int Hp(const std::string& probe, const char* key) { return std::stoi(ProbeValue(probe, key)); }

// B's HP through its probes, each change told apart into A's hits (the
// floor damage each) and B's own regeneration. Regeneration comes 15 s apart
// however long a loaded machine takes over the run, so a fall holds at most
// one (half the floor: a fall with a half floor holds one) and a rise is
// regeneration only.
struct HpStory {
    int hits = 0, regenerations = 0;
    int highest = 0;
    std::vector<std::string> oddChanges;
};
HpStory ReadHpStory(const GameRun& run) {
    HpStory story;
    int last = kFullHp;
    for (const std::string& probe : run.probes) {
        const int hp = Hp(probe, "hp");
        const int change = hp - last;
        last = hp;
        story.highest = std::max(story.highest, hp);
        if (change == 0) continue;
        const int regenerations = change > 0 ? change / kRegenerationHp : change % kFloorDamage != 0 ? 1 : 0;
        const int hurt = change - regenerations * kRegenerationHp;
        if (hurt > 0 || hurt % kFloorDamage != 0) {
            story.oddChanges.push_back(std::to_string(change));
            continue;
        }
        story.hits += -hurt / kFloorDamage;
        story.regenerations += regenerations;
    }
    return story;
}

struct Scenario {
    bool forceRelay = false;
};

void FightInTheTeamBattleZone(const Scenario& scenario) {
    using two_clients::Heard;
    using two_clients::UntilAtLeast;
    using two_clients::UntilAtMost;
    // Each stands until it sees the other where the server put it (over the
    // direct path, or through the relay after the world's fallback); once
    // both do, A walks up and punches, kicks, punches and kicks. A holds each
    // key until its move has started and presses the next once it stands
    // again, judged on every step, so a loaded machine runs every move; it
    // probes at every start. B probes on every drawn step meanwhile, for
    // more steps than A's moves take. Both probe at the end, which both
    // start on the game server's word once A is done and B has watched.
    constexpr int kWatchProbes = 400;
    constexpr int kFightBoundMs = 300000;
    static constexpr size_t kAProbes = 3 + kAttacks;  // sees B, walked, each start, stands at the end
    std::string attacks;
    for (int i = 0; i < kAttacks; ++i) {
        const std::string vk = i % 2 ? "88" : "90";  // X kicks, Z punches
        attacks += UntilAtMost("action", kStanding) + "keydown " + vk + "\n" + UntilAtLeast("action", kActionStarted) +
                   "probe\nkeyup " + vk + "\n";
    }
    attacks += UntilAtMost("action", kStanding) + "probe\n";
    const std::string end = Heard("done", kFightBoundMs) + Repeat("wait 300\nprobe\n", kEndProbes) + "close\n";
    two_clients::Setup setup;
    setup.forceRelay = scenario.forceRelay;
    setup.zone = kTeamBattleZone;
    setup.x = {160, 280};  // on the flat ground left of the village's hill
    const auto seesTheOther = [&setup](int other) {
        return two_clients::Sees(other, setup.x[other], kGroundY) + "probe\n" + Heard("fight");
    };
    // A's walk ends on the step it reaches x 224, 56 pixels short of B and
    // within reach of its punch and kick, however many steps the machine
    // runs between drawn ones
    setup.afterRoad[kA] = seesTheOther(kB) + "keydown 39\n" + UntilAtLeast("x", kPunchFromX) +
                          "keyup 39\nwait 300\nprobe\n" + attacks + end;
    setup.afterRoad[kB] = seesTheOther(kA) + Repeat("wait 20\nprobe\n", kWatchProbes) + end;
    setup.prepareFolder = AddTeamBattleZone;
    two_clients::Loopback net;
    setup.onceInside = [&] {
        // each on a side of its own: the zone lets only the other side hit
        for (int connection = 1; connection <= two_clients::kClients; ++connection)
            net.game->PushTo(connection, {wire::UserWarSide(kA, 0), wire::UserWarSide(kB, 1)});
        // the fight starts once both show the other
        if (!net.WaitForProbeCount(kA, 1) || !net.WaitForProbeCount(kB, 1)) return;
        for (int client = 0; client < two_clients::kClients; ++client) net.Say(client, "fight");
        // a loaded machine runs the drawn steps far behind the clock, so the
        // bound is far from what the fight needs
        for (const auto& [client, count] : {std::pair{kA, kAProbes}, std::pair{kB, size_t{1 + kWatchProbes}}})
            if (!net.clients[client] || !net.clients[client]->WaitForProbes(
                    [n = count](const std::vector<std::string>& probes) { return probes.size() >= n; }, kFightBoundMs)) {
                ADD_FAILURE() << "client " << client << " never probed " << count << " times";
                return;
            }
        for (int client = 0; client < two_clients::kClients; ++client) net.Say(client, "done");
    };
    const std::vector<GameRun> runs = two_clients::Play(net, setup);
    ASSERT_EQ(runs.size(), 2u);
    const GameRun& a = runs[kA];
    const GameRun& b = runs[kB];
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(b.status, 0);
    ASSERT_FALSE(a.probes.empty());
    ASSERT_FALSE(b.probes.empty());
    ASSERT_EQ(ProbeValue(a.probes.back(), "peer").substr(0, 2), "1,");  // A is user 0, B user 1
    for (const GameRun* run : {&a, &b})
        for (const std::string& probe : run->probes)
            ASSERT_EQ(ProbeValue(probe, "zone"), std::to_string(kTeamBattleZone)) << probe;

    // the moves A made, as A shows them and as B shows A's row
    std::set<std::string> aMoves, aSeenByB;
    for (const std::string& probe : a.probes) aMoves.insert(ProbeValue(probe, "action"));
    for (const std::string& probe : b.probes)
        if (ProbeValue(probe, "peer").rfind("0,", 0) == 0) aSeenByB.insert(ProbeValue(probe, "peeraction"));
    std::string seen;
    for (const std::string& m : aSeenByB) seen += " " + m;
    SCOPED_TRACE("B saw A's row in" + seen);
    // B's copy of A's row took each move: shown in it, or, when a step of B's
    // took the move's start and end together, standing with the move's id
    for (const std::string id : {"0", "1"}) {  // the punch and the kick
        EXPECT_TRUE(aMoves.count("14," + id)) << id;
        EXPECT_TRUE(aSeenByB.count("14," + id) || aSeenByB.count("0," + id)) << id;
    }

    // B lost the floor damage for each hit A landed and nothing else; each
    // attack hits once at most, and regeneration never goes past full HP
    const HpStory story = ReadHpStory(b);
    EXPECT_EQ(story.oddChanges, std::vector<std::string>{});
    EXPECT_GE(story.hits, 1);
    EXPECT_LE(story.hits, kAttacks);
    EXPECT_EQ(story.highest, kFullHp);
    const std::string& aLast = a.probes.back();
    const std::string& bLast = b.probes.back();
    EXPECT_EQ(Hp(bLast, "hp"), kFullHp - story.hits * kFloorDamage + story.regenerations * kRegenerationHp);
    EXPECT_GT(Hp(bLast, "hp"), 0);
    // A was never hit
    EXPECT_EQ(Hp(aLast, "hp"), kFullHp);
    // both screens agree on both HP values at the end; the two close a
    // little apart, so A's screen may not have B's regeneration of the last
    // seconds yet: A shows an HP B showed since the end began
    std::set<int> bEndHp;
    for (size_t i = b.probes.size() - std::min(b.probes.size(), size_t{kEndProbes}); i < b.probes.size(); ++i)
        bEndHp.insert(Hp(b.probes[i], "hp"));
    EXPECT_TRUE(bEndHp.count(Hp(aLast, "peerhp"))) << aLast << "\n" << bLast;
    EXPECT_EQ(Hp(bLast, "peerhp"), Hp(aLast, "hp")) << aLast << "\n" << bLast;
    std::printf("%s: B's HP %d -> %d on B's screen, %d on A's (%d hits of %d, %d regenerations); "
                "A's HP %d on A's screen, %d on B's; relayed %d datagrams\n",
                scenario.forceRelay ? "relayed" : "direct", kFullHp, Hp(bLast, "hp"), Hp(aLast, "peerhp"),
                story.hits, kFloorDamage, story.regenerations, Hp(aLast, "hp"), Hp(bLast, "peerhp"),
                two_clients::Relayed(net.udp));
    if (scenario.forceRelay) {
        EXPECT_GT(two_clients::Relayed(net.udp), 0);
    } else {
        EXPECT_EQ(two_clients::Relayed(net.udp), 0);  // the direct path carried it all
    }
}

TEST(FightEndToEnd, APunchesAndKicksBOverTheDirectPath) { FightInTheTeamBattleZone({}); }

// The records name a port nobody listens on: after the world's fallback the
// fight goes through the relay.
TEST(FightEndToEnd, APunchesAndKicksBThroughTheRelay) { FightInTheTeamBattleZone({.forceRelay = true}); }

// Through the relay, two players who stand still past the relayed time-out
// (40 s, on each script's clock) still see each other: their keep-alives
// reach the other through the relay. Each stays until both have probed.
TEST(FightEndToEnd, AnIdleRelayedPairIsStillLinkedAfterTheTimeOut) {
    using two_clients::Heard;
    two_clients::Setup setup;
    setup.forceRelay = true;
    setup.zone = kTeamBattleZone;  // where keep-alives and time-outs run
    setup.x = {160, 280};
    constexpr int kIdleEndMs = 600000;
    for (int client : {kA, kB}) {
        const int other = 1 - client;
        // the other may idle far longer on this clock: the end waits for it
        setup.afterRoad[client] = "clock 20\n" + two_clients::Sees(other, setup.x[other], kGroundY) +
                                  "wait 45000\nprobe\n" + Heard("done", kIdleEndMs) + "close\n";
    }
    setup.prepareFolder = AddTeamBattleZone;
    two_clients::Loopback net;
    setup.onceInside = [&] {
        // a bound that only matters when a client never gets there
        constexpr int kIdleRunMs = 300000;
        for (int client : {kA, kB})
            EXPECT_TRUE(net.clients[client] && net.clients[client]->WaitForProbes(
                                                   [](const auto& probes) { return !probes.empty(); }, kIdleRunMs))
                << client;
        for (int client : {kA, kB}) net.Say(client, "done");
    };
    const std::vector<GameRun> runs = two_clients::Play(net, setup);
    ASSERT_EQ(runs.size(), 2u);
    for (int client : {kA, kB}) {
        const GameRun& run = runs[client];
        EXPECT_EQ(run.status, 0) << client;
        ASSERT_EQ(run.probes.size(), 1u) << client;
        const int other = 1 - client;
        EXPECT_EQ(ProbeValue(run.probes[0], "peer"), std::to_string(other) + "," + std::to_string(setup.x[other]) +
                                                         "," + std::to_string(kGroundY))
            << client << ": " << run.probes[0];
    }
    EXPECT_GT(two_clients::Relayed(net.udp), 0);
}

}  // namespace
