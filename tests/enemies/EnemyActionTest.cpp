// The per-step action update: falling, jumping, hit stop, hazards, and the
// knock-down sequence with the get-up counter attack.
#include <algorithm>

#include "EnemyStepFixture.h"
#include "enemies/EnemyActions.h"
#include "enemies/EnemyMotion.h"

namespace {

// Sets up two enemy types for the action steps: kOrdinary falls, jumps and can attack when near,
// and kOrdinary + 1 never falls. The tests put an enemy into a move state by hand and let
// Enemy::UpdateAction() carry it on, so they depend on no random decision.
class EnemyActionTest : public EnemyStepTest {
protected:
    void SetUp() override {
        EnemyStepTest::SetUp();
        // This state belongs to no single enemy, so a fresh enemy alone would not clear it between
        // tests.
        ResetEnemyActionState();
        AddEnemy(kOrdinary, [](EnemyRecord& r, EnemyBase& b) {
            b.BOSS_KY = 64;
            b.BOSS_KX = 20;
            b.HP = 500;
            b.JUMP = 12;
            b.DAMAGE_TYPE = 1;
            b.ENABLE_NEAR_ATTACK = true;
            r.MISS_PROBABILITY = 0;
        });
        AddEnemy(kOrdinary + 1, [](EnemyRecord&, EnemyBase& b) {
            b.BOSS_KY = 64;
            b.HP = 500;
            b.ENABLE_NOHAGANG = true;
        });
    }

