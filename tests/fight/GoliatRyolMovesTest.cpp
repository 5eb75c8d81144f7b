/*
 * Drives the move sets of fighter types 6 and 7 one step at a time and compares the user row and
 * the recorder with exact numbers. A test calls Begin with a type and an action id, then advances
 * with Update, Steps or RunToEnd. The two tables check what the set-up step writes; the later
 * tests follow single moves through their frames. At a motion delay of 0 a frame lasts two steps,
 * so frame n starts on step 2n, counted from 0. Positions are relative to kX0 and kStandY, and y
 * grows downwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MoveSetFixture.h"
#include "fight/moves/GoliatMoves.h"
#include "fight/moves/RyolMoves.h"
#include "media/Draw16.h"
#include "player/UserSounds.h"

using namespace moves;
using namespace move_set_fixture;

namespace {

using GoliatRyol = MoveSetPairFixture<6, &GoliatMoves::Update, &RyolMoves::Update>;

// The last two numbers of a row are the horizontal and vertical impulse after the set-up step,
// where 99 means the horizontal one was left alone. The vertical one is read after a step of
// decay, so a stored 18 appears as 17.
TEST_F(GoliatRyol, GoliatSetsUpItsCommonAttacksItselfAndLeavesThePlatformAsItsRowsSay) {
    const FighterTypeParams& p = GetFighterTypeParams(6);
    const SetUpCase cases[] = {
        {6, 0, 3, kPunch, 1, {}, {&PlayMoveSoundZ}, 99, 0},
        {6, 1, 4, kKick, 1, {}, {&PlayMoveSoundX}, 99, 0},
        {6, 4, 8, kPunch, 1, {}, {&PlayMoveSoundZ}, 99, 0},
        {6, 5, 9, kKick, 1, {}, {&PlayMoveSoundZ}, 99, 0},  // Z where the common set-up plays X
        {6, 2, 10, kPunch, 0, {}, {&PlayMoveSoundX}, 99, 0},
        {6, 3, 11, kKick, 0, {}, {&PlayMoveSoundX}, 99, 0},
        {6, 15, p.action15Motion, kPunch, 0, {}, {&PlayMoveSoundZ}, 8, 0},
        {6, 16, p.action16Motion, kPunch, 0, {}, {&PlayMoveSoundZ}, 10, 0},
        {6, 17, p.action17Motion, kPunch, 0, {}, {&PlayMoveSoundDashZ}, 9, 10},
        {6, 8, 20, kSkill[0], 0, {}, {&PlayMoveSoundZX}, 99, 0},
        {6, 10, 21, kSkill[1], 0, {}, {&PlayMoveSoundXC}, 99, 9},
        {6, 9, 25, kSkill[2], 0, {}, {&PlayMoveSoundCV}, 16, 0},
        {6, 11, 22, kSkill[3], 0, {}, {&PlayMoveSoundZC}, 99, 17},  // 18, lowered by the first step
        {6, 6, 13, kPunch, 0, {}, {&PlayMoveSoundDashZ}, 8, 0},
        {6, 7, 14, kKick, 0, {}, {&PlayMoveSoundDashX}, 8, 0},
        {6, 13, 34, kSpecialPower, 0, {10}, {&PlayMoveSoundV}, 99, 17, true},
        {6, 18, p.grabMotion, 200, 1, {}, {}, 99, 0},
        {6, 22, p.itemThrowMotion, kPunch, 1, {14}, {}, 99, 0},
        {6, 31, 27, 40, 1, {10}, {}, 99, 0},
        {6, 32, 28, 40, 1, {10}, {}, 99, 0},
        {6, 20, p.itemThrowMotion, 0, 1, {14}, {}, 99, 0},
        {6, 40, 36, kSkill[0], 0, {}, {&PlayMoveSoundAS}, 10, 0},
        {6, 41, 35, kSkill[1], 1, {}, {&PlayMoveSoundSD}, 99, 13},
        {6, 42, 38, kSkill[2], 0, {}, {&PlayMoveSoundDF}, 99, 0},  // -10, landed at once
        {6, 43, 37, kSkill[3], 1, {}, {&PlayMoveSoundAD}, 99, 11},
    };
    EXPECT_EQ(p.action15Motion, 28);
    EXPECT_EQ(p.action17Motion, 30);
    for (const SetUpCase& c : cases) {
        SCOPED_TRACE(c.id);
        // 7 is a marker: the special must reset the counter, because it counts bounces from 0, and
        // the other rows must leave it as it was.
        ActionCounter(Row()) = 7;
        ExpectSetUp(&GoliatMoves::Update, c);
        EXPECT_EQ(ActionCounter(Row()), c.id == kActionSpecial ? 0 : 7);
    }
}

TEST_F(GoliatRyol, RyolSetUpRows) {
    const SetUpCase cases[] = {
        {7, 10, 21, kSkill[1], 0, {}, {&PlayMoveSoundXC}, 99, 12},
        {7, 9, 22, kSkill[2], 1, {}, {&PlayMoveSoundCV}, 99, 0},
        {7, 11, 28, kSkill[3], 0, {}, {&PlayMoveSoundZC}, 11, 0},
        {7, 7, 14, kKick, 0, {}, {&PlayMoveSoundDashZ}, 10, 0},
        {7, 13, 24, kSpecialPower, 0, {10}, {&PlayMoveSoundV}, 17, 0, true},
        {7, 20, 29, 0, 1, {14}, {}, 99, 0},
        {7, 15, 30, kPunch, 1, {}, {}, 10, 0},
        {7, 16, 31, kPunch, 1, {}, {}, 99, 0},  // no row: no impulse, platform kept
        {7, 17, 32, kPunch, 1, {}, {}, 12, 10},
        {7, 40, 39, kSkill[0], 0, {}, {&PlayMoveSoundAS}, 10, 0},
        {7, 41, 36, kSkill[1], 1, {}, {&PlayMoveSoundSD}, 8, 0},
        {7, 42, 37, kSkill[2], 0, {}, {&PlayMoveSoundDF}, 12, 0},
        {7, 43, 38, kSkill[3], 1, {}, {&PlayMoveSoundAD}, 7, 4},
    };
    for (const SetUpCase& c : cases) {
        SCOPED_TRACE(c.id);
        ExpectSetUp(&RyolMoves::Update, c);
    }
    // 31 and 32 have no row: the motion and power of the action before
    Begin(7, 9);
    Update();
    Row().actionState = kActAction;
    Row().actionId = 31;
    // Clearing the flag makes the next Update run the set-up again, now for 31. Begin is not
    // called here, because the motion and power left by action 9 must still be in the row.
    Row().moveSetFlag = 0;
    Update();
    EXPECT_EQ(Row().motion, 22);
    EXPECT_EQ(Row().attackPower, kSkill[2]);
}

// The first step lifts the fighter before the ground test; every touch of
// the ground throws it up again with 18 and restarts the motion; the step
// after the third touch sets it on the ground and ends the special.
TEST_F(GoliatRyol, GoliatSpecialBouncesThreeTimesThenSetsDownOnTheNextStep) {
    Begin(6, 13);
    User& u = Row();
    std::vector<int> bounces;
    Update();
    // The first step moves by the full impulse of 18; the decay to 17 comes after the move.
    EXPECT_EQ(u.y, kStandY - 18);
    EXPECT_EQ(u.x, kX0 + 7);
    EXPECT_EQ(ActionCounter(u), 0);
    while (u.actionState == kActAction && rec.step < 400) {
        const int counter = ActionCounter(u);
        Update();
        if (u.actionState == kActAction) {
            EXPECT_EQ(u.moveSpeed, 7);  // 7 px a step (until the map's edge stops it)
        }
        if (ActionCounter(u) != counter) {
            // rec.step has already advanced when Update returns, so the step just played is one
            // less.
            bounces.push_back(rec.step - 1);
            EXPECT_EQ(u.verticalImpulse, 18);
            EXPECT_EQ(u.verticalImpulseCounter, 0);
            EXPECT_LE(u.bodyAni.GetFrame(), 1);  // back to 0, then one tick of the motion
        }
    }
    ASSERT_EQ(bounces.size(), 3u);
    EXPECT_GT(bounces[0], 30);  // on the way down, not on the first step
    // If the third touch fell on step 90, step 91 would end the special and leave rec.step at 92.
    EXPECT_EQ(rec.step, bounces[2] + 2);
    EXPECT_EQ(u.actionState, kActStand);
    EXPECT_EQ(u.y, kStandY);
    EXPECT_EQ(rec.afterimages, std::vector<uint16_t>(size_t(rec.step), MakeColor16(14, 32, 73)));
    EXPECT_EQ(rec.lives, std::vector<int>(size_t(rec.step), 5));
}

TEST_F(GoliatRyol, GoliatSpecialEndsBetweenBouncesWhenItsMotionRunsOut) {
    LoadMotions(Row(), 10, 0);  // 20 steps: up and not yet down again
    Begin(6, 13);
    EXPECT_EQ(RunToEnd(), 20);
    // A counter of 0 proves that no touch of the ground took place, so the end of the motion alone
    // ended the action.
    EXPECT_EQ(ActionCounter(Row()), 0);
    EXPECT_LT(Row().y, kStandY);
}

// 799 ms keeps the combo and 800 drops it, so the limit itself counts as expired. comboTime is set
// anew for both states because the clock runs on between them.
TEST_F(GoliatRyol, GoliatComboLasts800MsInEveryGameState) {
    g_localUserIndex = kRow;
    Row().characterType = 6;
    for (int state : {int(kStateZone), int(kStateMatch)}) {
        SCOPED_TRACE(state);
        GAME_SUN = state;
        Row().comboTime = clock.now;
        Row().comboCount = 3;
        clock.Advance(799);
        GoliatMoves::HandleInput();
        EXPECT_EQ(Row().comboCount, 3);
        clock.Advance(1);
        GoliatMoves::HandleInput();
        EXPECT_EQ(Row().comboCount, 0);
    }
}

TEST_F(GoliatRyol, GoliatFliesOffBumpersAt15AndRyolAt18) {
    for (int type : {6, 7}) {
        for (int state : {int(kActLaunchLeft), int(kActLaunchRight)}) {
            SCOPED_TRACE(testing::Message() << type << "/" << state);
            Begin(type, 0);
            // Overwriting the state after Begin sends Update into the launch handling instead of
            // an action, from a known position.
            Row().actionState = static_cast<uint8_t>(state);
            Update();
            const int speed = type == kFighterGoliat ? 15 : 18;
            EXPECT_EQ(Row().x, state == kActLaunchLeft ? kX0 - speed : kX0 + speed);
            EXPECT_EQ(Row().facing, state == kActLaunchLeft ? kFacingLeft : kFacingRight);
        }
    }
}

TEST_F(GoliatRyol, GoliatMove8Runs6PxAStepAndShootsNothingAndMove10And17StandOnFrames0To2) {
    Begin(6, 8);
    Steps(5);
    EXPECT_EQ(Row().x, kX0 + 30);
    EXPECT_GT(RunToEnd(), 0);
    EXPECT_TRUE(rec.spawns.empty());
    for (int id : {10, 17}) {
        SCOPED_TRACE(id);
        Begin(6, id);
        Steps(6);  // frames 0..2
        EXPECT_EQ(Row().x, kX0);
        EXPECT_EQ(Row().y, kStandY);
        // The seventh step is the first of frame 3. It rises by the full stored impulse, 9 for
        // move 10 and 10 for move 17, so the impulse must not decay during the six standing steps.
        Update();
        EXPECT_EQ(Row().x, kX0 + 3);
        EXPECT_EQ(Row().y, kStandY - (id == kActionCommandXC ? 9 : 10));
        EXPECT_GT(RunToEnd(), 0);
        EXPECT_EQ(Row().y, kStandY);
        EXPECT_EQ(SoundEffects(), std::vector<int>{8});
    }
}

TEST_F(GoliatRyol, GoliatDiveStartedHighFallsOnAfterItsMotionAndEndsOnlyOnTheGround) {
    LoadMotions(Row(), 4, 0);  // played out after 8 steps, high in the air
    Begin(6, 42);
    User& u = Row();
    // Set after Begin, which puts the fighter back on kStandY. From 250 px up the motion runs out
    // first, and its last frame, 3, is held during the rest of the fall.
    u.y = kStandY - 250;
    Steps(10);
    EXPECT_EQ(u.actionState, kActAction);
    EXPECT_EQ(u.bodyAni.GetFrame(), 3);
    int steps = 10;
    while (u.actionState == kActAction && steps < 200) {
        Update();
        ++steps;
        if (u.actionState == kActAction && u.y != kStandY) {
            EXPECT_LT(u.y, kStandY);
        }
    }
    EXPECT_EQ(u.actionState, kActStand);
    EXPECT_EQ(u.y, kStandY);
}

TEST_F(GoliatRyol, RyolShootsKind2OnceOnTheFirstStepOfFrame3FromMove8AndSkill40) {
    LoadMotions(Row(), 20, 4);  // frame 3 lasts six steps
    for (int id : {8, 40}) {
        for (int facing : {kFacingRight, kFacingLeft}) {
            SCOPED_TRACE(testing::Message() << id << "/" << facing);
            Begin(7, id, facing);
            ASSERT_GT(RunToEnd(), 0);
            // Frame 3 covers steps 18 to 23. Comparing the whole list also catches a shot repeated
            // on a later step of that frame.
            EXPECT_EQ(rec.spawns, (std::vector<MoveSetRecorder::Spawn>{
                                      {3 * 6, kRow, 2, Ahead(facing, 30), kStandY - 30, facing,
                                       kSkill[0], 0}}));
        }
    }
}

// Through frame 8 it steps back 6 px a step, the impulse 12 untouched; from
// frame 9 it lunges forward on that impulse.
TEST_F(GoliatRyol, RyolSkill42HopsBackThenLungesOnTheStoredImpulse) {
    for (int facing : {kFacingRight, kFacingLeft}) {
        SCOPED_TRACE(facing);
        Begin(7, 42, facing);
        User& u = Row();
        Steps(18);
        EXPECT_EQ(u.x, Ahead(facing, -6 * 18));
        EXPECT_EQ(u.horizontalImpulse, 12);
        EXPECT_EQ(u.facing, facing);
        // The impulse serves three steps before it drops by one. These seven steps cover 79 px
        // after a retreat of 108, so the fighter ends 29 px behind its start.
        const int lunge[] = {12, 12, 12, 11, 11, 11, 10};
        int x = Ahead(facing, -6 * 18);
        for (int d : lunge) {
            Update();
            x += facing == kFacingRight ? d : -d;
            EXPECT_EQ(u.x, x);
        }
    }
}

TEST_F(GoliatRyol, RyolAction9SetsAirborneButNeverMoves) {
    Begin(7, 9);
    User& u = Row();
    for (int s = 0; s < 20; ++s) {
        // Cleared before each step, so the check proves that Update sets it again every time and
        // not just in the set-up.
        u.jumping = 0;
        Update();
        EXPECT_EQ(u.jumping, 1);
        EXPECT_EQ(u.x, kX0);
        EXPECT_EQ(u.y, kStandY);
    }
}

TEST_F(GoliatRyol, EveryMovePlaysOutOnTheSampleFighters) {
    CheckEveryMovePlaysOutOnTheSampleBody(&GoliatMoves::Update, GoliatMoves::Data());
    CheckEveryMovePlaysOutOnTheSampleBody(&RyolMoves::Update, RyolMoves::Data());
}

}  // namespace
