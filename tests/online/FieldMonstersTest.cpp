// Tantaloose, the sample's field of monsters, played in memory on the sample
// folder with what the local servers send there: its placement set up on
// entry, the monsters brought in, their dots on the minimap, and the king's
// fall outside the arcade dungeon with his drop.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/Game.h"
#include "enemies/EnemyFixture.h"
#include "enemies/MissionState.h"
#include "enemies/SlowMotion.h"
#include "enemies/WorldSeamsInstall.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "online/road/GameDispatcher.h"
#include "servers/FieldMonsters.h"
#include "support/MissionReset.h"
#include "world/MapClass.h"
#include "world/Mission.h"
#include "world/Zone.h"

namespace {

constexpr int kTantaloose = 428;
constexpr int kChief = 44;  // the goblin chief, the field's king
constexpr int kArcadeGhostSlot = 10;

class FieldMonstersTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        folder_ = std::make_unique<InGameFolder>();
        ASSERT_TRUE(folder_->ok());
        ASSERT_TRUE(SampleTablesLent());
        InstallWorldSeamsFromEnemies();
        ResetMissionRun();
        ResetGameDispatchCounts();
        Row(0).accountId = "me";
        Row(0).partyId = -1;
        // what the arcade dungeon left in a slot the field does not use
        Spawned(kArcadeGhostSlot, 24, 900);
        Row(0).zone = kTantaloose;
        SetupZone(kTantaloose);
        DispatchGameMessage(wire::PartyCreated(700));
        DispatchGameMessage(server_.Alive());
    }
    void TearDown() override {
        ResetMissionRun();
        g_MissionRunning = 0;
        EnemyTest::TearDown();
        folder_.reset();
    }

    wire::FieldMonsters server_{wire::TantalooseMonsters()};
    std::unique_ptr<InGameFolder> folder_;
};

TEST_F(FieldMonstersTest, TheServersMonstersComeInOnTheFieldsPlacementAndShowOnTheMinimap) {
    const ZoneBase* base = FindZoneBase(kTantaloose);
    ASSERT_NE(base, nullptr);
    EXPECT_GE(base->FIELD_MOP_ZONE, 0);
    EXPECT_EQ(base->MISSIONZONE, 0);
    for (const wire::FieldMonster& m : wire::TantalooseMonsters()) {
        SCOPED_TRACE(m.slot);
        const Enemy& e = *g_Enemies[m.slot];
        EXPECT_EQ(e.lifeState, kEnemyAlive);
        EXPECT_TRUE(e.live);
        EXPECT_EQ(e.x, m.x) << "the server and the sample place it alike";
        EXPECT_EQ(e.y, m.y);
        EXPECT_EQ(e.IsKing(), e.type == kChief);
    }
    EXPECT_EQ(g_Enemies[2]->type, kChief);
    EXPECT_EQ(g_Enemies[kArcadeGhostSlot]->type, -1) << "nothing of the last place stays";

    std::vector<uint16_t> page(static_cast<size_t>(g_ScreenWidth) * g_ScreenHeight, 0);
    uint16_t* saved = g_DrawPixels;
    g_DrawPixels = page.data();
    CurrentMap().minimap_origin_x = 100;
    CurrentMap().minimap_origin_y = 0;
    DrawEnemyMinimapDots();
    const uint16_t cyan = MakeColor16(0, 255, 255);
    for (const wire::FieldMonster& m : wire::TantalooseMonsters()) {
        const int px = m.x / 8 + 594 - 100, py = m.y / 8 + 6;
        EXPECT_EQ(ReadPixel(px + 2, py + 2), cyan) << m.slot;
    }
    EXPECT_EQ(ReadPixel(900 / 8 + 494 + 2, 639 / 8 + 6 + 2), 0) << "no dot for the last place's enemy";
    g_DrawPixels = saved;
}

// The king dies outside the arcade dungeon: the short staged slow motion, the
// others fall with him, and his item is thrown up where he stood.
TEST_F(FieldMonstersTest, TheKingsFallSlowsTheGameTakesTheOthersAndDropsHisItem) {
    Game game;
    Game* const saved = g_pGame;
    g_pGame = &game;
    // the view far from the map's origin: the zoom enlarges the page about
    // where the king lies on the screen, not about his map place
    CurrentMap().SetCamera(1400, 300);
    const auto kill = server_.Kill(2, 0, 5000, 40);
    ASSERT_TRUE(kill);
    DispatchGameMessage(*kill);
    g_pGame = saved;
    EXPECT_EQ(game.zoomOn, 1);
    EXPECT_EQ(game.zoomX, 1800 - GetMapViewX());
    EXPECT_EQ(game.zoomY, 639 - GetMapViewY());
    EXPECT_TRUE(game.zoomX > 0 && game.zoomX < 800 && game.zoomY > 0 && game.zoomY < 600) << game.zoomX << ", " << game.zoomY;
    EXPECT_EQ(GetGameDispatchCounts().undecodable, 0u);
    EXPECT_EQ(g_KilledKingType, kChief);
    ASSERT_NE(g_SlowMotion, nullptr);
    EXPECT_EQ(g_SlowMotion->stagedOn, 1);
    EXPECT_EQ(g_SlowMotion->stageEnd3, 5000u);
    for (int slot : {0, 1, 2}) EXPECT_EQ(g_Enemies[slot]->lifeState, kEnemyDying) << slot;
    const Enemy& king = *g_Enemies[2];
    EXPECT_EQ(king.dropActive[0], 1);
    EXPECT_EQ(king.dropItem[0], 3001);
    EXPECT_EQ(king.dropX[0], 1800 - 16);
    EXPECT_EQ(king.dropY[0], 639 - 32 - 40);
    EXPECT_EQ(king.dropActive[1], 0);
}

}  // namespace
