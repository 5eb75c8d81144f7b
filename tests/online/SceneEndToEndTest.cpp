// The local servers' --scene mode with a real program, headless: three
// seconds after the entry the game server has the crystal prison's scene
// loaded and started (message 119), which the client plays on its scene
// screen (state 38); the end of its script is reported (request 112, phase
// 0), and the server's word takes the player back to the village.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LocalPlay.h"
#include "TwoClients.h"
#include "support/PlaceholderScan.h"

namespace {

using two_clients::Until;

constexpr uint8_t kSceneReport = 112;

TEST(SceneEndToEnd, TheServersScenePlaysToItsEndAndTheirWordTakesThePlayerBack) {
    wire::LocalServersOptions options;
    options.scene = true;
    const ShotFolder shots;
    const local_play::Played played = local_play::Play(
        options, {"probe\n" + Until("state", "38") + "wait 1500\nprobe\n" + kShotLines + Until("state", "7") +
                  "probe\nwait 1000\nprobe\nclose\n"});
    ASSERT_EQ(played.runs.size(), 1u);
    const GameRun& run = played.runs[0];
    ASSERT_GE(run.probes.size(), 4u) << local_play::Shown(run);
    EXPECT_EQ(ProbeValue(run.probes[1], "state"), "38");
    EXPECT_EQ(ProbeValue(run.probes.back(), "state"), "7") << local_play::Shown(run);
    EXPECT_EQ(ProbeValue(run.probes.back(), "zone"), "0");
    // the end was reported (until the server's word came): phase 0 and the timer's scene kind
    const std::vector<wire::Bytes> reports = local_play::Heard(played, 0, kSceneReport);
    ASSERT_FALSE(reports.empty());
    for (const wire::Bytes& report : reports) EXPECT_EQ(report, wire::Padded({kSceneReport, 0, 0, 0, 0, 0}));
    shots.ExpectNoPlaceholder({"the crystal prison's scene"});
}

}  // namespace
