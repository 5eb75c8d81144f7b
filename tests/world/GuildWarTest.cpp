// The guild war's own rules: the war table's sides, the application board's
// apply button, the sides held in their bases, the local flag capture and the
// castle requests, with the requests' bytes written by hand from the request
// table (type 41: sub-code, then its fields; type 42: castle).
#include <gtest/gtest.h>

#include <vector>

#include "WorldFixture.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "core/ZoneId.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "net/Send.h"
#include "support/SendRecorder.h"
#include "platform/GameRandom.h"
#include "player/CastleHolders.h"
#include "player/UserStats.h"
#include "world/CastleSiege.h"
#include "world/Castles.h"
#include "world/GuildWar.h"
#include "world/UserList.h"
#include "writers/SpriteWriter.h"
#include "support/WorldResets.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Two distinct ids, neither of them 0, which stands for no guild in these tests.
constexpr int32_t kMyGuild = 77, kOtherGuild = 88;

// Every test starts from an empty war table, no castle holders, no war phase and a guildless local
// user, with the server logged in so that requests reach the recorder. Tests then set the phase,
// guild and rank they need, drive the war through its update calls on the fixture's clock, and
// compare what was sent.
class GuildWarTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        SetGameServerLoggedIn(true);
        ResetGuildWar();
        ResetCastleState();
        GuildWar::SetPhase(kWarNone);
        // The board has to be shown for ClickApply() to have anything to click on.
        g_GuildWarBoardShown = 1;
        g_MouseClicked = g_MouseDown = 0;
        GetSystemMessageList().Clear();
        Local().guildId = 0;
        Local().guildRank = 0;
    }
    // War, castle and input state is global, so it is put back here as well as in SetUp(), before
    // the base fixture takes its own world down.
    void TearDown() override {
        ResetGuildWar();
        ResetCastleState();
        GuildWar::SetPhase(kWarNone);
        // Cleared so that a castle hit reported in one test cannot hold back the first hit of the
        // next.
        GetCastleSiege().hitReported = 0;
        g_MouseClicked = g_MouseDown = 0;
        ClearAllUserLists();
        SetGameServerLoggedIn(false);
        WorldTest::TearDown();
    }
    // The requests since the last Mark().
    std::vector<Bytes> Sent() const {
        std::vector<Bytes> out;
        const auto all = sent_.Requests();
        for (size_t i = mark_; i < all.size(); ++i) out.push_back(all[i].body);
        return out;
    }
    // The recorder keeps every request of the test. Mark() only remembers how many there were, and
    // Sent() copies the bodies from that index on.
    void Mark() { mark_ = sent_.Requests().size(); }
    // One click on the board's apply button, past the shared click gate.
    void ClickApply() {
        clock_.Advance(400);
        g_MouseX = 400;
        g_MouseY = 470;
        // The click is raised for a single update and lowered again, so a later update cannot take
        // it for a second click.
        g_MouseClicked = 1;
        GetGuildWar().UpdateWarBoard();
        g_MouseClicked = 0;
    }
    static User& Row(int i) { return GameData::Instance()->GetUsers()[i]; }
    // A user standing in the zone's user list.
    static User& Fighter(int row, int zone, int32_t guild, int x) {
        // Fills the row and also enters it in the zone's list. A caller that reuses a row must
        // take it out of the list first, or it is entered twice.
        User& u = Row(row);
        u.present = 1;
        u.zone = static_cast<int16_t>(zone);
        u.guildId = guild;
        u.x = static_cast<int16_t>(x);
        ZoneUserList(zone)->AddUser("a", "n", row);
        return u;
    }
    // An empty list gives an empty text, so a missing message shows as a failed comparison and not
    // as a null access.
    static std::string FirstSystemMessage() {
        const SystemMessage* m = GetSystemMessageList().First();
        return m ? m->text : std::string();
    }

    SendRecorder sent_;
    size_t mark_ = 0;
};

