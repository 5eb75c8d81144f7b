// Two real programs, headless, play the room road end to end against the
// loopback servers (RoomRoad.h): both come into the village, and the game
// server moves them into the room lobby's zone (the sample's), whose entry
// opens the room lobby. A creates a room
// (F2, then Enter in the creation menu) and B, who hears of it in the room
// list, quick joins it (F3). Both waiting rooms show both players in their
// seats with their fighters, teams and ready marks; B readies (F5) and A
// starts (F5). Both load the match, link to each other over the direct peer
// path and start the match (state 9) on the game server's word. The server
// picked the treasure map, whose right end is a goal column: A runs right
// into it and claims the win, the server names team 'A' the winner (type
// 11), both show the match-end banner (state 13) with their outcome, and five
// seconds later both are back in the practice room's waiting room (state 8).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "RoomRoad.h"
#include "servers/Rooms.h"

namespace {

using two_clients::ProbeFor;
using two_clients::Until;

constexpr int kA = 0, kB = 1;
constexpr int kFighterA = two_clients::kHostFighter, kFighterB = two_clients::kGuestFighter;
constexpr int16_t kRoom = 7;
// The free brawl's map 8: the treasure map, a goal column at its right end
constexpr uint8_t kGoalMap = 8;
// A runs right this long, probing, before it awaits the goal's banner
constexpr int kRunMs = 3000;

std::string State(const std::string& probe) { return ProbeValue(probe, "state"); }

bool Saw(const GameRun& run, const std::string& state, const std::string& key = "", const std::string& value = "") {
    for (const std::string& p : run.probes)
        if (State(p) == state && (key.empty() || ProbeValue(p, key) == value)) return true;
    return false;
}

std::string Story(const GameRun& run) {
    std::string s;
    for (const std::string& p : run.probes) s += p + "\n";
    return s;
}

// The first and the last probe in that state.
std::string FirstIn(const GameRun& run, const std::string& state) {
    for (const std::string& p : run.probes)
        if (State(p) == state) return p;
    return "";
}
std::string LastIn(const GameRun& run, const std::string& state) {
    std::string last;
    for (const std::string& p : run.probes)
        if (State(p) == state) last = p;
    return last;
}

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

int Number(const std::string& probe, const std::string& key) { return std::stoi("0" + ProbeValue(probe, key)); }

// The states the probes went through, each once in a row ("8 11 9 -1 13 8").
std::string States(const GameRun& run) {
    std::string states, previous;
    for (const std::string& p : run.probes) {
        const std::string st = State(p);
        if (st == previous) continue;
        states += (states.empty() ? "" : " ") + st;
        previous = st;
    }
    return states;
}

// The free brawl the host picks (arena category 4, variant 0, every fighter
// on the field: extra 4) on the treasure map.
wire::RoomFlowConfig FreeBrawlOnTheGoalMap() {
    wire::RoomFlowConfig config;
    config.room = kRoom;
    config.values.kind = 9;
    config.values.category = 4;
    config.values.variant = 0;
    config.values.extra = 4;
    config.map = kGoalMap;
    return config;
}

TEST(RoomEndToEnd, TwoPlayersCreateJoinReadyStartPlayToAGoalAndBothReturnToTheWaitingRoom) {
    two_clients::Loopback net;
    wire::RoomFlowConfig config = FreeBrawlOnTheGoalMap();
    two_clients::ConnectRoomFlow(config, net);
    wire::RoomFlow flow(config);

    two_clients::Setup setup;
    setup.afterEntry[kA] = flow.HostRoad(1);
    setup.afterEntry[kA].push_back(flow.WinClaim(1));
    setup.afterEntry[kB] = flow.GuestRoad(2);
    // In the creation menu A picks the free brawl (the grid's fourth cell),
    // where every fighter is on the field at once. Once the match runs, A
    // holds the right arrow until the goal ends it; both probe the banner and
    // the waiting room after it.
    const std::string probe = "probe\n";
    two_clients::TakeTheRoomRoad(
        setup, net, flow, 554, 293,
        "keydown 39\n" + ProbeFor(kRunMs) + Until("state", "13") + "keyup 39\n" + probe + Until("state", "8") +
            probe + "close\n",
        ProbeFor(kRunMs) + Until("state", "13") + probe + Until("state", "8") + probe + "close\n");
    const std::vector<GameRun> runs = two_clients::Play(net, setup);
    ASSERT_EQ(runs.size(), 2u);
    const GameRun& a = runs[kA];
    const GameRun& b = runs[kB];
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(b.status, 0);
    ASSERT_FALSE(a.probes.empty());
    ASSERT_FALSE(b.probes.empty());
    SCOPED_TRACE("A:\n" + Story(a) + "B:\n" + Story(b) + "flow:\n" + ::testing::PrintToString(flow.Log()));

    // both came into the village, then into the room lobby
    EXPECT_TRUE(Saw(a, "7", "zone", "0"));
    EXPECT_TRUE(Saw(b, "7", "zone", "0"));
    EXPECT_TRUE(Saw(a, "20"));
    EXPECT_TRUE(Saw(b, "20"));

    // both waiting rooms: A in seat 0 of team A hosts, B in seat 10 of team B,
    // each with its fighter; first B not ready, then ready, on both screens
    const std::string seated = "0:0:A:" + std::to_string(kFighterA) + ":0:0,10:1:B:" + std::to_string(kFighterB);
    for (const GameRun* run : {&a, &b}) {
        EXPECT_TRUE(Saw(*run, "8", "seats", seated + ":0:0"));
        EXPECT_TRUE(Saw(*run, "8", "seats", seated + ":1:0"));
        EXPECT_TRUE(Saw(*run, "8", "host", "0"));
    }
    EXPECT_TRUE(Saw(a, "8", "seat", "0"));
    EXPECT_TRUE(Saw(b, "8", "seat", "10"));

    // both loaded the match and started it on the server's word, linked
    // directly; both members' loaded marks came, the ready marks went
    const std::string started = "0:0:A:" + std::to_string(kFighterA) + ":0:1,10:1:B:" + std::to_string(kFighterB) + ":0:1";
    for (const GameRun* run : {&a, &b}) {
        EXPECT_TRUE(Saw(*run, "11"));
        const std::string last = LastIn(*run, "9");
        ASSERT_FALSE(last.empty());
        EXPECT_EQ(ProbeValue(last, "room"), std::to_string(kRoom));
        EXPECT_EQ(ProbeValue(last, "seats"), started);
        EXPECT_EQ(ProbeValue(last, "loading"), "-4");  // the last loading request (93) went
    }
    // in the free brawl team A starts on the left of the map, team B on the right
    EXPECT_LT(Number(FirstIn(a, "9"), "x"), Number(FirstIn(b, "9"), "x"));
    EXPECT_EQ(ProbeValue(LastIn(a, "9"), "links"), "1:1:0");
    EXPECT_EQ(ProbeValue(LastIn(b, "9"), "links"), "0:1:0");
    EXPECT_EQ(two_clients::Relayed(net.udp), 0);

    // A ran right towards the goal column and claimed the win for its seat;
    // the server named team 'A'
    EXPECT_GT(Number(LastIn(a, "9"), "x"), Number(FirstIn(a, "9"), "x") + 500);
    const std::vector<std::string> log = flow.Log();
    ASSERT_FALSE(log.empty());
    // F2's room with the free brawl picked: kind 9, with a title of its own
    EXPECT_EQ(log.front().rfind("2 from 0: kind 9, a title of ", 0), 0u) << log.front();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "93 from every member -> 5 x 2, 15 sub 1");
    EXPECT_EQ(log.back(), "16 -> 11 A");

