// The real program, headless, against the local servers that `scripts/run
// --online 1 -- --boss-halls` starts (the same code): the player comes into
// the first boss hall, the servers' word brings its two bosses in, and the
// bounding and cannon giants go through their attacks on it: the missiles of
// their routines stand in the hall; it walks off from the door. Then halls 2 to 5, into which the game
// server's dungeon entry sends the player as each hall's board would: in
// each, the bosses' blows cost the player HP; in the second the spike giant
// drains it, in the third the smashing giant's columns fall, in the fourth
// the spirit giant's feet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../../tools/make_sample/BossPlan.h"
#include "LocalPlay.h"
#include "TwoClients.h"
#include "support/GameProcess.h"
#include "support/PlaceholderScan.h"

namespace {

using two_clients::Until;

std::set<int> Kinds(const std::string& probe) {
    std::set<int> out;
    std::istringstream in(ProbeValue(probe, "missiles"));
    std::string one;
    while (std::getline(in, one, ','))
        if (one != "-" && !one.empty()) out.insert(std::stoi(one));
    return out;
}

TEST(BossHallsEndToEnd, TheFirstHallsBossesComeInAndAttack) {
    constexpr int kAwayFromTheDoor = 300;
    // the player stands still at the hall's door while the giants come at it
    std::string script = Until("zone", std::to_string(boss_plan::kFirstHall)) + "wait 3000\nprobe\n";
    for (int i = 0; i < 30; ++i) script += "wait 1000\nprobe\n";
    // then it walks away from the door: its own row is one of the hall's
    script += "keydown 39\n" + two_clients::UntilAtLeast("x", kAwayFromTheDoor) + "keyup 39\nprobe\nclose\n";
    wire::LocalServersOptions options;
    options.bossHalls = true;
    options.level = 30;  // the giants' blows miss a level-30 player the more often
    const local_play::LocalRun r = local_play::PlayLocal(options, script);
    local_play::ExpectClean(r);
    ASSERT_GE(r.run.probes.size(), 2u) << local_play::Shown(r.run);
    const std::string& in = r.run.probes[0];
    EXPECT_EQ(ProbeValue(in, "zone"), std::to_string(boss_plan::kFirstHall));
    // the two giants stand in the hall
    const std::string enemies = ProbeValue(in, "enemies");
    EXPECT_EQ(std::count(enemies.begin(), enemies.end(), ':'), 4) << in;
    std::set<int> seen;
    for (const std::string& p : r.run.probes)
        for (int k : Kinds(p)) seen.insert(k);
    // the giants' attacks: the bounding giant's ball and rings, the cannon giant's shells, bolts, pillars and ball
    int attacks = 0;
    for (int k : {boss_plan::kBounce, boss_plan::kQuakeRing, boss_plan::kShell, boss_plan::kBolt, boss_plan::kPillarMark,
                  boss_plan::kPillar, boss_plan::kCannonBall})
        attacks += seen.count(k) ? 1 : 0;
    EXPECT_GE(attacks, 3) << local_play::Shown(r.run);
    EXPECT_GE(std::stoi(ProbeValue(r.run.probes.back(), "x")), kAwayFromTheDoor);
}

// What the probes of one hall show.
struct HallSeen {
    bool blow = false;   // the player's HP fell by a blow
    bool drain = false;  // by the spike giant's drain alone: 200
    std::set<int> attacking;  // boss types seen in an attack slot (move states 3 to 7)
    std::set<int> events;     // boss types seen in a barrage or an ultimate
};

// The bosses of a probe: type, move state and barrage step of each.
struct BossState {
    int type, state, step;
};
std::vector<BossState> Bosses(const std::string& probe) {
    std::vector<BossState> out;
    std::istringstream in(ProbeValue(probe, "bosses"));
    std::string one;
    while (std::getline(in, one, ',')) {
        int slot = 0;
        BossState b{};
        if (std::sscanf(one.c_str(), "%d:%d:%d:%d", &slot, &b.type, &b.state, &b.step) == 4) out.push_back(b);
    }
    return out;
}

// A barrage runs while its step counts (the column, stomp and sweeping rain
// barrages, the spikes' life); an ultimate is move state 23.
bool InEvent(const BossState& b) {
    constexpr int kBarrageTypes[] = {87, 91, 88, 92, 165, 169, 164, 168};
    constexpr int kUltimate = 23;
    return b.state == kUltimate || (b.step > 0 && std::count(std::begin(kBarrageTypes), std::end(kBarrageTypes), b.type));
}

// The probes by hall, each judged against the one before it in that hall.
std::map<int, HallSeen> Judge(const std::vector<std::string>& probes) {
    constexpr int kDrain = 200;
    std::map<int, HallSeen> halls;
    std::string before;
    for (const std::string& p : probes) {
        const std::string zone = ProbeValue(p, "zone");
        if (zone == std::to_string(boss_plan::kFirstHall)) continue;  // the way in
        if (zone == "?" || ProbeValue(p, "hp") == "?") continue;
        HallSeen& seen = halls[std::stoi(zone)];
        for (const BossState& b : Bosses(p)) {
            if (b.state >= 3 && b.state <= 7) seen.attacking.insert(b.type);
            if (InEvent(b)) seen.events.insert(b.type);
        }
        if (!before.empty() && ProbeValue(before, "zone") == zone) {
            const int hp = std::stoi(ProbeValue(p, "hp")), lost = std::stoi(ProbeValue(before, "hp")) - hp;
            const bool drains = ProbeValue(p, "bosses").find(":168:") != std::string::npos;
            // a drain that empties the player takes what is left: no blow
            if (lost == kDrain && drains) seen.drain = true;
            else if (lost > 0 && hp > 0 && (!drains || lost % kDrain != 0)) seen.blow = true;
        }
        before = p;
    }
    return halls;
}

// The boss whose barrage a hall shows: in the second the spike giant's
// drain is its event (its spikes come after 12 s, and the drain empties a
// player in some 15), none in the last, whose giants have no event of their own.
int BarrageOf(int zone) {
    switch (zone) {
    case boss_plan::kWhirlHall: return boss_plan::kSmashType;
    case boss_plan::kVolcanoHall: return boss_plan::kSpiritType;
    default: return 0;
    }
}

bool HallDone(int zone, const HallSeen& seen) {
    if (!seen.blow || seen.attacking.empty() || (BarrageOf(zone) && !seen.events.count(BarrageOf(zone))))
        return false;
    return zone != boss_plan::kSecondHall || seen.drain;
}

// The player comes into the first hall and is sent on to hall `first`
// (2 to 5); it walks from each hall's door among the bosses up to hall
// `last`, probing; once its probes show what the hall does to it, the game
// server sends it into the next.
local_play::Played PlayHalls(int first, int last) {
    const auto zone = [](int hall) { return std::to_string(boss_plan::kHalls[hall - 1]); };
    // From each door the player walks up to the nearest boss (aim: how far
    // it stands, left below 0), wherever the door lies, and stays by it:
    // kept from them, it could be drained empty before a blow. Each hall is
    // photographed once its bosses have come in.
    const std::string toTheBoss = "if aim>=60\nkeydown 39\nwait 300\nkeyup 39\nend\n"
                                  "if aim<=-60\nkeydown 37\nwait 300\nkeyup 37\nend\n";
    std::string script = Until("zone", zone(1)) + "probe\n" + Until("zone", zone(first));
    for (int hall = first; hall <= last; ++hall)
        script += "wait 3500\n" + std::string(kShotLines) + "loop " +
                  (hall < last ? "zone=" + zone(hall + 1) : std::string("lastline=loopback_:_bye")) + " 60000\n" +
                  toTheBoss + "wait 300\nprobe\nend\n";
    script += "close\n";
    wire::LocalServersOptions options;
    options.bossHalls = true;
    options.level = 30;
    return local_play::Play(options, {script}, [&](wire::LocalServers& servers, std::vector<RunningGame*>& clients) {
        // from the first hall, where the player comes in, on to hall `first`
        if (!clients[0]->WaitForProbes([](const std::vector<std::string>& p) { return !p.empty(); },
                                       two_clients::kEventTimeoutMs))
            return;
        servers.SendIntoBossHall(1, first);
        for (int hall = first; hall <= last; ++hall) {
            const int at = boss_plan::kHalls[hall - 1];
            const bool done = clients[0]->WaitForProbes(
                [&](const std::vector<std::string>& p) {
                    const auto halls = Judge(p);
                    return halls.count(at) && HallDone(at, halls.at(at));
                },
                two_clients::kEventTimeoutMs);
            if (!done) ADD_FAILURE() << "hall " << hall << " showed too little";
            if (hall < last) servers.SendIntoBossHall(1, hall + 1);
            else local_play::Say(servers, 0, "bye");
        }
    });
}

void ExpectHalls(const ShotFolder& shots, const local_play::Played& played, int first, int last) {
    std::vector<std::string> screens;
    for (int hall = first; hall <= last; ++hall) screens.push_back("hall " + std::to_string(hall));
    shots.ExpectNoPlaceholder(screens);
    ASSERT_EQ(played.runs.size(), 1u);
    const auto halls = Judge(played.runs[0].probes);
    for (int hall = first; hall <= last; ++hall) {
        const int zone = boss_plan::kHalls[hall - 1];
        SCOPED_TRACE("hall " + std::to_string(hall));
        ASSERT_TRUE(halls.count(zone)) << local_play::Shown(played.runs[0]);
        const HallSeen& seen = halls.at(zone);
        EXPECT_TRUE(seen.blow) << local_play::Shown(played.runs[0]);
        EXPECT_FALSE(seen.attacking.empty());
        if (BarrageOf(zone)) {
            EXPECT_TRUE(seen.events.count(BarrageOf(zone)));
        }
        if (zone == boss_plan::kSecondHall) {
            EXPECT_TRUE(seen.drain);
        }
    }
}

TEST(BossHallsEndToEnd, InTheSecondAndThirdHallsTheBossesStrikeDrainAndStartTheirBarrages) {
    ShotFolder shots;
    ExpectHalls(shots, PlayHalls(2, 3), 2, 3);
}

TEST(BossHallsEndToEnd, InTheVolcanoHallsTheBossesStrikeAndTheSpiritGiantsFeetFall) {
    ShotFolder shots;
    ExpectHalls(shots, PlayHalls(4, 5), 4, 5);
}

}  // namespace