TEST_F(GuildWarTest, FindGuildSideIsTheFirstSeatOfTheGuildInFieldOrder) {
    GuildWar& war = GetGuildWar();
    // The table is indexed by field, then side. Going through the fields in order meets [2][1]
    // first and answers side 1; a search that took all of side 0 first would meet [3][0] and
    // wrongly answer 0.
    war.warTable[2][1] = kMyGuild;
    war.warTable[3][0] = kMyGuild;  // a later seat does not count
    war.warTable[0][0] = kOtherGuild;
    EXPECT_EQ(war.FindGuildSide(kMyGuild), 1);
    EXPECT_EQ(war.FindGuildField(kMyGuild), 2);
    EXPECT_EQ(war.FindGuildSide(kOtherGuild), 0);
    EXPECT_EQ(war.FindGuildSide(12345), kNoWarSide);
    EXPECT_EQ(war.FindGuildField(12345), -1);
    // empty seats hold -1: a guildless user is in no seat
    EXPECT_EQ(war.FindGuildSide(-1), kNoWarSide);
    EXPECT_EQ(war.FindGuildSide(0), kNoWarSide);
}

// The team mark is the soldier flag of the fighter's field side, worn by the
// fighters whose guild takes no part in the war; a warring guild's fighter and
// a fighter of no side wear none.
TEST_F(GuildWarTest, TheTeamMarkShowsTheSideOfAFighterOfNoWarringGuild) {
    GuildWar& war = GetGuildWar();
    Sprite sheet;
    uint16_t colours[2];
    for (int side = 0; side < 2; ++side) {
        const uint16_t colour = MakeColor16(200, side == 0 ? 40 : 160, 60);
        sheet.SetFrame(side, 1, 1, &colour);
        // The expected colour is read back from the stored frame, so the comparison below holds
        // whatever form the sheet keeps its pixels in.
        colours[side] = sheet.GetFrame(side)->pixels[0];
        AniRecord a;
        AniSlot slot;
        // Each side's animation shows its own frame, so the colour of one pixel tells which side's
        // flag was drawn.
        slot.spriteFrame = side;
        a.slots.push_back(slot);
        ASSERT_TRUE(war.soldierFlagAni[side].LoadFromMemory(".\\data\\Flag.ani", "Flag.ani", 1,
                                                            BuildAniFile("Flag.ani", 1, {a})));
        war.soldierFlagAni[side].Play(0, false);
    }
    war.warTable[0][0] = kMyGuild;
    struct Case {
        int32_t guild;
        int8_t team;
        int shown;  // the side whose flag is drawn, -1 none
    };
    // The guild decides first, then the team: the seated guild on team 0 shows nothing, while the
    // guildless fighter on team 1 shows flag 1. Team -1 is a fighter of no side.
    const Case cases[] = {{kOtherGuild, 0, 0}, {kOtherGuild, 1, 1}, {0, 1, 1}, {kOtherGuild, -1, -1}, {kMyGuild, 0, -1}};
    User& u = *UserRow(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "guild " << c.guild << " team " << int(c.team));
        u.guildId = c.guild;
        u.team = c.team;
        u.facing = kFacingRight;
        // The page is wiped for each case, so a 0 at the anchor pixel means that nothing was drawn
        // and an old flag cannot pass for a new one.
        ClearPage(1, 0);
        war.DrawTeamMark(5, 400, 300, &sheet);
        EXPECT_EQ(ReadPixel(400, 300), c.shown < 0 ? 0 : colours[c.shown]);
    }
}

TEST_F(GuildWarTest, ApplicationsKeepTheirOrderAndTheFirstOfAGuildIsRemoved) {
    GuildWar& war = GetGuildWar();
    war.AddApplication(5, "five", 50);
    war.AddApplication(6, "six", 60);
    // A guild may be on the list twice. Lookup finds the earlier entry, and removal takes only
    // that one, after which the same lookup finds "five again".
    war.AddApplication(5, "five again", 51);
    EXPECT_TRUE(war.HasApplied(6));
    EXPECT_EQ(war.FindApplicationName(5), "five");
    EXPECT_EQ(war.FindApplicationName(9), "");
    war.RemoveApplication(5);
    ASSERT_EQ(war.applications.size(), 2u);
    EXPECT_EQ(war.applications[0].guildId, 6);
    EXPECT_EQ(war.FindApplicationName(5), "five again");
    war.Reset();
    EXPECT_TRUE(war.applications.empty());
    EXPECT_EQ(war.warTable[1][1], -1);
}

