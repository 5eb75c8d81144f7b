/*
 * Plays the moves of fighter types 3 and 15 step by step and compares position, phase, facing,
 * sounds, dust, shots and afterimages with exact values. Begin() starts a move, Update(), Steps()
 * and RunToEnd() advance it, and the recorder keeps what the move gave off and in which step. A
 * test that needs another animation length loads its motions before Begin(). Many numbers rest on
 * a frame lasting two steps, so frame f begins with step 2f + 1. Where both types know a move, one
 * loop runs it for each and names the difference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "MoveSetFixture.h"
#include "fight/moves/KangHyukMoves.h"
#include "fight/moves/KangHyukUp01Moves.h"
#include "media/Draw16.h"
#include "player/UserSounds.h"

using namespace moves;
using namespace move_set_fixture;

namespace {

using KangHyukMoves_ = MoveSetPairFixture<3, &KangHyukMoves::Update, &KangHyukUp01Moves::Update>;

// Both types can share a move number with different values: 43 takes kSkill[3] for type 3 but
// kSkill[0] for type 15.
TEST_F(KangHyukMoves_, SetUpRowsReDressTheBasicMovesAndType15SwapsTwoPowers) {
    // the common set-up's own sounds go straight out; these are the move set's
    const SetUpCase cases[] = {
        {3, 17, 21, kSkill[1], 0, {}, {&PlayMoveSoundXC}, 12, 12},
        {3, 16, 22, kSkill[2], 0, {}, {&PlayMoveSoundCV}, 5, kMoved},
        {3, 15, 14, kKick, 0, {}, {&PlayMoveSoundDashZ}, 10, 0},
        {3, 7, 14, kKick, 0, {}, {&PlayMoveSoundDashZ}, 10, 0},
        {3, 8, 20, kSkill[0], 0, {}, {&PlayMoveSoundZX}, 99, 0},
        {3, 11, 26, kSkill[3], 0, {}, {&PlayMoveSoundZC}, 99, kMoved},
        {3, 13, 24, kSpecialPower, 1, {10}, {&PlayMoveSoundV}, 99, 17, true},
        {3, 31, 28, 50, 1, {10}, {}, 99, 0},
        {3, 20, 28, 0, 1, {14}, {}, 99, 0},
        {3, 43, 38, kSkill[3], 0, {}, {&PlayMoveSoundAD}, 8, 0},
        {15, 12, 35, kSkill[4], 0, {}, {&PlayMoveSoundXV}, 6, 10},
        {15, 14, 36, kSpecialPower, 0, {10}, {&PlayMoveSoundV2}, 99, 0, true},
        {15, 40, 37, kSkill[3], 1, {}, {&PlayMoveSoundAS}, 99, 9},
        {15, 43, 40, kSkill[0], 0, {}, {&PlayMoveSoundAD}, 99, 0},
        {15, 44, 41, kSkill[4], 1, {}, {&PlayMoveSoundSF}, 9, 0},
    };
    for (const SetUpCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.id);
        // The 7 is a marker. Only a set-up that really clears the counter leaves 0, while the
        // others have to leave the 7 alone.
        ActionCounter(Row()) = 7;
        MovePhase(Row()) = 0;
        // The row's type picks the Update that is tested, so a line runs against the move set it
        // was written for.
        ExpectSetUp(c.type == kFighterKangHyukUp01 ? &KangHyukUp01Moves::Update : &KangHyukMoves::Update, c);
        EXPECT_EQ(ActionCounter(Row()), c.id == kActionCommandZX ? 0 : 7);
        EXPECT_EQ(MovePhase(Row()), c.id == kActionCommandXV ? 1 : 0);
    }
}

TEST_F(KangHyukMoves_, SpecialStaysOnTheGroundThroughFrame12ThenTakesOff) {
    for (int type : {3, 15}) {
        SCOPED_TRACE(type);
        Begin(type, 13);
        User& u = Row();
        // Frames 0 to 12 at two steps each make 26 steps on the ground, and 26 x 6 = 156 px
        // forward. The next step is the first of frame 13, which rises 17 px and moves 8.
        for (int s = 1; s <= 26; ++s) {
            Update();
            EXPECT_EQ(u.y, kStandY);
            EXPECT_EQ(u.x, kX0 + 6 * s);
        }
        Update();
        EXPECT_EQ(u.y, kStandY - 17);
        EXPECT_EQ(u.x, kX0 + 156 + 8);
        const int more = RunToEnd();
        EXPECT_EQ(u.y, kStandY);
        // One afterimage for each step, those on the ground included: the 27 played above plus the
        // rest of the move.
        EXPECT_EQ(rec.afterimages, std::vector<uint16_t>(size_t(27 + more), MakeColor16(0, 0, 64)));
    }
}

TEST_F(KangHyukMoves_, Move11LoopsInALongFallAndEndsOnLandingWithSound8AndType15sDust) {
    for (int type : {3, 15}) {
        SCOPED_TRACE(type);
        LoadMotions(Row(), 4, 0);  // the animation alone would end on step 8
        Begin(type, 11);
        User& u = Row();
        // A start 150 px up makes the fall outlast the 8 steps of the animation, so only the
        // landing can end the move.
        u.y = kStandY - 150;
        const int steps = RunToEnd();
        EXPECT_GT(steps, 30);
        EXPECT_EQ(u.y, kStandY);
        EXPECT_EQ(SoundEffects(), std::vector<int>{8});
        const int x = u.x;
        // Two pairs are expected at the landing place, one at the feet and one spread 14 px to
        // either side. The x is read after the move has ended, as that is where the fighter came
        // down.
        const std::vector<Particle> dust = {{x, kStandY, 3, 2, 400},
                                            {x, kStandY, 3, 1, 400},
                                            {x + 14, kStandY, 3, 2, 400},
                                            {x - 14, kStandY, 3, 1, 400}};
        EXPECT_EQ(particles, type == kFighterKangHyukUp01 ? dust : std::vector<Particle>{});
    }
}

TEST_F(KangHyukMoves_, Type15Move11ShootsKinds5And6OnlyWhileNoneOfThatKindIsAlive) {
    struct Case {
        std::set<int> alive;
        std::vector<int> kinds;
    } cases[] = {{{}, {5, 6}}, {{5, 6}, {}}, {{5}, {6}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kinds.size());
        Begin(15, 11);
        rec.alive = c.alive;
        // The second shot leaves as frame 8 begins, after 16 finished steps, so 17 are needed to
        // see both.
        Steps(17);
        std::vector<int> kinds;
        for (const auto& s : rec.spawns) kinds.push_back(s.kind);
        EXPECT_EQ(kinds, c.kinds);
    }
    Begin(15, 11, kFacingLeft);
    Steps(12);
    const int y6 = Row().y;  // the feet as frame 6 begins, before that step's rise
    Steps(4);
    const int y8 = Row().y;
    Update();
    // Frames 0 to 4 are ten steps, hence 40 px, to the left because of the facing. The shots start
    // a further 60 and 10 px ahead of that.
    const int x = kX0 - 4 * 10;  // stepped 4 px on each step of frames 0..4
    const int p = kSkill[3];
    // The first number is the count of steps already finished, 12 and 16, which matches the
    // moments at which y6 and y8 were read.
    EXPECT_EQ(rec.spawns, (std::vector<MoveSetRecorder::Spawn>{{12, kRow, 5, x - 60, y6 - 40, kFacingLeft, p, 0},
                                                               {16, kRow, 6, x - 10, y8 - 40, kFacingLeft, p, 1}}));
}

TEST_F(KangHyukMoves_, Type15Move12BlinksTurnsRushesThenJumpsAndEndsOnlyOnTheGroundInPhase3) {
    LoadMotions(Row(), 20, 0);
    Begin(15, 12);
    User& u = Row();
    // Two blinks of 70 px lead to +140, and at step 9 the fighter turns. The rush then takes 15 px
    // back at steps 11, 13 and 15, ending at +95, and phase 3 begins at step 17.
    struct Seen {
        int step, x, phase, facing;
    } expected[] = {
        {1, kX0, 1, 1},        {3, kX0 + 70, 1, 1},  {5, kX0 + 140, 1, 1}, {9, kX0 + 140, 2, 2},
        {11, kX0 + 125, 2, 2}, {13, kX0 + 110, 2, 2}, {15, kX0 + 95, 2, 2}, {17, kX0 + 95, 3, 2},
    };
    for (const Seen& e : expected) {
        while (rec.step < e.step) Update();
        SCOPED_TRACE(e.step);
        EXPECT_EQ(u.x, e.x);
        EXPECT_EQ(MovePhase(u), e.phase);
        EXPECT_EQ(u.facing, e.facing);
        EXPECT_EQ(u.y, kStandY);
    }
    Steps(4);  // frame 10: the jump on the impulses of the set-up step
    EXPECT_EQ(u.y, kStandY - 10);
    EXPECT_EQ(u.x, kX0 + 95 - 6);
    const int more = RunToEnd();
    // 20 frames are 40 steps, so a larger total means that the move waited for the ground after
    // its last frame.
    EXPECT_GT(21 + more, 40);  // the animation is over in the air: it holds on
    EXPECT_EQ(u.y, kStandY);
    EXPECT_EQ(u.moveSpeed, 5);
    EXPECT_TRUE(rec.sounds.empty());
}

TEST_F(KangHyukMoves_, Type15Special14BlinksOnFrame13AndEndsAtWalkSpeed) {
    Begin(15, 14);
    User& u = Row();
    // 26 steps finish frames 0 to 12 without moving, so the whole 110 px belong to the first step
    // of frame 13.
    Steps(26);
    EXPECT_EQ(u.x, kX0);
    Update();
    EXPECT_EQ(u.x, kX0 + 110);
    EXPECT_EQ(RunToEnd(), 80 - 27);
    EXPECT_EQ(u.moveSpeed, 5);
    EXPECT_EQ(rec.afterimages, std::vector<uint16_t>(80, MakeColor16(105, 0, 0)));
}

TEST_F(KangHyukMoves_, Type15DashAttacksRaiseDustOnEveryNewFrame) {
    LoadMotions(Row(), 8, 1);  // three steps a frame
    Begin(15, 7);
    User& u = Row();
    std::vector<int> feet;  // x at the start of each step that raised dust
    while (u.actionState == kActAction && rec.step < 100) {
        // Read before Update(), because the dust is placed before the push moves the fighter.
        const int x = u.x;
        const size_t before = particles.size();
        Update();
        if (particles.size() > before) feet.push_back(x);
    }
    EXPECT_EQ(rec.step, 24);
    ASSERT_EQ(particles.size(), 8u);
    // Equal sizes mean one particle per raising step, which lets particles[f] and feet[f] be
    // compared by the same index. 8 frames of three steps make the 24 steps above.
    ASSERT_EQ(feet.size(), 8u);
    for (size_t f = 0; f < particles.size(); ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(particles[f].kind, f < 5 ? 3 : 4);
        EXPECT_EQ(particles[f].facing, kFacingRight);
        EXPECT_EQ(particles[f].ms, 400);
        EXPECT_EQ(particles[f].y, kStandY);
        // at the feet before the step's push; from frame 5 spread by up to 14 px
        if (f < 5) {
            EXPECT_EQ(particles[f].x, feet[f]);
        }
        else EXPECT_LE(std::abs(particles[f].x - feet[f]), 14);
    }
}

TEST_F(KangHyukMoves_, Skill40RisesDashesLevelAndDrops) {
    for (int type : {3, 15}) {
        SCOPED_TRACE(type);
        Begin(type, 40);
        User& u = Row();
        Steps(8);  // frames 0..3: the impulse 9, lowered every second step
        EXPECT_EQ(u.y, kStandY - (9 + 9 + 8 + 8 + 7 + 7 + 6 + 6));
        const int y = u.y;
        // One frame longer for type 15, so the level dash covers 140 px instead of 120.
        const int dashSteps = type == kFighterKangHyuk ? 12 : 14;
        for (int s = 1; s <= dashSteps; ++s) {
            Update();
            EXPECT_EQ(u.y, y);
            EXPECT_EQ(u.x, kX0 + 10 * s);
        }
        // The impulse for the drop is already set by the last level step and takes effect in the
        // next one, which falls exactly 3 px.
        EXPECT_EQ(u.verticalImpulse, -3);
        Update();
        EXPECT_EQ(u.y, y + 3);
        EXPECT_GT(RunToEnd(), 0);
        EXPECT_EQ(u.y, kStandY);
        EXPECT_TRUE(rec.sounds.empty());
    }
}

TEST_F(KangHyukMoves_, EveryMovePlaysOutOnTheSampleFighters) {
    // Each Update goes with the Data() of its own class, since the two sets differ in their moves.
    CheckEveryMovePlaysOutOnTheSampleBody(&KangHyukMoves::Update, KangHyukMoves::Data());
    CheckEveryMovePlaysOutOnTheSampleBody(&KangHyukUp01Moves::Update, KangHyukUp01Moves::Data());
}

}  // namespace
