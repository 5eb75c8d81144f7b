// The real program, headless, walks the online road into the castle town
// (zone 3, on the village's map) while the guild war takes applications: its
// own record names the castles' holders and the war's phase, the game server
// lists two applications, and the player, master of a guild, applies at the
// board; the server's answer lists the guild. F12 on the board saves a
// picture when XDG_DESKTOP_DIR names a folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TwoClients.h"
#include "servers/ChannelServer.h"
#include "servers/GameServer.h"
#include "servers/RawUdpClient.h"
#include "servers/ServerListServer.h"
#include "servers/UdpServer.h"
#include "servers/Village.h"
#include "support/GameProcess.h"
#include "support/WireFields.h"

namespace {

constexpr int16_t kCastleTown = 3;
constexpr int16_t kUser = 0;
constexpr int16_t kStandX = 600, kStandY = 2047;
constexpr uint32_t kMyGuild = 77, kOtherGuild = 91;

wire::Bytes Application(uint32_t guild, const std::string& name, uint32_t number) {
    return WireFields().U8(45).U8(4).U32(guild).Str(name).U32(number).b;
}

std::string ProbeField(const std::string& probe, const std::string& name) {
    const std::string key = " " + name + "=";
    const size_t at = probe.find(key);
    if (at == std::string::npos) return {};
    const size_t from = at + key.size();
    return probe.substr(from, probe.find(' ', from) - from);
}

struct Played {
    GameRun run;
    std::vector<std::string> failures;
    size_t stepsDone = 0, steps = 0;
};

// One client of guild kMyGuild (its master) into a village-like zone, the own
// record as given, then the game server's further steps and the script.
Played PlayIn(int16_t zone, const wire::MyInfo& info, std::vector<wire::GameStep> afterEntry,
              const std::string& script) {
    wire::UdpServer udp;
    uint16_t port = 0;
    do port = wire::RawUdpClient().Port();  // bound and let go
    while (port >= udp.BasePort() && port < udp.BasePort() + wire::udp::kPorts);
    wire::GameStep enter = wire::GameStep::ExpectType(1);
    enter.later = [&udp, info, zone] {
        wire::VillageUser me = wire::SampleUser(kUser, kStandX, kStandY, zone, 0);
        me.record.guild = kMyGuild;
        me.record.guildName = "Keep";
        me.record.guildPosition = 3;  // master
        udp.WaitFor([&] { return udp.Registration(kUser).has_value(); }, 3000);
        if (const auto at = udp.Registration(kUser)) me.record.lan.port = me.record.publicAddress.port = at->port;
        return wire::VillageEntry(me, info);
    };
    wire::GameServerConfig gameConfig;
    gameConfig.port = udp.ChannelPort();
    gameConfig.unscripted = {9, 39, 40, 87, 96, 100, 104, 105, 109, 117};
    gameConfig.script.push_back(
        wire::GameStep::ExpectType(0, {wire::LoginAccepted(kUser), wire::LoginEnterVillage()}));
    gameConfig.script.push_back(std::move(enter));
    for (wire::GameStep& step : afterEntry) gameConfig.script.push_back(std::move(step));
    Played played;
    played.steps = gameConfig.script.size();
    wire::GameServer game(gameConfig);
    wire::ChannelConfig channelConfig;
    channelConfig.rows = {{0, "127.0.0.1", "Loopback 1", game.Port()}};
    wire::ChannelServer channel(channelConfig);
    wire::ServerListConfig listConfig;
    listConfig.rows = {{1, 1, "127.0.0.1", channel.Port(), 0, 100}};
    wire::ServerListServer serverList(listConfig);

    const std::string folder = LinkSampleGameFolder();
    EXPECT_FALSE(folder.empty());
    if (folder.empty()) return played;
    EXPECT_TRUE(two_clients::AddVillageLikeZone(folder, zone, "Castle"));
    std::filesystem::remove(folder + "/Settings.ini");
    std::ofstream(folder + "/Settings.ini") << "ServerListAddress = 127.0.0.1\nServerListPort = " << serverList.Port()
                                             << "\n";
    played.run = RunGame(folder, "clock 20\nudpport " + std::to_string(port) + "\n" + two_clients::kRoad + script);
    std::filesystem::remove_all(folder);
    played.failures = game.Failures();
    played.stepsDone = game.StepsDone();
    return played;
}

TEST(CastleEndToEnd, AMasterAppliesAtTheCastleTownsWarBoard) {
    wire::MyInfo info;
    info.castleOwners = {kMyGuild, 0, kOtherGuild, 0};
    info.guildWar = 1;  // applications open
    std::vector<wire::GameStep> steps;
    steps.push_back(wire::GameStep::Push({Application(kOtherGuild, "Rivals", 12), Application(55, "Wanderers", 3)}));
    steps.push_back(wire::GameStep::Expect({41, 1}, {Application(kMyGuild, "Keep", 20)}));
    const Played p = PlayIn(kCastleTown, info, std::move(steps),
                            "wait 3000\nprobe\nkey 123\nwait 300\nmove 400 470\nwait 200\nclick 400 470\n"
                            "wait 1500\nprobe\nkey 123\nwait 300\nclose\n");
    EXPECT_EQ(p.run.status, 0);
    EXPECT_EQ(p.failures, std::vector<std::string>{});
    EXPECT_EQ(p.stepsDone, p.steps);
    ASSERT_GE(p.run.probes.size(), 2u);
    const std::string& before = p.run.probes[p.run.probes.size() - 2];
    const std::string& after = p.run.probes.back();
    SCOPED_TRACE(before + "\n" + after);
    EXPECT_EQ(ProbeField(before, "zone"), "3");
    // phase 1, two applications, the castles' holders from the own record
    EXPECT_EQ(ProbeField(before, "war"), "1,2,77,0,91,0");
    EXPECT_EQ(ProbeField(after, "war"), "1,3,77,0,91,0");
}

TEST(CastleEndToEnd, TheBattleOnAWarFieldShowsItsTableFlagsAndScores) {
    wire::MyInfo info;
    info.guildWar = 2;  // the war has begun
    WireFields table;
    table.U8(45).U8(5).U32(1).U32(2).U32(kMyGuild).U32(kOtherGuild).U32(5).U32(6).U32(7).U32(8);
    WireFields flags;
    flags.U8(45).U8(6);
    for (int k = 0; k < 5; ++k) flags.U32(k < 2 ? kMyGuild : k == 4 ? kOtherGuild : 0xFFFFFFFF).U8(0).U32(0xFFFFFFFF);
    flags.U32(120).U32(45);
    std::vector<wire::GameStep> steps;
    steps.push_back(wire::GameStep::Push({table.b, {45, 3}, flags.b}));
    const Played p = PlayIn(5, info, std::move(steps), "wait 3000\nprobe\nkey 123\nwait 300\nclose\n");
    EXPECT_EQ(p.run.status, 0);
    EXPECT_EQ(p.failures, std::vector<std::string>{});
    EXPECT_EQ(p.stepsDone, p.steps);
    ASSERT_GE(p.run.probes.size(), 1u);
    const std::string& probe = p.run.probes.back();
    SCOPED_TRACE(probe);
    EXPECT_EQ(ProbeField(probe, "zone"), "5");
    EXPECT_EQ(ProbeField(probe, "war"), "3,0,0,0,0,0");
}

}  // namespace