TEST_F(GuildWarTest, OnlyAMasterOrSubMasterAppliesAndOnlyOnceBeforeTheAnswer) {
    GuildWar::SetPhase(kWarApplications);
    struct Case {
        int32_t guild;
        uint8_t rank;
        bool sends;
    };
    // Ranks 3 and 2 may apply and rank 1 may not. The last case shows that a high rank counts for
    // nothing without a guild.
    const Case cases[] = {{kMyGuild, 3, true}, {kMyGuild, 2, true}, {kMyGuild, 1, false}, {0, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "guild " << c.guild << " rank " << int(c.rank));
        // This also clears requestPending, which an earlier case that sent has left at 1 and which
        // would silence the next one.
        ResetGuildWar();
        Mark();
        GetSystemMessageList().Clear();
        Local().guildId = c.guild;
        Local().guildRank = c.rank;
        ClickApply();
        // ClickApply() moves the clock 400 ms each time, so it is the pending request and not the
        // click gate that stops the second click.
        ClickApply();  // the answer has not come
        if (c.sends) {
            EXPECT_EQ(Sent(), (std::vector<Bytes>{{41, 1}}));
            EXPECT_EQ(GetGuildWar().requestPending, 1);
        } else {
            EXPECT_TRUE(Sent().empty());
            EXPECT_EQ(FirstSystemMessage(), plat::Utf8ToCp949("길마 또는 부길마만 신청이 가능합니다"));
        }
    }
    // a guild on the list is told so and sends nothing
    ResetGuildWar();
    Mark();
    GetSystemMessageList().Clear();
    Local().guildId = kMyGuild;
    Local().guildRank = 3;
    // With no request pending after the reset, the guild's own entry on the list is what turns
    // this click away.
    GetGuildWar().AddApplication(kMyGuild, "mine", 1);
    ClickApply();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(FirstSystemMessage(), plat::Utf8ToCp949("이미 신청하신 길드입니다"));
}

TEST_F(GuildWarTest, TheBoardTakesNoClicksOutsideTheApplicationPeriod) {
    GuildWar::SetPhase(kWarBegun);
    // Guild and rank would allow an application, which leaves the phase as the reason for the
    // silence.
    Local().guildId = kMyGuild;
    Local().guildRank = 3;
    ClickApply();
    EXPECT_TRUE(Sent().empty());
}

TEST_F(GuildWarTest, EachSideIsHeldInItsBaseUntilTheBattleThenOffTheOtherBase) {
    GuildWar& war = GetGuildWar();
    // In field 1 my guild holds side 0, whose base is at low x, and the other guild side 1, whose
    // base is at high x.
    war.warTable[1][0] = kMyGuild;
    war.warTable[1][1] = kOtherGuild;
    Local().zone = 5;
    ZoneUserList(5)->AddUser("me", "Me", 0);
    struct Case {
        int phase;
        int32_t guild;
        int from, to;
    };
    // Before the battle side 1 is kept at x 9895 or more and side 0 at 980 or less, so from 5000
    // each is put at its own base's edge. In the battle the limits turn round: side 1 at 500 is
    // pushed out to 980, side 0 at 9990 back to 9895, and the middle is free.
    const Case cases[] = {
        {kWarBegun, kOtherGuild, 5000, 9895}, {kWarBegun, kOtherGuild, 9990, 9990}, {kWarBegun, kMyGuild, 5000, 980},
        {kWarBattle, kOtherGuild, 500, 980},  {kWarBattle, kMyGuild, 9990, 9895},   {kWarBattle, kOtherGuild, 5000, 5000},
        {kWarBegun, 4444, 5000, 5000},  // a guild outside the war table walks free
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << c.phase << " guild " << c.guild << " from " << c.from);
        GuildWar::SetPhase(c.phase);
        User& u = Fighter(9, 5, c.guild, c.from);
        war.UpdateField();
        EXPECT_EQ(u.x, c.to);
        // Row 9 is used by every case, so it leaves the list before Fighter() enters it again.
        ZoneUserList(5)->RemoveByIndex(9);
    }
}

