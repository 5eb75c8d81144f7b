// Game-server messages 44 (a castle fell), 45 (the guild war's steps) and 46
// (a castle's hit points), their bytes written by hand from the message
// table, and the zone changes they ask for (request 106: kind, zone).
#include <gtest/gtest.h>

#include "VillageFixture.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "core/ZoneId.h"
#include "enemies/MissileManager.h"
#include "online/social/GuildWarMessages.h"
#include "player/CastleHolders.h"
#include "player/UserStats.h"
#include "support/ManualClock.h"
#include "support/WireFields.h"
#include "ui/UiState.h"
#include "world/Castles.h"
#include "world/GuildWar.h"
#include "world/MapInfo.h"
#include "world/Room.h"
#include "world/WorldInstall.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"
#include "support/WorldResets.h"

namespace {

// The tests put a war, castles and a local user in place by hand, send messages 44 to 46 and read
// back the shared state: the war table and flags, the castle holders and hit points, the phase,
// the map's target and the recorded zone requests. Message 45 drives the war by its second byte: 1
// opens the applications, 4 adds one, 5 brings the table, 2 begins the war with a table, 3 starts
// the battle, 6 reports the flags and 0 ends it. Whether the local user is moved or shown a banner
// depends on the zone, room, screen and guild set beforehand.
constexpr int32_t kMyGuild = 4242, kRival = 5151;

class GuildWarMessagesTest : public VillageTest {
protected:
    void SetUp() override {
        VillageTest::SetUp();
        // The table holds just the zones the cases stand in or are sent to; 40 alone is marked as
        // a mission zone.
        zones_.ParseText("*ZONE_INFO\n{\n*INDEX 3\n}\n*ZONE_INFO\n{\n*INDEX 4\n}\n*ZONE_INFO\n{\n*INDEX 5\n}\n"
                         "*ZONE_INFO\n{\n*INDEX 6\n}\n*ZONE_INFO\n{\n*INDEX 7\n}\n*ZONE_INFO\n{\n*INDEX 14\n}\n"
                         "*ZONE_INFO\n{\n*INDEX 40\n*MISSIONZONE 1\n}\n");
        // The table is lent by pointer and belongs to the fixture, so TearDown has to take it back
        // before the fixture is destroyed.
        LendZoneTable(&zones_);
        CreateUiState();
        // Released before the pointer is overwritten, so a MapInfo left from elsewhere is not
        // lost.
        ReleaseMapInfo();
        g_MapInfo = new MapInfo();
        g_MapInfo->zone = kCastleTownZone;
        if (!g_pGame) g_pGame = new Game();
        // Ki 50 here and hit points 1 below are markers: being moved to the field changes both,
        // staying leaves both.
        g_pGame->SetKi(50);
        ResetGuildWar();
        ResetCastleState();
        GuildWar::SetPhase(kWarNone);
        for (int16_t& hp : g_Castles.values) hp = 0;
        User& me = Row(kLocalRow);
        me.present = 1;
        me.zone = kCastleTownZone;
        // -1 stands for being in no room; a war move needs that.
        me.roomNumber = -1;
        me.guildId = kMyGuild;
        me.level = 30;
        me.hp = 1;
        GAME_SUN = kStateZone;
        GetSystemMessageList().Clear();
    }
    void TearDown() override {
        ResetGuildWar();
        ResetCastleState();
        GuildWar::SetPhase(kWarNone);
        for (int16_t& hp : g_Castles.values) hp = 0;
        ReleaseMapInfo();
        delete g_pGame;
        // Cleared after the delete, because SetUp makes a new Game only when this pointer is null.
        g_pGame = nullptr;
        DestroyUiState();
        LendZoneTable(nullptr);
        VillageTest::TearDown();
    }
    static User& Me() { return Row(kLocalRow); }
    // The zone-change requests asked for: (zone, kind).
    std::vector<std::pair<int, int>> ZoneRequests() const {
        std::vector<std::pair<int, int>> out;
        // Byte 1 of the body is the kind and bytes 2 to 5 the zone, low byte first, so 6, 0, 0, 0
        // is zone 6. The size check keeps a shorter body from being read past its end. The pair is
        // given as zone, then kind, the reverse of the wire.
        for (const SentRequest& r : recorder_.Requests())
            if (r.opcode == ToByte(RequestType::kZoneChange) && r.body.size() >= 6)
                out.push_back({r.body[2] | r.body[3] << 8 | r.body[4] << 16 | r.body[5] << 24, r.body[1]});
        return out;
    }
    // Seats go out in order, two to a castle: seat n lands in warTable[n / 2][n % 2], so the sixth
    // value, n = 5, is castle 2, side 1.
    static WireFields WarTable(std::initializer_list<uint32_t> seats) {
        WireFields w;
        w.U8(45).U8(2);
        for (uint32_t s : seats) w.U32(s);
        return w;
    }
    static std::string FirstSystemMessage() {
        const SystemMessage* m = GetSystemMessageList().First();
        // An empty list yields an empty string, so a missing message fails the comparison instead
        // of dereferencing null.
        return m ? m->text : std::string();
    }

