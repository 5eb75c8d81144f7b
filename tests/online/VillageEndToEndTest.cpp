// Two real programs, headless, walk the online road against the loopback test
// servers at once, each with a UDP port of its own: both enter the main
// village, each sees the other where the server put it, sees it move when it
// walks, and sees it go when the game server tells of its logout; once over
// the direct path, once through the relay when the direct path fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "servers/ChannelServer.h"
#include "servers/GameServer.h"
#include "servers/RawUdpClient.h"
#include "servers/ServerListServer.h"
#include "servers/UdpServer.h"
#include "servers/Village.h"
#include "support/GameProcess.h"

namespace {

constexpr int kClients = 2;
constexpr int16_t kMainVillage = 0;
constexpr int16_t kStartY = 400;
constexpr int kOffMapX = -1000;

int16_t StartX(int16_t index) { return static_cast<int16_t>(300 + 150 * index); }

// A UDP port nobody holds now, outside the UDP server's ten.
uint16_t FreeUdpPort(const wire::UdpServer& udp, const std::vector<uint16_t>& taken) {
    for (;;) {
        const uint16_t port = wire::RawUdpClient().Port();  // bound and let go
        const bool theServers = port >= udp.BasePort() && port < udp.BasePort() + wire::udp::kPorts;
        if (!theServers && std::find(taken.begin(), taken.end(), port) == taken.end()) return port;
    }
}

// The game server's village: connection n is user n - 1, placed at StartX;
// each one that comes in sees those already inside, and they hear it arrive.
struct Village {
    std::mutex mutex;
    std::vector<std::pair<int, wire::VillageUser>> inside;  // connection, user
};

std::string Repeat(const std::string& lines, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += lines;
    return s;
}

// The probes of one client from the first that shows it in the village.
struct Seen {
    std::vector<std::string> peers;  // "row,x,y" or "-1"
    std::string firstInVillage;
};

Seen InVillage(const GameRun& run) {
    Seen seen;
    for (const std::string& probe : run.probes) {
        if (ProbeValue(probe, "zone") != std::to_string(kMainVillage)) continue;
        if (seen.firstInVillage.empty()) seen.firstInVillage = probe;
        seen.peers.push_back(ProbeValue(probe, "peer"));
    }
    return seen;
}

// "row,x,y" of a peer field; row -1 when it shows nobody.
struct Peer {
    int row = -1, x = 0, y = 0;
};
Peer PeerOf(const std::string& field) {
    Peer p;
    std::sscanf(field.c_str(), "%d,%d,%d", &p.row, &p.x, &p.y);
    return p;
}

// How long the scripts wait in the village before the walk: with the direct
// path refused, past the world's fallback to the relay.
struct Scenario {
    bool forceRelay = false;
    int stillProbes = 10;  // 300 ms apart
};

constexpr int kLoadMs = 3000;  // the village loads
// The road to the village: START, the listed server, the first channel.
const std::string kRoad =
    "wait 500\n"
    "click 270 520\nwait 1000\n"                          // title: START connects the server list
    "move 575 248\nwait 200\nclick 575 248\nwait 1500\n"  // the listed server's row
    "move 200 377\nwait 200\nclick 200 377\n"             // the first channel: the game server
    "wait " + std::to_string(kLoadMs) + "\n";

// The servers of the online road with a village of two: connection n is user
// n - 1 at StartX. Each client plays `afterRoad` once in the village, and
// `onceInside` runs beside them from when the game server has let both in;
// the runs come back in client order.
struct Loopback {
    wire::UdpServer udp;
    wire::GameServer* game = nullptr;
    Village village;
};

std::vector<GameRun> PlayTwoClients(Loopback& net, bool forceRelay, const std::string& afterRoad,
                                    const std::function<void()>& onceInside) {
    wire::UdpServer& udp = net.udp;
    Village& village = net.village;
    wire::MyInfo info;
    wire::GameServerConfig gameConfig;
    gameConfig.port = udp.ChannelPort();
    gameConfig.unscripted = {9, 39, 40, 87, 96, 100, 104, 105, 109, 117};
    std::vector<uint16_t> ports;
    for (int i = 0; i < kClients; ++i) ports.push_back(FreeUdpPort(udp, ports));
    // nobody listens here: the records name it when the direct path is refused
    const uint16_t deadPort = FreeUdpPort(udp, ports);
    std::atomic<wire::GameServer*> gamePtr{nullptr};
    for (int connection = 1; connection <= kClients; ++connection) {
        const auto index = static_cast<int16_t>(connection - 1);
        wire::GameStep enter = wire::GameStep::ExpectType(1);
        enter.later = [&, connection, index] {
            wire::VillageUser me = wire::SampleUser(index, StartX(index), kStartY, kMainVillage, deadPort);
            // both addresses as the UDP server saw the client register: all on one host
            udp.WaitFor([&] { return udp.Registration(index).has_value(); }, 3000);
            if (const auto at = udp.Registration(index); at && !forceRelay)
                me.record.lan.port = me.record.publicAddress.port = at->port;
            std::lock_guard lock(village.mutex);
            std::vector<wire::VillageUser> others;
            for (auto& [other, user] : village.inside) {
                others.push_back(user);
                gamePtr.load()->PushTo(other, wire::UserArrives(me));
            }
            village.inside.emplace_back(connection, me);
            return wire::VillageEntry(me, info, others);
        };
        gameConfig.connectionScripts.push_back(
            {wire::GameStep::ExpectType(0, {wire::LoginAccepted(index), wire::LoginEnterVillage()}),
             std::move(enter)});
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
        games.emplace_back(folders.back(), "udpport " + std::to_string(ports[i]) + "\n" + kRoad + afterRoad);
    }
    std::thread beside([&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < until && (game.StepsDoneOn(1) < 2 || game.StepsDoneOn(2) < 2))
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        onceInside();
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

void TwoClientsInTheVillage(const Scenario& scenario) {
    // Still probes, a walk to the right, probes, and a row of probes while
    // the logouts come.
    constexpr int kWalkMs = 1000, kAfterWalkProbes = 8, kLogoutProbes = 12;
    const std::string after = Repeat("wait 300\nprobe\n", scenario.stillProbes) + "keydown 39\nwait " +
                              std::to_string(kWalkMs) + "\nkeyup 39\n" +
                              Repeat("wait 300\nprobe\n", kAfterWalkProbes) +
                              Repeat("wait 500\nprobe\n", kLogoutProbes) + "close\n";
    // Once both are inside and have walked, each hears of the other's logout
    // a second into the last row of probes.
    const int logoutAfterMs = kLoadMs + 300 * scenario.stillProbes + kWalkMs + 300 * kAfterWalkProbes + 1000;
    Loopback net;
    const std::vector<GameRun> runs = PlayTwoClients(net, scenario.forceRelay, after, [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(logoutAfterMs));
        std::lock_guard lock(net.village.mutex);
        for (auto& [connection, user] : net.village.inside)
            for (auto& [other, otherUser] : net.village.inside)
                if (other != connection) net.game->PushTo(other, {wire::UserLogout(user.record)});
    });
    ASSERT_EQ(runs.size(), static_cast<size_t>(kClients));

    // Each client's own place at its end, to compare with what the other saw.
    std::vector<Seen> seen;
    for (const GameRun& run : runs) seen.push_back(InVillage(run));
    for (int i = 0; i < kClients; ++i) {
        std::string shown;  // the peer fields in order, repeats left out
        for (const std::string& f : seen[i].peers)
            if (shown.empty() || shown.substr(shown.rfind(' ') + 1) != f) shown += " " + f;
        SCOPED_TRACE("client " + std::to_string(i) + " saw" + shown);
        EXPECT_EQ(runs[i].status, 0);
        ASSERT_FALSE(seen[i].firstInVillage.empty());
        ASSERT_FALSE(runs[1 - i].probes.empty());
        const std::string& otherLast = runs[1 - i].probes.back();
        const int otherEndX = std::stoi(ProbeValue(otherLast, "x")), otherEndY = std::stoi(ProbeValue(otherLast, "y"));
        // appears where the server put it, then moves to where the other
        // stands after its walk, then goes with the logout and stays gone
        const auto& peers = seen[i].peers;
        // (a row is kept off the map until its link is set up)
        const auto appears = std::find_if(peers.begin(), peers.end(), [](auto& f) {
            const Peer p = PeerOf(f);
            return p.row >= 0 && p.x != kOffMapX;
        });
        ASSERT_NE(appears, peers.end());
        const Peer first = PeerOf(*appears);
        EXPECT_EQ(first.x, StartX(static_cast<int16_t>(first.row))) << *appears;
        EXPECT_NE(otherEndX, first.x);  // the other walked
        const auto moved = std::find_if(appears, peers.end(), [&](auto& f) {
            const Peer p = PeerOf(f);
            return p.row == first.row && p.x == otherEndX && p.y == otherEndY;
        });
        EXPECT_NE(moved, peers.end()) << "never at " << otherEndX << "," << otherEndY;
        const auto gone = std::find(appears, peers.end(), "-1");
        ASSERT_NE(gone, peers.end());
        EXPECT_TRUE(std::all_of(gone, peers.end(), [](auto& f) { return f == "-1"; }));
        EXPECT_TRUE(moved < gone);
    }
    if (scenario.forceRelay) {
        EXPECT_GT(Relayed(net.udp), 0);
    } else {
        EXPECT_EQ(Relayed(net.udp), 0);  // the direct path carried it all
    }
}

TEST(VillageEndToEnd, TwoClientsSeeEachOtherArriveWalkAndLeave) { TwoClientsInTheVillage({}); }

// The records name a port nobody listens on: the second connects go
// unanswered, and after the world's fallback the two speak through the relay.
TEST(VillageEndToEnd, ThroughTheRelayWhenTheDirectPathFails) {
    TwoClientsInTheVillage({.forceRelay = true, .stillProbes = 40});
}

// Both walk to and fro for 30 s through the relay while the UDP server loses
// a tenth of what it sends, delays all of it by 100 ms and doubles and
// reorders some. Both keep running with the other's row whole and on the
// map; once the faults have stopped, a last step of each is seen by the other
// where it ends.
TEST(VillageEndToEnd, SeeEachOtherAgainOnceTheWireFaultsStop) {
    constexpr int kStillProbes = 40;  // 300 ms apart: past the fallback to the relay
    constexpr int kTurns = 10, kTurnMs = 3000, kFaultsMs = kTurns * kTurnMs;
    const std::string toAndFro = "keydown 39\nwait 1000\nkeyup 39\nprobe\nwait 500\n"
                                 "keydown 37\nwait 1000\nkeyup 37\nprobe\nwait 500\n";
    const std::string after = Repeat("wait 300\nprobe\n", kStillProbes) + Repeat(toAndFro, kTurns) +
                              "wait 2000\nprobe\n" + Repeat("wait 500\nprobe\n", 2) +
                              "keydown 39\nwait 300\nkeyup 39\n" + Repeat("wait 1500\nprobe\n", 2) + "close\n";
    constexpr int kFarPixels = 4096;
    constexpr size_t kStoodStill = kStillProbes + 2 * kTurns, kLastStep = kStoodStill + 3, kProbes = kLastStep + 2;

    wire::UdpFaults faults;
    faults.seed = 50;
    faults.drop = 0.10;
    faults.delayMs = 100;
    faults.duplicate = 0.05;
    faults.reorder = 0.05;
    Loopback net;
    wire::UdpFaultCounts counts;
    const std::vector<GameRun> runs = PlayTwoClients(net, true, after, [&] {
        // the game server lets a client in a little before its script's
        // load wait ends: the faults start and stop a little after its walk does
        std::this_thread::sleep_for(std::chrono::milliseconds(kLoadMs + 300 * kStillProbes));
        net.udp.SetFaults(faults);
        std::this_thread::sleep_for(std::chrono::milliseconds(kFaultsMs));
        counts = net.udp.Counts();
        net.udp.SetFaults({});
    });
    ASSERT_EQ(runs.size(), static_cast<size_t>(kClients));
    std::printf("wire faults over %d ms: sent %d, dropped %d, duplicated %d, reordered %d (all delayed %d ms); "
                "relayed in all %d\n",
                kFaultsMs, counts.sent, counts.dropped, counts.duplicated, counts.reordered, faults.delayMs,
                Relayed(net.udp));
    EXPECT_GT(counts.dropped, 0);
    EXPECT_GT(counts.duplicated, 0);
    EXPECT_GT(Relayed(net.udp), 0);

    for (int i = 0; i < kClients; ++i) {
        const GameRun& run = runs[i];
        const GameRun& other = runs[1 - i];
        EXPECT_EQ(run.status, 0) << "client " << i;
        ASSERT_EQ(run.probes.size(), kProbes) << "client " << i;
        ASSERT_EQ(other.probes.size(), kProbes);
        std::string shown;
        for (const std::string& probe : run.probes) shown += " " + ProbeValue(probe, "peer");
        SCOPED_TRACE("client " + std::to_string(i) + " saw" + shown);
        int otherRow = -1;
        for (const std::string& probe : run.probes) {
            EXPECT_EQ(ProbeValue(probe, "zone"), std::to_string(kMainVillage));
            const Peer p = PeerOf(ProbeValue(probe, "peer"));
            if (p.row < 0 || p.x == kOffMapX) continue;
            if (otherRow < 0) otherRow = p.row;
            EXPECT_EQ(p.row, otherRow);
            // no garbled place; loose, as a peer whose stop was lost walks on
            // to the edge of the map
            EXPECT_TRUE(p.x >= 0 && p.x < kFarPixels && p.y >= 0 && p.y < kFarPixels) << p.x << "," << p.y;
        }
        // Standing still two seconds after the faults, the other is where
        // it stands unless its last stop was lost: nothing sends it again
        // until the next change. A last step without faults is seen.
        const Peer still = PeerOf(ProbeValue(run.probes[kStoodStill], "peer"));
        std::printf("client %d, two seconds after the faults: sees the other at x %d, the other at x %s\n", i,
                    still.x, ProbeValue(other.probes[kStoodStill], "x").c_str());
        const Peer last = PeerOf(ProbeValue(run.probes[kLastStep + 1], "peer"));
        EXPECT_EQ(last.row, otherRow);
        EXPECT_EQ(last.x, std::stoi(ProbeValue(other.probes[kLastStep + 1], "x")));
        EXPECT_EQ(last.y, std::stoi(ProbeValue(other.probes[kLastStep + 1], "y")));
    }
    EXPECT_NE(std::stoi(ProbeValue(runs[0].probes[kLastStep], "x")),
              std::stoi(ProbeValue(runs[0].probes[kStoodStill], "x")));  // the last step moved
}

}  // namespace
