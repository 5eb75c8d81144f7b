// The real program, headless, against the local servers that `scripts/run
// --online 1 -- --goblin-den` starts (the same code): the game server's
// dungeon entry takes the player into the goblin den, the servers' word
// brings its band of six in, and as the player walks up to them they throw
// what their types' rules throw. With TB_SHOT_DIR set, F12 leaves a
// screenshot of the den there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "../../tools/make_sample/EnemyPlan.h"
#include "LocalPlay.h"
#include "TwoClients.h"
#include "support/GameProcess.h"

namespace {

using two_clients::Until;

constexpr int kLooks = 40;

TEST(GoblinDenEndToEnd, TheDungeonEntryLeadsIntoTheDenWhoseBandThrowsAtThePlayer) {
    const std::string den = std::to_string(enemy_plan::kDenZone);
    // in the first boss hall first; the game server's dungeon entry moves the player on
    std::string script = "probe\n" + Until("zone", den) + "wait 3000\nprobe\nkey 123\nwait 300\n";
    // it walks up to the band, then stands among them, looking every second
    script += "keydown 39\n" + two_clients::UntilAtLeast("x", enemy_plan::kDenFirstX - 120) + "keyup 39\n";
    for (int i = 0; i < kLooks; ++i) script += "wait 1000\nprobe\n";
    script += "key 123\nwait 300\nclose\n";
    if (const char* shots = std::getenv("TB_SHOT_DIR")) setenv("XDG_DESKTOP_DIR", shots, 1);
    wire::LocalServersOptions options;
    options.bossHalls = true;
    options.level = 30;  // it outlasts the band's blows
    const local_play::Played played =
        local_play::Play(options, {script}, [](wire::LocalServers& servers, std::vector<RunningGame*>& clients) {
            if (!clients[0]->WaitForProbes([](const std::vector<std::string>& p) { return !p.empty(); },
                                           two_clients::kEventTimeoutMs))
                return;
            // as a hall's board would: the dungeon entry (109 code 3), here into the den
            servers.SendIntoBossHall(1, kGoblinDenHall);
            // the servers stay up while the player looks round the den
            clients[0]->WaitForProbes([](const std::vector<std::string>& p) { return p.size() >= 2 + kLooks; },
                                      kLooks * 1000 + two_clients::kEventTimeoutMs);
        });
    ASSERT_EQ(played.runs.size(), 1u);
    const GameRun& run = played.runs[0];
    ASSERT_GE(run.probes.size(), 2u) << "status " << run.status << ", "
                                     << (run.timeouts.empty() ? "" : run.timeouts.front()) << local_play::Shown(run);
    const std::string& in = run.probes[1];
    EXPECT_EQ(ProbeValue(in, "zone"), den);
    // the six of the band stand in the den
    const std::string enemies = ProbeValue(in, "enemies");
    EXPECT_EQ(std::count(enemies.begin(), enemies.end(), ':'), 2 * 6) << in;
    std::set<int> seen;
    for (const std::string& p : run.probes)
        for (int k : MissileKinds(p)) seen.insert(k);
    using namespace enemy_plan;
    int kinds = 0;
    for (int k : {kPebble, kArrow, kDenRock, kDart, kVolley, kDrop, kBlast, kKnife, kDenBomb, kBigDrop, kNet, kStone1,
                  kConjurerBolt, kDizzyStars, kIceFlask})
        kinds += seen.count(k) ? 1 : 0;
    EXPECT_GE(kinds, 3) << local_play::Shown(run);
}

}  // namespace
