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

TEST(CastleEndToEnd, AMasterAppliesAtTheCastleTownsWarBoard) {
    wire::UdpServer udp;
    uint16_t port = 0;
    do port = wire::RawUdpClient().Port();  // bound and let go
    while (port >= udp.BasePort() && port < udp.BasePort() + wire::udp::kPorts);
    wire::MyInfo info;
    info.castleOwners = {kMyGuild, 0, kOtherGuild, 0};
    info.guildWar = 1;  // applications open
    wire::GameStep enter = wire::GameStep::ExpectType(1);
    enter.later = [&udp, info] {
        wire::VillageUser me = wire::SampleUser(kUser, kStandX, kStandY, kCastleTown, 0);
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
    gameConfig.script.push_back(
        wire::GameStep::Push({Application(kOtherGuild, "Rivals", 12), Application(55, "Wanderers", 3)}));
    gameConfig.script.push_back(wire::GameStep::Expect({41, 1}, {Application(kMyGuild, "Keep", 20)}));
    const size_t steps = gameConfig.script.size();
    wire::GameServer game(gameConfig);
    wire::ChannelConfig channelConfig;
    channelConfig.rows = {{0, "127.0.0.1", "Loopback 1", game.Port()}};
    wire::ChannelServer channel(channelConfig);
    wire::ServerListConfig listConfig;
    listConfig.rows = {{1, 1, "127.0.0.1", channel.Port(), 0, 100}};
    wire::ServerListServer serverList(listConfig);

    const std::string folder = LinkSampleGameFolder();
    ASSERT_FALSE(folder.empty());
    ASSERT_TRUE(two_clients::AddVillageLikeZone(folder, kCastleTown, "Castle Town"));
    std::filesystem::remove(folder + "/Settings.ini");
    std::ofstream(folder + "/Settings.ini") << "ServerListAddress = 127.0.0.1\nServerListPort = " << serverList.Port()
                                             << "\n";
    const std::string script = "wait 3000\nprobe\nkey 123\nwait 300\nmove 400 470\nwait 200\nclick 400 470\n"
                               "wait 1500\nprobe\nkey 123\nwait 300\nclose\n";
    const GameRun run = RunGame(folder, "clock 20\nudpport " + std::to_string(port) + "\n" + two_clients::kRoad + script);
    std::filesystem::remove_all(folder);

    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(game.Failures(), std::vector<std::string>{});
    EXPECT_EQ(game.StepsDone(), steps);
    ASSERT_GE(run.probes.size(), 2u);
    const std::string& before = run.probes[run.probes.size() - 2];
    const std::string& after = run.probes.back();
    SCOPED_TRACE(before + "\n" + after);
    EXPECT_EQ(ProbeField(before, "zone"), "3");
    // phase 1, two applications, the castles' holders from the own record
    EXPECT_EQ(ProbeField(before, "war"), "1,2,77,0,91,0");
    EXPECT_EQ(ProbeField(after, "war"), "1,3,77,0,91,0");
}

}  // namespace
