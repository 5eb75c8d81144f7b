// What the game server's own word opens and how it answers: guild
// invitations, moves into the zones it keeps open, and the scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "servers/Dungeon.h"
#include "servers/GuildInvitations.h"
#include "servers/Scenes.h"
#include "servers/ZoneMoves.h"

namespace {

using namespace wire;

using Inside = std::vector<std::pair<int, VillageUser>>;

// Connection n holds user n - 1 in the village; user1 masters guild 7 ("Hawks"),
// user2 is its member, user3 belongs to guild 8.
Inside Village() {
    Inside inside;
    for (int16_t i = 0; i < 4; ++i) {
        VillageUser u = SampleUser(i, 100, 200, 0, 7000);
        if (i >= 1) {
            u.record.guild = i == 3 ? 8 : 7;
            u.record.guildName = i == 3 ? "Owls" : "Hawks";
            u.record.guildPosition = i == 1 ? 3 : 0;
        }
        inside.emplace_back(i + 1, u);
    }
    return inside;
}

TEST(GuildInvitations, TheInvitedUserJoinsTheInvitersGuildAndItsMembersAreTold) {
    GuildInvitations desk;
    const Inside inside = Village();
    EXPECT_EQ(*desk.Answer(2, Writer().U8(68).U8(1).Str16("acct0"), inside),
              (GuildInvitations::Out{{1, Writer().U8(72).U8(1).U32(7).Str16("acct1").Str16("user1")}}));
    const GuildInvitations::Out joined = *desk.Answer(1, Writer().U8(68).U8(2).Str16("acct1"), inside);
    const Bytes approval = Writer().U8(66).U8(1).I16(0).U32(7).Str16("Hawks");
    const Bytes welcome = Writer().U8(72).U8(2).Str16("user0");
    EXPECT_EQ(joined, (GuildInvitations::Out{{1, approval}, {2, approval}, {2, welcome}, {3, approval},
                                             {3, welcome}, {4, approval}}));
    UserRecord record = inside[0].second.record;
    desk.Dress(1, record);
    EXPECT_EQ(record.guild, 7u);
    EXPECT_EQ(record.guildName, "Hawks");
    EXPECT_EQ(record.guildPosition, 0);
}

TEST(GuildInvitations, OnlyAMastersInvitationOfAUserWithoutAGuildIsTaken) {
    struct Case {
        const char* what;
        int from;
        Bytes request;
    };
    const Case cases[] = {
        {"a member inviting", 3, Writer().U8(68).U8(1).Str16("acct0")},
        {"inviting a user of another guild", 2, Writer().U8(68).U8(1).Str16("acct3")},
        {"inviting nobody inside", 2, Writer().U8(68).U8(1).Str16("nobody")},
        {"accepting nobody's invitation", 1, Writer().U8(68).U8(2).Str16("acct1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GuildInvitations desk;
        EXPECT_EQ(desk.Answer(c.from, c.request, Village()), GuildInvitations::Out{});
    }
    // an acceptance names the one who invited
    GuildInvitations desk;
    desk.Answer(2, Writer().U8(68).U8(1).Str16("acct0"), Village());
    EXPECT_EQ(desk.Answer(1, Writer().U8(68).U8(2).Str16("acct3"), Village()), GuildInvitations::Out{});
    EXPECT_EQ(desk.Answer(2, Writer().U8(33).U8(1), Village()), std::nullopt) << "not its request";
}

// A way into a place as the game server hears it (request 106): the mover
// enters (111 code 1), the zone it left hears it went (42 sub 1), and it and
// the users of the zone it entered get each other's records (43).
TEST(ZoneMoves, IntoAnOpenZoneTheMoverEntersTheZoneLeftHearsItAndTheZoneEnteredMeetsIt) {
    Inside inside = Village();
    inside[2].second.record.zone = kMonsterSquare;  // user2 stands in the square
    const auto move = MoveZone(1, Writer().U8(106).U8(1).I32(kMonsterSquare), inside, {0, kMonsterSquare});
    ASSERT_TRUE(move);
    EXPECT_EQ(move->zone, kMonsterSquare);
    const Bytes went = Writer().U8(42).U8(1).I16(0).I16(0).I16(kMonsterSquare);
    EXPECT_EQ(move->now, (ZoneMove::Out{{1, Writer().U8(111).U8(1)}, {2, went}, {4, went}}));
    VillageUser mover = inside[0].second;
    mover.record.zone = kMonsterSquare;
    ZoneMove::Out arrived{{3, ZoneRecord(mover.record)}, {3, ZoneView(mover.view)}, {3, ZonePageValue(0, 0)}};
    for (Bytes& m : ZoneEntry(0, {inside[2].second})) arrived.push_back({1, m});
    EXPECT_EQ(move->arrived, arrived);
    // a war field lets the mover in with its own word, the rest the same
    const Bytes onSide1 = Writer().U8(111).U8(9).U8(1);
    const auto war = MoveZone(1, Writer().U8(106).U8(1).I32(kMonsterSquare), inside, {kMonsterSquare}, {}, onSide1);
    ASSERT_TRUE(war);
    EXPECT_EQ(war->now, (ZoneMove::Out{{1, onSide1}, {2, went}, {4, went}}));
    EXPECT_EQ(war->arrived, arrived);
    // where each plays on its own the mover meets nobody, and the zone left still hears it went
    const auto alone = MoveZone(1, Writer().U8(106).U8(1).I32(kMonsterSquare), inside, {kMonsterSquare},
                                {kMonsterSquare});
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->now, move->now);
    EXPECT_EQ(alone->arrived, (ZoneMove::Out{{1, ZoneEntryDone(0)}}));
}

// Where each party plays on its own, the mover meets the member of its party
// standing there and not the stranger beside it, and each of the two hears
// the other join its party (59 sub 2: party, user) before its records.
TEST(ZoneMoves, WhereEachPartyPlaysOnItsOwnTheMoverMeetsOnlyItsPartyAndEachHearsTheOtherJoin) {
    constexpr int16_t kStage = 429, kParty = 0;
    Inside inside = Village();
    inside[1].second.record.zone = kStage;  // user1, of the mover's party
    inside[3].second.record.zone = kStage;  // user3, of none
    const auto move = MoveZone(1, Writer().U8(106).U8(1).I32(kStage), inside, {kStage}, {kStage}, std::nullopt,
                               {kParty, {1, 2}});
    ASSERT_TRUE(move);
    EXPECT_EQ(move->zone, kStage);
    const Bytes went = Writer().U8(42).U8(1).I16(0).I16(0).I16(kStage);
    EXPECT_EQ(move->now, (ZoneMove::Out{{1, Writer().U8(111).U8(1)}, {3, went}}));
    VillageUser mover = inside[0].second;
    mover.record.zone = kStage;
    ZoneMove::Out arrived{{2, Writer().U8(59).U8(2).I16(kParty).I16(0)},
                          {2, ZoneRecord(mover.record)},
                          {2, ZoneView(mover.view)},
                          {2, ZonePageValue(0, 0)},
                          {1, Writer().U8(59).U8(2).I16(kParty).I16(1)}};
    for (Bytes& m : ZoneEntry(0, {inside[1].second})) arrived.push_back({1, m});
    EXPECT_EQ(move->arrived, arrived);
}

// A way back that sets everyone down on one start point: the first comes to
// stand on it; one that comes while another stands there is set down a step
// on (past every spot taken), hears its own record with that spot first, and
// the others meet it there.
TEST(ZoneMoves, AWayBackSetsALaterPlayerDownAStepBesideThoseStandingOnItsSpot) {
    constexpr int16_t kArena = 22, kHome = 0;
    const Landing landing{5344, 2047, -80};
    Inside inside = Village();
    for (auto& [c, u] : inside) u.record.zone = kArena;
    const Bytes home = Writer().U8(106).U8(1).I32(kHome);
    const auto first = MoveZone(1, home, inside, {kHome}, {}, std::nullopt, {}, landing);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->arrived, (ZoneMove::Out{{1, ZoneEntryDone(0)}})) << "alone on its spot: no word of it";
    // user0 stands on the spot, user1 a step on: user2 comes two steps on
    inside[0].second.record.zone = kHome;
    inside[0].second.record.x = 5344;
    inside[0].second.record.y = 2047;
    inside[1].second.record.zone = kHome;
    inside[1].second.record.x = 5264 + 30;
    inside[1].second.record.y = 2047;
    const auto third = MoveZone(3, home, inside, {kHome}, {}, std::nullopt, {}, landing);
    ASSERT_TRUE(third);
    ASSERT_FALSE(third->arrived.empty());
    UserRecord own = inside[2].second.record;
    own.zone = kHome;
    own.x = 5184;
    own.y = 2047;
    EXPECT_EQ(third->arrived.front(), (std::pair<int, Bytes>{3, ZoneRecord(own)}));
    EXPECT_NE(std::find(third->arrived.begin(), third->arrived.end(), std::pair<int, Bytes>{1, ZoneRecord(own)}),
              third->arrived.end())
        << "those there meet it on its spot";
    EXPECT_EQ(FreeSpot(3, kHome, landing, inside), (std::pair<int16_t, int16_t>{5184, 2047}));
    // a user in another zone or off the floor's line takes no spot
    inside[0].second.record.zone = kArena;
    inside[1].second.record.y = 1500;
    EXPECT_EQ(FreeSpot(3, kHome, landing, inside), (std::pair<int16_t, int16_t>{5344, 2047}));
}

TEST(ZoneMoves, AZoneNotKeptOpenIsRefusedAndAnotherRequestIsNotAMove) {
    for (const int32_t zone : {429, -1, 70000}) {
        SCOPED_TRACE(zone);
        const auto refused = MoveZone(1, Writer().U8(106).U8(1).I32(zone), Village(), {0, kMonsterSquare});
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->zone, -1);
        EXPECT_EQ(refused->now, (ZoneMove::Out{{1, Writer().U8(111).U8(10)}}));
        EXPECT_TRUE(refused->arrived.empty());
    }
    EXPECT_FALSE(MoveZone(1, Writer().U8(107).Str16("x"), Village(), {0}));
    EXPECT_FALSE(MoveZone(1, Writer().U8(106).U8(1).U16(0), Village(), {0})) << "cut short";
    EXPECT_FALSE(MoveZone(9, Writer().U8(106).U8(1).I32(0), Village(), {0})) << "nobody inside";
    EXPECT_EQ(ReadLastMove(Writer().U8(40).U16(192).U16(639)), (std::pair<int16_t, int16_t>{192, 639}));
    EXPECT_EQ(ReadLastMove(Writer().U8(106).U8(1).I32(0)), std::nullopt);
}

TEST(Scenes, AReportedEndTakesThePlayerBackAndAnEndedTimerStartsTheScene) {
    EXPECT_EQ(*AnswerSceneReport(Writer().U8(112).U8(0).U32(3)), std::vector<Bytes>{Writer().U8(119).U8(0).U32(0)});
    EXPECT_EQ(*AnswerSceneReport(Writer().U8(112).U8(1).U32(3)), CrystalPrisonScene());
    EXPECT_EQ(CrystalPrisonScene(),
              (std::vector<Bytes>{Writer().U8(119).U8(0).U32(7), Writer().U8(119).U8(1).U32(0)}));
    EXPECT_EQ(AnswerSceneReport(Writer().U8(106).U8(1)), std::nullopt);
}

}  // namespace