    ManualClock clock_;
    ZoneTable zones_;
};

TEST_F(GuildWarMessagesTest, AFallenCastleGetsItsHolderFullHitPointsAndTheBanner) {
    Send(WireFields().U8(44).U8(7).U32(kRival).Str("Rivals"));
    EXPECT_EQ(g_CastleState.holders[7], kRival);
    // 12181 is the full value, the same maximum that message 46 is held to.
    EXPECT_EQ(g_Castles.values[7], 12181);
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(g_CastleState.holders[c], 0) << c;
        EXPECT_EQ(g_Castles.values[c], 0) << c;
    }
    EXPECT_EQ(g_CastleState.bannerState, kBannerVictory);
    EXPECT_EQ(g_CastleState.bannerAlpha, 255);
    EXPECT_EQ(g_CastleState.bannerText, K("라후라성이 Rivals길드에 함락당했습니다"));
    // a castle outside the table changes nothing
    ResetCastleState();
    // Castle 10 is the first number past the table, since 9 is still accepted by message 46. It is
    // ignored without counting as refused.
    Send(WireFields().U8(44).U8(10).U32(kRival).Str("Rivals"));
    EXPECT_EQ(g_CastleState.bannerState, kBannerIdle);
    EXPECT_EQ(Refused(), 0u);
}

TEST_F(GuildWarMessagesTest, CastleHitPointsStopAtTheMaximumAndStrangeCastlesAreIgnored) {
    struct Case {
        int castle, hp, stored;
    };
    // 12182 is one over the maximum and is cut to 12181, as is 0x7FFF, the largest signed 16-bit
    // value; 500 is stored as sent. Only the top is limited: -3 travels as 0xFFFD, is read as
    // signed and stays -3.
    for (const Case& c : {Case{2, 12182, 12181}, Case{2, 500, 500}, Case{9, 0x7FFF, 12181}, Case{1, -3, -3}}) {
        Send(WireFields().U8(46).U8(c.castle).U16(c.hp & 0xFFFF));
        EXPECT_EQ(g_Castles.values[c.castle], c.stored) << c.castle << " " << c.hp;
    }
    Send(WireFields().U8(46).U8(200).U16(5));
    EXPECT_EQ(Refused(), 0u);
}

