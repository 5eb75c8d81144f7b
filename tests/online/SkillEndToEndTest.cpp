// The real program, headless, walks the online road into the village of the
// loopback servers. The game server grants skill points with a level change,
// which opens the game menu; its skill entry opens the skill window, whose
// punch and kick buttons ask the server for a point each; the answers show in
// the window's points, a click without a free point leaves nothing, and
// Escape goes back to the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "TwoClients.h"
#include "servers/ChannelServer.h"
#include "servers/GameServer.h"
#include "servers/RawUdpClient.h"
#include "servers/ServerListServer.h"
#include "servers/Skills.h"
#include "servers/UdpServer.h"
#include "servers/Village.h"
#include "support/GameProcess.h"

namespace {

using two_clients::Repeat;

constexpr int16_t kMainVillage = 0;
constexpr int16_t kUser = 0;
constexpr int16_t kStandX = 5600, kStandY = 2047;
constexpr uint64_t kExperience = 20000;  // well past level 2, so a point may be raised

struct Played {
    GameRun run;
    std::vector<std::string> gameFailures, udpFailures;
};

Played PlayOne(const std::string& script, std::vector<wire::GameStep> afterEntry) {
    wire::UdpServer udp;
    uint16_t port = 0;
    do port = wire::RawUdpClient().Port();  // bound and let go
    while (port >= udp.BasePort() && port < udp.BasePort() + wire::udp::kPorts);
    wire::GameStep enter = wire::GameStep::ExpectType(1);
    enter.later = [&udp] {
        wire::VillageUser me = wire::SampleUser(kUser, kStandX, kStandY, kMainVillage, 0);
        me.record.level = 8;
        me.record.experience = kExperience;
        me.record.skills = "0:0:3";
        udp.WaitFor([&] { return udp.Registration(kUser).has_value(); }, 3000);
        if (const auto at = udp.Registration(kUser)) me.record.lan.port = me.record.publicAddress.port = at->port;
        return wire::VillageEntry(me, wire::MyInfo{});
    };
    wire::GameServerConfig gameConfig;
    gameConfig.port = udp.ChannelPort();
    gameConfig.unscripted = {9, 39, 40, 87, 96, 100, 104, 105, 109, 117};
    std::vector<wire::GameStep> steps{
        wire::GameStep::ExpectType(0, {wire::LoginAccepted(kUser), wire::LoginEnterVillage()}), std::move(enter)};
    for (wire::GameStep& s : afterEntry) steps.push_back(std::move(s));
    gameConfig.script = std::move(steps);
    wire::GameServer game(gameConfig);
    wire::ChannelConfig channelConfig;
    channelConfig.rows = {{0, "127.0.0.1", "Loopback 1", game.Port()}};
    wire::ChannelServer channel(channelConfig);
    wire::ServerListConfig listConfig;
    listConfig.rows = {{1, 1, "127.0.0.1", channel.Port(), 0, 100}};
    wire::ServerListServer serverList(listConfig);

    Played played;
    const std::string folder = LinkSampleGameFolder();
    EXPECT_FALSE(folder.empty());
    if (folder.empty()) return played;
    std::filesystem::remove(folder + "/Settings.ini");
    std::ofstream(folder + "/Settings.ini") << "ServerListAddress = 127.0.0.1\nServerListPort = " << serverList.Port()
                                             << "\n";
    played.run = RunGame(folder, "clock 20\nudpport " + std::to_string(port) + "\n" + two_clients::kRoad + script);
    std::filesystem::remove_all(folder);
    played.gameFailures = game.Failures();
    played.udpFailures = udp.Failures();
    return played;
}

std::string Click(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 200\nclick " + std::to_string(x) + " " +
           std::to_string(y) + "\nwait 500\n";
}

// A click with a probe soon after, while a short notice still shows.
std::string QuickLook(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 200\nclick " + std::to_string(x) + " " +
           std::to_string(y) + "\nwait 100\nprobe\n";
}

size_t Find(const std::vector<std::string>& probes, size_t from, const std::map<std::string, std::string>& want) {
    for (size_t i = from; i < probes.size(); ++i) {
        const auto fields = ProbeFields(probes[i]);
        if (std::all_of(want.begin(), want.end(), [&](const auto& kv) {
                const auto it = fields.find(kv.first);
                return it != fields.end() && it->second == kv.second;
            }))
            return i;
    }
    return probes.size();
}

std::string Shown(const std::vector<std::string>& probes) {
    std::string s;
    for (const std::string& p : probes) s += "\n  " + p;
    return s;
}

constexpr int kSkillRowX = 748, kSkillRowY = 392;  // the game menu's skill entry
constexpr int kPunchX = 282, kPunchY = 97, kKickX = 282, kKickY = 182, kMpX = 282, kMpY = 437;

TEST(SkillEndToEnd, RaisesTwoPointsThroughTheServerAndRunsOutOfPoints) {
    const std::string script = Repeat("wait 500\nprobe\n", 4) + Click(kSkillRowX, kSkillRowY) + "probe\n" +
                               Click(kPunchX, kPunchY) + "wait 300\nprobe\n" + Click(kKickX, kKickY) +
                               "wait 300\nprobe\n" + QuickLook(kMpX, kMpY) + "wait 500\nkey 27\nwait 300\nprobe\nclose\n";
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
