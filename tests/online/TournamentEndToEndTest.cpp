// The real program, headless, walks the online road into the tournament arena
// (zone 1). The game server draws the bracket of 16 with the match list shown
// and starts the versus intro of the first pair; the program loads the arena's
// sheet, shows the bracket and runs the intro through to its versus picture.
// With XDG_DESKTOP_DIR set, the F12 presses leave their screenshots there.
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
#include "servers/UdpServer.h"
#include "servers/Village.h"
#include "support/GameProcess.h"
#include "support/WireFields.h"

namespace {

using two_clients::Repeat;

constexpr int16_t kArena = 1;
constexpr int16_t kUser = 0;
constexpr int16_t kStandX = 640, kStandY = 639;

// 52 sub 2 in state 2: the sixteen entrants, the local row first.
wire::Bytes Draw() {
    WireFields m;
    m.U8(52).U8(2).U8(2);
    for (int i = 0; i < 16; ++i) m.U16(i);
    return m.b;
}

struct Played {
    GameRun run;
    std::vector<std::string> gameFailures, udpFailures;
};

Played PlayInArena(const std::string& script, std::vector<wire::GameStep> afterEntry) {
    wire::UdpServer udp;
    uint16_t port = 0;
    do port = wire::RawUdpClient().Port();  // bound and let go
    while (port >= udp.BasePort() && port < udp.BasePort() + wire::udp::kPorts);
    wire::MyInfo info;
    wire::GameStep enter = wire::GameStep::ExpectType(1);
    enter.later = [&udp, info] {
        wire::VillageUser me = wire::SampleUser(kUser, kStandX, kStandY, kArena, 0);
        me.record.level = 5;
        udp.WaitFor([&] { return udp.Registration(kUser).has_value(); }, 3000);
        if (const auto at = udp.Registration(kUser)) me.record.lan.port = me.record.publicAddress.port = at->port;
        return wire::VillageEntry(me, info);
    };
    wire::GameServerConfig gameConfig;
    gameConfig.port = udp.ChannelPort();
    gameConfig.unscripted = {9, 39, 40, 48, 87, 96, 100, 104, 105, 109, 117};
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

TEST(TournamentEndToEnd, TheBracketAndTheVersusIntroShowInTheArena) {
    std::vector<wire::GameStep> steps;
    // the draw and the first pair's intro (stage 0, pair 0, rows 0 and 1)
    steps.push_back(wire::GameStep::Push(
        {Draw(), WireFields().U8(52).U8(3).U8(2).U8(0).U16(0).U16(0).U16(1).b}));
    const std::string script = Repeat("wait 300\nprobe\n", 4) + "key 123\nwait 1500\nprobe\nkey 123\nwait 300\n" +
                               Repeat("wait 1000\nprobe\n", 3) + "close\n";
    const Played p = PlayInArena(script, std::move(steps));
    const std::vector<std::string>& probes = p.run.probes;
    std::string shown;
    for (const std::string& s : probes) shown += "\n  " + s;
    SCOPED_TRACE("probes:" + shown);
    EXPECT_EQ(p.run.status, 0);
    EXPECT_EQ(p.gameFailures, std::vector<std::string>{});

    using Want = std::map<std::string, std::string>;
    const std::vector<std::pair<const char*, Want>> road = {
        {"in the arena, the match list shown, the versus picture between rows 0 and 1",
         {{"state", "7"}, {"zone", "1"}, {"bracket", "2,1,1,2,0,1"}}},
        {"the portraits sliding out", {{"state", "7"}, {"bracket", "2,1,1,3,0,1"}}},
    };
    size_t at = 0;
    for (const auto& [what, want] : road) {
        at = Find(probes, at, want);
        ASSERT_LT(at, probes.size()) << "never seen: " << what;
    }
    const auto fields = ProbeFields(probes[at]);
    ASSERT_TRUE(fields.count("sheet"));
    EXPECT_GT(std::stoi(fields.at("sheet")), 77) << "the arena sheet holds the portraits of type 24";
}

}  // namespace