TEST_F(GuildWarMessagesTest, TheWarStartMovesASideMemberOfTheCastleTownToItsField) {
    struct Case {
        const char* where;
        int zone;
        int room;
        int state;
        int32_t guild;
        std::vector<std::pair<int, int>> moves;  // (zone, kind)
        int startPoint;
    };
    // The first case meets all the conditions and is sent to zone 6, the field of castle 2, with
    // start point 1 for side 1. Each other case breaks one condition and must ask for no move.
    const Case cases[] = {
        {"side 1 of castle 2", 3, -1, kStateZone, kMyGuild, {{6, 1}}, 1},
        {"in a room", 3, 4, kStateZone, kMyGuild, {}, -1},
        {"in the quiz zone", 14, -1, kStateZone, kMyGuild, {}, -1},
        {"in a mission zone", 40, -1, kStateZone, kMyGuild, {}, -1},
        {"in a shop screen", 3, -1, kStateBank, kMyGuild, {}, -1},
        {"a guild outside the table", 3, -1, kStateZone, 999, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ResetGuildWar();
        GuildWar::SetPhase(kWarApplications);
        // The recorder keeps requests across the cases, so the count so far is noted and that many
        // are dropped from the list below.
        const size_t before = ZoneRequests().size();
        Me().zone = static_cast<int16_t>(c.zone);
        Me().roomNumber = static_cast<int16_t>(c.room);
        Me().guildId = c.guild;
        Me().hp = 1;
        g_pGame->SetKi(50);
        g_MapInfo->zone = c.zone;
        // Reset so that a start point found afterwards was set by this message.
        g_MapInfo->targetStartPoint = -1;
        GAME_SUN = c.state;
        // The table is the same for every case; it is the user's own guild that is changed, and
        // 999 has no seat in it.
        Send(WarTable({1, 2, 3, 4, 5, kMyGuild, 7, 8}));
        // the table and the phase are kept in every case
        EXPECT_EQ(GetGuildWar().warTable[2][1], kMyGuild);
        EXPECT_EQ(GetGuildWar().warTable[3][0], 7);
        EXPECT_EQ(g_GuildWarPhase, kWarBegun);
        EXPECT_EQ(GetGuildWar().notice, kNoticeWarBegun);
        std::vector<std::pair<int, int>> moves = ZoneRequests();
        moves.erase(moves.begin(), moves.begin() + static_cast<long>(before));
        EXPECT_EQ(moves, c.moves);
        // A move also fills the hit points and empties the ki. The start point is compared only
        // here; the -1 in the other cases is not read.
        if (!c.moves.empty()) {
            EXPECT_EQ(g_MapInfo->targetStartPoint, c.startPoint);
            EXPECT_EQ(Me().hp, Me().GetMaxHp());
            EXPECT_EQ(g_pGame->GetKi(), 0);
        } else {
            EXPECT_EQ(Me().hp, 1);
            EXPECT_EQ(g_pGame->GetKi(), 50);
        }
    }
}

TEST_F(GuildWarMessagesTest, TheWarsEndGivesTheCastlesAndSendsTheFightersBackWithTheirBanner) {
    struct Case {
        const char* who;
        int zone;
        int32_t guild;
        int32_t newHolder;
        int8_t banner;
        bool moved;
    };
    // The two guilds fight for castle 1, whose field is zone 5. Whoever stands on the field is
    // sent back, but the banner needs a seat in that war too: guild 777 is moved without one. The
    // member in the town is neither moved nor shown a banner, although the guild won.
    const Case cases[] = {
        {"a winner on field 1", 5, kMyGuild, kMyGuild, kBannerVictory, true},
        {"a loser on field 1", 5, kMyGuild, kRival, kBannerDefeat, true},
        {"a visitor on field 1", 5, 777, kRival, kBannerIdle, true},
        {"a member in the town", 3, kMyGuild, kMyGuild, kBannerIdle, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        ResetGuildWar();
        ResetCastleState();
        GuildWar::SetPhase(kWarBattle);
        // The pair decides winner and loser, and together with the application below it gives the
        // clearing at the end something to remove.
        GetGuildWar().warTable[1][0] = kMyGuild;
        GetGuildWar().warTable[1][1] = kRival;
        GetGuildWar().AddApplication(kMyGuild, "x", 1);
        Me().zone = static_cast<int16_t>(c.zone);
        Me().guildId = c.guild;
        g_MapInfo->zone = c.zone;
        g_MapInfo->targetZone = -1;
        GAME_SUN = kStateZone;
        // Four pairs of id and name follow, for castles 0 to 3; the id 0xFFFFFFFF becomes -1, a
        // castle without a holder.
        Send(WireFields()
                 .U8(45).U8(0)
                 .U32(11).Str("Eleven")
                 .U32(static_cast<uint32_t>(c.newHolder)).Str(c.newHolder == kMyGuild ? "Mine" : "Rivals")
                 .U32(13).Str("Thirteen")
                 .U32(0xFFFFFFFF).Str(""));
        EXPECT_EQ(g_CastleState.holders[0], 11);
        EXPECT_EQ(g_CastleState.holders[1], c.newHolder);
        EXPECT_EQ(g_CastleState.holders[3], -1);
        EXPECT_EQ(g_GuildWarPhase, kWarNone);
        EXPECT_EQ(g_CastleWarPhase, 0);
        EXPECT_EQ(g_CastleState.bannerState, c.banner);
        if (c.banner == kBannerVictory) {
            EXPECT_EQ(g_CastleState.bannerText, K("사자협성이 Mine길드에 함락당했습니다"));
        }
        // The way back is to zone 3 at start point 2, unlike the war start, which uses the side as
        // the start point.
        EXPECT_EQ(g_MapInfo->targetZone, c.moved ? 3 : -1);
        if (c.moved) {
            EXPECT_EQ(g_MapInfo->targetStartPoint, 2);
        }
        // the war is cleared for the next one
        EXPECT_EQ(GetGuildWar().warTable[1][0], -1);
        EXPECT_TRUE(GetGuildWar().applications.empty());
        EXPECT_EQ(GetGuildWar().notice, kNoticeWarOver);
        EXPECT_EQ(FirstSystemMessage(), K("공성전이 종료되었습니다."));
        // FirstSystemMessage reads the front of the list, so this case's line must go or it would
        // satisfy the next case.
        GetSystemMessageList().Clear();
    }
}

TEST_F(GuildWarMessagesTest, ThePeriodsStepsAndRefusals) {
    // Opening the applications takes the holders of castles 0 to 3 away; castle 6 is filled as
    // well to show that it keeps its own.
    for (int c = 0; c < 4; ++c) g_CastleState.holders[c] = 9;
    g_CastleState.holders[6] = 9;
    Send(WireFields().U8(45).U8(1));
    EXPECT_EQ(g_GuildWarPhase, kWarApplications);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(g_CastleState.holders[c], -1);
    EXPECT_EQ(g_CastleState.holders[6], 9);

    Send(WireFields().U8(45).U8(4).U32(kRival).Str("Rivals").U32(31));
    ASSERT_EQ(GetGuildWar().applications.size(), 1u);
    EXPECT_EQ(GetGuildWar().applications[0].name, "Rivals");
    EXPECT_EQ(GetGuildWar().applications[0].number, 31);

    struct Refusal {
        int sub;
        const char* text;
    };
    for (const Refusal& r : {Refusal{0xFF, "길마 또는 부길마만 신청이 가능합니다"}, Refusal{0xFE, "이미 신청하신 길드입니다"}}) {
        GetSystemMessageList().Clear();
        // Both refusals must release the pending request, so it is set again for each.
        GetGuildWar().requestPending = 1;
        Send(WireFields().U8(45).U8(r.sub));
        EXPECT_EQ(GetGuildWar().requestPending, 0);
        EXPECT_EQ(FirstSystemMessage(), K(r.text));
    }

    WireFields table;
    table.U8(45).U8(5);
    // Seat s holds ten times its number, so the eighth, 80, must come out at castle 3, side 1.
    for (uint32_t s = 1; s <= 8; ++s) table.U32(s * 10);
    Send(table);
    EXPECT_EQ(GetGuildWar().warTable[3][1], 80);

    Send(WireFields().U8(45).U8(3));
    EXPECT_EQ(g_GuildWarPhase, kWarBattle);
    EXPECT_EQ(GetGuildWar().notice, kNoticeBattle);
    EXPECT_EQ(Refused(), 0u);
}

TEST_F(GuildWarMessagesTest, FlagReportsKeepACapturedStateAndMarkTheSides) {
    GuildWar& war = GetGuildWar();
    war.warTable[0][0] = kMyGuild;
    war.warTable[0][1] = kRival;
    war.requestPending = 1;
    // The marks follow the owner's side in the war table: 4 for side 0, 5 for side 1, and 3 for a
    // flag with no owner, such as flag 0.
    war.flagOwner[1] = kRival;       // side 1, not captured: mark 5
    war.flagOwner[2] = kMyGuild;     // side 0: mark 4
    war.flagState[3] = kFlagCaptured;  // kept whatever comes
    war.flagOwner[3] = kMyGuild;
    war.flagMark[3] = 6;
    WireFields m;
    // The body is five flags, each as owner, state and capturer, followed by the two scores.
    m.U8(45).U8(6);
    m.U32(0xFFFFFFFF).U8(0).U32(0xFFFFFFFF);
    m.U32(kRival).U8(1).U32(kLocalRow);
    m.U32(kMyGuild).U8(2).U32(3);
    // Flag 3 is reported with state 0 and a new owner. The owner is taken over, but the captured
    // state and the mark 6 stay as they were.
    m.U32(kRival).U8(0).U32(0xFFFFFFFF);
    m.U32(0xFFFFFFFF).U8(0).U32(0xFFFFFFFF);
    m.U32(120).U32(45);
    Send(m);
    EXPECT_EQ(war.flagMark[0], 3);
    EXPECT_EQ(war.flagMark[1], 5);
    EXPECT_EQ(war.flagMark[2], 4);
    EXPECT_EQ(war.flagMark[3], 6);
    EXPECT_EQ(war.flagState[1], kFlagBeingCaptured);
    EXPECT_EQ(war.capturer[1], kLocalRow);
    EXPECT_EQ(war.flagState[2], kFlagCaptured);
    EXPECT_EQ(war.flagState[3], kFlagCaptured);
    EXPECT_EQ(war.flagOwner[3], kRival);
    EXPECT_EQ(war.scores[0], 120);
    EXPECT_EQ(war.scores[1], 45);
    EXPECT_EQ(war.requestPending, 0);
}

// A flag the local user took shows its 10 points in the colour of the side
// whose mark the user wears in the field, not of the guild's war-table side.
TEST_F(GuildWarMessagesTest, ACapturedFlagShowsTheNumberOfTheRowsWarSide) {
    GuildWar& war = GetGuildWar();
    war.warTable[0][0] = kMyGuild;  // the guild is side 0 in the table
    struct Case {
        int team, floating, damage;  // number kinds 128 and 131
    };
    // The table side is 0 in both cases, so a number chosen from the table would be the same
    // twice; only the user's team makes one case give kind 128 and the other 131.
    for (const Case c : {Case{1, 1, 0}, Case{0, 0, 1}}) {
        SCOPED_TRACE(c.team);
        EnemyMissileManager& numbers = GetEnemyMissileManager();
        // Cleared before and after each case, so the counts hold this message's numbers alone.
        numbers.Clear();
        Me().team = static_cast<int8_t>(c.team);
        // The capture is already in place before the message, whose own flags have no owner, state
        // 0 and no capturer; the number therefore comes from the stored state and capturer.
        war.flagState[0] = kFlagCaptured;
        war.capturer[0] = kLocalRow;
        WireFields m;
        m.U8(45).U8(6);
        for (int k = 0; k < 5; ++k) m.U32(0xFFFFFFFF).U8(0).U32(0xFFFFFFFF);
        m.U32(0).U32(0);
        Send(m);
        EXPECT_EQ(numbers.CountAlive(128), c.floating);
        EXPECT_EQ(numbers.CountAlive(131), c.damage);
        numbers.Clear();
    }
    // SetUp in this fixture does not set the team, so the row is put back here.
    Me().team = -1;
}

TEST_F(GuildWarMessagesTest, ShortMessagesChangeNothing) {
    // A known seat value: the first short message would turn it into 5 if seats were stored as
    // they are read.
    GetGuildWar().warTable[0][0] = 1;
    // Each message stops early: two seats of eight, one holder of four, a flag without its
    // capturer, and a fallen castle without the guild's name. All four count as refused, and
    // nothing may be stored from the part that could be read.
    Send(WireFields().U8(45).U8(2).U32(5).U32(6));
    Send(WireFields().U8(45).U8(0).U32(5).Str("a"));
    Send(WireFields().U8(45).U8(6).U32(5).U8(1));
    Send(WireFields().U8(44).U8(1).U32(5));
    EXPECT_EQ(Refused(), 4u);
    EXPECT_EQ(GetGuildWar().warTable[0][0], 1);
    EXPECT_EQ(GetGuildWar().flagOwner[0], -1);
    EXPECT_EQ(g_GuildWarPhase, kWarNone);
    EXPECT_EQ(g_CastleState.holders[1], 0);
}

}  // namespace
