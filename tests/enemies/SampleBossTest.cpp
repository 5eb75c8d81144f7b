// The sample game's last dungeon room with its boss: the boss loads its own
// sheet and animation, chases the local fighter and goes through its attacks.
#include <set>

#include "EnemyStepFixture.h"
#include "enemies/EnemyActions.h"
#include "enemies/EnemyInstall.h"
#include "enemies/EnemyLoop.h"
#include "enemies/WorldSeamsInstall.h"
#include "world/Zone.h"

namespace {

using SampleBossTest = EnemyStepTest;

TEST_F(SampleBossTest, TheLastRoomsBossAttacks) {
    InGameFolder game;
    ASSERT_TRUE(game.ok());
    ASSERT_TRUE(SampleTablesLent());
    InstallEnemies();
    InstallWorldSeamsFromEnemies();
    ResetEnemyActionState();
    User& me = Row(0);
    me.zone = 432;
    me.partyRole = 1;
    EnterZone(432, true);
    Enemy* boss = nullptr;
    for (Enemy* e : g_Enemies)
        if (e->live && IsBossType(e->type)) boss = e;
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(boss->king);
    EXPECT_GE(boss->ani.AnimationCount(), 16);

    // the fighter keeps within reach of the dash and the leap, on the boss's
    // right: chasing it left would lead the boss into the room's pit
    std::set<int> states;
    for (int step = 0; step < 6000 && states.count(kMoveAttack3) == 0; ++step) {
        me.x = static_cast<int16_t>(boss->x + 200);
        me.y = boss->y;
        me.hp = 1000;
        EndLocalHitStop();
        UpdateEnemies();
        DrawEnemies();
        clock_.Advance(20);
        states.insert(boss->moveState);
    }
    EXPECT_TRUE(states.count(kMoveAttack1)) << "the dash";
    EXPECT_TRUE(states.count(kMoveAttack3)) << "the leap";
    EXPECT_TRUE(boxes_.calls.empty());
}

}  // namespace