TEST_F(GuildWarTest, StandingAtAFreeFlagStartsTheCaptureAndTheGaugeFillsIn97Steps) {
    GuildWar& war = GetGuildWar();
    war.warTable[0][0] = kMyGuild;
    User& me = Local();
    me.guildId = kMyGuild;
    me.hp = 100;
    me.bodyWidth = 20;
    me.bodyHeight = 80;
    me.x = static_cast<int16_t>(war.flagX[3]);
    me.y = static_cast<int16_t>(war.flagY[3]);
    // The capture starts from the stance, with no key pressed: UpdateKeys() sees a living fighter
    // of a seated guild in this action at a flag nobody owns, and sends sub-code 2 with the flag's
    // number.
    me.actionState = kFlagCaptureAction1;
    war.UpdateKeys();
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{41, 2, 3}}));
    EXPECT_EQ(war.targetFlag, 3);
    EXPECT_EQ(war.capturing, 1);
    // the server's answer: flag 3 is being taken by the local row
    war.requestPending = 0;
    war.flagState[3] = kFlagBeingCaptured;
    war.capturer[3] = g_localUserIndex;
    // Each step of 105 ms adds 2 to the gauge, so 96 steps give 192 and the 97th reaches the
    // maximum.
    for (int step = 0; step < 96; ++step) {
        clock_.Advance(105);
        war.UpdateKeys();
    }
    EXPECT_EQ(war.captureGauge, 192);
    clock_.Advance(104);  // not more than 104 ms: no step
    war.UpdateKeys();
    EXPECT_EQ(war.captureGauge, 192);
    // The wait is measured from the last step taken, and a call that comes too early does not
    // restart it: 104 + 1 = 105 ms is enough.
    clock_.Advance(1);
    war.UpdateKeys();
    EXPECT_EQ(war.captureGauge, kWarGaugeMax);
    // A full gauge stays at its maximum, and filling it sends nothing more to the server.
    clock_.Advance(105);
    war.UpdateKeys();
    EXPECT_EQ(war.captureGauge, kWarGaugeMax);
    EXPECT_EQ(Sent().size(), 1u);
    // stepping out of the stance near the flag gives it up once
    me.actionState = 0;
    war.UpdateKeys();
    // The first call sent sub-code 3 and set targetFlag to -1, so this one has no flag left to
    // give up.
    war.UpdateKeys();
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{41, 2, 3}, {41, 3, 3}}));
    EXPECT_EQ(war.capturing, 0);
    EXPECT_EQ(war.targetFlag, -1);
}

TEST_F(GuildWarTest, NoCaptureOfOwnFlagOrWhileDownOrOutOfReach) {
    GuildWar& war = GetGuildWar();
    User& me = Local();
    me.guildId = kMyGuild;
    me.bodyWidth = 20;
    me.bodyHeight = 80;
    me.actionState = kFlagCaptureAction2;
    struct Case {
        int32_t owner;
        int hp;
        int dx;
    };
    // In order: a flag the guild already owns, a free flag with the fighter at 0 hp, and a free
    // flag 60 pixels away from a body 20 wide. Nothing is cleared between them, so a request from
    // any of the three fails the check at the end.
    for (const Case& c : {Case{kMyGuild, 100, 0}, Case{-1, 0, 0}, Case{-1, 100, 60}}) {
        war.flagOwner[0] = war.previousOwner[0] = c.owner;
        me.hp = c.hp;
        me.x = static_cast<int16_t>(war.flagX[0] + c.dx);
        me.y = static_cast<int16_t>(war.flagY[0]);
        war.UpdateKeys();
    }
    EXPECT_TRUE(Sent().empty());
}

// Eight one-frame animations of delay 0: each plays once in two steps.
std::vector<uint8_t> FlagFile() {
    std::vector<AniRecord> a(8);
    for (int i = 0; i < 8; ++i) {
        AniSlot s;
        // The frame number equals the animation number.
        s.spriteFrame = i;
        a[static_cast<size_t>(i)].slots.push_back(s);
    }
    return BuildAniFile("GuildWarFlag.ani", 40, a);
}

TEST_F(GuildWarTest, ACapturedFlagPlaysItsMarkThenTheClosingAnimationThenIdles) {
    GuildWar& war = GetGuildWar();
    ASSERT_TRUE(war.flagAni[1].LoadFromMemory(".\\data\\GuildWarFlag.ani", "GuildWarFlag.ani", 40, FlagFile()));
    // The owner's seat decides the idle animation, so the other guild is placed on side 1.
    war.warTable[0][1] = kOtherGuild;
    war.flagOwner[1] = war.previousOwner[1] = kOtherGuild;
    war.flagState[1] = kFlagCaptured;
    war.flagMark[1] = 5;
    std::vector<int> seen;
    // The limit of 8 ends the loop if the flag never leaves the captured state, and the checks
    // below then fail instead of the test hanging. As it should run, mark 5 plays for two updates,
    // the mark changes to 7, that plays for two more, and the flag turns idle.
    for (int step = 0; step < 8 && war.flagState[1] == kFlagCaptured; ++step) {
        war.UpdateKeys();
        seen.push_back(war.flagAni[1].CurrentAnimation());
    }
    EXPECT_EQ(war.flagMark[1], 7);
    EXPECT_EQ(war.flagState[1], kFlagIdle);
    EXPECT_EQ(seen, (std::vector<int>{5, 5, 7, 7}));
    // The idle animation is picked by the update after the change of state, so one more call is
    // needed to see it.
    war.UpdateKeys();
    EXPECT_EQ(war.flagAni[1].CurrentAnimation(), 2);  // side 1 idles on 2
}

