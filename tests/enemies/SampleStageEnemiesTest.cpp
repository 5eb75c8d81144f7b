// The sample game's ordinary enemies of their own kinds in their stages: the
// golem's boulder, pound and double blow, the shaman's flask, and the goblin
// chief, king of the third stage, with its charge and its rages.
#include <algorithm>
#include <map>
#include <set>

#include "../../tools/make_sample/EnemyPlan.h"
#include "../../tools/make_sample/StageLayout.h"
#include "SampleStageFixture.h"

namespace {

using namespace enemy_plan;
using SampleStageEnemiesTest = SampleStageTest;

// The fighter stands before the golem: it rolls its boulder (its second
// ranged attack), pounds the floor and strikes twice (its special attacks);
// the boulder leaves its hands and rolls along the floor toward the fighter.
TEST_F(SampleStageEnemiesTest, TheGolemRollsItsBoulderPoundsAndStrikesTwice) {
    EnterStage(430);
    Enemy* golem = Slot(kGolem);
    ASSERT_NE(golem, nullptr);
    std::set<int> states;
    std::map<const EnemyMissile*, int> thrownAt;  // each boulder's first x
    int rolled = 0;                               // the longest way one rolled left
    bool onFloor = false;
    for (int step = 0; step < 8000 && (states.size() < 3 || rolled < 100); ++step) {
        Row(0).x = static_cast<int16_t>(golem->x - 150);
        Row(0).y = golem->y;
        Step();
        if (golem->moveState >= kMoveAttack3 && golem->moveState <= kMoveAttack5) states.insert(golem->moveState);
        for (const EnemyMissile* b : MissilesOf(kBoulder)) {
            const int from = thrownAt.emplace(b, b->GetX()).first->second;
            rolled = std::max(rolled, from - b->GetX());
            onFloor = onFloor || b->GetY() == 639;
        }
    }
    EXPECT_TRUE(states.count(kMoveAttack3)) << "the boulder";
    EXPECT_TRUE(states.count(kMoveAttack4)) << "the pound";
    EXPECT_TRUE(states.count(kMoveAttack5)) << "the double blow";
    EXPECT_GE(rolled, 100) << "it rolls toward the fighter on the left";
    EXPECT_TRUE(onFloor);
}

// The pound breaks a guard: a fighter guarding toward the golem is hit (told
// to the others as a hit taken), not pushed back behind a held guard.
TEST_F(SampleStageEnemiesTest, TheGolemsPoundBreaksAGuard) {
    EnterStage(430);
    Enemy* golem = Slot(kGolem);
    ASSERT_NE(golem, nullptr);
    User& me = Row(0);
    me.x = static_cast<int16_t>(golem->x - 80);
    me.y = golem->y;
    me.facing = 1;
    me.guarding = 1;
    me.hp = 1000;
    golem->facing = 2;
    golem->moveState = kMoveAttack4;
    golem->busy = 1;
    golem->busyTimer = 15000;  // as an attack's start sets it
    golem->ani.Reset();
    ForgetBeingHits();
    for (int step = 0; step < 100 && golem->moveState == kMoveAttack4 && me.hp == 1000; ++step) {
        me.guarding = 1;
        Step(false);
    }
    EXPECT_LT(me.hp, 1000);
    EXPECT_FALSE(BeingHits().empty()) << "the guard held";
}

// The shaman on its hill lobs a flask at a fighter before it.
TEST_F(SampleStageEnemiesTest, TheShamanLobsItsFlask) {
    EnterStage(430);
    Enemy* shaman = Slot(kShaman);
    ASSERT_NE(shaman, nullptr);
    for (int step = 0; step < 4000 && !kinds_.count(kCurseFlask); ++step) {
        Row(0).x = static_cast<int16_t>(shaman->x - 90);
        Row(0).y = shaman->y;
        Step();
    }
    EXPECT_TRUE(kinds_.count(kCurseFlask));
}

// The chief is the third stage's king. Its charge (the speed its start gives
// it: four times its walking speed) carries it forward on frames 3 to 8.
TEST_F(SampleStageEnemiesTest, TheChiefChargesAtFourTimesItsWalkingSpeed) {
    EnterStage(431);
    Enemy* chief = Slot(kChief);
    ASSERT_NE(chief, nullptr);
    EXPECT_TRUE(chief->king);
    // room for the whole charge before the hill's far foot, which turns it
    chief->x = 2100;
    Row(0).x = static_cast<int16_t>(chief->x - 150);
    Row(0).y = chief->y;
    chief->facing = 2;
    chief->moveState = kMoveAttack4;
    chief->vx = static_cast<int16_t>(-4 * chief->walkSpeed);
    chief->busy = 1;
    chief->busyTimer = 15000;  // as an attack's start sets it
    chief->ani.Reset();
    const int from = chief->x;
    int charged = 0;
    for (int step = 0; step < 100 && chief->moveState == kMoveAttack4; ++step) {
        const int before = chief->x;
        Step();
        if (before - chief->x == 4 * chief->walkSpeed) ++charged;
    }
    EXPECT_EQ(chief->moveState, kMoveStand);
    EXPECT_GE(charged, 6 * 3) << "frames 3..8, at least three steps each";
    EXPECT_GT(from - chief->x, 200);
}

// The chief walks on its side of the hill: walking left from past the hill,
// it turns at the hill's far foot (the first column past its down-slope)
// and never stands in the slope's bricks.
TEST_F(SampleStageEnemiesTest, TheChiefTurnsAtTheHillsFarFoot) {
    namespace sl = stage_layout;
    EnterStage(431);
    Enemy* chief = Slot(kChief);
    ASSERT_NE(chief, nullptr);
    Row(0).x = 96;  // far off: nothing to strike
    const int foot = (sl::HillColumn(3) + 3 + sl::HillPlateau(3) + 3) * 32;
    chief->x = static_cast<int16_t>(foot + 160);
    chief->facing = 2;
    chief->vx = static_cast<int16_t>(-chief->walkSpeed);
    chief->moveState = kMoveWalk;
    int leftmost = chief->x;
    for (int step = 0; step < 300; ++step) {
        Step();
        leftmost = std::min<int>(leftmost, chief->x);
    }
    EXPECT_GE(leftmost, foot) << "it walked into the hill";
    EXPECT_LT(leftmost, foot + 96) << "it never came near the foot";
}

// As a king of damage type 1 the chief flies into rages: a blow takes its HP
// but no longer pushes it back (its damage type is 0 meanwhile), and the
// rage ends after five seconds at the earliest.
TEST_F(SampleStageEnemiesTest, TheChiefFliesIntoRagesOfFiveSecondsAtLeast) {
    EnterStage(431);
    Enemy* chief = Slot(kChief);
    ASSERT_NE(chief, nullptr);
    int step = 0;
    for (; step < 5000 && !chief->enraged; ++step) {
        Row(0).x = 300;  // far off: it wanders
        Step();
    }
    ASSERT_TRUE(chief->enraged) << "after " << step << " steps";
    EXPECT_EQ(chief->damageType, 0);
    int rageSteps = 0;
    for (; rageSteps < 5000 && chief->enraged; ++rageSteps) Step();
    EXPECT_FALSE(chief->enraged);
    EXPECT_EQ(chief->damageType, 1);
    EXPECT_GE(rageSteps * 20, 5000);
}

// The ice shard freezes the fighter it touches in ice (trap 1); the curse
// flask, four times in ten, puts the change puff (4) and then a snake (2) or
// a pig (3) on it.
TEST_F(SampleStageEnemiesTest, TheSamplesMissilesSpringTheirTraps) {
    EnterStage(430);
    User& me = Row(0);
    me.x = 300;
    me.y = 639;
    EnemyMissileManager& missiles = GetEnemyMissileManager();
    auto throwAt = [&](int kind) {
        game_.hitLock = 0;
        missiles.SpawnEnemyMissile(me.x + 24, me.y - 30, 2, kind, 50, 0, -1, 0);
        for (int step = 0; step < 200 && !MissilesOf(kind).empty(); ++step) {
            missiles.UpdateAll();
            clock_.Advance(20);
        }
    };
    throwAt(kIceShard);
    EXPECT_EQ(GetBoobyTrapManager().GetTrapTypeOn(0), kTrapIceNeedle);

    GetBoobyTrapManager().Clear();
    int flasks = 0;
    for (; flasks < 40 && GetBoobyTrapManager().Count() == 0; ++flasks) throwAt(kCurseFlask);
    ASSERT_EQ(GetBoobyTrapManager().Count(), 2u) << "after " << flasks << " flasks";
    const auto& traps = GetBoobyTrapManager().Traps();
    EXPECT_EQ(traps.front()->GetType(), kTrapChangeFlash);
    EXPECT_TRUE(traps.back()->GetType() == kTrapSnake || traps.back()->GetType() == kTrapPig);
}

}  // namespace
