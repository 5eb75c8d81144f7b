// Game-server messages 52 (the tournament), 53 (a bout's winner), 54 (the
// tournament's end) and 92 (its flags), their bytes written by hand from the
// message tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DispatchFixture.h"
#include "core/Options.h"
#include "core/ZoneId.h"
#include "messages/ChatLog.h"
#include "player/UserStats.h"
#include "support/WireFields.h"
#include "ui/UiState.h"
#include "world/MapInfo.h"
#include "world/Tournament.h"
#include "world/WorldMapScreen.h"

namespace {

using Bytes = std::vector<uint8_t>;
constexpr int16_t kLocal = 5, kOther = 9;

class TournamentMessagesTest : public DispatchTest {
protected:
    void SetUp() override {
        DispatchTest::SetUp();
        g_localUserIndex = kLocal;
        SetGameServerLoggedIn(true);
        CreateUiState();
        LayoutChatLogs();
        g_Tournament = TournamentBracketState();
        g_TournamentPhase = 0;
        savedFight_ = g_FightEnabled;
        savedFightCopy_ = g_FightEnabledSaved;
        for (int row : {kLocal, kOther}) {
            User& u = Row(row);
            u.present = 1;
            u.zone = kTournamentZone;
            u.level = 1;
            u.baseHp = 100;
            u.hp = static_cast<int16_t>(u.GetMaxHp());
            u.accountId = "acct" + std::to_string(row);
            u.nickname = "nick" + std::to_string(row);
        }
    }
    void TearDown() override {
        g_Tournament = TournamentBracketState();
        g_TournamentPhase = 0;
        g_FightEnabled = savedFight_;
        g_FightEnabledSaved = savedFightCopy_;
        DestroyUiState();
        DispatchTest::TearDown();
    }
    static User& Row(int row) { return GameData::Instance()->GetUsers()[row]; }
    // The requests sent since the first one counted.
    std::vector<Bytes> Sent(size_t from = 0) const {
        std::vector<Bytes> out;
        const std::vector<SentRequest> all = recorder_.Requests();
        for (size_t i = from; i < all.size(); ++i) out.push_back(all[i].body);
        return out;
    }
    static uint32_t Refused() { return GetGameDispatchCounts().undecodable; }
    static std::string FieldLog() {
        const ChatLog& log = GetChatLog(ChatLogId::kField);
        std::string all;
        for (int i = 0; i < log.LineCount(); ++i) all += log.Line(i).text;
        return all;
    }
    static bool Said(const char* utf8) { return FieldLog().find(K(utf8)) != std::string::npos; }

