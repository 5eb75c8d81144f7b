// The arena boards' step on the zone screen: SPACE uses the first held item,
// and the sky arena's pick-up waits for the server's answer.
#include <gtest/gtest.h>

#include <vector>

#include "ZoneScreenFixture.h"
#include "core/ZoneId.h"
#include "world/ArenaBoards.h"
#include "support/WorldResets.h"

namespace {

using Bytes = std::vector<uint8_t>;

class ArenaBoardStepTest : public ZoneScreenTest {
protected:
    void SetUp() override {
        ZoneScreenTest::SetUp();
        ResetArenaBoards();
    }
    void TearDown() override {
        ResetArenaBoards();
        ZoneScreenTest::TearDown();
    }
    static void Space() {
        g_KeyPressed[VK_SPACE] = 1;
        g_KeyHeld[VK_SPACE] = 1;
    }
};

TEST_F(ArenaBoardStepTest, SpaceUsesTheFirstHeldItemOfTheColosseum) {
    Enter(kTeamBattleZone);
    TeamBattleBoard& board = g_TeamBattleBoard;
    Space();
    g_TeamBattleBoard.Update();
    EXPECT_TRUE(RequestsOfType(36).empty()) << "both slots empty";
    board.itemSlots[1] = 4;
    Space();
    g_TeamBattleBoard.Update();
    EXPECT_EQ(RequestsOfType(36), (std::vector<Bytes>{{36, 2, 1, 4}}));
    EXPECT_EQ(board.itemSlots[1], kNoBoardItem);
    // a refused item stays, and the press is gone
    board.itemSlots[0] = 9;
    me->previousActionState = 10;
    Space();
    g_TeamBattleBoard.Update();
    EXPECT_EQ(RequestsOfType(36).size(), 1u);
    EXPECT_EQ(board.itemSlots[0], 9);
    EXPECT_EQ(g_KeyPressed[VK_SPACE], 0);
}

TEST_F(ArenaBoardStepTest, TheSkyArenaPicksUpOneItemUntilTheServerAnswers) {
    Enter(kSkyArenaZone);
    SkyZoneBoard& board = g_SkyZoneBoard;
    board.running = 1;
    board.itemSlots[0] = 2;
    for (int i : {0, 1}) {
        board.itemKind[i] = 5;
        board.itemDirection[i] = kNoBoardItem;  // standing still
        board.itemX[i] = static_cast<int16_t>(me->x - 10);
        board.itemY[i] = static_cast<int16_t>(me->y - 40);
    }
    g_SkyZoneBoard.Update();
    g_SkyZoneBoard.Update();
    EXPECT_EQ(RequestsOfType(69), (std::vector<Bytes>{{69, 0}}));
    EXPECT_EQ(board.pickUpOpen, 0);
    // once the answer reopens the pick-up, the next item is asked for
    board.pickUpOpen = 1;
    board.itemKind[0] = kNoBoardItem;
    g_SkyZoneBoard.Update();
    EXPECT_EQ(RequestsOfType(69), (std::vector<Bytes>{{69, 0}, {69, 1}}));
    // with both slots full nothing more is asked
    board.pickUpOpen = 1;
    board.itemSlots[1] = 3;
    g_SkyZoneBoard.Update();
    EXPECT_EQ(RequestsOfType(69).size(), 2u);
    // SPACE with an item effect running uses nothing
    me->arenaItemEffect = 12;
    Space();
    g_SkyZoneBoard.Update();
    EXPECT_TRUE(RequestsOfType(36).empty());
    me->arenaItemEffect = 255;
    Space();
    g_SkyZoneBoard.Update();
    EXPECT_EQ(RequestsOfType(36), (std::vector<Bytes>{{36, 2, 0, 2}}));
    EXPECT_EQ(me->arenaItemEffect, 12);
}

}  // namespace
