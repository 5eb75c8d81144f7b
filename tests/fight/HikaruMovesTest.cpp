/*
 * Checks the moves of fighter types 5 and 17, the second being the upgraded form, by stepping them
 * and comparing position, shots, sounds and particles with exact values. The fixture adds the step
 * number of each particle to what its base records, so a burst can be tied to a frame. Tests call
 * Begin first, which starts a fresh recording, and place the fighter or change its impulse only
 * afterwards. LoadMotions sets the frame count and delay; a frame lasts delay + 2 steps. The last
 * test leaves the moves and checks the combo timeout in HandleInput.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "MoveSetFixture.h"
#include "core/InputLatches.h"
#include "fight/CommonKeys.h"
#include "fight/FightSeams.h"
#include "fight/moves/HikaruMoves.h"
#include "fight/moves/HikaruUp01Moves.h"
#include "media/Draw16.h"
#include "player/PlayerSeams.h"
#include "player/UserSounds.h"
#include "world/MapClass.h"
#include "support/SeamOverride.h"

using namespace moves;
using namespace move_set_fixture;

namespace {

using Pair = MoveSetPairFixture<5, &HikaruMoves::Update, &HikaruUp01Moves::Update>;

// The step of each particle as well.
struct HikaruMoves_ : Pair {
    // The particle hook captures nothing, so it finds the running test through this pointer; SetUp
    // must set it before a particle is emitted.
    static inline HikaruMoves_* s_self = nullptr;
    std::vector<int> particleSteps;

    SeamOverrides seams;
    void SetUp() override {
        Pair::SetUp();
        s_self = this;
        // Installed after Pair::SetUp so that this hook is the one in force. It has to fill
        // particles too, since the tests read both lists and rely on equal indexes.
        seams.Put(g_FightSeams.EmitParticle, [](int x, int y, int kind, int facing, int ms) {
            s_self->particles.push_back({x, y, kind, facing, ms});
            s_self->particleSteps.push_back(s_self->rec.step);
        });
    }
    void Begin(int type, int actionId, int facing = kFacingRight) {
        Pair::Begin(type, actionId, facing);
        // The step list must be emptied together with the recording, or the steps of an earlier
        // case would be compared with the particles of the next.
        particleSteps.clear();
    }
};

using Spawn = MoveSetRecorder::Spawn;

TEST_F(HikaruMoves_, SetUpRowsOfBothForms) {
    struct Case {
        int type, id;
        int motion, power, follows;
        std::vector<int> sounds;  // flash sound 10 first
        MoveSoundFn moveSound;
        int horizontal, vertical;  // after the set-up step; horizontal 99: untouched
    } cases[] = {
        {5, 10, 21, kSkill[1], 0, {}, &PlayMoveSoundXC, 99, 12},
        {5, 11, 28, kSkill[3], 0, {}, &PlayMoveSoundZC, 99, 18},  // 19, decayed once
        {5, 13, 24, kSpecialPower, 1, {10}, &PlayMoveSoundV, 99, 15},
        {17, 13, 24, kSpecialPower, 0, {10}, &PlayMoveSoundV, 99, 15},
        {17, 14, 37, kSpecialPower, 1, {10}, &PlayMoveSoundV2, 99, 0},
        {17, 12, 36, kSkill[4], 0, {}, &PlayMoveSoundXV, 99, 0},  // -10, landed at once
        {5, 18, 33, 200, 1, {}, nullptr, 99, 0},
        {17, 18, 33, 900, 1, {}, nullptr, 99, 0},
        {5, 7, 14, kKick, 0, {}, &PlayMoveSoundDashX, 12, 0},
        {5, 22, 29, kPunch, 1, {14}, nullptr, 99, 0},
        {5, 16, 31, kPunch, 0, {}, nullptr, 12, 0},  // the common set-up's motion and power
        {5, 17, 32, kPunch, 0, {}, nullptr, 19, 9},
        {5, 40, 36, kSkill[0], 1, {}, &PlayMoveSoundAS, 99, 11},
        {5, 41, 39, kSkill[1], 0, {}, &PlayMoveSoundSD, 15, 13},
        {5, 42, 38, kSkill[2], 1, {}, &PlayMoveSoundDF, 99, 7},
        {5, 43, 37, kSkill[3], 0, {}, &PlayMoveSoundAD, 99, 0},
        {17, 40, 42, kSkill[0], 1, {}, &PlayMoveSoundAS, 99, 11},
        {17, 41, 39, kSkill[1], 1, {}, &PlayMoveSoundSD, 99, 21},
        {17, 43, 41, kSkill[3], 1, {}, &PlayMoveSoundAD, 14, 16},  // the vertical impulse waits
        {17, 44, 40, kSkill[4], 1, {}, &PlayMoveSoundSF, 99, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.id);
        Begin(c.type, c.id);
        User& u = Row();
        // Written after Begin and before the set-up step, so a row without a horizontal impulse is
        // seen to leave the field alone, while the others overwrite it.
        u.horizontalImpulse = 99;
        Update();
        EXPECT_EQ(u.motion, c.motion);
        EXPECT_EQ(u.attackPower, c.power);
        EXPECT_EQ(FollowsPlatform(u), c.follows);
        EXPECT_EQ(SoundEffects(), c.sounds);
        EXPECT_EQ(rec.moveSounds, c.moveSound ? std::vector<MoveSoundFn>{c.moveSound} : std::vector<MoveSoundFn>{});
        EXPECT_EQ(u.horizontalImpulse, c.horizontal);
        EXPECT_EQ(u.verticalImpulse, c.vertical);
    }
}

// At two steps a frame, the shot of frame 6 falls on step 12 and the burst of frame 5 on step 10.
// Type 5 must emit no particles, so its expected step list is empty as well.
TEST_F(HikaruMoves_, Move8ShootsKind1OnFrame6AndTheUpgradedFormBurstsOnFrame5) {
    for (int type : {5, 17})
        for (int facing : {kFacingRight, kFacingLeft}) {
            SCOPED_TRACE(testing::Message() << type << "/" << facing);
            Begin(type, 8, facing);
            EXPECT_EQ(RunToEnd(), 80);
            const Spawn shot{12, kRow, 1, Ahead(facing, 30), kStandY - 50, facing, kSkill[0], type == kFighterHikaru ? 0 : 1};
            EXPECT_EQ(rec.spawns, std::vector<Spawn>{shot});
            EXPECT_EQ(particles.size(), type == kFighterHikaru ? 0u : 7u);
            EXPECT_EQ(particleSteps, std::vector<int>(particles.size(), 10));
            for (const Particle& p : particles) {
                EXPECT_EQ(p.kind, 1);
                EXPECT_EQ(p.ms, 1200);
                EXPECT_EQ(p.facing, facing);
            }
        }
}

// The shot is tied to a frame and the end to the landing, so the delay decides which comes first.
// With 14 frames of two steps, the motion is over after 28 steps and frame 13 is held until the
// ground is reached. With six steps a frame, frame 11 would start on step 66, long after the
// landing.
TEST_F(HikaruMoves_, Skill40EndsOnlyOnLandingAndShootsOnlyIfStillInTheAir) {
    struct Case {
        int type, delay;
        int shotStep;  // -1: none
        int animation;
    } cases[] = {
        {5, 0, 22, 0},   // frame 11 on step 22, long before the landing
        {5, 4, -1, 0},   // frames of 6 steps: it lands in frame 8
        {17, 0, 14, 1},  // frame 7
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.delay);
        LoadMotions(Row(), 14, c.delay);
        Begin(c.type, 40);
        User& u = Row();
        std::vector<int> ys;
        while (u.actionState == kActAction && rec.step < 300) {
            Update();
            ys.push_back(u.y);
        }
        EXPECT_EQ(u.y, kStandY);
        EXPECT_EQ(SoundEffects(), std::vector<int>{8});
        if (c.delay == 0) {
            EXPECT_GT(rec.step, 28);  // held its last frame until the landing
            EXPECT_EQ(u.bodyAni.GetFrame(), 13);
        }
        std::vector<Spawn> shots;
        // The shot starts 50 px above the height the fighter has after that same step, so the
        // step's movement comes before the spawn.
        if (c.shotStep >= 0)
            shots.push_back({c.shotStep, kRow, 16, kX0 + 30, ys[size_t(c.shotStep)] - 50, 1, kSkill[0], c.animation});
        EXPECT_EQ(rec.spawns, shots);
        if (c.type == kFighterHikaruUp01) {
            ASSERT_EQ(particles.size(), 7u);  // the body burst of frame 6
            EXPECT_EQ(particleSteps[0], 12);
        }
    }
}

// The delay shifts which frame the landing falls in. Frame 6 covers steps 30 to 34 at delay 3, 18
// to 20 at delay 1 and 24 to 27 at delay 2, and the shot appears only in the first case.
TEST_F(HikaruMoves_, Up01Skill44LeavesItsShotOnlyWhenItLandsInFrame6) {
    struct Case {
        int delay;
        bool shot;
    } cases[] = {{3, true}, {1, false}, {2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        LoadMotions(Row(), 21, c.delay);
        Begin(17, 44);
        User& u = Row();
        int landing = -1, frameAfter = -1;
        while (u.actionState == kActAction && rec.step < 300) {
            Update();
            if (landing < 0 && u.y == kStandY) {
                landing = rec.step - 1;
                frameAfter = u.bodyAni.GetFrame();
            }
        }
        ASSERT_GT(landing, 0);
        const int steps = c.delay + 2;
        const int landingFrame = landing / steps;
        EXPECT_EQ(landingFrame == 6, c.shot) << landing;
        if (c.shot) {
            // The fighter advances 5 px a step and steps count from 0, so landing + 1 moves have
            // been made when the shot is placed.
            EXPECT_EQ(rec.spawns, (std::vector<Spawn>{{landing, kRow, 22, kX0 + 5 * (landing + 1), kStandY, 1, kSkill[4], 2}}));
            EXPECT_EQ(frameAfter, 7);
        } else {
            EXPECT_TRUE(rec.spawns.empty());
        }
        // a head burst on the first step of each frame in the air, none from the landing on
        std::vector<int> expected;
        // Adds two entries for each frame whose first step comes before the landing. With five
        // steps a frame and a landing on step 30, that would be steps 0, 5, 10, 15, 20 and 25,
        // twelve entries in all.
        for (int f = 0; f * steps < landing; ++f) expected.insert(expected.end(), 2, f * steps);
        EXPECT_EQ(particleSteps, expected);
    }
}

TEST_F(HikaruMoves_, BurstsAreTheSameUnderTheSameSeed) {
    auto run = [&](uint32_t seed) {
        GameSrand(seed);
        Begin(17, 8);
        // Eleven steps are numbered 0 to 10, which just includes the burst on step 10.
        Steps(11);
        return particles;
    };
    const std::vector<Particle> first = run(1234);
    // the body burst of frame 5: x jittered by two draws of 0..14, y over the body
    GameRandom g(1234);
    std::vector<Particle> expected;
    for (int i = 0; i < 7; ++i) {
        // A second generator with the same seed replays the draws, so their number and order are
        // part of what is checked. The first draw has its own statement because C++ does not fix
        // the order in which the operands of a subtraction are evaluated. The scaling maps a draw
        // of 16384 to 7.
        const int right = g.Next() * 15 / 32768;
        const int x = kX0 + right - g.Next() * 15 / 32768;
        const int y = kStandY - 60 + g.Next() * 60 / 32768;
        expected.push_back({x, y, 1, kFacingRight, 1200});
    }
    EXPECT_EQ(first, expected);
    EXPECT_EQ(run(1234), first);
    EXPECT_NE(run(99), first);

    // the head burst of move 10: two particles around the head, after the step
    GameSrand(5);
    g.Seed(5);
    Begin(17, 10);
    Update();
    expected.clear();
    for (int i = 0; i < 2; ++i) {
        const int right = g.Next() * 15 / 32768;
        // The 3 is the distance move 10 covers in its first step, before the burst is placed.
        const int x = kX0 + 3 + right - g.Next() * 15 / 32768;
        const int down = g.Next() * 15 / 32768;
        const int y = kStandY - 60 + down - g.Next() * 15 / 32768;
        expected.push_back({x, y, 0, kFacingRight, 1200});
    }
    EXPECT_EQ(particles, expected);
}

TEST_F(HikaruMoves_, Move10HasOneFastFrameAndTheUpgradedFormKeepsItsSpeedWithoutFalling) {
    for (int type : {5, 17}) {
        SCOPED_TRACE(type);
        Begin(type, 10);
        User& u = Row();
        Steps(18);  // frames 0..8
        EXPECT_EQ(u.x, kX0 + 3 * 18);
        const int y9 = u.y;
        EXPECT_LT(y9, kStandY);
        Steps(2);  // frame 9: 15 px a step, no fall
        EXPECT_EQ(u.x, kX0 + 3 * 18 + 30);
        EXPECT_EQ(u.y, y9);
        // The forms part here: type 5 drops back to 3 px and moves vertically again, while type 17
        // keeps 15 px and its height.
        Update();  // frame 10
        EXPECT_EQ(u.x, kX0 + 3 * 18 + 30 + (type == kFighterHikaru ? 3 : 15));
        if (type == kFighterHikaru) {
            EXPECT_NE(u.y, y9);
        }
        else EXPECT_EQ(u.y, y9);
    }
}

TEST_F(HikaruMoves_, Move9EndsAtWalkSpeedAndBlinksInTheUpgradedForm) {
    for (int type : {5, 17}) {
        SCOPED_TRACE(type);
        Begin(type, 9);
        User& u = Row();
        // The seventh step is the first of frame 3. Type 17 has made its whole 120 px by then;
        // type 5 has not started and later covers 96 px in twelve steps of 8.
        Steps(7);
        EXPECT_EQ(u.x, type == kFighterHikaru ? kX0 : kX0 + 120);
        EXPECT_EQ(RunToEnd(), 80 - 7);
        EXPECT_EQ(u.x, type == kFighterHikaru ? kX0 + 12 * 8 : kX0 + 120);
        EXPECT_EQ(u.moveSpeed, 4);
        EXPECT_EQ(particles.size(), type == kFighterHikaru ? 0u : 7u);
    }
}

TEST_F(HikaruMoves_, Up01Skill41RunsAsFastAsItRisesThenDives) {
    Begin(17, 41);
    User& u = Row();
    for (int s = 0; s < 10; ++s) {  // frames 0..4
        const int x = u.x, y = u.y;
        Update();
        // One impulse drives both axes and drops by one per step, from 22 down to 13, so the ten
        // steps cover 175 px forward and 175 px up.
        EXPECT_EQ(u.x - x, 22 - s) << s;
        EXPECT_EQ(y - u.y, 22 - s) << s;
    }
    // From frame 5 on x stands still, and the fall gains 1 px a step until it stays at 20.
    for (int fall : {18, 19, 20, 20}) {
        const int x = u.x, y = u.y;
        Update();
        EXPECT_EQ(u.x, x);
        EXPECT_EQ(u.y - y, fall);
    }
    EXPECT_EQ(u.jumping, 1);
    // three small particles on the first step of frames 0..4, two from frame 5
    int small = 0, head = 0;
    for (const Particle& p : particles) (p.kind == 2 ? small : head) += 1;
    EXPECT_EQ(small, 15);
    // The fourteen steps played reach frame 6, so frames 5 and 6 add two particles each.
    EXPECT_EQ(head, 2 * 2);
}

// Eight blinks of 36 px lead forward and eight of 18 px lead back, so the free run ends 144 px
// ahead of the start. When the forward blinks are blocked, the way back is still made in full and
// ends 144 px behind it.
TEST_F(HikaruMoves_, Up01Skill42BlinksTurnsAndBlinksBackEvenWhenTheFirstBlinksAreBlocked) {
    struct Case {
        bool wall;
        int endX;
    } cases[] = {{false, kX0 + 8 * 36 - 8 * 18}, {true, kX0 - 8 * 18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wall);
        std::vector<std::string> picture = kFloor;
        if (c.wall) picture[8][(kX0 + 36) / 32] = '/';  // a slope blocks a blink as a wall does
        BuildAsciiMap(picture);
        // Makes the player code read the map just built. It is scoped to one case, as each case
        // builds its own map.
        SeamOverride fakeMapAttributeAt(g_PlayerSeams.MapAttributeAt, &GetMapAttribute);
        Begin(17, 42);
        User& u = Row();
        Steps(10);
        EXPECT_EQ(u.moveSpeed, 0);
        Steps(8);  // frames 5..8: a blink each step
        EXPECT_EQ(u.x, c.wall ? kX0 : kX0 + 8 * 36);
        EXPECT_EQ(u.moveSpeed, 6);
        Update();  // frame 9: the turn
        EXPECT_EQ(u.facing, kFacingLeft);
        EXPECT_EQ(u.moveSpeed, 0);
        EXPECT_GT(RunToEnd(), 0);
        EXPECT_EQ(u.x, c.endX);
        // Seven particles come on step 16, the start of frame 8, and seven on step 30, the start
        // of frame 15, whether or not the blinks were blocked.
        std::vector<int> bursts(7, 16);
        bursts.insert(bursts.end(), 7, 30);
        EXPECT_EQ(particleSteps, bursts);
    }
}

// Both conditions have to hold. On the ground the fighter still plays its six steps, and from 150
// px up it goes on past them until it lands.
TEST_F(HikaruMoves_, Up01Move12EndsOncePlayedOutWithGroundUnderTheFeet) {
    struct Case {
        int startAbove;
        int minSteps;
    } cases[] = {{0, 6}, {150, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startAbove);
        LoadMotions(Row(), 3, 0);  // played out after 6 steps
        Begin(17, 12);
        Row().y = static_cast<int16_t>(kStandY - c.startAbove);
        const int steps = RunToEnd();
        EXPECT_GE(steps, c.minSteps);
        EXPECT_EQ(Row().y, kStandY);
        EXPECT_TRUE(rec.sounds.empty());
        for (const Particle& p : particles) {
            EXPECT_EQ(p.kind, 2);
            EXPECT_EQ(p.ms, 900);
        }
    }
}

TEST_F(HikaruMoves_, EveryMovePlaysOutOnTheSampleBodies) {
    CheckEveryMovePlaysOutOnTheSampleBody(&HikaruMoves::Update, HikaruMoves::Data());
    CheckEveryMovePlaysOutOnTheSampleBody(&HikaruUp01Moves::Update, HikaruUp01Moves::Data());
}

// --- the combo of the attack keys

TEST_F(HikaruMoves_, TheComboExpiresAfter700msInEveryGameState) {
    struct Case {
        int type, state, elapsed;
        bool kept;
    } cases[] = {
        {5, kStateZone, 699, true},  {5, kStateZone, 700, false},
        {17, kStateMatch, 600, true},  // the common rule of a match would end it at 500
        {17, kStateMatch, 700, false},
    };
    // The window counts as active and no key is held, which leaves the elapsed time as the one
    // thing here that can end the combo.
    g_localUserIndex = kRow;
    g_AppActive = 1;
    g_Minimized = 0;
    for (uint8_t& held : g_KeyHeld) held = 0;
    g_AnyKeyDown = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.state << "/" << c.elapsed);
        ResetCommonKeyLatches();
        GAME_SUN = c.state;
        User& u = Row();
        u.ResetAction();
        u.characterType = static_cast<int8_t>(c.type);
        u.comboCount = 3;
        // Taken from the clock that clock.Advance moves, so the elapsed time is exact: 699 ms
        // keeps the combo and 700 ends it.
        u.comboTime = timeGetTime();
        clock.Advance(static_cast<uint32_t>(c.elapsed));
        if (c.type == kFighterHikaru) HikaruMoves::HandleInput();
        else HikaruUp01Moves::HandleInput();
        EXPECT_EQ(u.comboCount, c.kept ? 3 : 0);
    }
}

}  // namespace