    // Steps slot 0 until pred holds; the number of steps, or -1 after `limit`.
    template <class P>
    int StepUntil(P&& pred, int limit = 400) {
        // The condition is tested after each step, so a success is at least 1. Callers that ask
        // for more than 0 therefore also catch the -1.
        for (int i = 1; i <= limit; ++i) {
            Enemy::UpdateAction(0);
            if (pred(*g_Enemies[0])) return i;
        }
        return -1;
    }
};

TEST_F(EnemyActionTest, WithoutGroundTheEnemyFallsAndLands) {
    // Takes the ground away under x 320..639. Map cells are addressed with an offset of 2 in both
    // directions, so column c covers x from 32 * c.
    for (int c = 10; c < 20; ++c) g_FieldMap.SetAttributeAt(c + 2, kGroundRow + 2, 0);
    g_FieldMap.SetAttributeAt(15 + 2, 25 + 2, 1);  // a floor five rows lower under x 480..511
    Enemy& e = Standing(0, kOrdinary, 490);
    e.busy = 0;
    Enemy::UpdateAction(0);
    EXPECT_EQ(e.moveState, kMoveFall);
    EXPECT_EQ(e.sentMoveState, kMoveFall);
    EXPECT_EQ(e.busy, 1);
    EXPECT_GE(e.y, kFeetY);
    ASSERT_GT(StepUntil([](const Enemy& s) { return s.moveState == kMoveStand; }), 0);
    // Row 25 begins at y 800, and the feet come to rest one pixel above it, at 799.
    EXPECT_EQ(e.y, 25 * 32 - 1);
    EXPECT_EQ(e.busy, 0);

    // the never-falling kind stays where it stands
    Enemy& f = Standing(0, kOrdinary + 1, 490);
    f.y = 200;
    for (int i = 0; i < 20; ++i) Enemy::UpdateAction(0);
    EXPECT_EQ(f.moveState, kMoveStand);
    EXPECT_EQ(f.y, 200);
}

TEST_F(EnemyActionTest, AJumpLandsOnlyFromFrameThree) {
    Enemy& e = Standing(0, kOrdinary);
    e.moveState = kMoveJumpUp;
    e.UpdateMove();
    int landedFrame = -1;
    for (int i = 0; i < 400 && landedFrame < 0; ++i) {
        // Read before the step, because the step that lands also changes to standing and may
        // restart the animation.
        const int frameBefore = e.ani.GetFrame();
        Enemy::UpdateAction(0);
        if (e.moveState == kMoveStand) landedFrame = frameBefore;
        // before frame 3 the enemy never stands on the ground
        if (e.ani.GetFrame() < 3) { EXPECT_EQ(e.moveState, kMoveJumpUp); }
    }
    EXPECT_GE(landedFrame, 3);
    EXPECT_EQ(e.y, kFeetY - 3);  // the landing puts the feet 4 px above the cell
}

TEST_F(EnemyActionTest, HitStopWaitsFifteenMillisecondsByDefault) {
    Enemy& e = Standing(0, kOrdinary);
    e.moveState = kMoveHitStop;
    e.stateAfterHitStop = kMovePushedBack;
    e.hitStopTime = clock_.now;
    // A duration of 0 selects the default of 15 ms: after 14 ms the enemy still waits, after 15 ms
    // it moves on.
    e.hitStopDuration = 0;
    e.x = 0;  // the clamp must not run while the enemy waits
    clock_.Advance(14);
    Enemy::UpdateAction(0);
    EXPECT_EQ(e.moveState, kMoveHitStop);
    EXPECT_EQ(e.x, 0);
    clock_.Advance(1);
    e.vy = 7;
    Enemy::UpdateAction(0);
    EXPECT_NE(e.moveState, kMoveHitStop);
    // Position 0 is first clamped to the left limit of 50, and the push then adds the 7 held in
    // vy, giving 57.
    EXPECT_EQ(e.x, 50 + 7);  // clamped, then pushed back by the hurt state

    e.moveState = kMoveHitStop;
    e.hitStopTime = clock_.now;
    e.hitStopDuration = 40;
    // A duration that is set replaces the default, so after 39 of 40 ms the enemy still waits
    // although 15 ms are long over.
    clock_.Advance(39);
    Enemy::UpdateAction(0);
    EXPECT_EQ(e.moveState, kMoveHitStop);
}

TEST_F(EnemyActionTest, AHazardCellKillsOnlyOnTheHost) {
    // Gives the host another player to send to; without a receiver no message could be counted.
    Join(1, 900, kFeetY, true);
    for (bool host : {false, true}) {
        SCOPED_TRACE(host);
        SetLocalHost(host);
        // Column 12 covers x 384..415, which puts the hazard under the enemy at x 400.
        g_FieldMap.SetAttributeAt(12 + 2, kGroundRow + 2, 20);
        Enemy& e = Standing(0, kOrdinary, 400);
        const size_t before = sent_.PeerMessages().size();
        Enemy::UpdateAction(0);
        EXPECT_EQ(e.live, !host);
        EXPECT_EQ(e.deathStarted, host ? 1 : 0);
        const auto messages = sent_.PeerMessages();
        ASSERT_EQ(messages.size() - before, host ? 1u : 0u);
        if (host) {
            EXPECT_EQ(messages.back().opcode, 28);
            // Byte 4 is the live flag. It still reads 1 because the message leaves before the
            // death clears the flag on the enemy.
            EXPECT_EQ(messages.back().body[4], 1);  // sent while still live
        }
    }
}

TEST_F(EnemyActionTest, KnockedDownEnemyBouncesLiesAndGetsUp) {
    // After getting up an ordinary enemy strikes back at once, while a king only stands.
    struct Case {
        bool king;
        int stateAfter;
    } cases[] = {{false, kMoveAttack1}, {true, kMoveStand}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.king);
        Enemy& e = Standing(0, kOrdinary, 400, c.king);
        e.moveState = kMoveKnockedUp;
        e.UpdateMove();
        std::vector<int> seen{kMoveKnockedUp};
        for (int i = 0; i < 400 && seen.back() != c.stateAfter; ++i) {
            Enemy::UpdateAction(0);
            // Only changes are recorded, so the list shows the order of the states and not how
            // long each lasts.
            if (e.moveState != seen.back()) seen.push_back(e.moveState);
        }
        const std::vector<int> want{kMoveKnockedUp, kMoveBounce, kMoveLying, kMoveGettingUp, c.stateAfter};
        EXPECT_EQ(seen, want);
        EXPECT_EQ(e.invincible, 1);
        EXPECT_EQ(e.invincibleSteps, 0);
        if (!c.king) {
            EXPECT_EQ(e.busyTimer, 1500);
            EXPECT_EQ(e.vy, 10);
            EXPECT_EQ(e.sentMoveState, 0);
        }
    }
}

// Only damage type 1 is thrown through the air; the others play the same
// knock-down on the spot (a dying bat stays where it hangs).
TEST_F(EnemyActionTest, OnlyDamageTypeOneRisesWhenKnockedUp) {
    for (int damageType : {0, 1, 2}) {
        SCOPED_TRACE(damageType);
        const int type = kOrdinary + 2 + damageType;
        AddEnemy(type, [damageType](EnemyRecord&, EnemyBase& b) {
            b.BOSS_KY = 64;
            b.HP = 500;
            b.DAMAGE_TYPE = damageType;
        });
        Enemy& e = Standing(0, type, 400);
        const int feet = e.y;
        e.moveState = kMoveKnockedUp;
        e.UpdateMove();
        // Since y grows downward, the highest point is the smallest y seen. Type 1 has to rise
        // more than 20 px, and the other types may not leave their starting y at all.
        int highest = feet;
        for (int i = 0; i < 400 && e.moveState != kMoveLying; ++i) {
            Enemy::UpdateAction(0);
            highest = std::min<int>(highest, e.y);
        }
        EXPECT_EQ(e.moveState, kMoveLying);
        if (damageType == 1) {
            EXPECT_LT(highest, feet - 20);
        }
        else EXPECT_EQ(highest, feet);
        EXPECT_EQ(e.y, feet);
    }
}