    int32_t savedFight_ = 0, savedFightCopy_ = 0;
};

// The loser's own client names the winner by account when the time is up.
TEST_F(TournamentMessagesTest, TimeUpTheLowerHpShareReportsTheOtherAndTiesMakeTheLeftLose) {
    struct Case {
        const char* name;
        int left, right;     // fighter rows
        int leftHp, rightHp; // of 100
        std::vector<Bytes> sent;
    };
    // the local row is 5: it reports only when it lost, naming row 9
    const Bytes named9 = WireFields().U8(48).U8(1).Str("acct9");
    const Case cases[] = {
        {"left lower, local left", kLocal, kOther, 30, 60, {named9}},
        {"tie, local left", kLocal, kOther, 50, 50, {named9}},
        {"tie, local right", kOther, kLocal, 50, 50, {}},
        {"right lower, local right", kOther, kLocal, 80, 20, {named9}},
        {"right lower, local left", kLocal, kOther, 80, 20, {}},
        {"left missing, local right at 0", -1, kLocal, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t from = recorder_.Requests().size();
        g_Tournament.fighters[0] = static_cast<int16_t>(c.left);
        g_Tournament.fighters[1] = static_cast<int16_t>(c.right);
        if (c.left >= 0) Row(c.left).hp = static_cast<int16_t>(c.leftHp);
        if (c.right >= 0) Row(c.right).hp = static_cast<int16_t>(c.rightHp);
        Dispatch({52, 7, 4});
        EXPECT_EQ(Sent(from), c.sent);
    }
}

TEST_F(TournamentMessagesTest, ADrawThenABoutIntroThenAResultFillsTheNextStage) {
    WireFields draw;
    draw.U8(52).U8(2).U8(1);
    for (int i = 0; i < 16; ++i) draw.U16(i == 4 ? kLocal : i == 5 ? kOther : 100 + i);
    Dispatch(draw);
    const TournamentBracketState& b = g_Tournament;
    EXPECT_EQ(b.state, 1);
    EXPECT_EQ(b.last16[4], kLocal);
    EXPECT_EQ(b.last8[2], -1);
    EXPECT_EQ(b.matchIndex, kNoBout);
    EXPECT_TRUE(Said("마이다스 : 지금 부터 대회를 시작하겠습니다"));

    // sub 3 in state 4: stage 0, pair 4, fighters 5 and 9; no announcement; the bracket closes
    const std::string before = FieldLog();
    g_Tournament.shown = 1;
    Dispatch(WireFields().U8(52).U8(3).U8(4).U8(0).U16(4).U16(kLocal).U16(kOther));
    EXPECT_EQ(b.shown, 0);
    EXPECT_EQ(b.introOn, 1);
    EXPECT_EQ(b.leftX, -800);
    EXPECT_EQ(b.rightX, 800);
    EXPECT_EQ(b.fighters[1], kOther);
    EXPECT_EQ(FieldLog(), before);

    // sub 5: the bout starts with both at full HP where they stand
    Row(kLocal).hp = 1;
    Dispatch(WireFields().U8(52).U8(5).U8(4).U16(kLocal).U16(kOther));
    EXPECT_EQ(b.introOn, 0);
    EXPECT_EQ(b.boutRunning, 1);
    EXPECT_EQ(Row(kLocal).x, 273);
    EXPECT_EQ(Row(kOther).x, 977);
    EXPECT_EQ(Row(kLocal).y, 850);
    EXPECT_EQ(Row(kLocal).hp, Row(kLocal).GetMaxHp());
    EXPECT_EQ(g_FightEnabled, 1);

    // sub 4: the winner into position 2 of the last 8 with its experience; fighters come down
    Dispatch(WireFields().U8(52).U8(4).U8(4).U8(0).U16(2).U16(kOther).U64(5000).U16(120));
    EXPECT_EQ(b.last8[2], kOther);
    EXPECT_EQ(b.shown, 1);
    EXPECT_EQ(Row(kOther).exp, 5000);
    EXPECT_EQ(Row(kLocal).y, 982);
    EXPECT_TRUE(Said("nick9님 경험치가 120 상승했습니다."));
}

// A bout arms the fight flags only on the fighters' clients that take part:
// onlookers keep theirs, and so do the rows that are not fighting.
TEST_F(TournamentMessagesTest, ABoutStartArmsTheFightFlagsOnlyWhenTheLocalUserFights) {
    constexpr int16_t kThird = 12, kOnlooker = 14;
    struct Case {
        const char* name;
        int16_t left, right;
        int armed;  // the fighters' rows and the global flag
    };
    const Case cases[] = {
        {"local left", kLocal, kOther, 1},
        {"local right", kOther, kLocal, 1},
        {"two others", kOther, kThird, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_FightEnabled = 0;
        for (int row : {kLocal, kOther, kThird, kOnlooker}) {
            Row(row).present = 1;
            Row(row).hostile = 0;
        }
        Dispatch(WireFields().U8(52).U8(5).U8(4).U16(c.left).U16(c.right));
        EXPECT_EQ(g_FightEnabled, c.armed);
        EXPECT_EQ(Row(c.left).hostile, c.armed);
        EXPECT_EQ(Row(c.right).hostile, c.armed);
        EXPECT_EQ(Row(kOnlooker).hostile, 0);
    }
}

TEST_F(TournamentMessagesTest, ResultsThatAdvanceNobodyOrPointOutsideTheStage) {
    const TournamentBracketState& b = g_Tournament;
    // a negative position ends the message but shows the bracket
    Dispatch(WireFields().U8(52).U8(4).U8(4).U8(0).U16(0xFFFF));
    EXPECT_EQ(b.shown, 1);
    // the final reads no user, yet lowers floating fighters
    g_Tournament.fighters[0] = kLocal;
    Row(kLocal).y = 850;
    Dispatch(WireFields().U8(52).U8(4).U8(4).U8(3).U16(0));
    EXPECT_EQ(Refused(), 0u);
    EXPECT_EQ(Row(kLocal).y, 982);
    // position 8 lies outside the last 8; a winner row of 400 is none of the place's
    Dispatch(WireFields().U8(52).U8(4).U8(4).U8(0).U16(8).U16(kOther).U64(1).U16(1));
    Dispatch(WireFields().U8(52).U8(4).U8(4).U8(1).U16(1).U16(400).U64(1).U16(1));
    EXPECT_EQ(Refused(), 2u);
    for (int16_t e : b.last8) EXPECT_EQ(e, -1);
    for (int16_t e : b.last4) EXPECT_EQ(e, -1);
}

TEST_F(TournamentMessagesTest, TheStateAnnouncesOnlyAfterTheSubsThatCarryIt) {
    Dispatch({52, 0, 2});  // sub 0 stores the state, says nothing
    EXPECT_EQ(g_Tournament.state, 2);
    EXPECT_EQ(g_Tournament.shown, 0);
    EXPECT_EQ(FieldLog(), "");
    Dispatch({52, 7, 2});
    EXPECT_EQ(g_Tournament.shown, 1);
    EXPECT_TRUE(Said("마이다스 : 대진표를 확인해 주세요 (TAB 키)"));
    g_Tournament.fighters[0] = kLocal;
    Dispatch({52, 7, 0});
    EXPECT_EQ(g_Tournament.shown, 0);
    EXPECT_EQ(g_Tournament.fighters[0], -1);
    EXPECT_TRUE(Said("마이다스 : 토너먼트존에 모여주신 여러분 환영합니다 20초뒤에 토너먼트전을 진행합니다"));
    // sub 8 has no state byte and removes the row from every stage
    g_Tournament.last16[0] = kOther;
    g_Tournament.last4[1] = kOther;
    g_Tournament.finalPair[0] = kOther;
    Dispatch({52, 8, kOther, 0});
    EXPECT_EQ(g_Tournament.state, 0);
    EXPECT_EQ(g_Tournament.last16[0], -1);
    EXPECT_EQ(g_Tournament.last4[1], -1);
    EXPECT_EQ(g_Tournament.finalPair[0], -1);
}

TEST_F(TournamentMessagesTest, TheWholeBracketAtOnceMarksAllStagesKnown) {
    WireFields m;
    m.U8(52).U8(6).U8(2);
    for (int i = 0; i < 30; ++i) m.U16(i == 29 ? kLocal : 0xFFFF);
    m.U8(3).U16(0).U16(kLocal).U16(kOther);
    Dispatch(m);
    const TournamentBracketState& b = g_Tournament;
    EXPECT_EQ(b.state, kTournamentRunning);
    EXPECT_EQ(g_TournamentPhase, kTournamentRunning);
    EXPECT_EQ(b.finalPair[1], kLocal);
    EXPECT_EQ(b.stage, 3);
    EXPECT_EQ(Row(kOther).x, 977);
}

TEST_F(TournamentMessagesTest, BoutWinnerCardExperienceAndTheVoidBout) {
    Dispatch({53, 0xFF, 0xFF});
    EXPECT_TRUE(Said("둘다 없으므로 이번경기는 무효입니다"));
    Dispatch(WireFields().U8(53).U16(kOther).U64(7777).U64(4242));
    EXPECT_EQ(g_pUiState->infoPanelBText, "nick9");
    EXPECT_EQ(g_pUiState->infoPanelBShown, 1);
    EXPECT_EQ(Row(kOther).exp, 7777);
    EXPECT_EQ(Row(kOther).money, 4242);
    EXPECT_TRUE(Said("nick9님 경험치 500, 투보 500 상승했습니다"));
    // outside zone 1 the message ends after the user
    Row(kLocal).zone = 0;
    Dispatch(WireFields().U8(53).U16(kOther));
    EXPECT_EQ(Refused(), 0u);
    EXPECT_EQ(Row(kOther).exp, 7777);
}

TEST_F(TournamentMessagesTest, TheEndLeavesZone0And528AndTheFlagsAreStored) {
    MapInfo info;
    MapInfo* saved = g_MapInfo;
    g_MapInfo = &info;
    g_FightEnabledSaved = 0;
    g_FightEnabled = 1;
    // the arena (zone 1) was entered from 527, then from 0
    info.zone = 1;
    info.requestZone = 527;
    info.targetZone = -1;
    Dispatch({54});
    EXPECT_EQ(g_FightEnabled, 0);
    EXPECT_EQ(info.targetZone, -1);
    info.zone = 1;
    info.requestZone = 0;
    Dispatch({54});
    EXPECT_EQ(info.targetZone, 0);
    EXPECT_EQ(info.targetStartPoint, 5);
    g_MapInfo = saved;

    Dispatch({92, 1, 0});
    EXPECT_EQ(g_Tournament.running, 1);
    EXPECT_EQ(g_Tournament.zoneFlag, 0);
    // the welcome flag opens the zone only where the game options allow it
    GameData& data = *GameData::Instance();
    if (!data.GetGameOptions()) data.SetGameOptions(MakeOwned<GameOptions>());
    GameOptions& options = *data.GetGameOptions();
    const uint8_t saved0 = options[0];
    options[0] = 0;
    Dispatch({52, 50, 0});
    EXPECT_EQ(g_Tournament.zoneFlag, 0);
    options[0] = 1;
    Dispatch({52, 50, 0});
    EXPECT_EQ(g_Tournament.zoneFlag, 1);
    options[0] = saved0;
}

}  // namespace
