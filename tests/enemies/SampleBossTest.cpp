// The sample game's bosses in their stages: the charge giant, king of the
// last room, goes through its five attack slots; the storm witch, no king,
// keeps to her hall and goes through hers, her barrage and her storm.
#include <algorithm>
#include <set>

#include "../../tools/make_sample/BossPlan.h"
#include "SampleStageFixture.h"

namespace {

using namespace enemy_plan;
using SampleBossTest = SampleStageTest;

TEST_F(SampleBossTest, TheLastRoomsKingGoesThroughItsFiveAttacks) {
    EnterStage(432);
    Enemy* boss = Slot(boss_plan::kBossType);
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(boss->king);
    EXPECT_GE(boss->ani.AnimationCount(), 16);

    // the fighter keeps on the boss's right, near enough for the swing and
    // the stomp every other while and far enough for the dash, the rock and
    // the leap
    std::set<int> states;
    bool rockLay = false;
    for (int step = 0; step < 9000 && states.size() < 5; ++step) {
        Row(0).x = static_cast<int16_t>(boss->x + ((step / 400) % 2 ? 80 : 220));
        Row(0).y = boss->y;
        Step();
        if (boss->moveState >= kMoveAttack1 && boss->moveState <= kMoveAttack5) states.insert(boss->moveState);
        // the rock lands and lies still on the floor where it fell
        for (const EnemyMissile* rock : MissilesOf(kRock))
            rockLay = rockLay || (rock->vx == 0 && rock->vy == 0 && rock->GetY() == 639);
    }
    for (int state = kMoveAttack1; state <= kMoveAttack5; ++state) EXPECT_TRUE(states.count(state)) << state;
    EXPECT_TRUE(kinds_.count(kRock));
    EXPECT_TRUE(rockLay);
    EXPECT_TRUE(boxes_.calls.empty());
}

// Slots 4 and 5 of the giant have no routine of its type: each plays its
// animation once, strikes with its boxes and ends.
TEST_F(SampleBossTest, TheGiantsSwingAndStompPlayOnceAndStrike) {
    EnterStage(432);
    Enemy* boss = Slot(boss_plan::kBossType);
    ASSERT_NE(boss, nullptr);
    for (int state : {kMoveAttack4, kMoveAttack5}) {
        SCOPED_TRACE(state);
        Row(0).x = static_cast<int16_t>(boss->x + 70);
        Row(0).y = boss->y;
        boss->facing = 1;
        boss->moveState = state;
        boss->busy = 1;
        boss->busyTimer = 15000;  // as an attack's start sets it
        boss->ani.Reset();
        int steps = 0, hp = 1000;
        Row(0).hp = 1000;
        game_.hitLock = 0;
        for (; steps < 200 && boss->moveState == state; ++steps) {
            Step(false);
            hp = std::min<int>(hp, Row(0).hp);
        }
        EXPECT_EQ(boss->moveState, kMoveStand) << "ended after " << steps << " steps";
        EXPECT_LT(hp, 1000) << "the blow landed";
    }
}

class StormWitchTest : public SampleStageTest {
protected:
    void SetUp() override {
        SampleStageTest::SetUp();
        EnterStage(431);
        witch_ = Slot(boss_plan::kWitchType);
        ASSERT_NE(witch_, nullptr);
    }
    // She starts her orb spell (slot 5) facing right with that pick, as the
    // zone host's choice of the attack would; the fighter stands in her hall.
    void StartOrbSpell(int pick) {
        witch_->facing = 1;
        witch_->actionChoice = pick;
        witch_->moveState = kMoveAttack5;
        witch_->UpdateMove();
        witch_->busy = 1;
        witch_->busyTimer = 15000;
        witch_->ani.Reset();
        Row(0).x = 300;
        Row(0).y = 639;
    }
    Enemy* witch_ = nullptr;
};

TEST_F(StormWitchTest, SheStandsInTheMiddleOfHerHallAsNoKing) {
    EXPECT_EQ(witch_->x, boss_plan::kWitchX);
    EXPECT_FALSE(witch_->king);
    EXPECT_GE(witch_->ani.AnimationCount(), 17);
}

// The fighter stands in her hall, now near her, now at its far end: she
// chases it and never leaves the hall, and goes through her five attacks,
// her sweeping rain after the third and her storm after the orbs.
TEST_F(StormWitchTest, SheGoesThroughHerAttacksHerBarrageAndHerStorm) {
    std::set<int> states;
    int rightmost = 0;
    for (int step = 0; step < 12000 && !states.count(kMoveUltimate); ++step) {
        Row(0).x = static_cast<int16_t>((step / 300) % 2 ? 700 : 250);
        Row(0).y = 639;
        Step();
        states.insert(witch_->moveState);
        rightmost = std::max<int>(rightmost, witch_->x);
    }
    for (int state : {kMoveWalk, kMoveAttack1, kMoveAttack2, kMoveAttack3, kMoveAttack4, kMoveAttack5, kMoveUltimate})
        EXPECT_TRUE(states.count(state)) << state;
    EXPECT_LT(rightmost, 800) << "the column at the hall's end holds her";
    // the rain, the ice shard, the wisp, the sweeping rain, the frost and the orbs
    for (int kind : {kRain, kIceShard, kWisp, kSweepingRain, kFrostFloor, kCrystalOrb}) EXPECT_TRUE(kinds_.count(kind)) << kind;
}

// Her orbs stand at x 200 and 600 with the HP the design gives them; while one
// stands when her spell's 28 passes end, the storm comes: it holds the
// fighter in its pull, and on its 75th frame its blow takes her fifth
// attack's power from the fighter's HP.
TEST_F(StormWitchTest, AnOrbStandingAtTheEndOfHerSpellBringsTheStorm) {
    StartOrbSpell(1000);
    int steps = 0;
    for (; steps < 2000 && witch_->moveState != kMoveUltimate; ++steps) Step();
    ASSERT_EQ(witch_->moveState, kMoveUltimate) << steps;
    std::vector<int> orbs;
    for (const EnemyMissile* orb : MissilesOf(kCrystalOrb)) {
        orbs.push_back(orb->GetX());
        EXPECT_EQ(orb->hp, 110000 + 1000);
    }
    std::sort(orbs.begin(), orbs.end());
    EXPECT_EQ(orbs, (std::vector<int>{200, 600}));

    // the storm leaves on frame 60 of her sequence 16; from then on she holds the fighter
    const int power = boss_plan::Witch().base.ATTACK[4].POWER;
    for (steps = 0; steps < 1000 && MissilesOf(kStorm).empty(); ++steps) Step();
    ASSERT_FALSE(MissilesOf(kStorm).empty());
    EXPECT_EQ(MissilesOf(kStorm).front()->GetX(), 400);
    ForgetBeingHits();
    Row(0).hp = 1000;
    int before = 1000;
    bool blow = false;
    for (steps = 0; steps < 400 && !MissilesOf(kStorm).empty() && !blow; ++steps) {
        before = Row(0).hp;
        Step(false);
        blow = before - Row(0).hp == power;
    }
    EXPECT_TRUE(blow) << "after " << steps << " steps the fighter has " << Row(0).hp;
    EXPECT_FALSE(BeingHits().empty());
}

TEST_F(StormWitchTest, BrokenOrbsShatterAndNoStormFollows) {
    StartOrbSpell(0);
    // a party member breaks each orb as it stands: its message takes the orb's HP
    bool shattered = false;
    for (int steps = 0; steps < 2000 && witch_->moveState == kMoveAttack5; ++steps) {
        Step();
        for (const auto& o : GetEnemyMissileManager().Objects()) {
            auto& orb = static_cast<EnemyMissile&>(*o);
            if (orb.kind != kCrystalOrb) continue;
            if (orb.IsBreakable()) orb.ApplyHpChange(orb.serial, kCrystalOrb, 5, -orb.hp, 0);
            shattered = shattered || orb.ani.GetFrame() >= 15;
        }
    }
    EXPECT_TRUE(shattered);
    EXPECT_NE(witch_->moveState, kMoveUltimate);
    EXPECT_EQ(GetEnemyMissileManager().CountAlive(kCrystalOrb), 0);
}

}  // namespace
