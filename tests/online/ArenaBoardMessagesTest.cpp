// Game-server message 122: the sky arena's (board 1) and the colosseum's
// (board 2) boards, their bytes written by hand from the message tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DispatchFixture.h"
#include "core/ZoneId.h"
#include "enemies/EnemyInfo.h"
#include "enemies/EnemySlots.h"
#include "messages/ChatLog.h"
#include "online/place/RewardRequests.h"
#include "support/SeamOverride.h"
#include "support/WireFields.h"
#include "ui/UiState.h"
#include "world/ArenaBoards.h"
#include "world/MapInfo.h"
#include "world/WorldSeams.h"
#include "support/WorldResets.h"
#include "writers/game/EnemyTableWriter.h"

namespace {

using Bytes = std::vector<uint8_t>;
constexpr int16_t kLocal = 5;

class ArenaBoardMessagesTest : public DispatchTest {
protected:
    void SetUp() override {
        DispatchTest::SetUp();
        g_localUserIndex = kLocal;
        SetGameServerLoggedIn(true);
        CreateUiState();
        LayoutChatLogs();
        ResetArenaBoards();
        Me().present = 1;
        Me().zone = kTeamBattleZone;
        Me().level = 1;
        Me().baseHp = 100;
    }
    void TearDown() override {
        ResetArenaBoards();
        DestroyUiState();
        DispatchTest::TearDown();
    }
    static User& Me() { return GameData::Instance()->GetUsers()[kLocal]; }
    static uint32_t Refused() { return GetGameDispatchCounts().undecodable; }
    static std::string FieldLog() {
        const ChatLog& log = GetChatLog(ChatLogId::kField);
        std::string all;
        for (int i = 0; i < log.LineCount(); ++i) all += log.Line(i).text;
        return all;
    }
};

// One roster entry: u16 user, and for a user 0..399 u16, u16, u8, u8.
struct Entry {
    int user;
    int s1 = 0, s2 = 0, s3 = 0, s4 = 0;
};
void PutEntry(WireFields& m, const Entry& e) {
    m.U16(e.user);
    if (e.user >= 0 && e.user < 400) m.U16(e.s1).U16(e.s2).U8(e.s3).U8(e.s4);
}

TEST_F(ArenaBoardMessagesTest, ResultRostersReadEntriesOfTwoAndEightBytes) {
    struct Row {
        int index;
        Entry a, b;
    };
    // row 0: two players; row 1: A empty (65535), B a player; row 25 is no row: read, not stored;
    // row 3: both entries outside the place (400 and 65535) take two bytes each
    const std::vector<Row> rows = {
        {0, {kLocal, 300, 2, 7, 9}, {12, 40000, 20, 30, 40}},  // the counters are unsigned
        {1, {0xFFFF}, {13, 1, 1, 1, 1}},
        {25, {14, 5, 5, 5, 5}, {0xFFFF}},
        {3, {400}, {0xFFFF}},
    };
    WireFields m;
    m.U8(122).U8(2).U8(4).U16(4);  // colosseum phase 4
    m.U8(1).U16(12).U16(2009).U16(0xFFFF).U16(0);
    for (int n = 0; n < kBoardRosterRows; ++n) {
        const Row r = n < static_cast<int>(rows.size()) ? rows[n] : Row{n, {0xFFFF}, {0xFFFF}};
        m.U8(r.index);
        PutEntry(m, r.a);
        PutEntry(m, r.b);
    }
    g_TeamBattleBoard.rosterA[1] = 77;  // an empty entry leaves the slot as it was
    Dispatch(m);
    ASSERT_EQ(Refused(), 0u);
    const TeamBattleBoard& board = g_TeamBattleBoard;
    EXPECT_EQ(board.winner, 1);
    EXPECT_EQ(board.rosterA[0], kLocal);
    EXPECT_EQ(board.rosterB[0], 12);
    EXPECT_EQ(board.rosterA[1], 77);
    EXPECT_EQ(board.rosterB[1], 13);
    EXPECT_EQ(board.rosterA[3], -1);
    EXPECT_EQ(board.prizePlayer[0], 12);
    EXPECT_EQ(board.prizeItem[0], 2009);
    EXPECT_EQ(board.prizePlayer[1], -1);
    EXPECT_EQ(GameData::Instance()->GetUsers()[12].boardScores[0], 40000);
    EXPECT_EQ(GameData::Instance()->GetUsers()[12].boardScores[3], 40);
    EXPECT_EQ(Me().boardScores[0], 300);
    EXPECT_EQ(Me().boardScores[2], 7);
    EXPECT_EQ(GameData::Instance()->GetUsers()[14].boardScores[0], 0) << "a row outside 0..19 is read and not stored";
    EXPECT_EQ(board.resultShown, 1);
    EXPECT_EQ(board.running, 0);
    EXPECT_NE(FieldLog().find(K("심판관 : 다음 경기는 5초뒤에 열립니다.")), std::string::npos);
}

TEST_F(ArenaBoardMessagesTest, APhaseOutsideTheBoardsZoneOnlyStoresThePhase) {
    Me().zone = 0;
    Dispatch({122, 2, 4, 4, 0});  // phase 4 without its roster
    Dispatch({122, 1, 2, 2, 0});  // sky phase 2
    EXPECT_EQ(Refused(), 0u);
    EXPECT_EQ(g_TeamBattleBoard.phase, 4);
    EXPECT_EQ(g_TeamBattleBoard.resultShown, 0);
    EXPECT_EQ(g_SkyZoneBoard.phase, 2);
    EXPECT_EQ(g_SkyZoneBoard.running, 0);
    EXPECT_EQ(FieldLog(), "");
    // a code of 200 is a negative byte: a phase message
    Dispatch({122, 2, 200, 3, 0});
    EXPECT_EQ(g_TeamBattleBoard.phase, 3);
    // other boards change nothing
    Dispatch({122, 3, 1, 1, 0});
    EXPECT_EQ(g_TeamBattleBoard.phase, 3);
}

TEST_F(ArenaBoardMessagesTest, ColosseumStartResetsTheBoardAndTheLocalScores) {
    g_TeamBattleBoard.resultShown = 1;
    g_TeamBattleBoard.itemSlots[1] = 4;
    Me().boardScores[2] = Me().boardScores[3] = 8;
    Me().hp = 1;
    Dispatch(WireFields().U8(122).U8(2).U8(2).U16(2).U16(9999).U16(9999));  // unknown bosses: no spawn
    EXPECT_EQ(Refused(), 0u);
    EXPECT_EQ(g_TeamBattleBoard.running, 1);
    EXPECT_EQ(g_TeamBattleBoard.resultShown, 0);
    EXPECT_EQ(g_TeamBattleBoard.itemSlots[1], kNoBoardItem);
    EXPECT_EQ(g_TeamBattleBoard.timedPicture, 41);
    EXPECT_EQ(Me().boardScores[3], 0);
    EXPECT_EQ(Me().hp, Me().GetMaxHp());
    Dispatch({122, 2, 11, 7, 3});
    EXPECT_EQ(g_TeamBattleBoard.scoreA, 7);
    EXPECT_EQ(g_TeamBattleBoard.scoreB, 3);
}

// The battle's reward notices (code 12) each queue a reward request; the
// answers (118 code 2: user, 0, kind, slot) fill the local player's item slots.
TEST_F(ArenaBoardMessagesTest, TheColosseumsRewardNoticesBringItsItemSlotsTheirItems) {
    RewardRequests().Clear();
    Dispatch(WireFields().U8(122).U8(2).U8(2).U16(2).U16(9999).U16(9999));
    Dispatch({122, 2, 12});
    Dispatch({122, 2, 12});
    EXPECT_EQ(RewardRequests().Count(), 2u);
    Dispatch({118, 2, kLocal, 0, 0, 4, 0});
    Dispatch({118, 2, kLocal, 0, 0, 9, 1});
    EXPECT_EQ(g_TeamBattleBoard.itemSlots[0], 4);
    EXPECT_EQ(g_TeamBattleBoard.itemSlots[1], 9);
    EXPECT_EQ(g_TeamBattleBoard.FirstFilledSlot(), 0);
    RewardRequests().Clear();
}

// Phase 5 ends the colosseum's round: the board starts over and the local
// user goes back to the main village at start point 13.
TEST_F(ArenaBoardMessagesTest, ColosseumEndResetsTheBoardAndSendsTheLocalUserToZone0) {
    MapInfo info;
    MapInfo* saved = g_MapInfo;
    g_MapInfo = &info;
    info.targetZone = -1;
    TeamBattleBoard& board = g_TeamBattleBoard;
    board.running = 1;
    board.resultShown = 1;
    board.rosterA[0] = kLocal;
    board.itemSlots[0] = 3;
    Dispatch({122, 2, 5, 5, 0});
    EXPECT_EQ(board.phase, 5);
    EXPECT_EQ(board.running, 0);
    EXPECT_EQ(board.resultShown, 0);
    EXPECT_EQ(board.rosterA[0], -1);
    EXPECT_EQ(board.itemSlots[0], kNoBoardItem);
    EXPECT_EQ(info.targetZone, 0);
    EXPECT_EQ(info.targetStartPoint, 13);
    g_MapInfo = saved;
}

TEST_F(ArenaBoardMessagesTest, BossCodesSpawnEachSidesKingWithTheSidesSharedHp) {
    constexpr int kBossA = 170, kBossB = 171;
    EnemyTable table;
    std::vector<EnemyRecord> records(2);
    records[0].base.INDEX = kBossA;
    records[1].base.INDEX = kBossB;
    std::string text;
    ASSERT_TRUE(EnemyTableText(records, text));
    table.ParseText(text, true);
    LendEnemyTable(&table);
    CreateEnemySlots();
    // the board reaches the enemy slots through the world's seam, as at start-up
    SeamOverride boss(g_WorldSeams.SpawnTeamBattleBoss, &SpawnTeamBattleBoss);
    struct Case {
        Bytes message;
        int side, type, x, y, hp;
    };
    const Case cases[] = {
        {WireFields().U8(122).U8(2).U8(20).U16(kBossA), 0, kBossA, 168, 1439, 301871},
        {WireFields().U8(122).U8(2).U8(21).U16(kBossB), 1, kBossB, 3028, 1439, 301871},
        {WireFields().U8(122).U8(2).U8(22).U16(kBossB).U16(640).U16(900).U32(0), 0, kBossB, 640, 900, 301871},
        {WireFields().U8(122).U8(2).U8(23).U16(kBossA).U16(2000).U16(1200).U32(54321), 1, kBossA, 2000, 1200, 54321},
    };
    for (const Case& c : cases) {
        Dispatch(c.message);
        const Enemy& e = *EnemySlot(c.side);
        SCOPED_TRACE(c.message[2]);
        EXPECT_EQ(e.type, c.type);
        EXPECT_EQ(e.x, c.x);
        EXPECT_EQ(e.y, c.y);
        EXPECT_EQ(e.team, c.side);
        EXPECT_TRUE(e.king);
        EXPECT_EQ(e.hpMax, 301871);
        EXPECT_EQ(e.hp, c.hp);
        EXPECT_EQ(g_TeamBossHp[c.side], c.hp);
    }
    // the battle's start spawns both at their places with full HP
    Dispatch(WireFields().U8(122).U8(2).U8(2).U16(2).U16(kBossB).U16(kBossA));
    EXPECT_EQ(EnemySlot(0)->type, kBossB);
    EXPECT_EQ(EnemySlot(0)->x, 168);
    EXPECT_EQ(EnemySlot(1)->type, kBossA);
    EXPECT_EQ(EnemySlot(1)->x, 3028);
    EXPECT_EQ(g_TeamBossHp[1], 301871);
    EXPECT_EQ(Refused(), 0u);
    ReleaseEnemySlots();
    LendEnemyTable(nullptr);
}

TEST_F(ArenaBoardMessagesTest, SkyItemsLaunchAndAreTakenByTheirPicker) {
    Me().zone = kSkyArenaZone;
    Dispatch({122, 1, 12, 0, 255, 11, 255, 255, 255, 255, 255, 3});
    SkyZoneBoard& board = g_SkyZoneBoard;
    EXPECT_EQ(board.itemKind[0], 0);
    EXPECT_EQ(board.itemKind[1], kNoBoardItem);
    EXPECT_EQ(board.itemX[8], 1375);
    EXPECT_LT(board.itemDirection[2], 8);
    EXPECT_EQ(board.itemDirection[1], kNoBoardItem);

    // another user takes item 2: it leaves the map, nothing is held
    board.pickUpOpen = 0;
    Dispatch(WireFields().U8(122).U8(1).U8(13).U16(kLocal + 1).U8(2).U8(11).U8(0));
    EXPECT_EQ(board.itemKind[2], kNoBoardItem);
    EXPECT_EQ(board.itemSlots[0], kNoBoardItem);
    EXPECT_EQ(board.pickUpOpen, 0);
    // the local user takes item 8 into slot 1: held, and pick-up opens again
    Dispatch(WireFields().U8(122).U8(1).U8(13).U16(kLocal).U8(8).U8(3).U8(1));
    EXPECT_EQ(board.itemKind[8], kNoBoardItem);
    EXPECT_EQ(board.itemSlots[1], 3);
    EXPECT_EQ(board.pickUpOpen, 1);
    EXPECT_EQ(Refused(), 0u);
}

// A value the tables do not know skips only its own part: the other slots
// launch, the taken slot empties, and an unknown slot still fills the hand.
TEST_F(ArenaBoardMessagesTest, SkyItemsOutsideTheTablesSkipOnlyTheirOwnPart) {
    Me().zone = kSkyArenaZone;
    SkyZoneBoard& board = g_SkyZoneBoard;
    // slot 1 holds no known item (12), slot 2 a negative byte (200)
    Dispatch({122, 1, 12, 5, 12, 200, 255, 255, 255, 255, 255, 7});
    EXPECT_EQ(board.itemKind[0], 5);
    EXPECT_EQ(board.itemKind[1], kNoBoardItem);
    EXPECT_EQ(board.itemKind[2], kNoBoardItem);
    EXPECT_EQ(board.itemKind[8], 7);
    EXPECT_EQ(board.itemX[8], 1375);
    // an unknown held value: slot 0 is taken, the hand stays empty
    Dispatch(WireFields().U8(122).U8(1).U8(13).U16(kLocal).U8(0).U8(40).U8(0));
    EXPECT_EQ(board.itemKind[0], kNoBoardItem);
    EXPECT_EQ(board.itemSlots[0], kNoBoardItem);
    // slot 9 is no slot: nothing leaves the map, but the local user holds 6
    Dispatch(WireFields().U8(122).U8(1).U8(13).U16(kLocal).U8(9).U8(6).U8(1));
    EXPECT_EQ(board.itemKind[8], 7);
    EXPECT_EQ(board.itemSlots[1], 6);
    EXPECT_EQ(Refused(), 0u);
}

TEST_F(ArenaBoardMessagesTest, SkyEndSendsEveryoneBackToZone0) {
    MapInfo info;
    MapInfo* saved = g_MapInfo;
    g_MapInfo = &info;
    Me().zone = kSkyArenaZone;
    Dispatch({122, 1, 99, 1});
    EXPECT_EQ(g_SkyZoneBoard.running, 1);
    g_SkyZoneBoard.resultShown = 1;
    g_SkyZoneBoard.pickUpOpen = 0;
    Dispatch({122, 1, 5, 5, 0});
    EXPECT_EQ(g_SkyZoneBoard.running, 0);
    EXPECT_EQ(g_SkyZoneBoard.resultShown, 0);
    EXPECT_EQ(g_SkyZoneBoard.pickUpOpen, 1);
    EXPECT_EQ(info.targetZone, 0);
    EXPECT_EQ(info.targetStartPoint, 11);
    g_MapInfo = saved;
}

}  // namespace