    // both showed the match-end banner, A as the winner and B as the loser,
    // and then the practice room's waiting room with its one bot
    EXPECT_TRUE(Saw(a, "13", "outcome", "1"));
    EXPECT_TRUE(Saw(b, "13", "outcome", "2"));
    for (const GameRun* run : {&a, &b}) {
        EXPECT_TRUE(Saw(*run, "13", "winner", "A"));
        const std::string states = States(*run);
        EXPECT_TRUE(EndsWith(states, " 9 13 8") || EndsWith(states, " 9 -1 13 8")) << states;
        const std::string& last = run->probes.back();
        EXPECT_EQ(State(last), "8");
        EXPECT_EQ(ProbeValue(last, "room"), "0") << "the practice room";
        EXPECT_EQ(ProbeValue(last, "seat"), "0");
        EXPECT_EQ(ProbeValue(last, "bots"), "1");
    }
    std::printf("room flow:\n");
    for (const std::string& line : flow.Log()) std::printf("  %s\n", line.c_str());
}

// The same road, and the server's gains of the match (type 78) come with
// its end: after the banner both show the result screen (state 10), each
// picks a box by itself after five seconds (request 56), sees the money it
// held (type 58 sub 0), and seven seconds on is back in its own room's
// waiting room.
TEST(RoomEndToEnd, AMatchWithGainsShowsTheResultScreenItsPickAndReturnsToTheRoom) {
    two_clients::Loopback net;
    wire::RoomFlowConfig config = FreeBrawlOnTheGoalMap();
    two_clients::ConnectRoomFlow(config, net);
    wire::RoomFlow flow(config);

    constexpr int16_t kPrize = 120;
    const auto gains = [] {
        std::vector<wire::Bytes> m;
        for (int16_t user : {0, 1}) {
            wire::Gains g;
            g.user = user;
            g.exp = static_cast<int16_t>(user == 0 ? 40 : 10);
            g.money = 25;
            g.expTotal = 1000;
            g.moneyTotal = 5000;
            m.push_back(wire::MemberGains(g));
        }
        return m;
    };
    wire::GameStep claim = flow.WinClaim(1);
    claim.answer = [&net, gains, end = claim.answer](const wire::Bytes& request) {
        std::vector<wire::Bytes> m = end(request);
        for (wire::Bytes& g : gains()) m.push_back(std::move(g));
        net.game->PushTo(2, gains());
        return m;
    };
    const auto pick = [] {
        return wire::GameStep::ExpectType(56, {wire::RewardMoney(5000 + kPrize, kPrize)});
    };
    two_clients::Setup setup;
    setup.afterEntry[kA] = flow.HostRoad(1);
    setup.afterEntry[kA].push_back(claim);
    setup.afterEntry[kA].push_back(pick());
    setup.afterEntry[kB] = flow.GuestRoad(2);
    setup.afterEntry[kB].push_back(pick());
    const std::string probe = "probe\n";
    const std::string result = Until("state", "10") + probe + Until("reward", "1,1,0," + std::to_string(kPrize)) +
                               probe + Until("state", "8") + probe + "close\n";
    two_clients::TakeTheRoomRoad(setup, net, flow, 554, 293,
                                 "keydown 39\n" + ProbeFor(kRunMs) + Until("state", "13") + "keyup 39\n" + probe + result,
                                 ProbeFor(kRunMs) + Until("state", "13") + probe + result);
    const std::vector<GameRun> runs = two_clients::Play(net, setup);
    ASSERT_EQ(runs.size(), 2u);
    SCOPED_TRACE("A:\n" + Story(runs[kA]) + "B:\n" + Story(runs[kB]) + "flow:\n" +
                 ::testing::PrintToString(flow.Log()));
    for (const GameRun* run : {&runs[kA], &runs[kB]}) {
        EXPECT_EQ(run->status, 0);
        ASSERT_FALSE(run->probes.empty());
        EXPECT_TRUE(EndsWith(States(*run), " 13 10 8")) << States(*run);
        EXPECT_TRUE(Saw(*run, "10", "reward", "1,1,0," + std::to_string(kPrize)));
        // back in the room the match was played in, not the practice room
        EXPECT_EQ(ProbeValue(run->probes.back(), "room"), std::to_string(kRoom));
    }
}

}  // namespace
