/*
 * Checks the choices a boss makes on its own: which attack slot fires, which way it turns, whom it
 * targets and whether it walks. A test spawns a boss in slot 0, at x 400, places users around it
 * with Stand and Add, calls a decision routine directly and reads back moveState, facing, busy or
 * the returned row. Who can be targeted comes from the zone's user list, and the age of an attack
 * slot from the manual clock, so both are set before the call.
 */
#include <gtest/gtest.h>

#include "BossFixture.h"
#include "enemies/BossDecisions.h"

namespace {

constexpr int kBoss = 100;  // a boss type without attacks of its own

class BossDecisionsTest : public BossTest {
protected:
    void SetUp() override {
        // The base setup has to run first; row 0 is then given its body size and put on the zone's
        // list, because a user who is not listed is never found.
        BossTest::SetUp();
        Row(0).bodyWidth = 10;
        Row(0).bodyHeight = 60;
        g_ZoneUserLists[kZone].AddUser("me", "me", 0);
    }
    static void Stand(int row, int x) {
        Row(row).x = static_cast<int16_t>(x);
        Row(row).bodyWidth = 10;
        Row(row).bodyHeight = 60;
    }
    void Add(int row, int x, bool party = false) {
        Join(row, x, kFeetY, party);
        // Comes after Join so that the 10 by 60 body is what the row ends up with.
        Stand(row, x);
    }
};

// Slots 1 and 5 due in the same step: slot 1 is looked at last and decides.
TEST_F(BossDecisionsTest, TheLastDueSlotDecidesAndEveryDueSlotIsSpent) {
    struct Case {
        uint32_t slot1Spent;  // ms since slot 1 was spent
        int want;
    } cases[] = {{5000, kMoveStand}, {10, kMoveAttack5}};
    for (const Case& c : cases) {
        Enemy& e = Boss(kBoss, 400, [](EnemyBase& b) {
            b.ATTACK[0] = {true, 1000, 5, 10, 50};  // a band nobody stands in
            b.ATTACK[4] = {true, 1000, 5, 0, 0};    // no bounds: always in range
        });
        // 300 px from the boss, so outside slot 1's band of 10 to 50, while slot 5 has no bounds
        // and accepts it.
        Stand(0, 700);
        clock_.Advance(5000);
        // With 5000 ms against a cycle of 1000, slot 1 is due, finds nobody in its band and leaves
        // the boss standing. With 10 ms it is not due, so slot 5's attack is kept.
        e.attackTime[0] = clock_.now - c.slot1Spent;
        e.attackTime[4] = clock_.now - 5000;
        Enemy::BossChooseAttack(e, 0);
        EXPECT_EQ(e.moveState, c.want);
        // Busy is set even when the outcome is to stand: a due slot without a target still costs
        // the boss its turn.
        EXPECT_EQ(e.busy, 1);
        EXPECT_EQ(e.attackTime[4], clock_.now);
        EXPECT_EQ(e.attackTime[0], c.slot1Spent >= 1000 ? clock_.now : clock_.now - c.slot1Spent);
    }
}

TEST_F(BossDecisionsTest, ACycleOfMinusOneIsDueEveryStepAndNothingDueLeavesTheSlotAlone) {
    Enemy& e = Boss(kBoss, 400, [](EnemyBase& b) { b.ATTACK[1] = {true, -1, 5, 0, 0}; });
    for (int i = 0; i < 3; ++i) {
        // Put back to standing so that each pass shows a fresh choice; the clock does not move
        // between passes.
        e.moveState = kMoveStand;
        Enemy::BossChooseAttack(e, 0);
        EXPECT_EQ(e.moveState, kMoveAttack2);
    }
    Enemy& f = Boss(kBoss + 1, 400, [](EnemyBase& b) { b.ATTACK[1] = {true, 60000, 5, 0, 0}; });
    f.busy = 0;
    Enemy::BossChooseAttack(f, 0);
    EXPECT_EQ(f.moveState, kMoveStand);
    EXPECT_EQ(f.busy, 0);
}

TEST_F(BossDecisionsTest, ThinkHandsBossTypesToTheBossRoutines) {
    Enemy& e = Boss(kBoss, 400, [](EnemyBase& b) { b.ATTACK[1] = {true, -1, 5, 0, 0}; });
    e.Think(0);
    EXPECT_EQ(e.moveState, kMoveAttack2);
    // The same 15000 that the fixture's Enter gives a state entered by hand.
    EXPECT_EQ(e.busyTimer, 15000);
}

TEST_F(BossDecisionsTest, AttacksWaitForAFreeStandingLivingBoss) {
    Enemy& e = Boss(kBoss, 400, [](EnemyBase& b) { b.ATTACK[1] = {true, -1, 5, 0, 0}; });
    // The slot is due on every call, so only the boss's own condition can hold the attack back:
    // first the jump, then hp 0.
    e.moveState = kMoveJumpUp;
    Enemy::BossChooseAttack(e, 0);
    EXPECT_EQ(e.moveState, kMoveJumpUp);
    e.moveState = kMoveDash;
    e.hp = 0;
    Enemy::BossChooseAttack(e, 0);
    EXPECT_EQ(e.moveState, kMoveDash);
}

TEST_F(BossDecisionsTest, TheBandFacesTheNearestUserOnEitherSide) {
    Enemy& e = Boss(kBoss, 400);
    Stand(0, 250);  // 150 to the left
    Add(1, 520);    // 120 to the right
    // Facing 1 is right and 2 is left. Both users are within 100 to 200, and 120 on the right
    // beats 150 on the left.
    EXPECT_TRUE(Enemy::UserInAttackRange(e, 100, 200));
    EXPECT_EQ(e.facing, 1);
    EXPECT_FALSE(Enemy::UserInAttackRange(e, 300, 400));
    Add(2, 300);  // 100 to the left
    EXPECT_TRUE(Enemy::UserInAttackRange(e, 50, 200));
    EXPECT_EQ(e.facing, 2);
}

TEST_F(BossDecisionsTest, TheKingFacesTheSideWithMoreUsers) {
    Enemy& e = Boss(kBoss, 400);
    // Starts facing right so that the turn shows: 300 and 250 lie left of 400 and only 550 lies
    // right, two against one. Bounds of 0 and 0 mean no limit.
    e.facing = 1;
    Stand(0, 300);
    Add(1, 250);
    Add(2, 550);
    EXPECT_TRUE(Enemy::UserInAttackRangeKing(e, 0, 0));
    EXPECT_EQ(e.facing, 2);
    EXPECT_FALSE(Enemy::UserInAttackRangeKing(e, 400, 500));
    EXPECT_TRUE(Enemy::UserInAttackRangeKing(e, 100, 200));  // one on each side: facing kept
    EXPECT_EQ(e.facing, 2);
}

TEST_F(BossDecisionsTest, FindTargetInSight) {
    Enemy& e = Boss(kBoss, 400);
    Stand(0, 900);
    // The result is a user's row, -1 when somebody is already in the reach box, or -2 when there
    // is no target. Row 0 is 500 px away, beyond the sight of 300.
    EXPECT_EQ(Enemy::FindTargetInSight(e, 300), -2);  // out of sight
    Add(1, 650);
    Add(2, 150);
    EXPECT_EQ(Enemy::FindTargetInSight(e, 300), 1) << "equal distance: the first listed";
    Add(3, 380);
    EXPECT_EQ(Enemy::FindTargetInSight(e, 300), -1) << "in the reach box";
    Row(3).team = e.team;
    EXPECT_EQ(Enemy::FindTargetInSight(e, 300), 1) << "the boss's own team is no target";
    g_ZoneUserLists[kZone].Clear();
    EXPECT_EQ(Enemy::FindTargetInSight(e, 300), -2);
}

TEST_F(BossDecisionsTest, FindChaseTargetTakesTheNearestOfTheMoreCrowdedSide) {
    Enemy& e = Boss(kBoss, 400);
    Stand(0, 100);
    EXPECT_EQ(Enemy::FindChaseTarget(e), 0);
    Add(1, 700);
    EXPECT_EQ(Enemy::FindChaseTarget(e), 0) << "a tie goes left";
    Add(2, 800);
    // Two users on the right now outnumber the one on the left, and 700 is nearer than 800.
    EXPECT_EQ(Enemy::FindChaseTarget(e), 1);
    Add(3, 410);  // in the reach box: left out
    EXPECT_EQ(Enemy::FindChaseTarget(e), 1);
    Row(0).hp = 0;
    Row(0).hitReaction = 4;
    Row(1).hp = 0;
    Row(1).hitReaction = 4;
    Row(2).hp = 0;
    Row(2).hitReaction = 4;
    // Row 3 is still alive but stands in the reach box, so it does not serve as a fallback.
    EXPECT_EQ(Enemy::FindChaseTarget(e), -1);
}

TEST_F(BossDecisionsTest, ThePartyPick) {
    g_localUserIndex = 0;
    EXPECT_EQ(PickPartyTarget(), 0);
    // the local user sits at another row than the fallback 0
    Row(7).present = 1;
    Row(7).zone = Row(0).zone;
    g_localUserIndex = 7;
    EXPECT_EQ(PickPartyTarget(), 7) << "no party";
    g_PartyList.AddUser("me", "me", 7);
    EXPECT_EQ(PickPartyTarget(), 7) << "a party of one";
    Add(1, 500, true);
    Add(2, 600, true);
    // The pick is random, so only membership is checked, over several draws. Row 0 is in the zone
    // but not in the party and must not come up.
    for (int i = 0; i < 20; ++i) {
        const int t = PickPartyTarget();
        EXPECT_TRUE(t == 7 || t == 1 || t == 2) << t;
    }
    Enemy& e = Boss(88, 400);
    e.PrepareAttack3();
    EXPECT_TRUE(e.actionChoice == 7 || e.actionChoice == 1 || e.actionChoice == 2);
    // The index is a global, so it is put back to row 0.
    g_localUserIndex = 0;
}

TEST_F(BossDecisionsTest, TheChaseRunsPartOfTheWayAndAZeroSpeedBossStays) {
    Enemy& e = Boss(kBoss, 400, [](EnemyBase& b) {
        b.SIGHT = 500;
        b.WALKSPEED = 4;
        b.WALKRANDOM = 1;
        b.DASHRANDOM = 1;
    });
    Stand(0, 800);
    Enemy::BossWander(e, 0);
    EXPECT_EQ(e.moveState, kMoveWalk);
    EXPECT_EQ(e.facing, 1);
    EXPECT_EQ(e.vx, 4);
    // The target is 400 px away and the walk covers between half and all of it: 200 to 400 px at 4
    // px a step is 50 to 100 steps.
    EXPECT_GE(e.busyTimer, 200 / 4);
    EXPECT_LE(e.busyTimer, 400 / 4);

    Enemy& still = Boss(kBoss + 1, 400, [](EnemyBase& b) { b.SIGHT = 500; });
    Enemy::BossWander(still, 0);
    EXPECT_EQ(still.moveState, kMoveStand);
    EXPECT_EQ(still.busy, 0);
}

TEST_F(BossDecisionsTest, AUserInTheReachBoxKeepsTheBossFromChasing) {
    Enemy& e = Boss(kBoss, 400, [](EnemyBase& b) {
        b.SIGHT = 500;
        b.WALKSPEED = 4;
        b.WALKRANDOM = 1;  // the walk roll never hits 4
    });
    Stand(0, 420);
    // Repeated because wandering involves chance; a single call could stand still by luck.
    for (int i = 0; i < 50; ++i) Enemy::BossWander(e, 0);
    EXPECT_EQ(e.moveState, kMoveStand);
    EXPECT_EQ(e.busy, 0);
}

TEST_F(BossDecisionsTest, TheKingWalksTowardItsChaseTarget) {
    Enemy& e = Boss(kBoss, 400, [](EnemyBase& b) {
        b.WALKSPEED = 3;
        // Five is the smallest value whose roll, 0 to 4, can hit the 4 that starts a walk, so the
        // loop below may need many tries.
        b.WALKRANDOM = 5;
    });
    e.king = true;
    Stand(0, 100);
    for (int i = 0; i < 200 && e.moveState == kMoveStand; ++i) Enemy::BossWanderKing(e, 0);
    ASSERT_EQ(e.moveState, kMoveWalk);
    EXPECT_EQ(e.facing, 2);
    EXPECT_EQ(e.vx, -3);
}

}  // namespace
