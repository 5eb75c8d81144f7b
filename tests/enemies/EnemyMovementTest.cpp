// The entry effects of the move states and the enemy wall probes.
#include "EnemyFixture.h"

namespace {

class EnemyMovementTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // WALKSPEED, DASHSPEED, JUMP and JUMPSPEED all differ, so an expected velocity hints at
        // the field it came from.
        for (int type : {kOrdinary, 44, 48, 14, 19}) AddEnemy(type, [](EnemyRecord&, EnemyBase& b) {
            b.WALKSPEED = 3;
            b.DASHSPEED = 7;
            b.JUMP = 12;
            b.JUMPSPEED = 5;
            b.BOSS_KY = 64;
        });
        AddEnemy(kOrdinary + 1, [](EnemyRecord&, EnemyBase& b) { b.JUMP = 0; });
    }
};

TEST_F(EnemyMovementTest, EntryEffects) {
    // This also stands for an untouched vx. The loop preloads the same literal into vx, vy and
    // busyTimer, so both places must change together.
    constexpr int kKeep = -999;  // vy and busy timer untouched
    struct Case {
        int type, state, facing;
        int vx, vy, busyTimer, facingAfter;
    } cases[] = {
        {kOrdinary, 0, 1, kKeep, kKeep, kKeep, 1},
        {kOrdinary, 1, 1, 3, kKeep, kKeep, 1},
        {kOrdinary, 1, 2, -3, kKeep, kKeep, 2},
        {kOrdinary, 2, 2, -7, kKeep, kKeep, 2},
        {kOrdinary, 3, 1, kKeep, kKeep, kKeep, 1},   // ordinary attacks keep their speed
        {44, 6, 2, -12, kKeep, kKeep, 2},
        {48, 5, 1, 14, kKeep, kKeep, 1},
        {kOrdinary, 8, 1, 0, 12, 1500, 1},
        {kOrdinary + 1, 8, 1, 0, 0, 1500, 1},        // JUMP 0 jumps with vy 0
        {kOrdinary, 9, 1, -5, 12, 1500, 1},
        {kOrdinary, 10, 2, 5, 12, 1500, 2},
        {kOrdinary, 11, 1, kKeep, kKeep, kKeep, 1},
        {kOrdinary, 12, 1, kKeep, 7, 1500, 1},
        {kOrdinary, 13, 1, kKeep, 8, 1500, 1},
        {kOrdinary, 18, 1, kKeep, 1, kKeep, 1},
        {kOrdinary, 19, 1, kKeep, kKeep, kKeep, 1},  // 19..21: nothing
        {kOrdinary, 22, 1, kKeep, kKeep, kKeep, 1},
        {kOrdinary, 24, 1, kKeep, kKeep, kKeep, 1},  // no such state
        {14, 5, 2, -4, 12, kKeep, 2},                // boss entries
        {19, 3, 1, kKeep, kKeep, kKeep, 2},
    };
    // Facing 1 walks toward larger x and 2 toward smaller, so state 1 gives 3 and -3. States 9 and
    // 10 give -5 and 5, against the facing in their rows.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " state " << c.state);
        Enemy& e = Spawned(0, c.type);
        // These fields are set after Spawned because spawning writes facing and busyTimer itself.
        e.facing = static_cast<uint8_t>(c.facing);
        e.vx = -999;
        e.vy = -999;
        e.vyTick = 9;
        e.busyTimer = -999;
        e.moveState = c.state;
        e.UpdateMove();
        EXPECT_EQ(e.vx, c.vx);
        EXPECT_EQ(e.vy, c.vy);
        // A state that sets vy must also restart its tick from the preloaded 9.
        if (c.vy != kKeep) {
            EXPECT_EQ(e.vyTick, 0);
        }
        EXPECT_EQ(e.busyTimer, c.busyTimer);
        EXPECT_EQ(e.facing, c.facingAfter);
    }
    Enemy& boss = Spawned(1, 14);
    boss.bossFlagA = 0;
    boss.actionCount = 9;
    boss.moveState = 6;
    boss.UpdateMove();
    EXPECT_EQ(boss.actionCount, 18);
    EXPECT_EQ(boss.bossFlagB, 1);
}

TEST_F(EnemyMovementTest, WallProbesPushAwayFromWalls) {
    // a column of hazard cells (code 20) at map x 320..351, rows 10..19
    for (int row = 10; row < 20; ++row) g_FieldMap.SetAttributeAt(10 + 2, row + 2, 20);
    Enemy& e = Spawned(0, kOrdinary, 400, 639);
    // 400 - 80 = 320 touches the wall's edge, so the enemy moves by 80 to 480. The second probe
    // reaches only 400, finds nothing and leaves x alone.
    EXPECT_TRUE(e.PushFromWallLeft(80));
    EXPECT_EQ(e.x, 480);
    EXPECT_FALSE(e.PushFromWallLeft(80));
    EXPECT_EQ(e.x, 480);

    Enemy& right = Spawned(1, kOrdinary, 260, 639);
    // 260 + 80 = 340 lies inside the wall, so the push goes left, to 180.
    EXPECT_TRUE(right.PushFromWallRight(80));
    EXPECT_EQ(right.x, 180);

    // only the body's height is probed: a wall above the head is not met
    Enemy& low = Spawned(2, kOrdinary, 400, 639 + 64 * 0);
    // A body of height 40 at y 700 reaches up to 660, below the wall.
    low.y = 700;
    low.height = 40;
    EXPECT_FALSE(low.PushFromWallLeft(80));
    low.height = 0;
    low.y = 639;
    EXPECT_FALSE(low.PushFromWallLeft(80));  // a body of height 0 never finds a wall

    for (int code : {3, 21, 33, 1, 2}) {
        // Column 30 starts at x 960, just where a probe of 40 from 1000 ends. The enemy is spawned
        // anew for each code, since a push moves it away.
        g_FieldMap.SetAttributeAt(30 + 2, 19 + 2, code);
        Enemy& p = Spawned(3, kOrdinary, 1000, 639);
        EXPECT_EQ(p.PushFromWallLeft(40), code == 3 || code == 21 || code == 33) << code;
    }
}

}  // namespace
