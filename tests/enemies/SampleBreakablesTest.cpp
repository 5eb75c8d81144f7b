// How a player meets the sample's breakable missiles, measured with the
// game's own steps: the storm witch's crystal orb and the bomb giant's
// walking bomb get their HP as they spawn, stand breakable for a while, and
// a blow takes the striker's attack power from them once per frame of its
// attack. A sample fighter's blow carries the fighter's hand attack, which
// no sample road gives a value (the servers send no attack powers, the
// arcade sets none), so it takes nothing. Measured: an orb stands breakable
// about 700 steps with 110,000 HP or more (a blow of more than 150 on every
// step would be needed), a bomb about 860 steps with 30,000 to 39,999 HP
// (more than 34 on every step).
#include <algorithm>
#include <iostream>
#include <memory>

#include "../../tools/make_sample/BossPlan.h"
#include "SampleStageFixture.h"

namespace {

using namespace enemy_plan;

struct Window {
    int hp = 0, steps = 0;
};

// Steps until a missile of the kind is breakable, then how long it stays so.
template <class StepFn>
Window Measure(int kind, StepFn step, int limit) {
    Window w;
    bool seen = false;
    for (int i = 0; i < limit; ++i) {
        step();
        bool breakable = false;
        for (const auto& o : GetEnemyMissileManager().Objects()) {
            const auto& m = static_cast<const EnemyMissile&>(*o);
            if (m.kind != kind || !m.IsBreakable() || m.GetLifetime() <= 1) continue;
            breakable = true;
            w.hp = std::max(w.hp, m.hp);
        }
        if (breakable) ++w.steps;
        if (seen && !breakable) break;
        seen = seen || breakable;
    }
    return w;
}

using SampleBreakablesTest = SampleStageTest;

TEST_F(SampleBreakablesTest, NoSampleFightersBlowsBreakAnOrbOrABombInTime) {
    // the fighter's blow, as a punch sets it from a row the arcade leaves as it comes
    const auto fresh = std::make_unique<User>();
    EXPECT_EQ(fresh->handAttack, 0);

    EnterStage(431);
    Enemy* witch = nullptr;
    for (Enemy* e : g_Enemies)
        if (e && e->live && e->type == boss_plan::kWitchType) witch = e;
    ASSERT_NE(witch, nullptr);
    witch->facing = 1;
    witch->moveState = kMoveAttack5;
    witch->UpdateMove();
    witch->busy = 1;
    witch->busyTimer = 15000;
    witch->ani.Reset();
    Row(0).x = 300;
    Row(0).y = 639;
    const Window orb = Measure(kCrystalOrb, [&] { Step(); }, 6000);
    std::cout << "orb: " << orb.hp << " HP, breakable " << orb.steps << " steps\n";
    EXPECT_GE(orb.hp, 110000);
    EXPECT_GT(orb.steps, 0);
    EXPECT_GT(orb.hp, 150 * orb.steps) << "a blow of 150 every step would break it";

    EnterStage(432);
    Enemy* bomber = nullptr;
    for (Enemy* e : g_Enemies)
        if (e && e->live && e->type == boss_plan::kBomberType) bomber = e;
    ASSERT_NE(bomber, nullptr);
    bomber->PrepareAttack4();
    bomber->moveState = kMoveAttack4;
    bomber->UpdateMove();
    bomber->busy = 1;
    bomber->ani.Reset();
    const Window bomb = Measure(kBomb, [&] {
        Row(0).x = 200;
        Step();
    }, 12000);
    std::cout << "bomb: " << bomb.hp << " HP, breakable " << bomb.steps << " steps\n";
    EXPECT_GE(bomb.hp, 30000);
    EXPECT_GT(bomb.steps, 0);
    EXPECT_GT(bomb.hp, 34 * bomb.steps) << "a blow of 34 every step would break it";
}

}  // namespace
