// The sample game's dungeon stages place their enemies, and every placed
// enemy spawns with its sheet, animation and hit boxes.
#include "../../tools/make_sample/EnemyPlan.h"
#include "EnemyFixture.h"
#include "core/Hooks.h"
#include "enemies/EnemyInstall.h"
#include "enemies/WorldSeamsInstall.h"
#include "world/Zone.h"

namespace {

class SampleEnemyPlacementTest : public EnemyTest {
protected:
    void TearDown() override {
        ClearHooks();
        EnemyTest::TearDown();
    }
};

TEST_F(SampleEnemyPlacementTest, DungeonStagesSpawnTheirEnemies) {
    InGameFolder game;
    ASSERT_TRUE(game.ok());
    ASSERT_TRUE(SampleTablesLent());
    for (int zone = kArcadeDungeonFirst; zone <= kArcadeDungeonLast; ++zone) {
        SCOPED_TRACE(zone);
        Row(0).zone = static_cast<int16_t>(zone);
        SetupZoneEnemyPlacement(zone);
        ResetAllEnemies();
        int placed = 0, kings = 0;
        for (int n = 0; n < kEnemySlots; ++n) {
            Enemy& e = *g_Enemies[n];
            e.Spawn(n, 0, -1);
            e.ApplyRecord(n);
            if (g_EnemySpawns[n].type == -1) continue;
            ++placed;
            kings += e.king;
            EXPECT_EQ(e.lifeState, kEnemyAlive);
            EXPECT_GT(e.ani.AnimationCount(), 15);
            EXPECT_GT(e.collision.AnimationCount(), 3);
            EXPECT_GT(g_BossSprites[e.Record()->base.SPRITE_INDEX].FrameCount(), 0);
        }
        EXPECT_GE(placed, 3);
        // the goblin chief of the third stage, the charge giant of the last
        EXPECT_EQ(kings, zone >= kArcadeDungeonLast - 1 ? 1 : 0);
        EXPECT_GT(g_KingMissileSprite.FrameCount(), 0);
    }
    EXPECT_TRUE(boxes_.calls.empty());
    EXPECT_FALSE(g_bGameExit);
}

// What the rules of the ordinary enemies ask of their records and files: a
// player on the floor under a flyer, or level with one that stands, is within
// the height the attack routines look at, a close attack has an attack box,
// a ranged attack's animation reaches the frame that throws the missile, and
// a jump's animation reaches the frame it lands from (else the enemy hangs in
// the jump until its timer runs out).
TEST_F(SampleEnemyPlacementTest, PlacedEnemiesCanStrikeAPlayerOnTheFloor) {
    constexpr int kFloor = 639;  // where the stages' players stand
    // the animations of the close attack, the two ranged attacks and the jumps
    constexpr int kSwingAnimation = 3, kThrowAnimation = 4, kThrow2Animation = 5, kJumpAnimation = 8;
    InGameFolder game;
    ASSERT_TRUE(game.ok());
    ASSERT_TRUE(SampleTablesLent());
    for (int zone = kArcadeDungeonFirst; zone <= kArcadeDungeonLast; ++zone) {
        Row(0).zone = static_cast<int16_t>(zone);
        SetupZoneEnemyPlacement(zone);
        ResetAllEnemies();
        for (int n = 0; n < kEnemySlots; ++n) {
            if (g_EnemySpawns[n].type == -1 || IsBossType(g_EnemySpawns[n].type)) continue;
            Enemy& e = *g_Enemies[n];
            e.Spawn(n, 0, -1);
            e.ApplyRecord(n);
            SCOPED_TRACE(testing::Message() << "zone " << zone << ", type " << e.type);
            const EnemyBase& b = e.Record()->base;
            const int floor = b.ENABLE_NOHAGANG ? kFloor : e.y;
            EXPECT_TRUE(e.y - 2 * e.height < floor && floor < e.y + e.height) << e.y << ", " << e.height;
            if (b.ENABLE_NEAR_ATTACK) {
                const AniMotion* swing = e.ani.GetMotion(kSwingAnimation);
                ASSERT_NE(swing, nullptr);
                bool box = false;
                for (int f = 0; f <= swing->lastFrame; ++f) box = box || e.collision.GetKind(kSwingAnimation, f) >= 1;
                EXPECT_TRUE(box);
            }
            for (const auto& [on, animation] : {std::pair{b.ENABLE_RANGE_ATTACK, kThrowAnimation},
                                                std::pair{b.ENABLE_RANGE_ATTACK2, kThrow2Animation}}) {
                if (!on) continue;
                const AniMotion* shot = e.ani.GetMotion(animation);
                ASSERT_NE(shot, nullptr);
                EXPECT_GE(shot->lastFrame, b.RANGE_ATTACK_MOTION);
            }
            if (b.JUMP > 0) {
                const AniMotion* jump = e.ani.GetMotion(kJumpAnimation);
                ASSERT_NE(jump, nullptr);
                EXPECT_GE(jump->lastFrame, e.jumpLandFrame);
            }
        }
    }
}

// The zone set-up of the arcade dungeon through the installed hooks: the
// placement is read, every placed slot spawns, and the local player decides.
TEST_F(SampleEnemyPlacementTest, EnteringTheFirstStageSpawnsItsEnemies) {
    InGameFolder game;
    ASSERT_TRUE(game.ok());
    ASSERT_TRUE(SampleTablesLent());
    InstallEnemies();
    InstallWorldSeamsFromEnemies();
    Row(0).partyRole = 0;
    Row(0).zone = 429;
    SetupZone(429);
    int live = 0;
    for (const Enemy* e : g_Enemies) live += e->live && e->lifeState == kEnemyAlive;
    EXPECT_EQ(live, 3);  // a slime, a goblin and a bat
    EXPECT_EQ(g_Enemies[0]->type, enemy_plan::kSlime);
    EXPECT_EQ(g_Enemies[0]->x, 480);
    EXPECT_TRUE(IsLocalZoneHost());
    EXPECT_TRUE(boxes_.calls.empty());
    EXPECT_FALSE(g_bGameExit);
}

}  // namespace