TEST_F(EnemyActionTest, OrdinaryAttackEndsInStanding) {
    Enemy& e = Standing(0, kOrdinary);
    e.attackPower = 77;
    e.moveState = kMoveAttack1;
    e.busy = 1;
    // The attack has to last at least two steps per frame of its sequence. The bound also fails on
    // the -1 that StepUntil() gives when standing is never reached.
    ASSERT_GT(StepUntil([](const Enemy& s) { return s.moveState == kMoveStand; }), 2 * kFramesPerSequence - 1);
    EXPECT_EQ(e.power, 77);
    EXPECT_EQ(e.busy, 0);
}

TEST_F(EnemyActionTest, WallsTurnAWalkingEnemyRound) {
    // Only the rows above the ground become wall, so the floor the enemy walks on stays as it was.
    for (int r = 0; r < kGroundRow; ++r) g_FieldMap.SetAttributeAt(16 + 2, r + 2, 3);  // x 512..543
    Enemy& e = Standing(0, kOrdinary, 470);
    e.facing = 1;
    e.vx = 4;
    e.moveState = kMoveWalk;
    ASSERT_GT(StepUntil([](const Enemy& s) { return s.facing == 2; }, 50), 0);
    EXPECT_LT(e.vx, 0);
    // Turned at least 32 px before the wall: starting at 470 with speed 4, the enemy never gets to
    // x 480.
    EXPECT_LT(e.x, 512 - 32);
}

}  // namespace

namespace {

TEST_F(EnemyActionTest, VerticalSpeedSlowsByItsMode) {
    // Mode 0 slows on every step and ignores the interval of 5. With interval 2, mode 1 slows on
    // every third step and mode 2 on every fourth.
    struct Case {
        int interval, mode;
        int slowSteps;  // steps between two slow-downs
    } cases[] = {{5, 0, 1}, {2, 1, 3}, {2, 2, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        Enemy& e = Standing(0, kOrdinary);
        e.SetVy(6);
        std::vector<int> at;
        for (int step = 1; step <= 3 * c.slowSteps; ++step) {
            const int vy = e.vy;
            e.ApplyVy(c.interval, c.mode);
            if (e.vy < vy) at.push_back(step);
        }
        EXPECT_EQ(at, (std::vector<int>{c.slowSteps, 2 * c.slowSteps, 3 * c.slowSteps}));
        // The move uses the speed from before the slow-down. In mode 1 the speeds 6, 5 and 4 each
        // last 3 steps, so the enemy rises 15 * 3 = 45 px.
        EXPECT_EQ(e.y, kFeetY - (6 + 5 + 4) * c.slowSteps);  // each speed held for its steps
    }
    Enemy& e = Standing(0, kOrdinary);
    e.SetVy(-20);
    e.ApplyVy(0, 0);
    // -20 is the lowest speed: even mode 0, which slows on every step, leaves it there.
    EXPECT_EQ(e.vy, -20);  // never below
}

TEST_F(EnemyActionTest, AnEndingAttackRebasesTheOtherAttackTimes) {
    Enemy& e = Standing(0, kOrdinary);
    const uint32_t times[5] = {100, 400, 900, 50, 0};
    for (int i = 0; i < 5; ++i) e.attackTime[i] = times[i];
    e.bossFlagA = e.bossFlagB = 1;
    e.invincible = 1;
    clock_.now = 1400;
    // Attack numbers start at 1, so attack 2 uses attackTime[1] = 400. Its 1400 - 400 = 1000 ms
    // are added to each entry, so the time spent in this attack does not count as waiting time for
    // the others. Its own entry becomes the current time.
    RebaseEnemyAttackTimes(e, 2);  // slot 2 ran since 400: 1000 ms
    const uint32_t want[5] = {1100, 1400, 1900, 1050, 1000};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(e.attackTime[i], want[i]) << i;
    EXPECT_EQ(e.bossFlagA + e.bossFlagB + e.invincible, 0);
}

}  // namespace
