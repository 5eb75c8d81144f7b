/*
 * Checks the short-lived effects of the game: dust puffs, particles, after-effects and
 * afterimages, from creation through updates to removal. Dust and afterimages are local objects
 * whose age counts in updates. Particles and after-effects live in shared instances that also
 * follow a manual clock, so a step there advances the clock first and updates second, and the
 * fixtures clear lists and templates on both sides of a test. Seeded random numbers make the spawn
 * results repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/GameData.h"
#include "core/GameState.h"
#include "effects/AfterEffectList.h"
#include "effects/AfterimageTrail.h"
#include "effects/Dust.h"
#include "effects/ParticleSystem.h"
#include "media/Display.h"
#include "media/Sprite.h"
#include "platform/GameRandom.h"
#include "player/User.h"
#include "support/ManualClock.h"
#include "world/MapClass.h"
#include "writers/SpriteWriter.h"

namespace {

// An animation of `frames` one-pixel frames (sprite frame 0), each shown delay + 2 steps.
void MakeAni(Ani& ani, int frames, int delay = 0) {
    AniRecord r;
    // The record stores the index of its last frame, so three frames give 2.
    r.lastFrame = frames - 1;
    for (int i = 0; i < frames; ++i) r.slots.push_back(AniSlot{0, 0, 0, 0, delay});
    // The animation is written as a file image and loaded back, so the tests use the ordinary
    // loader. A failed ASSERT here leaves only this helper, not the calling test.
    ASSERT_TRUE(ani.LoadFromMemory("t.ani", "t.ani", 21, BuildAniFile("t.ani", 21, {r})));
}

void FillAttributes(int code) {
    g_FieldMap.Reset();
    // Every cell gets the same code, so it does not matter where on the map an effect stands.
    std::fill(std::begin(g_FieldMap.attributes), std::end(g_FieldMap.attributes), code);
}

// rand() * n / 32768 of a generator in step with the game's
struct Mirror {
    GameRandom g;
    // Scales one draw to 0..n-1: a draw of 32767 with n = 64 gives 63. Each call uses up one
    // number, so the order of calls matters.
    int R(int n) { return g.Next() * n / 32768; }
};

// ---- dust

TEST(Dust, SpawnFillsEveryFreeSlotWithinItsRanges) {
    for (uint32_t seed : {1u, 77u, 123456u}) {
        for (int facing : {1, 2}) {
            DustEffect d;
            GameSrand(seed);
            d.Spawn(500, 400, facing);
            for (int i = 0; i < DustEffect::kSlots; ++i) {
                ASSERT_EQ(d.alive[i], 1);
                // The limits follow from the scaled draws: x is 500 + (0..63) - 32 and y is 400 +
                // (0..69) - 70. Facing 2 turns the sideways speed to the left.
                EXPECT_GE(d.x[i], 468);
                EXPECT_LE(d.x[i], 531);
                EXPECT_GE(d.y[i], 330);
                EXPECT_LE(d.y[i], 399);
                EXPECT_GE(d.dx[i], facing == 1 ? 0 : -5);
                EXPECT_LE(d.dx[i], facing == 1 ? 5 : 0);
                EXPECT_GE(d.rise[i], 3);
                EXPECT_LE(d.rise[i], 7);
                EXPECT_EQ(d.rise[i], d.startRise[i]);
                EXPECT_LE(d.frame[i], 7);
                EXPECT_GE(d.lifetime[i], 10);
                EXPECT_LE(d.lifetime[i], 89);
                EXPECT_TRUE(d.slowPeriod[i] == 1 || d.slowPeriod[i] == 2);
                EXPECT_TRUE(d.slowStep[i] == 1 || d.slowStep[i] == 2);
            }
        }
    }
}

TEST(Dust, SpawnDrawsInTheOrderOfItsFields) {
    DustEffect d;
    d.alive[0] = 1;  // busy: left alone
    d.x[0] = 7;
    GameSrand(42);
    Mirror m{GameRandom(42)};
    d.Spawn(100, 200, 2);
    EXPECT_EQ(d.x[0], 7);
    // These lines must stay in this order, because each m.R call takes the next number of the
    // sequence. Slot 0 must use no numbers either, or slot 1 would be out of step with the mirror.
    EXPECT_EQ(d.x[1], 100 + m.R(64) - 32);
    EXPECT_EQ(d.y[1], 200 + m.R(70) - 70);
    EXPECT_EQ(d.dx[1], -m.R(6));
    EXPECT_EQ(d.rise[1], m.R(5) + 3);
    EXPECT_EQ(d.frame[1], m.R(8));
    EXPECT_EQ(d.lifetime[1], m.R(80) + 10);
    EXPECT_EQ(d.slowPeriod[1], m.R(2) + 1);
    EXPECT_EQ(d.slowStep[1], m.R(2) + 1);
}

TEST(Dust, SpawnWithEverySlotBusyDoesNothing) {
    DustEffect d;
    for (auto& a : d.alive) a = 1;
    // The comma seeds the generator first and then reads its state. An unchanged state after Spawn
    // proves that no number was drawn.
    const uint32_t state = (GameSrand(5), GameRandomState());
    d.Spawn(0, 0, 1);
    EXPECT_EQ(GameRandomState(), state);
    EXPECT_EQ(d.x[3], 0);
}

TEST(Dust, APuffLivesLifetimePlusOneUpdates) {
    GAME_SUN = kStateZone;
    FillAttributes(0);
    for (int lifetime : {10, 37, 89}) {
        DustEffect d;
        // The puff is set up by hand with no speed and no rise over cells of code 0, so only its
        // lifetime can end it. With lifetime 10 it survives ten updates and is gone after the
        // eleventh.
        d.alive[4] = 1;
        d.x[4] = 1000;
        d.y[4] = 8000;
        d.lifetime[4] = static_cast<int16_t>(lifetime);
        d.slowPeriod[4] = d.slowStep[4] = 1;
        for (int u = 1; u <= lifetime; ++u) {
            UpdateDust(d);
            ASSERT_EQ(d.alive[4], 1) << "update " << u;
        }
        UpdateDust(d);
        EXPECT_EQ(d.alive[4], 0) << lifetime;
    }
}

TEST(Dust, RiseSlowsAfterThePeriodAndRestartsOnSolidCells) {
    GAME_SUN = kStateZone;
    FillAttributes(0);
    DustEffect d;
    d.alive[0] = 1;
    d.x[0] = 3000;
    d.y[0] = 8000;
    d.dx[0] = 2;
    d.rise[0] = d.startRise[0] = 7;
    d.slowPeriod[0] = 1;
    d.slowStep[0] = 2;
    d.lifetime[0] = 80;
    // ticks 0 and 1 do not exceed the period; the third update slows
    std::vector<int> rises;
    for (int i = 0; i < 6; ++i) {
        UpdateDust(d);
        rises.push_back(d.rise[0]);
    }
    // The tick counter starts over after each slowdown, so rise drops by slowStep on every third
    // update: 7 to 5, then 5 to 3.
    EXPECT_EQ(rises, (std::vector<int>{7, 7, 5, 5, 5, 3}));
    // Six updates at a speed of 2 move it by 12.
    EXPECT_EQ(d.x[0], 3012);
    FillAttributes(2);
    // On solid cells startRise itself falls by slowStep, 7 to 5 to 3, and rise starts again from
    // it. At 3 it goes no lower.
    for (int expected : {5, 3, 3}) {
        UpdateDust(d);
        EXPECT_EQ(d.rise[0], expected);
        EXPECT_EQ(d.startRise[0], expected);
    }
    // The map is global, so it is left filled with the floor code and not with the solid cells of
    // this test.
    FillAttributes(kAttrFloor);
}

// ---- particles

struct Particles : ::testing::Test {
    ManualClock clock;
    ParticleSystem& ps = ParticleSystem::Instance();
    void SetUp() override {
        ps.Clear();
        // Every template gets a three-frame animation, so the length of a play-once particle is
        // known to the tests.
        for (int i = 0; i < kParticleTemplateCount; ++i) MakeAni(ps.Template(i), 3);
    }
    void TearDown() override {
        ps.Clear();
        for (int i = 0; i < kParticleTemplateCount; ++i) ps.Template(i).Clear();
    }
    void Step() {
        clock.Advance(20);
        ps.Update();
    }
    // Needs at least one particle in the list, since front() of an empty list is undefined.
    const Particle& Only() { return *ps.Particles().front(); }
};

TEST_F(Particles, PlayOnceKindsEndWithTheirAnimationAndLoopingKindsLive) {
    for (int kind : {3, 4, 5}) {
        ps.Clear();
        ps.Emit(0, 0, kind, 1, 100000);
        // Both lifetimes are far longer than the test runs, so only the end of the animation can
        // remove a particle. The kind 0 particle is the control that has to remain.
        ps.Emit(0, 0, 0, 1, 100000);
        int steps = 0;
        // The limit of 100 ends the loop if a particle never leaves.
        while (ps.Particles().size() == 2 && steps < 100) {
            Step();
            ++steps;
        }
        // three frames of two calls each, then the update after the end
        EXPECT_EQ(steps, 7) << kind;
        ASSERT_EQ(ps.Particles().size(), 1u);
        EXPECT_EQ(Only().kind, 0);
    }
}

TEST_F(Particles, ExpireByLifetime) {
    ps.Emit(0, 0, 0, 1, 100);
    for (int i = 0; i < 4; ++i) Step();
    EXPECT_EQ(ps.Particles().size(), 1u);  // 80 ms
    Step();
    // Reaching the lifetime is enough: five steps of 20 ms make exactly 100. After-effects differ,
    // as they must exceed their duration.
    EXPECT_TRUE(ps.Particles().empty());  // 100 ms
}

TEST_F(Particles, FadeFromTheEleventhUpdateUntilInvisible) {
    ps.Emit(0, 0, 1, 1, 1000000);
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_EQ(Only().transparency, 0);
    EXPECT_EQ(Only().frameCount, 10);
    Step();
    EXPECT_EQ(Only().transparency, 2);
    for (int i = 0; i < 127; ++i) Step();
    // Transparency grows by 2 per update from the eleventh on: 2 + 127 * 2 = 256, where it stops.
    EXPECT_EQ(Only().transparency, 256);
    Step();
    EXPECT_EQ(Only().transparency, 256);
    // The frame counter stops at 10 once the fade has begun, so it cannot serve as the particle's
    // age.
    EXPECT_EQ(Only().frameCount, 10);
}

TEST_F(Particles, KindsSetSpeedAndFacing) {
    struct Case {
        int kind, facing;
        float vx;
        int particleFacing;
    };
    // Facing 1 moves left and facing 2 right at the same speed. Kind 6 stands still but keeps its
    // facing.
    for (const Case& c : {Case{3, 1, -1.5f, 1}, Case{3, 2, 1.5f, 2}, Case{5, 2, 1.5f, 2}, Case{4, 1, -0.1f, 1},
                          Case{6, 2, 0.0f, 2}, Case{6, 1, 0.0f, 1}}) {
        ps.Clear();
        ps.Emit(10, 20, c.kind, c.facing, 1000);
        EXPECT_FLOAT_EQ(Only().vx, c.vx) << c.kind;
        EXPECT_EQ(Only().facing, c.particleFacing) << c.kind;
        EXPECT_EQ(Only().vy, 0.0f);
    }
    ps.Clear();
    // A kind without a template still adds a particle, only without an animation.
    ps.Emit(0, 0, 9, 1, 1000);  // no template: an empty animation
    EXPECT_EQ(Only().ani.AnimationCount(), 0);
}

TEST_F(Particles, RandomKindsStayInTheirRanges) {
    GameSrand(3);
    for (int i = 0; i < 200; ++i) {
        // The list is emptied before each emission so that Only() returns the new particle. Kind 0
        // facing right must have positive vx and ay, kind 2 facing left negative ones.
        ps.Clear();
        ps.Emit(0, 0, 0, 2, 1000);
        EXPECT_GE(Only().vx, 1.5f);
        EXPECT_LT(Only().vx, 2.0f);
        EXPECT_GT(Only().vy, -5.0f);
        EXPECT_LT(Only().vy, 5.0f);
        EXPECT_GE(Only().ay, 0.05f);
        ps.Clear();
        ps.Emit(0, 0, 2, 1, 1000);
        EXPECT_LE(Only().vx, -0.5f);
        EXPECT_LE(Only().ay, -0.05f);
    }
}

// ---- after-effects

struct AfterEffects : ::testing::Test {
    ManualClock clock;
    AfterEffectList& list = AfterEffectList::Instance();
    void SetUp() override {
        list.Clear();
        for (int i = 0; i < kAfterEffectTemplateCount; ++i) MakeAni(list.Template(i), 2);
    }
    void TearDown() override {
        list.Clear();
        for (int i = 0; i < kAfterEffectTemplateCount; ++i) list.Template(i).Clear();
    }
    // The step length can be chosen because durations are compared with the clock in milliseconds.
    void Step(uint32_t ms = 20) {
        clock.Advance(ms);
        list.Update();
    }
};

TEST_F(AfterEffects, TemplateOutsideTheTableAddsNothing) {
    // Index 10 is just past the table and 9 is its last entry. A refused call returns null and
    // leaves the list unchanged.
    EXPECT_EQ(list.Add(0, 0, 10, true, false, 100, -1), nullptr);
    EXPECT_EQ(list.Add(0, 0, -1, true, false, 100, -1), nullptr);
    EXPECT_NE(list.Add(0, 0, 9, true, false, 100, -1), nullptr);
    EXPECT_EQ(list.Effects().size(), 1u);
}

TEST_F(AfterEffects, LoopingEffectLeavesAfterItsDurationOnePerStep) {
    list.Add(0, 0, 0, true, false, 1000, -1);
    list.Add(0, 0, 1, true, false, 1000, -1);
    list.Add(0, 0, 2, true, false, 5000, -1);
    clock.Advance(1000);
    list.Update();
    EXPECT_EQ(list.Effects().size(), 3u);  // not more than the duration yet
    Step(1);
    // Both 1000 ms effects are overdue by now, but one update removes only one of them, so the
    // second needs another step.
    EXPECT_EQ(list.Effects().size(), 2u);
    Step(1);
    EXPECT_EQ(list.Effects().size(), 1u);
    EXPECT_EQ(list.Effects().front()->duration, 5000);
}

TEST_F(AfterEffects, TheWalkStopsAtTheFirstEndSoLaterEffectsWait) {
    list.Add(0, 0, 0, false, false, 0, -1);
    list.Add(0, 0, 1, false, false, 0, -1);
    int steps = 0;
    while (list.Effects().size() == 2) {
        Step();
        ++steps;
    }
    // Two frames of two steps each end the first effect in the fourth step. The zero duration
    // plays no part for effects that do not loop.
    EXPECT_EQ(steps, 4);
    // the second was not advanced in the step the first ended
    EXPECT_EQ(list.Effects().front()->ani.GetFrame(), 1);
    Step();
    EXPECT_TRUE(list.Effects().empty());
}

TEST_F(AfterEffects, EffectWithoutFramesLeaves) {
    // The template is emptied before Add, so the new effect has no frames to show and the first
    // update removes it.
    list.Template(3).Clear();
    list.Add(0, 0, 3, false, false, 0, -1);
    Step();
    EXPECT_TRUE(list.Effects().empty());
}

TEST_F(AfterEffects, DrawsAtItsOwnPositionOrAtItsOwnersOffset) {
    OpenDisplayInMemory();
    CreatePage(1, 800, 600);
    CreateUserRows();
    User* users = GameData::Instance()->GetUsers();
    Sprite sheet;
    const uint16_t dot = 0xF800;
    // A sprite of a single pixel makes the drawn position exact, so one page pixel is enough to
    // check it.
    sheet.SetFrame(0, 1, 1, &dot);
    struct Case {
        int owner, ownerFacing;
        bool follow;
        int x, y;
    };
    users[5].x = 300;
    users[5].y = 200;
    users[400].x = 600;
    users[400].y = 500;
    // Owner 5 stands at (300, 200). Without follow the offset is added, giving (400, 250). With
    // follow it is mirrored for facing 1, 300 - 100 = 200, but not for facing 2. Owner 401 is out
    // of range, so the effect's own position counts, as with -1.
    for (const Case& c : {Case{-1, 1, false, 100, 50}, Case{401, 1, true, 100, 50}, Case{5, 1, false, 400, 250},
                          Case{5, 1, true, 200, 250}, Case{5, 2, true, 400, 250}, Case{400, 1, false, 700, 550}}) {
        ClearPage(1, 0);
        FetchPagePointer(1);
        list.Clear();
        // The last usable row is 400, so owner 401 must not be used as an index here.
        if (c.owner >= 0 && c.owner <= 400) users[c.owner].facing = static_cast<uint8_t>(c.ownerFacing);
        list.Add(100, 50, 0, true, c.follow, 100, c.owner);
        list.Draw(sheet, 0, 0);
        EXPECT_EQ(GetPage(1)->Row(c.y)[c.x], dot) << c.owner << " " << c.follow;
    }
    ClearPage(1, 0);
    list.Clear();
    list.Add(100, 50, 0, true, false, 100, -1);
    list.Draw(sheet, 40, 30);  // the map view moves it
    // The view offset is subtracted: 100 - 40 = 60 across and 50 - 30 = 20 down.
    EXPECT_EQ(GetPage(1)->Row(20)[60], dot);
}

// ---- afterimages

TEST(Afterimages, FadeBy15AndLeaveWhenTheCountdownRunsOut) {
    AfterimageTrail trail;
    // The last argument is the countdown in updates. With 3 the image outlives two updates and
    // leaves in the third.
    trail.Add(1, 2, 3, 4, 2, 0xFFFF, 3);
    std::vector<int> alphas{trail.Images().front()->alpha};
    for (int i = 0; i < 2; ++i) {
        UpdateAfterimages(trail);
        alphas.push_back(trail.Images().front()->alpha);
    }
    EXPECT_EQ(alphas, (std::vector<int>{50, 65, 80}));
    UpdateAfterimages(trail);
    EXPECT_TRUE(trail.Empty());
}

TEST(Afterimages, OneLeavesPerStepAndTheOnesBehindItWait) {
    AfterimageTrail trail;
    trail.Add(0, 0, 0, 0, 1, 0, 1);
    trail.Add(0, 0, 0, 0, 1, 0, 1);
    UpdateAfterimages(trail);
    ASSERT_EQ(trail.Images().size(), 1u);
    // Both countdowns were 1, yet the second image still has its starting alpha, so removing the
    // first ended that update.
    EXPECT_EQ(trail.Images().front()->alpha, 50);  // not advanced in that step
    UpdateAfterimages(trail);
    EXPECT_TRUE(trail.Empty());
}

TEST(Afterimages, AlphaStopsAt255) {
    AfterimageTrail trail;
    trail.Add(0, 0, 0, 0, 1, 0, 100);
    // Fifteen per update from 50 would pass 255 at the fourteenth (50 + 210 = 260). A countdown of
    // 100 keeps the image alive through all twenty.
    for (int i = 0; i < 20; ++i) UpdateAfterimages(trail);
    EXPECT_EQ(trail.Images().front()->alpha, 255);
}

}  // namespace
