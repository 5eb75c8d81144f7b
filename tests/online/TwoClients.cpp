#include "TwoClients.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "make_sample/ZonePlan.h"
#include "servers/ChannelServer.h"
#include "servers/Chat.h"
#include "servers/Characters.h"
#include "servers/PortLease.h"
#include "servers/ServerListServer.h"
#include "writers/game/ZoneTableWriter.h"

namespace two_clients {

// The server list's rows come with one round trip after its screen; the
// channel list fades in; in its first second the place puts the rows on
// their ground and the camera on the player.
const std::string kRoad =
    "wait 500\n"
    "click 270 520\n" + Until("state", "2") + "wait 500\n" +        // title: START connects the server list
    "move 575 248\nwait 200\nclick 575 248\n" + Until("state", "3") +  // the listed server's row
    "wait 500\nmove 200 377\nwait 200\nclick 200 377\n" +            // the first channel: the game server
    Until("state", "7") + "wait 1000\n";

std::string Until(const std::string& field, const std::string& value, int timeoutMs) {
    return "until " + field + "=" + value + " " + std::to_string(timeoutMs) + "\n";
}

std::string UntilAtLeast(const std::string& field, int bound, int timeoutMs) {
    return "until " + field + ">=" + std::to_string(bound) + " " + std::to_string(timeoutMs) + "\n";
}

std::string UntilAtMost(const std::string& field, int bound, int timeoutMs) {
    return "until " + field + "<=" + std::to_string(bound) + " " + std::to_string(timeoutMs) + "\n";
}

namespace {
constexpr const char* kSpeaker = "loopback";
}  // namespace

// the chat shows a whisper as "name : text", its probe with underscores for spaces
std::string Heard(const std::string& word, int timeoutMs) {
    return Until("lastline", std::string(kSpeaker) + "_:_" + word, timeoutMs);
}

std::string Sees(int row, int x, int y) {
    return Until("peer", std::to_string(row) + "," + std::to_string(x) + "," + std::to_string(y));
}

void Loopback::Say(int client, const std::string& word) {
    game->PushTo(client + 1, {wire::Whisper(-1, kSpeaker, word)});
}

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

std::string OnlineGameFolder(uint16_t listPort) {
    const std::string folder = LinkSampleGameFolder();
    if (folder.empty()) return folder;
    std::filesystem::remove(folder + "/Settings.ini");
    std::ofstream(folder + "/Settings.ini") << "ServerListAddress = 127.0.0.1\nServerListPort = " << listPort << "\n";
    return folder;
}

std::vector<GameRun> Play(Loopback& net, const Setup& setup) {
    wire::UdpServer& udp = net.udp;
    wire::MyInfo info;
    wire::GameServerConfig gameConfig;
    gameConfig.port = udp.ChannelPort();
    gameConfig.unscripted = {9, 39, 40, 87, 96, 100, 104, 105, 109, 117};
    gameConfig.unscripted.insert(gameConfig.unscripted.end(), setup.alsoUnscripted.begin(), setup.alsoUnscripted.end());
    // each client's UDP port, and one nobody listens on: the records name it
    // when the direct path is refused
    const wire::PortLease ports(kClients + 1);
    const auto deadPort = static_cast<uint16_t>(ports.First() + kClients);
    std::atomic<wire::GameServer*> gamePtr{nullptr};
    gameConfig.serve = [&](int connection, const wire::Bytes& request) {
        std::vector<std::pair<int, wire::VillageUser>> users;
        {
            std::lock_guard lock(net.mutex);
            users = net.inside;
        }
        if (auto relayed = wire::ServeChat(gamePtr.load(), connection, request, users)) return relayed;
        std::vector<int> inside;
        for (const auto& [c, user] : users) inside.push_back(c);
        return wire::ServeBeastForm(gamePtr.load(), connection, static_cast<int16_t>(connection - 1), request, inside);
    };
    for (int connection = 1; connection <= kClients; ++connection) {
        const auto index = static_cast<int16_t>(connection - 1);
        wire::GameStep enter = wire::GameStep::ExpectType(1);
        enter.later = [&, connection, index] {
            wire::VillageUser me = wire::SampleUser(index, setup.x[index], setup.y, setup.zone, deadPort);
            if (setup.dressUser) setup.dressUser(index, me);
            // both addresses as the UDP server saw the client register: all on one host
            udp.WaitFor([&] { return udp.Registration(index).has_value(); }, kEventTimeoutMs);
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
    std::vector<std::string> scripts;
    for (int i = 0; i < kClients; ++i) {
        folders.push_back(OnlineGameFolder(serverList.Port()));
        EXPECT_FALSE(folders.back().empty());
        if (folders.back().empty()) return {};
        if (setup.prepareFolder) setup.prepareFolder(folders.back());
        scripts.push_back("udpport " + std::to_string(ports.First() + i) + "\n" + kRoad + setup.afterRoad[i]);
    }
    std::vector<std::unique_ptr<RunningGame>> clients;
    for (int i = 0; i < kClients; ++i) {
        // the one before has the game server's connection: this one is the next
        if (i > 0 && !game.WaitFor([&] { return game.Accepted() >= i; }, kEventTimeoutMs))
            ADD_FAILURE() << "client " << i - 1 << " never reached the game server";
        clients.push_back(std::make_unique<RunningGame>(folders[i], scripts[i]));
        net.clients[i] = clients.back().get();
    }
    std::thread beside([&] {
        const bool inside = game.WaitFor([&] { return game.StepsDoneOn(1) >= 2 && game.StepsDoneOn(2) >= 2; },
                                         kEventTimeoutMs);
        EXPECT_TRUE(inside) << "the game server never let both in";
        if (inside && setup.onceInside) setup.onceInside();
    });
    std::vector<GameRun> runs;
    for (const auto& client : clients) runs.push_back(client->Finish());
    beside.join();
    net.clients = {};
    // the game server has read what the clients sent to their ends
    game.WaitFor([&] { return game.PeerCloses() >= game.Accepted(); }, kEventTimeoutMs);
    for (const std::string& folder : folders) std::filesystem::remove_all(folder);
    EXPECT_EQ(game.Failures(), std::vector<std::string>{});
    EXPECT_EQ(udp.Failures(), std::vector<std::string>{});
    net.game = nullptr;
    return runs;
}

bool Loopback::WaitForProbes(int client, const std::function<bool(const std::vector<std::string>&)>& done,
                             const std::string& what) {
    const bool seen = clients[client] && clients[client]->WaitForProbes(done, kEventTimeoutMs);
    EXPECT_TRUE(seen) << "client " << client << " never probed " << what;
    return seen;
}

bool Loopback::WaitForProbeCount(int client, size_t count) {
    return WaitForProbes(
        client, [count](const std::vector<std::string>& probes) { return probes.size() >= count; },
        std::to_string(count) + " times");
}

int Relayed(const wire::UdpServer& udp) {
    int relayed = 0;
    for (const wire::UdpReceived& d : udp.Log()) relayed += d.fate == wire::UdpFate::Relayed;
    return relayed;
}

void ConnectRoomFlow(wire::RoomFlowConfig& config, Loopback& net) {
    config.memberOf = [&net](int connection) {
        std::lock_guard lock(net.mutex);
        for (const auto& [c, user] : net.inside)
            if (c == connection) return wire::RoomMemberOf(user.record);
        return wire::RoomMember{};
    };
    config.pushTo = [&net](int connection, std::vector<wire::Bytes> m) { net.game->PushTo(connection, std::move(m)); };
}

}  // namespace two_clients