TEST_F(GuildWarTest, TwoSiegeHitsWithin100MsSendOneRequestWithARandomCodeOf4To99) {
    ReportCastleHit(2, 0x1234);
    // The first hit goes out at 0 ms, the one at 50 ms is dropped, and the one at 100 ms passes. A
    // dropped hit does not lengthen the wait, and exactly 100 ms is long enough.
    clock_.Advance(50);
    ReportCastleHit(2, 0x1234);
    clock_.Advance(50);
    ReportCastleHit(1, 7);
    const std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    for (const Bytes& b : sent) {
        ASSERT_EQ(b.size(), 5u);
        EXPECT_EQ(b[0], 41);
        EXPECT_GE(b[1], 4);
        EXPECT_LE(b[1], 99);
    }
    // After the type and the random code come the castle in one byte and the value in two, low
    // byte first: 0x1234 is sent as 34 12.
    EXPECT_EQ(Bytes(sent[0].begin() + 2, sent[0].end()), (Bytes{2, 0x34, 0x12}));
    EXPECT_EQ(Bytes(sent[1].begin() + 2, sent[1].end()), (Bytes{1, 7, 0}));
}

TEST_F(GuildWarTest, EveryRandomSiegeCodeStaysClearOfTheWarSubCodes) {
    for (int i = 0; i < 500; ++i) {
        // Steps of 100 ms just clear the wait between hits, so all 500 calls send.
        clock_.Advance(100);
        ReportCastleHit(0, 1);
    }
    // Both start outside the allowed range, so the first code replaces them. Checking for exactly
    // 4 and 99 also catches a range drawn too narrow, not only one that runs into the sub-codes
    // below 4.
    int low = 255, high = 0;
    const std::vector<Bytes> sent = Sent();
    for (const Bytes& b : sent) {
        low = std::min<int>(low, b[1]);
        high = std::max<int>(high, b[1]);
    }
    EXPECT_EQ(Sent().size(), 500u);
    EXPECT_EQ(low, 4);
    EXPECT_EQ(high, 99);
}

TEST_F(GuildWarTest, OccupyingACastleNeedsAGuild) {
    // Without a guild a message box opens and no request is made.
    TryOccupyCastle(3);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(g_MessageBox.open);
    Local().guildId = kMyGuild;
    TryOccupyCastle(3);
    TryOccupyCastle(10);  // no such castle
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{42, 3}}));
}

TEST_F(GuildWarTest, TheSixthOverlappingFrameShakesTheGateAndReportsTheHit) {
    CastleSiege& s = GetCastleSiege();
    s.gateX[1] = 320;
    s.gateY[1] = 352;
    s.hitCounter[1] = 0;
    g_Castles.values[1] = 500;
    // Five overlapping frames only raise the counter; the sixth sends the report, starts the flash
    // and sets the counter back to 0.
    for (int frame = 0; frame < 5; ++frame) HitCastleGate(1, 300, 360, 330, 400, 99);
    EXPECT_TRUE(Sent().empty());
    // A miss neither adds to the counter nor clears it. If it added, the request would go out
    // here; if it cleared, the next hit would not send one.
    HitCastleGate(1, 0, 0, 10, 10, 99);  // a box that misses the gate does not count
    EXPECT_TRUE(Sent().empty());
    HitCastleGate(1, 300, 360, 330, 400, 99);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(g_Castles.flashCounters[1], kCastleFlashSteps);
    EXPECT_EQ(s.hitCounter[1], 0);
    // The flash counter is global, so it is put back by hand.
    g_Castles.flashCounters[1] = 0;
}

