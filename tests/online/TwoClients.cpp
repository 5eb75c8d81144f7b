#include "TwoClients.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "make_sample/ZonePlan.h"
#include "servers/ChannelServer.h"
#include "servers/Characters.h"
#include "servers/RawUdpClient.h"
#include "servers/ServerListServer.h"
#include "world/ZoneTableWriter.h"

namespace two_clients {
namespace {

// A UDP port nobody holds now, outside the UDP server's ten.
uint16_t FreeUdpPort(const wire::UdpServer& udp, const std::vector<uint16_t>& taken) {
    for (;;) {
        const uint16_t port = wire::RawUdpClient().Port();  // bound and let go
        const bool theServers = port >= udp.BasePort() && port < udp.BasePort() + wire::udp::kPorts;
        if (!theServers && std::find(taken.begin(), taken.end(), port) == taken.end()) return port;
    }
}

}  // namespace

const std::string kRoad =
    "wait 500\n"
    "click 270 520\nwait 1000\n"                          // title: START connects the server list
    "move 575 248\nwait 200\nclick 575 248\nwait 1500\n"  // the listed server's row
    "move 200 377\nwait 200\nclick 200 377\n"             // the first channel: the game server
    "wait " + std::to_string(kLoadMs) + "\n";

std::string Repeat(const std::string& lines, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += lines;
    return s;
}

bool AddVillageLikeZone(const std::string& folder, int16_t zone, const char* name, bool parties) {
    std::vector<ZoneRecord> zones = zone_plan::SampleZones();
    ZoneRecord added = zones.front();  // the village's map and backdrop
    added.GetBase()->INDEX = zone;
    added.GetBase()->NAVI_WORLD = -1;
    added.GetBase()->NAVI_LOCAL = -1;
    added.ZONENAME = name;
    added.GetBase()->ENABLE_PARTY = parties ? 1 : 0;
    zones.push_back(added);
    const std::string path = folder + "/Data/ZoneInfo.dat";
    std::filesystem::remove(path);  // a link to the sample's file: never write through it
    return WriteZoneTableFile(path.c_str(), zones);
}

std::vector<GameRun> Play(Loopback& net, const Setup& setup) {
    wire::UdpServer& udp = net.udp;
    wire::MyInfo info;
    wire::GameServerConfig gameConfig;
    gameConfig.port = udp.ChannelPort();
    gameConfig.unscripted = {9, 39, 40, 87, 96, 100, 104, 105, 109, 117};
    gameConfig.unscripted.insert(gameConfig.unscripted.end(), setup.alsoUnscripted.begin(), setup.alsoUnscripted.end());
    std::atomic<wire::GameServer*> gamePtr{nullptr};
    gameConfig.serve = [&](int connection, const wire::Bytes& request) {
        std::vector<int> inside;
        {
            std::lock_guard lock(net.mutex);
            for (const auto& [c, user] : net.inside) inside.push_back(c);
        }
        return wire::ServeBeastForm(gamePtr.load(), connection, request, inside);
    };
    std::vector<uint16_t> ports;
    for (int i = 0; i < kClients; ++i) ports.push_back(FreeUdpPort(udp, ports));
    // nobody listens here: the records name it when the direct path is refused
    const uint16_t deadPort = FreeUdpPort(udp, ports);
    for (int connection = 1; connection <= kClients; ++connection) {
        const auto index = static_cast<int16_t>(connection - 1);
        wire::GameStep enter = wire::GameStep::ExpectType(1);
        enter.later = [&, connection, index] {
            wire::VillageUser me = wire::SampleUser(index, setup.x[index], setup.y, setup.zone, deadPort);
            if (setup.dressUser) setup.dressUser(index, me);
            // both addresses as the UDP server saw the client register: all on one host
            udp.WaitFor([&] { return udp.Registration(index).has_value(); }, 3000);
            if (const auto at = udp.Registration(index); at && !setup.forceRelay)
                me.record.lan.port = me.record.publicAddress.port = at->port;
            std::lock_guard lock(net.mutex);
            std::vector<wire::VillageUser> others;
            for (auto& [other, user] : net.inside) {
                others.push_back(user);
                gamePtr.load()->PushTo(other, wire::UserArrives(me));
            }
            net.inside.emplace_back(connection, me);
            wire::MyInfo mine = info;
            if (setup.dressInfo) setup.dressInfo(index, mine);
            return wire::VillageEntry(me, mine, others);
        };
        std::vector<wire::GameStep> script{
            wire::GameStep::ExpectType(0, {wire::LoginAccepted(index), wire::LoginEnterVillage()}), std::move(enter)};
        for (const wire::GameStep& step : setup.afterEntry[index]) script.push_back(step);
        gameConfig.connectionScripts.push_back(std::move(script));
    }
    wire::GameServer game(gameConfig);
    gamePtr = &game;
    net.game = &game;
    wire::ChannelConfig channelConfig;
    channelConfig.rows = {{0, "127.0.0.1", "Loopback 1", game.Port()}};
    wire::ChannelServer channel(channelConfig);
    wire::ServerListConfig listConfig;
    listConfig.rows = {{1, 1, "127.0.0.1", channel.Port(), 0, 100}};
    wire::ServerListServer serverList(listConfig);

    std::vector<std::string> folders;
    std::vector<std::pair<std::string, std::string>> games;
    for (int i = 0; i < kClients; ++i) {
        folders.push_back(LinkSampleGameFolder());
        EXPECT_FALSE(folders.back().empty());
        if (folders.back().empty()) return {};
        std::filesystem::remove(folders.back() + "/Settings.ini");
        std::ofstream(folders.back() + "/Settings.ini")
            << "ServerListAddress = 127.0.0.1\nServerListPort = " << serverList.Port() << "\n";
        if (setup.prepareFolder) setup.prepareFolder(folders.back());
        games.emplace_back(folders.back(), "udpport " + std::to_string(ports[i]) + "\n" + setup.beforeRoad[i] + kRoad +
                                               setup.afterRoad[i]);
    }
    std::thread beside([&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < until && (game.StepsDoneOn(1) < 2 || game.StepsDoneOn(2) < 2))
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (setup.onceInside) setup.onceInside();
    });
    std::vector<GameRun> runs = RunGames(games);
    beside.join();
    for (const std::string& folder : folders) std::filesystem::remove_all(folder);
    EXPECT_EQ(game.Failures(), std::vector<std::string>{});
    EXPECT_EQ(udp.Failures(), std::vector<std::string>{});
    net.game = nullptr;
    return runs;
}

int Relayed(const wire::UdpServer& udp) {
    int relayed = 0;
    for (const wire::UdpReceived& d : udp.Log()) relayed += d.fate == wire::UdpFate::Relayed;
    return relayed;
}

void ConnectRoomFlow(wire::RoomFlowConfig& config, Loopback& net) {
    config.memberOf = [&net](int connection) {
        wire::RoomMember m;
        std::lock_guard lock(net.mutex);
        for (const auto& [c, user] : net.inside)
            if (c == connection) {
                m.user = user.record.index;
                m.level = user.record.level;
                m.character = user.record.character;
                m.lan = user.record.lan;
                m.publicAddress = user.record.publicAddress;
            }
        return m;
    };
    config.pushTo = [&net](int connection, std::vector<wire::Bytes> m) { net.game->PushTo(connection, std::move(m)); };
}

}  // namespace two_clients
