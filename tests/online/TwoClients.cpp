#include "TwoClients.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "make_sample/ZonePlan.h"
#include "servers/Chat.h"
#include "servers/Characters.h"
#include "servers/PortLease.h"
#include "writers/game/ZoneTableWriter.h"

namespace two_clients {

// The server list's rows come with one round trip after its screen; the
// channel list fades in; in its first second the place puts the rows on
// their ground and the camera on the player.
const std::string kRoad = "wait 500\n"
                          "click 270 520\n" +  // title: START connects the server list
                          PickTheServer() + PickTheChannel() + Until("state", "7") + "wait 1000\n";

std::string Until(const std::string& field, const std::string& value, int timeoutMs) {
    return "until " + field + "=" + value + " " + std::to_string(timeoutMs) + "\n";
}

// the wait keeps the click half a second past the one before (a click within
// the game's 300 ms of the last would be a double click), however soon the rows come
std::string PickTheServer() {
    return Until("state", "2") + UntilAtLeast("rows", 1) + "wait 300\n" + kListedServerClick;
}

std::string PickTheChannel() {
    return Until("state", "3") + UntilAtLeast("rows", 1) + "wait 300\n" + kFirstChannelClick;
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

std::string StepAndPunch(const std::string& toward) {
    return "if " + toward + ">=60\nkeydown 39\nwait 150\nkeyup 39\nwait 50\nend\n" + "if " + toward +
           "<=-60\nkeydown 37\nwait 150\nkeyup 37\nwait 50\nend\n" + "if " + toward +
           ">=1\nkeydown 39\nwait 40\nkeyup 39\nwait 40\nend\n" + "if " + toward +
           "<=-1\nkeydown 37\nwait 40\nkeyup 37\nwait 40\nend\n" + "keydown 90\nwait 100\nkeyup 90\nwait 280\n";
}

bool AddVillageLikeZone(const std::string& folder, int16_t zone, const char* name, bool parties) {
    std::vector<ZoneRecord> zones = zone_plan::SampleZones();
    ZoneRecord added = zones.front();  // the village's map and backdrop
    // in place of the sample's own record of that zone, if it has one
    zones.erase(std::remove_if(zones.begin(), zones.end(),
                               [zone](ZoneRecord& z) { return z.GetBase()->INDEX == zone; }),
                zones.end());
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

namespace {
wire::ChannelConfig Listing(wire::ChannelConfig config, uint16_t gamePort) {
    if (config.rows.empty()) config.rows = {{.name = "Loopback 1"}};
    config.rows.front().port = gamePort;
    return config;
}
wire::ServerListConfig Listing(wire::ServerListConfig config, uint16_t channelPort) {
    if (config.rows.empty()) config.rows = {wire::ServerRow{}};
    config.rows.front().port = channelPort;
    return config;
}
}  // namespace

RoadServers::RoadServers(uint16_t gamePort, wire::ChannelConfig channelConfig, wire::ServerListConfig listConfig)
    : channel(Listing(std::move(channelConfig), gamePort)),
      serverList(Listing(std::move(listConfig), channel.Port())) {}

std::vector<uint8_t> PlaceUnscripted(const std::vector<uint8_t>& also) {
    std::vector<uint8_t> types{9, 39, 40, 87, 96, 100, 104, 105, 109, 117};
    types.insert(types.end(), also.begin(), also.end());
    return types;
}

std::string OnlineGameFolder(uint16_t listPort, const std::string& moreSettings) {
    const std::string folder = LinkSampleGameFolder();
    if (folder.empty()) return folder;
    std::filesystem::remove(folder + "/Settings.ini");  // a link to the sample's file: never write through it
    std::ofstream(folder + "/Settings.ini") << "ServerListAddress = 127.0.0.1\nServerListPort = " << listPort << "\n"
                                             << moreSettings;
    return folder;
}

GameRun RunOnline(uint16_t listPort, const std::string& script,
                  const std::function<void(const std::string& folder)>& prepareFolder,
                  const std::string& moreSettings) {
    const std::string folder = OnlineGameFolder(listPort, moreSettings);
    EXPECT_FALSE(folder.empty());
    if (folder.empty()) return {};
    if (prepareFolder) prepareFolder(folder);
    GameRun run = RunGame(folder, script);
    std::filesystem::remove_all(folder);
    return run;
}

std::vector<GameRun> Play(Loopback& net, const Setup& setup) {
    wire::UdpServer& udp = net.udp;
    wire::MyInfo info;
    wire::GameServerConfig gameConfig;
    gameConfig.port = udp.ChannelPort();
    gameConfig.unscripted = PlaceUnscripted(setup.alsoUnscripted);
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
    const RoadServers road(game.Port());

    std::vector<std::string> folders;
    std::vector<std::string> scripts;
    for (int i = 0; i < kClients; ++i) {
        folders.push_back(OnlineGameFolder(road.serverList.Port()));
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