TEST_F(GuildWarTest, AStandingGateKeepsTheSidesApart) {
    CastleSiege& s = GetCastleSiege();
    s.gateX[4] = 1000;
    s.gateY[4] = 500;
    g_Castles.values[4] = 10;
    User& me = Local();
    struct Case {
        int side, x, y, to;
    };
    // With the gate at x 1000, side 1 is held at 990 or less and side 2 at 1170 or more, so 995
    // becomes 990 and 1100 becomes 1170. At y 50 and y 900 the user is outside the gate's height
    // and passes.
    for (const Case& c : {Case{1, 995, 500, 990}, Case{1, 980, 500, 980}, Case{2, 1100, 500, 1170},
                          Case{2, 1100, 50, 1100}, Case{2, 1100, 900, 1100}}) {
        me.x = static_cast<int16_t>(c.x);
        me.y = static_cast<int16_t>(c.y);
        BlockAtCastleGate(4, g_localUserIndex, c.side);
        EXPECT_EQ(me.x, c.to) << c.side << " " << c.x << " " << c.y;
    }
    g_Castles.values[4] = 0;  // a broken gate holds nobody
    me.x = 1100;
    me.y = 500;
    BlockAtCastleGate(4, g_localUserIndex, 2);
    EXPECT_EQ(me.x, 1100);
}

TEST_F(GuildWarTest, AUsersCastleMarkerFollowsItsGuildsCastles) {
    g_CastleState.homeCastle = 5;
    struct Case {
        int32_t guild;
        std::vector<int> held;
        uint8_t marker;
    };
    // Holding the home castle, 5, gives marker 1 even when others are held too; holding only
    // others gives 2, and holding none gives 0.
    const Case cases[] = {
        {kMyGuild, {2, 5}, 1}, {kMyGuild, {2}, 2}, {kMyGuild, {5}, 1}, {kMyGuild, {}, 0}, {0, {2, 5}, 0},
    };
    for (const Case& c : cases) {
        ResetCastleState();
        g_CastleState.homeCastle = 5;
        // The holder is my guild in every case, also in the guildless one, where the user must
        // match neither these castles nor the empty ones.
        for (int castle : c.held) g_CastleState.holders[castle] = kMyGuild;
        // a guildless user must not match the empty castles' 0
        Row(12).guildId = c.guild;
        // A value that is no expected marker, so that a call which writes nothing is noticed even
        // where 0 is expected.
        Row(12).castleMarker = 9;
        MarkUserCastleRank(12);
        EXPECT_EQ(Row(12).castleMarker, c.marker) << "guild " << c.guild << ", castles " << c.held.size();
    }
    Local().guildId = kMyGuild;
    // This relies on the last case above, which left castles 2 and 5 with my guild.
    EXPECT_TRUE(IsLocalGuildCastleHolder());
    Local().guildId = 0;
    EXPECT_FALSE(IsLocalGuildCastleHolder());
}

TEST_F(GuildWarTest, TheCastleTableKeepsItsRows) {
    // Within this test the name hides the fixture's Row() function.
    struct Row {
        int castle, x, y, facing;
        const char* name;
    };
    const Row rows[] = {{0, 24, 6, 1, "아난타성"}, {1, 10, 11, 2, "사자협성"}, {4, 46, 7, 1, "루비성"},
                        {6, 103, 16, 1, "코랄리움성"}, {9, 29, 7, 1, "로즈쿼츠성"}};
    for (const Row& r : rows) {
        EXPECT_EQ(kCastleInfo[r.castle].x, r.x);
        EXPECT_EQ(kCastleInfo[r.castle].y, r.y);
        EXPECT_EQ(kCastleInfo[r.castle].facing, r.facing);
        EXPECT_EQ(kCastleInfo[r.castle].maxHp, 12181);
        EXPECT_EQ(std::string(CastleName(r.castle)), plat::Utf8ToCp949(r.name));
    }
    // An index just past the last castle gives an empty name and not a read beyond the table.
    EXPECT_EQ(std::string(CastleName(10)), "");
}

TEST_F(GuildWarTest, ThePhaseAlsoGivesTheFightsCastleWarByte) {
    GuildWar::SetPhase(kWarBattle);
    // One call sets both globals, so fight code reading the castle war byte follows the guild
    // war's phase.
    EXPECT_EQ(g_GuildWarPhase, 3);
    EXPECT_EQ(g_CastleWarPhase, 3);
    GuildWar::SetPhase(kWarNone);
    EXPECT_EQ(g_CastleWarPhase, 0);
}

}  // namespace
