// A headless fight through the enemy loop with the sample game: the local
// fighter enters the first dungeon stage, stands by one enemy after another
// with an attack box out (the test's stand-in for its keys), and the stage's
// enemies all die, beaten down and faded away.
#include "EnemyStepFixture.h"
#include "enemies/EnemyActions.h"
#include "enemies/EnemyInstall.h"
#include "enemies/EnemyLoop.h"
#include "enemies/WorldSeamsInstall.h"
#include "world/Zone.h"

namespace {

class SampleEnemyClearTest : public EnemyStepTest {
protected:
    static int LiveEnemies() {
        int live = 0;
        for (const Enemy* e : g_Enemies) live += e->live;
        return live;
    }
    static const Enemy* FirstLive() {
        for (const Enemy* e : g_Enemies)
            if (e->live) return e;
        return nullptr;
    }
};

TEST_F(SampleEnemyClearTest, TheLocalFighterClearsTheFirstStage) {
    InGameFolder game;
    ASSERT_TRUE(game.ok());
    ASSERT_TRUE(SampleTablesLent());
    InstallEnemies();
    InstallWorldSeamsFromEnemies();
    ResetEnemyActionState();
    ResetEnemyDrawState();
    User& me = Row(0);
    me.zone = 429;
    me.partyRole = 0;
    EnterZone(429, true);
    const int placed = LiveEnemies();
    ASSERT_GT(placed, 0);
    ASSERT_TRUE(IsLocalZoneHost());

    ArmLocalAttack(1);
    me.attackPower = 400;
    int steps = 0;
    const Enemy* lastTarget = nullptr;
    for (; steps < 6000 && LiveEnemies() > 0; ++steps) {
        if (const Enemy* target = FirstLive()) {
            if (target != lastTarget) ClearEnemyHitTargets();  // a new attack for a new enemy
            lastTarget = target;
            me.x = static_cast<int16_t>(target->x - 30);
            me.y = target->y;
            me.facing = 1;
        }
        me.hp = 1000;  // the fighter outlasts whatever hits it
        EndLocalHitStop();
        UpdateEnemies();
        DrawEnemies();
        clock_.Advance(20);
    }
    EXPECT_EQ(LiveEnemies(), 0) << "after " << steps << " steps";
    for (const Enemy* e : g_Enemies) EXPECT_NE(e->lifeState, kEnemyAlive);
    EXPECT_TRUE(boxes_.calls.empty());
}

}  // namespace
