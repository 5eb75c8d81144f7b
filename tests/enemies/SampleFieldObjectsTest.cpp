// The sample game's trap animations and platform sheet load the way the
// program loads them, and its platform field (map 671) shows its boards once
// the local player enters it.
#include "../../tools/make_sample/ZonePlan.h"
#include "EnemyFixture.h"
#include "enemies/BoobyTraps.h"
#include "enemies/FightSeamsInstall.h"
#include "enemies/MovingPlatforms.h"
#include "enemies/WorldSeamsInstall.h"
#include "fight/FightSeams.h"
#include "fight/MapContact.h"
#include "world/MapInfo.h"

namespace {

class SampleFieldObjects : public EnemyTest {
protected:
    void TearDown() override {
        GetMovingPlatforms().Clear();
        ClearHooks();
        EnemyTest::TearDown();
    }
};

TEST_F(SampleFieldObjects, TrapTemplatesAndBoardsLoad) {
    InGameFolder game;
    ASSERT_TRUE(game.ok());
    BoobyTrapManager traps;
    traps.Load();
    for (int i = 0; i < kTrapTemplateCount; ++i) EXPECT_EQ(traps.Template(i).AnimationCount(), 3) << i;
    EXPECT_GT(traps.Sheet().FrameCount(), 0);
    MovingPlatformList platforms;
    platforms.LoadSheet();
    for (int frame : {2, 5, 6, 7}) {
        EXPECT_GT(platforms.Sheet().GetWidth(frame), 32) << frame;
        EXPECT_GT(platforms.Sheet().GetHeight(frame), 32) << frame;
    }
    EXPECT_TRUE(boxes_.calls.empty());
}

TEST_F(SampleFieldObjects, EnteringThePlatformFieldBringsItsFourBoards) {
    InGameFolder game;
    ASSERT_TRUE(game.ok());
    ZoneTable zones;
    ASSERT_EQ(zones.Load(kZoneTableFile), 0);
    LendZoneTable(&zones);
    InstallWorld();
    InstallMovingPlatforms();
    InstallWorldSeamsFromEnemies();
    InstallFightSeamsFromEnemies();
    ChangeLocalZone(zone_plan::kPlatformField, 0);
    ASSERT_EQ(g_MapInfo->zone, zone_plan::kPlatformField);
    EXPECT_EQ(Row(0).x, 2900);
    int px = 0, offset = 0, top = 0;
    // the long board of the map: x 3459, its walkable top 32 px under y 3802
    ASSERT_EQ(g_FightSeams.FindPlatformAt(3500, 3834, px, offset, top), 1);
    EXPECT_EQ(px, 3459);
    EXPECT_EQ(top, 3834);
    EXPECT_EQ(GetMovingPlatforms().Count(), 4u);
    for (int i = 0; i < 50; ++i) StepMovingPlatforms();
    EXPECT_FLOAT_EQ(GetMovingPlatforms().At(2).x, 3459 + 50 * 4);
    // back in the village: no boards
    ChangeLocalZone(0, 0);
    EXPECT_EQ(g_FightSeams.FindPlatformAt(3500, 3834, px, offset, top), -1);
    EXPECT_EQ(GetMovingPlatforms().Count(), 0u);
    LendZoneTable(nullptr);
    EXPECT_TRUE(boxes_.calls.empty());
}

}  // namespace
