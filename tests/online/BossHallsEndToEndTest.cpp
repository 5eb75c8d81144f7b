// The real program, headless, against the local servers that `scripts/run
// --online 1 -- --boss-halls` starts (the same code): the player comes into
// the first boss hall, the servers' word brings its two bosses in, and the
// bounding and cannon giants go through their attacks on it: the missiles of
// their routines stand in the hall.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>

#include "../../tools/make_sample/BossPlan.h"
#include "LocalPlay.h"
#include "TwoClients.h"
#include "support/GameProcess.h"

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
    // the player stands still at the hall's door while the giants come at it
    std::string script = Until("zone", std::to_string(boss_plan::kFirstHall)) + "wait 3000\nprobe\n";
    for (int i = 0; i < 30; ++i) script += "wait 1000\nprobe\n";
    script += "close\n";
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
}

}  // namespace
