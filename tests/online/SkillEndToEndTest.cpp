// The real program, headless, walks the online road into the village of the
// loopback servers. The game server grants skill points with a level change,
// which opens the game menu; its skill entry opens the skill window, whose
// punch and kick buttons ask the server for a point each; the answers show in
// the window's points, a click without a free point leaves nothing, and
// Escape goes back to the field.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "OneClient.h"
#include "TwoClients.h"
#include "servers/GameServer.h"
#include "servers/Skills.h"
#include "servers/Village.h"
#include "support/GameProcess.h"

namespace {

using one_client::Click;
using one_client::Find;
using one_client::Played;
using one_client::Shown;
using one_client::kUser;
using two_clients::Repeat;

constexpr int16_t kStandX = 5600, kStandY = 2047;
constexpr uint64_t kExperience = 20000;  // well past level 2, so a point may be raised

Played PlayOne(const std::string& script, std::vector<wire::GameStep> afterEntry) {
    one_client::Setup setup;
    setup.x = kStandX;
    setup.y = kStandY;
    setup.dressUser = [](wire::VillageUser& me) {
        me.record.level = 8;
        me.record.experience = kExperience;
        me.record.skills = "0:0:3";
    };
    setup.afterEntry = std::move(afterEntry);
    return one_client::Play(script, std::move(setup));
}

// A click with a probe soon after, while a short notice still shows.
std::string QuickLook(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 200\nclick " + std::to_string(x) + " " +
           std::to_string(y) + "\nwait 100\nprobe\n";
}

constexpr int kSkillRowX = 748, kSkillRowY = 392;  // the game menu's skill entry
constexpr int kPunchX = 282, kPunchY = 97, kKickX = 282, kKickY = 182, kMpX = 282, kMpY = 437;

TEST(SkillEndToEnd, RaisesTwoPointsThroughTheServerAndRunsOutOfPoints) {
    using two_clients::Until;
    const std::string script = Until("menu", "55") + "probe\n" + Click(kSkillRowX, kSkillRowY) + "probe\n" +
                               Click(kPunchX, kPunchY) + Until("free", "1") + "probe\n" + Click(kKickX, kKickY) +
                               Until("free", "0") + "probe\n" + QuickLook(kMpX, kMpY) +
                               "wait 500\nkey 27\nwait 300\nprobe\nclose\n";
    const Played p = PlayOne(script, {wire::GameStep::Push({wire::LevelUp(kUser, 2, kExperience)}),
                                      wire::GameStep::Expect(wire::SkillRaiseRequest(0, 0),
                                                             {wire::SkillRaised(kUser, 0, 0, 4, 1)}),
                                      wire::GameStep::Expect(wire::SkillRaiseRequest(0, 1),
                                                             {wire::SkillRaised(kUser, 0, 1, 1, 0)})});
    const std::vector<std::string>& probes = p.run.probes;
    SCOPED_TRACE("probes:" + Shown(probes));
    EXPECT_EQ(p.run.status, 0);
    EXPECT_EQ(p.gameFailures, std::vector<std::string>{});
    EXPECT_EQ(p.udpFailures, std::vector<std::string>{});
    const size_t granted = Find(probes, 0, {{"state", "7"}, {"skills", "0:0:3"}, {"free", "2"}, {"menu", "55"}});
    ASSERT_LT(granted, probes.size()) << "the level change never granted the points and opened the game menu";
    const size_t open = Find(probes, granted, {{"state", "18"}, {"skills", "0:0:3"}});
    ASSERT_LT(open, probes.size()) << "the game menu's skill entry never opened the window";
    const size_t punch = Find(probes, open, {{"state", "18"}, {"skills", "0:0:4"}, {"free", "1"}});
    ASSERT_LT(punch, probes.size()) << "the punch raise never came back";
    const size_t kick = Find(probes, punch, {{"state", "18"}, {"skills", "0:0:4,0:1:1"}, {"free", "0"}});
    ASSERT_LT(kick, probes.size()) << "the kick raise never came back";
    // the notice lasts 20 frames
    const size_t refused = Find(probes, kick, {{"state", "18"}, {"free", "0"}, {"box", "1"}});
    EXPECT_LT(refused, probes.size()) << "no notice for the missing point";
    EXPECT_LT(Find(probes, refused, {{"state", "7"}, {"skills", "0:0:4,0:1:1"}}), probes.size())
        << "Escape never went back to the field";
}

}  // namespace
