// The room flow's rules of the room kinds, its steps answered directly (no
// sockets): the host's kind and map changes, the map a match loads, the boss
// mode's bosses, knock-outs that take a team out of the round, the ball
// games' target, the knock-out scores and the all-down end. And the local
// servers' own room of a kind (--room-kind), from the lobby's list through a
// knock-out's end with its gains.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BareClients.h"
#include "servers/GameServer.h"
#include "servers/RawClient.h"
#include "servers/Rooms.h"
#include "servers/tool/LocalServers.h"

namespace {

using namespace wire;

constexpr int kHost = 1, kGuest = 2, kLobby = 3;  // connections; user = connection - 1
constexpr uint64_t kSerialBase = 1000;
constexpr uint32_t kGuildBase = 500;
constexpr int16_t kRoom = 4;

// A host and a guest in a room of the kind, and a third user in the lobby;
// what each connection hears beside its own replies is kept.
struct KindRoom {
    std::map<int, std::vector<Bytes>> pushed;
    std::unique_ptr<RoomFlow> flow;

    explicit KindRoom(uint8_t kind, std::optional<int> ballTarget = {}, std::optional<uint8_t> map = {}) {
        RoomFlowConfig config;
        config.room = kRoom;
        config.connections = 3;
        config.ballTarget = ballTarget;
        config.map = map;
        config.memberOf = [](int connection) {
            RoomMember m;
            m.user = static_cast<int16_t>(connection - 1);
            m.level = 5;
            m.serial = kSerialBase + static_cast<uint64_t>(m.user);
            m.guild = kGuildBase + static_cast<uint32_t>(connection);
            return m;
        };
        config.pushTo = [this](int connection, std::vector<Bytes> m) {
            for (Bytes& b : m) pushed[connection].push_back(std::move(b));
        };
        flow = std::make_unique<RoomFlow>(config);
        Ask(flow->Create(kHost), RoomCreateRequestBytes({20, kind, 0, "room", "", 1}));
        Ask(flow->Join(kGuest), RoomJoinRequest(kRoom, 0));
        pushed.clear();
    }
    std::vector<Bytes> Ask(const GameStep& step, const Bytes& request) { return step.answer(request); }
    // What the other member heard since the last call.
    std::vector<Bytes> Heard(int connection) {
        std::vector<Bytes> m = std::move(pushed[connection]);
        pushed[connection].clear();
        return m;
    }
    std::vector<Bytes> Start() {
        std::array<uint8_t, kSeats> teams;
        teams.fill(kLetterA);
        teams[10] = kLetterB;
        const std::vector<Bytes> m = Ask(flow->Start(kHost), StartRequest(teams, 0, 0));
        Heard(kGuest);
        return m;
    }
};

std::vector<int> Types(const std::vector<Bytes>& messages) {
    std::vector<int> t;
    for (const Bytes& m : messages) t.push_back(m.empty() ? -1 : m[0]);
    return t;
}

TEST(RoomKindRules, TheHostsKindAndMapReachEveryoneAndTheMatchLoadsTheRoomsMap) {
    KindRoom room(2);  // a team brawl: arena category 3, variant 0
    // a guest's kind change is refused; the host's reaches both members, the lobby the entry anew
    EXPECT_TRUE(room.Ask(room.flow->KindChange(kGuest), Writer().U8(20).U8(9).U8(1)).empty());
    const std::vector<Bytes> kind = room.Ask(room.flow->KindChange(kHost), Writer().U8(20).U8(8).U8(1));
    EXPECT_EQ(kind, std::vector<Bytes>{RoomKindChange(kRoom, 8, 1)});
    EXPECT_EQ(room.Heard(kGuest), kind);
    EXPECT_EQ(Types(room.Heard(kLobby)), std::vector<int>{7});
    EXPECT_EQ(room.flow->Values().category, 4);
    EXPECT_EQ(room.flow->Values().variant, 1);
    EXPECT_EQ(room.flow->Values().extra, 5);
    // the map choice: everyone hears it, past the category's last map it
    // stops there, and in kind 8 the extra value follows it as the clients derive it
    const std::vector<Bytes> map = room.Ask(room.flow->MapChange(kHost), Writer().U8(17).U8(30));
    EXPECT_EQ(map, std::vector<Bytes>{RoomVariant(9)});
    EXPECT_EQ(room.Heard(kGuest), map);
    EXPECT_EQ(room.flow->Values().extra, 4);
    room.Ask(room.flow->MapChange(kHost), Writer().U8(17).U8(2));
    EXPECT_EQ(room.flow->Values().extra, 5);
    room.Ask(room.flow->MapChange(kHost), Writer().U8(17).U8(8));
    EXPECT_EQ(room.Start(), std::vector<Bytes>{MatchLoading(8, 0, 10)});

    // the boss mode names each team's first seat its boss; the others none
    KindRoom boss(10);
    EXPECT_EQ(boss.Start(), std::vector<Bytes>{MatchLoading(5, 0, 10, 0, 10)});
    // a member's pick reaches the others; a pick for another's seat is refused
    EXPECT_TRUE(room.Ask(room.flow->CharacterPick(kGuest), Writer().U8(10).U16(10).U8(2).U8(3)).empty());
    EXPECT_EQ(room.Heard(kHost), std::vector<Bytes>{Writer().U8(18).I16(10).U8(2).U8(3).U8(0)});
    room.Ask(room.flow->CharacterPick(kGuest), Writer().U8(10).U16(0).U8(1).U8(3));
    EXPECT_TRUE(room.Heard(kHost).empty());
    // a guild-against-guild room shows each team's guild; another room none
    KindRoom guilds(7);
    EXPECT_EQ(guilds.flow->Values().guild1, static_cast<int32_t>(kGuildBase + kHost));
    EXPECT_EQ(guilds.flow->Values().guild2, static_cast<int32_t>(kGuildBase + kGuest));
    EXPECT_EQ(room.flow->Values().guild1, 0);
}

// The local player down long enough (request 8): the one-at-a-time modes
// bring the team's next fighter (100); where a knock-out takes a fighter out
// of the round, a team all out loses; the ball games, the fixed maps and the
// knock-out count bring a fighter back, so nothing ends there.
TEST(RoomKindRules, AKnockedOutTeamLosesWhereAKnockOutTakesAFighterOutOfTheRound) {
    const struct Case {
        uint8_t kind;
        std::vector<Bytes> heard;
        std::optional<uint8_t> map;
    } cases[] = {
        {3, {FighterKo(1), MatchEnd(kLetterA)}, {}},  // one at a time (arena category 3, extra 5)
        {2, {MatchEnd(kLetterA)}, {}},                // a team brawl
        {18, {MatchEnd(kLetterA)}, {}},               // two characters each (category 1)
        {15, {MatchEnd(kLetterA)}, {}},               // missile avoidance (category 6, map 3)
        {13, {MatchEnd(kLetterA)}, 4},                // typing (category 6, map 4)
        {4, {}, {}},                                  // soccer (category 2)
        {1, {}, {}},                                  // the knock-out count (category 8)
        {11, {}, {}},                                 // the jewel (category 6)
        {13, {}, {}},                                 // the monster hunt (category 6, map 2)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        KindRoom room(c.kind, {}, c.map);
        room.Start();
        EXPECT_EQ(room.Ask(room.flow->KnockedOut(kGuest), Bytes{8}), c.heard);
        EXPECT_EQ(room.Heard(kHost), c.heard);
        // told once: a second report ends nothing more
        const std::vector<Bytes> again = room.Ask(room.flow->KnockedOut(kGuest), Bytes{8});
        EXPECT_EQ(std::count(again.begin(), again.end(), MatchEnd(kLetterA)), 0);
    }
}

// A host that leaves a room it made closes it, and puts its members out; during
// a match the room goes on: the next member hosts it and hears the count of one.
TEST(RoomKindRules, AHostLeavingMidMatchHandsTheRoomOnInsteadOfClosingIt) {
    for (const bool started : {false, true}) {
        SCOPED_TRACE(started ? "in the match" : "in the waiting room");
        KindRoom room(2);
        if (started) room.Start();
        room.flow->Leave(kHost);
        RoomLeft left;
        left.user = 0;
        left.room = kRoom;
        if (started) {
            left.count = 1;
            EXPECT_EQ(room.Heard(kGuest), (std::vector<Bytes>{RoomLeave(left), HostChange(10)}));
            EXPECT_EQ(room.flow->Members().size(), 1u);
            // the guest alone claims the match and wins it; a later leave closes the room
            EXPECT_EQ(room.Ask(room.flow->WinClaim(kGuest), TeamWinClaim(kLetterB)),
                      std::vector<Bytes>{MatchEnd(kLetterB)});
        } else {
            left.inUse = 0;
            RoomLeft own = left;
            own.user = 1;
            own.localTail = std::make_pair(uint64_t{0}, uint32_t{0});
            EXPECT_EQ(room.Heard(kGuest), (std::vector<Bytes>{RoomLeave(left), RoomLeave(own)}));
            EXPECT_TRUE(room.flow->Members().empty());
        }
    }
}

// When a match loads every member hears each member's attack powers.
TEST(RoomKindRules, TheMatchsLoadingTellsEveryMembersAttackPowers) {
    RoomFlowConfig config;
    config.room = kRoom;
    const AttackPowerSet powers{1000, 900, 800, 1, 2, 3, 4, 5, 6};
    config.memberOf = [&](int connection) {
        RoomMember m;
        m.user = static_cast<int16_t>(connection - 1);
        m.powers = powers;
        return m;
    };
    std::vector<Bytes> guestHeard;
    config.pushTo = [&](int, std::vector<Bytes> m) { guestHeard = std::move(m); };
    RoomFlow flow(config);
    flow.Create(kHost).answer(RoomCreateRequestBytes({20, 2, 0, "room", "", 1}));
    flow.Join(kGuest).answer(RoomJoinRequest(kRoom, 0));
    std::array<uint8_t, kSeats> teams{};
    const std::vector<Bytes> m = flow.Start(kHost).answer(StartRequest(teams, 0, 0));
    EXPECT_EQ(m, (std::vector<Bytes>{MatchLoading(0, 0, 10), AttackPowers(0, powers), AttackPowers(1, powers)}));
    EXPECT_EQ(guestHeard, m);
    EXPECT_EQ(Hex(AttackPowers(1, powers)), "1f" "03" "0100" "e8030000" "84030000" "20030000" "01000000" "02000000"
                                            "03000000" "04000000" "05000000" "06000000");
}

TEST(RoomKindRules, ABallGameEndsWhenASideReachesItsTarget) {
    const struct Case {
        uint8_t kind;
        std::optional<int> target;
        int goals;  // the goals that end it
    } cases[] = {{4, {}, 5}, {5, {}, 10}, {4, 1, 1}, {5, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " to " + std::to_string(c.goals));
        KindRoom room(c.kind, c.target);
        room.Start();
        // the other side's goals count for it alone: one short of the target ends nothing
        for (int goal = 1; goal < c.goals; ++goal)
            EXPECT_EQ(Types(room.Ask(room.flow->Goal(kHost), BallScoreRequest(1, kLetterB))), std::vector<int>{27});
        for (int goal = 1; goal < c.goals; ++goal)
            EXPECT_EQ(room.Ask(room.flow->Goal(kHost), BallScoreRequest(0, kLetterA)),
                      std::vector<Bytes>{BallScore(0, kLetterA)});
        const std::vector<Bytes> last{BallScore(0, kLetterA), MatchEnd(kLetterA)};
        EXPECT_EQ(room.Ask(room.flow->Goal(kHost), BallScoreRequest(0, kLetterA)), last);
        const std::vector<Bytes> heard = room.Heard(kGuest);
        ASSERT_GE(heard.size(), 2u);
        EXPECT_EQ(std::vector<Bytes>(heard.end() - 2, heard.end()), last);
    }
}

// A death report names the killer by its serial: its team scores on every
// screen (26). The host's word that every member lies down (44) ends the
// match by those scores; even scores name no team, and every member lost.
TEST(RoomKindRules, KnockOutsScoreForTheKillersTeamAndAllDownEndsByTheScores) {
    KindRoom room(13);  // the monster hunt
    room.Start();
    const Bytes byHost = Writer().U8(22).U8(1).U64(kSerialBase + 0).U16(300).U16(400);
    EXPECT_EQ(room.Ask(room.flow->KnockOutReport(kGuest), byHost), std::vector<Bytes>{Writer().U8(26).U8('A')});
    EXPECT_EQ(room.Heard(kHost), std::vector<Bytes>{Writer().U8(26).U8('A')});
    // by nobody seated, or a knock-out of another kind: nothing
    EXPECT_TRUE(room.Ask(room.flow->KnockOutReport(kGuest), Writer().U8(22).U8(1).U64(7).U16(0).U16(0)).empty());
    EXPECT_TRUE(room.Ask(room.flow->KnockOutReport(kGuest), Writer().U8(22).U8(2).U64(kSerialBase).U8(0)).empty());
    EXPECT_TRUE(room.Ask(room.flow->AllDown(kGuest), Writer().U8(44).U8(0)).empty()) << "only the host says it";
    EXPECT_EQ(room.Ask(room.flow->AllDown(kHost), Writer().U8(44).U8(0)), std::vector<Bytes>{MatchEnd(kLetterA)});
    EXPECT_EQ(room.Heard(kGuest), std::vector<Bytes>{MatchEnd(kLetterA)});
    EXPECT_TRUE(room.Ask(room.flow->AllDown(kHost), Writer().U8(44).U8(0)).empty()) << "the end is told once";

    room.Start();
    EXPECT_EQ(room.Ask(room.flow->AllDown(kHost), Writer().U8(44).U8(0)), std::vector<Bytes>{MatchEnd(0)});
}

TEST(RoomKindRules, TheRoomOptionsAreReadAndChecked) {
    const struct Case {
        std::vector<std::string> args;
        bool parses;
        int kind = -1, map = -1, goals = -1;
        std::vector<int> rewards{0};
    } cases[] = {
        {{"--room-kind", "13", "--room-map", "4", "--goals", "1"}, true, 13, 4, 1},
        {{"--room-kind", "0"}, true, 0},
        {{"--room-kind", "22"}, false},
        {{"--room-kind"}, false},
        {{"--room-map", "4"}, false},  // a map of no kind
        {{"--room-kind", "13", "--room-map", "13"}, false},
        {{"--goals", "0"}, false},
        {{"--reward-kind", "4"}, true, -1, -1, -1, {4}},
        {{"--reward-kind", "0,1,2,3,4,5,6"}, true, -1, -1, -1, {0, 1, 2, 3, 4, 5, 6}},
        {{"--reward-kind", "7"}, false},
        {{"--reward-kind", "1,,2"}, false},
        {{"--reward-kind", "1,"}, false},
        {{"--reward-kind"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        std::string error;
        const auto o = ParseLocalServersOptions(c.args, error);
        ASSERT_EQ(o.has_value(), c.parses) << error;
        if (!o) continue;
        EXPECT_EQ(o->roomKind ? *o->roomKind : -1, c.kind);
        EXPECT_EQ(o->roomMap ? *o->roomMap : -1, c.map);
        EXPECT_EQ(o->goals.value_or(-1), c.goals);
        EXPECT_EQ(o->rewardKinds, c.rewards);
    }
}

// With a list of reward kinds each player's picks of the result screen's box
// (request 56) take them in turn, player n's from the n-th: money, then
// nothing more, then experience.
TEST(RoomKindRules, TheRewardKindsComeInTurnFromEachPlayersOwnPlace) {
    LocalServersOptions options = bare_clients::Options();
    options.rewardKinds = {0, 3, 1};
    LocalServers servers(options);
    auto first = bare_clients::Enter(servers, "first", 1);
    ASSERT_TRUE(first);
    auto second = bare_clients::Enter(servers, "second", 2);
    ASSERT_TRUE(second);
    const Bytes pick = Writer().U8(56).U8(0);
    // sub 0 money (u64 total, i16 amount), sub 3 nothing more, sub 1 experience
    const auto kindOf = [](const std::vector<Bytes>& m) { return m.size() == 1 && m[0].size() > 1 ? m[0][1] : -1; };
    first->SendFrame(56, pick);
    EXPECT_EQ(kindOf(bare_clients::Next(*first, {58}, 1)), 0);
    first->SendFrame(56, pick);
    EXPECT_EQ(kindOf(bare_clients::Next(*first, {58}, 1)), 3);
    second->SendFrame(56, pick);
    EXPECT_EQ(kindOf(bare_clients::Next(*second, {58}, 1)), 3);
    first->SendFrame(56, pick);
    EXPECT_EQ(kindOf(bare_clients::Next(*first, {58}, 1)), 1);
    first->SendFrame(56, pick);
    EXPECT_EQ(kindOf(bare_clients::Next(*first, {58}, 1)), 0) << "and round again";
}

// With --room-kind the servers' own room is listed at the entry with its
// kind's arena and the map given; the first to join hosts it, and a
// knock-out that takes the last of a team out ends the match with every
// member's gains, as a win claim does.
TEST(RoomKindRules, TheServersOwnRoomOfAKindIsListedJoinedAndPlayedToItsEnd) {
    LocalServersOptions options = bare_clients::Options();
    options.roomKind = 2;  // a team brawl
    options.roomMap = 6;   // on the drop map
    LocalServers servers(options);
    auto host = bare_clients::Enter(servers, "host", 1);
    ASSERT_TRUE(host);
    auto guest = bare_clients::Enter(servers, "guest", 2);
    ASSERT_TRUE(guest);
    const std::vector<Bytes> listed = bare_clients::Next(*host, {7}, 1);
    ASSERT_EQ(listed.size(), 1u);
    Reader entry(listed[0]);
    entry.U8(), entry.I16(), entry.Str16(), entry.Str16(), entry.U8(), entry.U8(), entry.U8();
    const int category = entry.U8();
    entry.U8(), entry.U8(), entry.U8();
    const int variant = entry.U8();
    EXPECT_EQ(std::make_pair(category, variant), std::make_pair(3, 6));
    host->SendFrame(3, RoomJoinRequest(1, 0));
    ASSERT_EQ(bare_clients::Next(*host, {8}, 1).size(), 1u);
    guest->SendFrame(3, RoomJoinRequest(1, 0));
    ASSERT_EQ(bare_clients::Next(*guest, {8}, 1).size(), 1u);
    std::array<uint8_t, kSeats> teams;
    teams.fill(kLetterA);
    teams[10] = kLetterB;
    host->SendFrame(6, StartRequest(teams, 0, 0));
    for (RawClient* c : {host.get(), guest.get()})
        EXPECT_EQ(bare_clients::Next(*c, {17}, 1), bare_clients::Padded({MatchLoading(6, 0, 10)}));
    guest->SendFrame(8, Bytes{8});
    for (RawClient* c : {host.get(), guest.get()}) {
        SCOPED_TRACE(c == host.get() ? "the host hears" : "the guest hears");
        EXPECT_EQ(Types(bare_clients::Next(*c, {11, 78}, 3)), (std::vector<int>{11, 78, 78}));
    }
    EXPECT_EQ(servers.Failures(), std::vector<std::string>{});
}

// The lobby lists no quiz room: to a quiz kind of the servers' own, Sunny
// invites each client a while after its entry, with the room's entry.
TEST(RoomKindRules, TheServersOwnQuizRoomOfAKindComesWithAnInvitation) {
    LocalServersOptions options = bare_clients::Options();
    options.roomKind = 20;  // the survival quiz
    LocalServers servers(options);
    auto client = bare_clients::Enter(servers, "quizzer", 1);
    ASSERT_TRUE(client);
    std::vector<Bytes> heard;
    for (int wait = 0; wait < 5 && heard.size() < 2; ++wait)
        for (Bytes& m : bare_clients::Next(*client, {7, 25}, 2 - heard.size())) heard.push_back(std::move(m));
    ASSERT_EQ(Types(heard), (std::vector<int>{7, 25}));
    Reader entry(heard[0]);
    entry.U8(), entry.I16(), entry.Str16(), entry.Str16(), entry.U8(), entry.U8(), entry.U8();
    const int category = entry.U8();
    entry.U8(), entry.U8(), entry.U8();
    EXPECT_EQ(std::make_pair(category, static_cast<int>(entry.U8())), std::make_pair(9, 2));
    EXPECT_EQ(servers.Failures(), std::vector<std::string>{});
}

}  // namespace
