// Two real programs, headless, walk the online road against the loopback test
// servers at once, each with a UDP port of its own: both enter the main
// village, each sees the other where the server put it, sees it move when it
// walks, and sees it go when the game server tells of its logout; once over
// the direct path, once through the relay when the direct path fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "TwoClients.h"
#include "servers/UdpServer.h"
#include "servers/Village.h"
#include "support/GameProcess.h"

namespace {

using two_clients::kClients;
using two_clients::Heard;
using two_clients::kOffMapX;
using two_clients::Relayed;
using two_clients::Repeat;
using two_clients::Until;

constexpr int16_t kMainVillage = 0;

int16_t StartX(int16_t index) { return two_clients::Setup().x[index]; }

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

// Both clients play their scripts once in the village; `onceInside` runs
// beside them from when the game server has let both in.
std::vector<GameRun> PlayTwoClients(two_clients::Loopback& net, bool forceRelay,
                                    const std::array<std::string, kClients>& after,
                                    const std::function<void()>& onceInside) {
    two_clients::Setup setup;
    setup.forceRelay = forceRelay;
    setup.zone = kMainVillage;
    setup.afterRoad = after;
    setup.onceInside = onceInside;
    return two_clients::Play(net, setup);
}

// A script line that holds until the client sees the other (row `other`) where
// the server put it: the link is up, directly or through the relay.
std::string SeesTheOther(int other) {
    return two_clients::Sees(other, StartX(static_cast<int16_t>(other)), two_clients::kVillageStandY[other]);
}

// Once both have shown the other where the server put it (their first probe),
// the server tells both to go on.
void WhenBothSeeTheOther(two_clients::Loopback& net, const std::string& word) {
    if (net.WaitForProbeCount(0, 1) && net.WaitForProbeCount(1, 1))
        for (int client = 0; client < kClients; ++client) net.Say(client, word);
}

// Whether client `i`'s probes from `from` on show the other where the other's
// own latest probes show it standing after a walk (the same place twice).
bool SawTheOtherStand(const two_clients::Loopback& net, int i, size_t from) {
    const std::vector<std::string> mine = net.clients[i]->ProbesSoFar();
    const std::vector<std::string> others = net.clients[1 - i]->ProbesSoFar();
    if (others.size() < from + 2) return false;
    const auto at = [](const std::string& probe) { return ProbeValue(probe, "x") + "," + ProbeValue(probe, "y"); };
    const std::string stands = at(others.back());
    if (at(others[others.size() - 2]) != stands) return false;
    const std::string seen = std::to_string(1 - i) + "," + stands;
    return std::any_of(mine.begin() + std::min(from, mine.size()), mine.end(),
                       [&](const std::string& p) { return ProbeValue(p, "peer") == seen; });
}

struct Scenario {
    bool forceRelay = false;
};

void TwoClientsInTheVillage(const Scenario& scenario) {
    // Each stands until it sees the other where the server put it; once both
    // do, both walk to the right and probe, and go on probing until the
    // logouts come.
    constexpr int kWalkMs = 1000, kAfterWalkProbes = 8, kGoneProbes = 3;
    std::array<std::string, kClients> after;
    for (int i = 0; i < kClients; ++i)
        after[i] = SeesTheOther(1 - i) + "probe\n" + Heard("walk") + "keydown 39\nwait " + std::to_string(kWalkMs) +
                   "\nkeyup 39\n" + Repeat("wait 300\nprobe\n", kAfterWalkProbes) + Until("peer", "-1") +
                   Repeat("wait 500\nprobe\n", kGoneProbes) + "close\n";
    // Once each has seen the other stand where its walk ended, each hears of
    // the other's logout.
    two_clients::Loopback net;
    const std::vector<GameRun> runs = PlayTwoClients(net, scenario.forceRelay, after, [&] {
        WhenBothSeeTheOther(net, "walk");
        for (int i = 0; i < kClients; ++i)
            net.WaitForProbes(
                i, [&](const std::vector<std::string>&) { return SawTheOtherStand(net, i, 1); },
                "the other where its walk ended");
        std::lock_guard lock(net.mutex);
        for (auto& [connection, user] : net.inside)
            for (auto& [other, otherUser] : net.inside)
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
TEST(VillageEndToEnd, ThroughTheRelayWhenTheDirectPathFails) { TwoClientsInTheVillage({.forceRelay = true}); }

// Both walk to and fro for 30 s through the relay while the UDP server loses
// a tenth of what it sends, delays all of it by 100 ms and doubles and
// reorders some. Both keep running with the other's row whole and on the
// map; once the faults have stopped, a last step of each is seen by the other
// where it ends.
TEST(VillageEndToEnd, SeeEachOtherAgainOnceTheWireFaultsStop) {
    // One probe once the other shows through the relay; the faults last
    // while both walk to and fro, 200 pixels (a second) right of where the
    // server put them and back, each leg ended on the step that gets there
    // however loaded the machine is; two seconds after they stop each
    // probes, takes a last step, and probes again once both have stepped.
    constexpr int kStillProbes = 1;
    constexpr int kTurns = 10;
    constexpr int kLegPixels = 200;
    std::array<std::string, kClients> after;
    for (int i = 0; i < kClients; ++i) {
        const int16_t x = StartX(static_cast<int16_t>(i));
        const std::string toAndFro = "keydown 39\n" + two_clients::UntilAtLeast("x", x + kLegPixels) +
                                     "keyup 39\nprobe\nwait 500\nkeydown 37\n" + two_clients::UntilAtMost("x", x) +
                                     "keyup 37\nprobe\nwait 500\n";
        after[i] = SeesTheOther(1 - i) + "probe\n" + Heard("walk") + Repeat(toAndFro, kTurns) + Heard("still") +
                   "wait 2000\nprobe\n" + Repeat("wait 500\nprobe\n", 2) + "keydown 39\nwait 300\nkeyup 39\n" +
                   "wait 1500\nprobe\n" + Heard("look") + "probe\nclose\n";
    }
    constexpr int kFarPixels = 4096;
    constexpr size_t kStoodStill = kStillProbes + 2 * kTurns, kLastStep = kStoodStill + 3, kProbes = kLastStep + 2;
    constexpr int kWalkBoundMs = 300000;

    wire::UdpFaults faults;
    faults.seed = 50;
    faults.drop = 0.10;
    faults.delayMs = 100;
    faults.duplicate = 0.05;
    faults.reorder = 0.05;
    two_clients::Loopback net;
    wire::UdpFaultCounts counts;
    long long faultsMs = 0;
    const std::vector<GameRun> runs = PlayTwoClients(net, true, after, [&] {
        // the faults last from when both start walking until both have ended
        if (!net.WaitForProbeCount(0, kStillProbes) || !net.WaitForProbeCount(1, kStillProbes)) return;
        net.udp.SetFaults(faults);
        const auto start = std::chrono::steady_clock::now();
        for (int client = 0; client < kClients; ++client) net.Say(client, "walk");
        // ten turns of 150 steps: on a loaded machine the steps run behind
        // the clock, so the bound is far from what the walk needs
        for (int client = 0; client < kClients; ++client)
            EXPECT_TRUE(net.clients[client] && net.clients[client]->WaitForProbes(
                [](const std::vector<std::string>& probes) { return probes.size() >= kStoodStill; }, kWalkBoundMs))
                << "client " << client << " never stood still";
        counts = net.udp.Counts();
        net.udp.SetFaults({});
        const auto lasted = std::chrono::steady_clock::now() - start;
        faultsMs = std::chrono::duration_cast<std::chrono::milliseconds>(lasted).count();
        for (int client = 0; client < kClients; ++client) net.Say(client, "still");
        // each has taken its last step
        net.WaitForProbeCount(0, kLastStep + 1);
        net.WaitForProbeCount(1, kLastStep + 1);
        for (int client = 0; client < kClients; ++client) net.Say(client, "look");
    });
    ASSERT_EQ(runs.size(), static_cast<size_t>(kClients));
    std::printf("wire faults over %lld ms: sent %d, dropped %d, duplicated %d, reordered %d (all delayed %d ms); "
                "relayed in all %d\n",
                faultsMs, counts.sent, counts.dropped, counts.duplicated, counts.reordered, faults.delayMs,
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
