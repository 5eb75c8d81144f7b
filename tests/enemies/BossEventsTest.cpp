/*
 * Runs the scripted parts of boss fights step by step: missile barrages, timed ultimates, the hp
 * drain and the crush. Events are started by setting actionStep, moving the manual clock or
 * entering the ultimate state, then driven by UpdateBossEvents or, where the animation sets the
 * pace, by UpdateAction. Missiles are read back in firing order through ShotsOf, and damage
 * through the hp of row 0.
 */
#include <gtest/gtest.h>

#include "BossFixture.h"
#include "enemies/BossDecisions.h"
#include "enemies/BossEvents.h"

namespace {

class BossEventsTest : public BossTest {};

TEST_F(BossEventsTest, TheColumnBarrageOf88WalksAcrossTheRoom) {
    for (int direction : {1, 2}) {
        // The recorder is static and both directions fire the same kind, so the first pass's 24
        // columns would be counted again.
        shots_.clear();
        Enemy& e = Boss(88);
        e.actionStep = direction;
        e.actionTimer = 0;
        e.bossTime = 0;
        for (int i = 0; i < 200; ++i) Enemy::UpdateBossEvents(0);
        const std::vector<Shot> columns = ShotsOf(76);
        ASSERT_EQ(columns.size(), 24u);
        for (int k = 0; k < 24; ++k) {
            // Both directions cover the same spots: 160 + 32 * 23 = 896, which is where direction
            // 2 begins.
            EXPECT_EQ(columns[size_t(k)].x, direction == 1 ? 160 + 32 * k : 896 - 32 * k);
            EXPECT_EQ(columns[size_t(k)].facing, direction);
            EXPECT_EQ(columns[size_t(k)].y, kFeetY - 900);
        }
        EXPECT_EQ(e.actionStep, 0);
        EXPECT_EQ(e.bossTime, 0u);
    }
}

TEST_F(BossEventsTest, TheSweepingRainDrops160TimesToAndFro) {
    Enemy& e = Boss(165);
    e.actionStep = 1;
    e.actionTimer = 0;
    int steps = 0;
    // The cap ends the loop should the event never finish.
    while (e.actionStep > 0 && steps < 1000) {
        Enemy::UpdateBossEvents(0);
        ++steps;
    }
    // Two steps for each of the 160 drops, plus one.
    EXPECT_EQ(steps, 321);
    const std::vector<Shot> drops = ShotsOf(125);
    ASSERT_EQ(drops.size(), 160u);
    // Drops lie 20 px apart: 30 + 20 * 38 = 790, then the sweep turns and 39 more steps of 20 lead
    // from 770 down to -10, where it turns again.
    EXPECT_EQ(drops[0].x, 30);
    EXPECT_EQ(drops[38].x, 790);
    EXPECT_EQ(drops[39].x, 770);
    EXPECT_EQ(drops[78].x, -10);
    EXPECT_EQ(drops[79].x, 10);
}

TEST_F(BossEventsTest, TheStompBarrageStandsAroundTheCentre) {
    Enemy& e = Boss(87);
    e.actionStep = 2;
    for (int i = 0; i < 600; ++i) Enemy::UpdateBossEvents(0);
    const std::vector<Shot> low = ShotsOf(66), high = ShotsOf(67);
    ASSERT_EQ(low.size(), 12u);
    ASSERT_EQ(high.size(), 12u);
    EXPECT_EQ(low[0].x, MapCentreX() - 230);
    EXPECT_EQ(low[11].x, MapCentreX() + 150);
    EXPECT_EQ(high[3].y, kFeetY - 800);
    EXPECT_EQ(e.actionStep, 0);
}

// The zone host's timers, from the spawn, on the manual clock.
TEST_F(BossEventsTest, TheUltimateTimers) {
    struct Case {
        int type;
        uint32_t after;
    } cases[] = {{164, 210000}, {168, 210000}, {167, 420000}};
    for (const Case& c : cases) {
        Enemy& e = Boss(c.type);
        const uint32_t start = e.bossTime;
        // One millisecond short of the limit, counted from the bossTime stamped at spawn.
        clock_.now = start + c.after - 1;
        Enemy::UpdateBossEvents(0);
        EXPECT_EQ(e.moveState, kMoveStand) << c.type;
        clock_.now = start + c.after;
        e.moveState = kMoveAttack1;  // busy attacking: the ultimate waits
        Enemy::UpdateBossEvents(0);
        EXPECT_EQ(e.moveState, kMoveAttack1) << c.type;
        // The clock has not moved since the refused try: the ultimate stays due and starts as soon
        // as the attack is over.
        e.moveState = kMoveWalk;
        Enemy::UpdateBossEvents(0);
        EXPECT_EQ(e.moveState, kMoveUltimate) << c.type;
        EXPECT_EQ(e.busy, 1);
    }
}

TEST_F(BossEventsTest, OnlyTheZoneHostStartsTheUltimate) {
    SetLocalHost(false);
    Enemy& e = Boss(164);
    // Well past the 210000 ms at which a host would start it.
    clock_.now = e.bossTime + 300000;
    Enemy::UpdateBossEvents(0);
    EXPECT_EQ(e.moveState, kMoveStand);
}

TEST_F(BossEventsTest, TheUltimateOf164EndsAndRestartsItsTimer) {
    Enemy& e = Boss(164, 400, 30);
    clock_.now = e.bossTime + kBerserkUltimateMs;
    ASSERT_EQ(RunWhile(kMoveStand, 1), 1);
    ASSERT_EQ(e.moveState, kMoveUltimate);
    // Moves the clock during the ultimate, so that a stamp taken at its end differs from one taken
    // at its start.
    clock_.Advance(500);
    ASSERT_GT(RunWhile(kMoveUltimate), 0);
    EXPECT_EQ(e.bossTime, clock_.now);
    // The attack cycles restart together with the ultimate's timer.
    for (uint32_t t : e.attackTime) EXPECT_EQ(t, clock_.now);
    ASSERT_EQ(ShotsOf(116).size(), 1u);
    EXPECT_EQ(ShotsOf(116)[0].y, GetMapBottomRow() * 32 - 268);
}

TEST_F(BossEventsTest, TheFinalUltimateKnocksOutAtFrame45Tick93) {
    // Frame 45 of sequence 16 is held long enough for its tick count to reach 93; the other frames
    // last two steps.
    Enemy& e = Boss(167, 400, 50, {{16, 45, 100}});
    Enter(e, kMoveUltimate);
    Row(0).hp = 700;
    while (!(e.ani.GetFrame() == 45 && e.ani.Tick() == 92)) Enemy::UpdateAction(0);
    EXPECT_EQ(Row(0).hp, 700);
    Enemy::UpdateAction(0);
    EXPECT_EQ(Row(0).hp, 0);
    EXPECT_NE(game_.knockedOut, 0);
    EXPECT_EQ(ShotsOf(118).size(), 1u);
    EXPECT_EQ(ShotsOf(119).size(), 1u);
}

TEST_F(BossEventsTest, The168DrainCosts200Every100StepsWhileTheBossHasHp) {
    Enemy& e = Boss(168);
    Row(0).hp = 1000;
    for (int i = 0; i < 99; ++i) Enemy::UpdateBossEvents(0);
    EXPECT_EQ(Row(0).hp, 1000);
    Enemy::UpdateBossEvents(0);
    EXPECT_EQ(Row(0).hp, 800);
    e.moveState = kMoveAttack2;  // any move state
    for (int i = 0; i < 100; ++i) Enemy::UpdateBossEvents(0);
    EXPECT_EQ(Row(0).hp, 600);
    // beaten, it drains no more though its slot keeps the type
    e.hp = 0;
    e.live = false;
    // Long enough for three drains, which would take the remaining 600 hp.
    for (int i = 0; i < 300; ++i) Enemy::UpdateBossEvents(0);
    EXPECT_EQ(Row(0).hp, 600);
    e.hp = 50;
    e.type = 164;
    for (int i = 0; i < 300; ++i) Enemy::UpdateBossEvents(0);
    EXPECT_EQ(Row(0).hp, 600);
}

TEST_F(BossEventsTest, TheDrainKnocksOutAtTheEnd) {
    Boss(168);
    // Less than one drain of 200, so hp must stop at 0 instead of going to -50.
    Row(0).hp = 150;
    for (int i = 0; i < 100; ++i) Enemy::UpdateBossEvents(0);
    EXPECT_EQ(Row(0).hp, 0);
    EXPECT_NE(game_.knockedOut, 0);
}

TEST_F(BossEventsTest, EveryCrushEndsTheGrabsMissile) {
    Enemy& e = Boss(86, 400, 30);
    // The second round shows that the missile is ended again when the same boss repeats the crush.
    for (int crush = 0; crush < 2; ++crush) {
        GetEnemyMissileManager().Clear();
        AddLive(93);
        Enter(e, kMoveUltimate);
        // A single update must remove the missile; its lifetime of 100000 rules out that it simply
        // ran out.
        Enemy::UpdateAction(0);
        EXPECT_EQ(GetEnemyMissileManager().CountAlive(93), 0) << crush;
        ASSERT_GT(RunWhile(kMoveUltimate), 0);
        EXPECT_EQ(e.actionStep, 0);
    }
}

TEST_F(BossEventsTest, TheCrushHurtsAtFrame6) {
    Enemy& e = Boss(90, 400, [](EnemyBase& b) { b.ATTACK[3].POWER = 70; }, 30);
    Enter(e, kMoveUltimate);
    Row(0).hp = 1000;
    ASSERT_GT(RunWhile(kMoveUltimate), 0);
    // The damage is the POWER of the fourth attack slot, taken once over the whole ultimate: 1000
    // - 70 = 930.
    EXPECT_EQ(Row(0).hp, 930);
    ASSERT_EQ(BeingHits().size(), 1u);
    EXPECT_EQ(BeingHits()[0].kind, 9);
    EXPECT_EQ(ShotsOf(94).size(), 1u);
}

}  // namespace
