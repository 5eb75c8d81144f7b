// The real program, headless, against the local servers that `scripts/run
// --online 1 -- --boss-halls` starts (the same code): the player comes into
// the first boss hall, the servers' word brings its two bosses in, and the
// bounding and cannon giants go through their attacks on it: the missiles of
// their routines stand in the hall; it walks off from the door. Then halls 2 to 5, into which the game
// server's dungeon entry sends the player as each hall's board would: in
// each, the bosses' blows cost the player HP; in the second the spike giant
// drains it, in the third the smashing giant's columns fall, in the fourth
// the spirit giant's feet. And the ultimates that the bosses' own timers
// start: the spike giant's berserk and the doom giant's doom.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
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
        for (int k : MissileKinds(p)) seen.insert(k);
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

// A boss's ultimate is its move state 23.
constexpr int kUltimate = 23;

// A barrage runs while its step counts (the column, stomp and sweeping rain
// barrages, the spikes' life); an ultimate is move state 23.
bool InEvent(const BossState& b) {
    constexpr int kBarrageTypes[] = {87, 91, 88, 92, 165, 169, 164, 168};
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

bool Down(const std::string& probe) { return ProbeValue(probe, "down") == "1"; }
int Hp(const std::string& probe) { return std::stoi(ProbeValue(probe, "hp")); }

bool InUltimate(int type, const std::string& probe) {
    for (const BossState& b : Bosses(probe))
        if (b.type == type && b.state == kUltimate) return true;
    return false;
}

// The first probe from `from` on that meets `test`; probes.size() with none.
size_t FirstFrom(const std::vector<std::string>& probes, size_t from,
                 const std::function<bool(const std::string&)>& test) {
    while (from < probes.size() && !test(probes[from])) ++from;
    return from;
}

// The first probe that shows a boss of this type in its ultimate; probes.size() with none.
size_t UltimateStart(int type, const std::vector<std::string>& probes, size_t from = 0) {
    return FirstFrom(probes, from, [type](const std::string& p) { return InUltimate(type, p); });
}

// The ultimates that a boss's own timer starts (move state 23): the spike
// giant's berserk 210 s after it came in and the doom giant's doom after
// 420 s. The script's clock runs ten steps to a drawn one, so that minutes
// of the game pass in seconds; the player stands at the hall's door and
// drinks one of its life potions whenever it is beaten down (the revival
// offer, menu 59), so that it lives to meet them. The servers' word ends the
// run once `over` finds the ultimate that started on probe `start` over and
// a probe i meets `also` (when given); the probes of the run.
using ProbeTest = std::function<bool(const std::vector<std::string>& probes, size_t i)>;
std::vector<std::string> PlayHallUntil(int hall, int type, int gameMs, const ProbeTest& over, const ProbeTest& also = {}) {
    constexpr int kRevivalOffer = 59;
    // some seconds on a quiet machine: the bound matters only when the ultimate never comes
    constexpr int kRealTimeoutMs = 600000;
    const auto zone = [](int n) { return std::to_string(boss_plan::kHalls[n - 1]); };
    const std::string script = "clock 200\n" + Until("zone", zone(1)) + "probe\n" + Until("zone", zone(hall)) +
                               "loop lastline=loopback_:_bye " + std::to_string(gameMs) + "\nwait 300\nprobe\nif menu=" +
                               std::to_string(kRevivalOffer) + "\nkey 13\nend\nend\nclose\n";
    wire::LocalServersOptions options;
    options.bossHalls = true;
    options.level = 30;
    const auto played = local_play::Play(options, {script}, [&](wire::LocalServers& servers, std::vector<RunningGame*>& clients) {
        if (!clients[0]->WaitForProbes([](const std::vector<std::string>& p) { return !p.empty(); },
                                       two_clients::kEventTimeoutMs))
            return;
        servers.SendIntoBossHall(1, hall);
        // thousands of probes come: each is looked at once until the ultimate starts
        size_t start = 0, alsoAt = 0;
        const auto seen = [&](const std::vector<std::string>& p) {
            start = UltimateStart(type, p, start);
            while (also && alsoAt < p.size() && !also(p, alsoAt)) ++alsoAt;
            return start < p.size() && over(p, start) && (!also || alsoAt < p.size());
        };
        if (!clients[0]->WaitForProbes(seen, kRealTimeoutMs)) ADD_FAILURE() << "hall " << hall << ": no ultimate came";
        local_play::Say(servers, 0, "bye");
    });
    if (played.runs.size() != 1) return {};
    return played.runs[0].probes;
}

// The berserk's blast (kind 116) comes at the end of its ultimate and acts on
// the player as it ends: the probes of the last blast seen and of the first
// after it.
struct Berserk {
    size_t lastBlast, after;
};
std::optional<Berserk> BerserkFrom(const std::vector<std::string>& probes, size_t start) {
    const auto blast = [](const std::string& p) { return MissileKinds(p).count(116) > 0; };
    const size_t first = FirstFrom(probes, start, blast);
    const size_t after = FirstFrom(probes, first, [&](const std::string& p) { return !blast(p); });
    if (after >= probes.size()) return std::nullopt;
    return Berserk{after - 1, after};
}

// The earth giant's grab ends in its crush, the ultimate its attack leads
// into: probe i shows its blow (94) costing the player HP, more or less than
// the drain's 200.
bool CrushAt(const std::vector<std::string>& probes, size_t i) {
    constexpr int kCrushBlow = 94, kDrain = 200;
    if (i == 0 || !InUltimate(boss_plan::kEarthType, probes[i]) || !MissileKinds(probes[i]).count(kCrushBlow)) return false;
    if (Down(probes[i - 1]) || ProbeValue(probes[i - 1], "zone") != ProbeValue(probes[i], "zone")) return false;
    const int lost = Hp(probes[i - 1]) - Hp(probes[i]);
    return lost > 0 && lost != kDrain;
}

TEST(BossHallsEndToEnd, TheEarthGiantCrushesAndTheSpikeGiantGoesBerserkByItsTimerCuttingThePlayerTo500Hp) {
    const auto probes = PlayHallUntil(
        2, boss_plan::kSpikeType, 400000,
        [](const std::vector<std::string>& p, size_t start) { return BerserkFrom(p, start).has_value(); }, CrushAt);
    const auto berserk = BerserkFrom(probes, UltimateStart(boss_plan::kSpikeType, probes));
    ASSERT_TRUE(berserk) << probes.size() << " probes, no blast after a berserk";
    // a player up with more than 500 HP is left 500 (and the drain's 200 may
    // follow at once), one with less is beaten down; the drain alone leaves
    // 1559 less 200s, never these. One just beaten down may have drunk a
    // potion since, which leaves nothing to judge.
    const std::string &before = probes[berserk->lastBlast], &after = probes[berserk->after];
    if (!Down(before)) {
        const std::string hp = ProbeValue(after, "hp");
        EXPECT_TRUE(hp == "500" || hp == "300" || Down(after)) << before << "\n" << after;
    }
    // meanwhile the earth giant crushed the player at least once
    bool crushed = false;
    for (size_t i = 0; i < probes.size() && !crushed; ++i) crushed = CrushAt(probes, i);
    EXPECT_TRUE(crushed);
}

// The probe after the doom giant's ultimate: it is over.
std::optional<size_t> DoomFrom(const std::vector<std::string>& probes, size_t start) {
    const size_t after = FirstFrom(probes, start, [](const std::string& p) { return !InUltimate(boss_plan::kDoomType, p); });
    if (after >= probes.size()) return std::nullopt;
    return after;
}

TEST(BossHallsEndToEnd, TheDoomGiantsDoomComesByItsTimerAndBeatsThePlayerDown) {
    const auto probes = PlayHallUntil(
        4, boss_plan::kDoomType, 700000,
        [](const std::vector<std::string>& p, size_t start) { return DoomFrom(p, start).has_value(); });
    const size_t start = UltimateStart(boss_plan::kDoomType, probes);
    const auto after = DoomFrom(probes, start);
    ASSERT_TRUE(after) << probes.size() << " probes, none after the doom";
    // its two doom missiles (118 and 119) fall, and the player lies beaten
    // down, whatever HP it had (until it drinks a potion)
    std::set<int> kinds;
    bool beatenDown = false;
    std::string shown;
    for (size_t i = start; i <= *after; ++i) {
        for (int k : MissileKinds(probes[i])) kinds.insert(k);
        beatenDown = beatenDown || Down(probes[i]);
        shown += "\n" + probes[i];
    }
    EXPECT_TRUE(kinds.count(118) || kinds.count(119)) << shown;
    EXPECT_TRUE(beatenDown) << shown;
}

}  // namespace
