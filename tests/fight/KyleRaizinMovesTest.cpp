/*
 * Drives the moves of fighter types 9 and 11 step by step on one fixture row and checks their
 * set-up values, paths, sounds, shots and turns. A test starts a move with Begin, advances it with
 * Update, Steps or RunToEnd, then reads the row through Row() and the side effects through rec.
 * Expected positions are worked out from the impulses and from frames that last two steps. The
 * turning test adds a peer, a send recorder and held arrow keys, and moves the clock by hand so
 * that time limits can be met to the millisecond.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MoveSetFixture.h"
#include "core/InputLatches.h"
#include "fight/moves/KyleMoves.h"
#include "fight/moves/RaizinMoves.h"
#include "media/Draw16.h"
#include "support/SendRecorder.h"
#include "player/UserSounds.h"
#include "world/UserList.h"

using namespace moves;
using namespace move_set_fixture;

namespace {

using KyleRaizin = MoveSetPairFixture<9, &KyleMoves::Update, &RaizinMoves::Update>;

TEST_F(KyleRaizin, SetUpRows) {
    const FighterTypeParams& p9 = GetFighterTypeParams(9);
    const FighterTypeParams& p11 = GetFighterTypeParams(11);
    // The last two numbers of a case are the horizontal and the vertical impulse. Move 11 of type
    // 9 has 13 and 0, and the glide test below starts at 13 px a step; move 8 of type 9 has 99 and
    // 13, and the next test still finds a vertical impulse of 13 at its end.
    const SetUpCase cases[] = {
        {9, 8, 20, kSkill[0], 1, {}, {&PlayMoveSoundZX}, 99, 13},
        {9, 10, 21, kSkill[1], 0, {}, {&PlayMoveSoundXC}, 99, 11},
        {9, 11, 34, kSkill[3], 0, {}, {&PlayMoveSoundZC}, 13, 0},
        {9, 13, 24, kSpecialPower, 0, {10}, {&PlayMoveSoundV}, 99, 8, true},
        {9, 15, p9.action15Motion, kPunch, 1, {}, {}, 99, 0},  // no row: platform kept, no impulse
        {9, 17, p9.action17Motion, kPunch, 1, {}, {}, 99, 10},
        {9, 40, 37, kSkill[0], 1, {}, {&PlayMoveSoundAS}, 99, 0},
        {9, 41, 36, kSkill[1], 0, {}, {&PlayMoveSoundSD}, 8, 10},
        {9, 42, 38, kSkill[2], 0, {}, {&PlayMoveSoundDF}, 99, 0},
        {9, 43, 35, kSkill[3], 1, {}, {&PlayMoveSoundAD}, 99, 10},
        {11, 11, 34, kSkill[3], 0, {}, {&PlayMoveSoundXC}, 99, 0},
        {11, 10, 21, kSkill[1], 0, {}, {&PlayMoveSoundZC}, 99, 14},
        // move 10 in place of the common set-up's (whose dash sound plays outside the recorder)
        {11, 17, 21, kSkill[1], 0, {}, {&PlayMoveSoundZC}, 99, 14},
        {11, 16, p11.action16Motion, kPunch, 1, {}, {}, 99, 0},
        {11, 13, 24, kSpecialPower, 0, {10}, {&PlayMoveSoundV}, 99, 15, true},
        {11, 40, 36, kSkill[0], 1, {}, {&PlayMoveSoundAS}, 99, 5},
        {11, 41, 37, kSkill[1], 0, {}, {&PlayMoveSoundSD}, 13, 0},
        {11, 42, 35, kSkill[2], 0, {}, {&PlayMoveSoundDF}, 20, 0},
        {11, 43, 34, kSkill[3], 1, {}, {&PlayMoveSoundAD}, 99, 0},
    };
    for (const SetUpCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.id);
        // Both are seeded before each set-up so that a write can be told from no write: the 7 has
        // to survive unless the move is kActionCommandZX, and the phase has to leave 0 just for
        // the two Raizin moves named below.
        ActionCounter(Row()) = 7;
        MovePhase(Row()) = 0;
        ExpectSetUp(c.type == kFighterKyle ? &KyleMoves::Update : &RaizinMoves::Update, c);
        EXPECT_EQ(ActionCounter(Row()), c.id == kActionCommandZX ? 0 : 7);
        EXPECT_EQ(MovePhase(Row()), c.type == kFighterRaizin && (c.id == kActionSpecial || c.id == kActionSkillAS) ? 1 : 0);
    }
}

TEST_F(KyleRaizin, KyleMove8StoresItsImpulseButNeverMoves) {
    Begin(9, 8);
    EXPECT_GT(RunToEnd(), 0);
    EXPECT_EQ(Row().x, kX0);
    EXPECT_EQ(Row().y, kStandY);
    // The impulse is still whole at the end, so no step of the move applied it or wore it down.
    EXPECT_EQ(Row().verticalImpulse, 13);
    EXPECT_TRUE(rec.spawns.empty());
}

// 13 px a step, one less every third step, down to 3 and no slower.
TEST_F(KyleRaizin, KyleGlideSlowsEveryThirdStepToAFloorOf3) {
    Begin(9, 11);
    User& u = Row();
    int x = kX0;
    for (int s = 0; s < 60; ++s) {
        Update();
        // Steps 0 to 2 move 13 px and steps 3 to 5 move 12. Step 29 still moves 13 - 9 = 4, step
        // 30 is the first at 3, and the rest of the 60 steps test the floor.
        EXPECT_EQ(u.x - x, std::max(3, 13 - s / 3)) << s;
        x = u.x;
    }
    EXPECT_EQ(u.horizontalImpulse, 3);
}

TEST_F(KyleRaizin, KyleSkill41HoldsItsLastFrameInTheAirAndEndsOnlyByLanding) {
    LoadMotions(Row(), 4, 0);
    Begin(9, 41);
    User& u = Row();
    // High enough that 30 steps cannot bring the fighter to the ground, so the state checked after
    // them is that of a finished animation still waiting in the air.
    u.y = kStandY - 150;
    Steps(30);
    EXPECT_EQ(u.actionState, kActAction);
    EXPECT_EQ(u.bodyAni.GetFrame(), 3);
    const int steps = RunToEnd();
    ASSERT_GT(steps, 0);
    EXPECT_EQ(u.y, kStandY);
    EXPECT_LT(u.verticalImpulse, -1);
    EXPECT_TRUE(rec.sounds.empty());  // no landing sound
}

TEST_F(KyleRaizin, KyleSkill43Falls8PxAStepFromFrame11AndThenStaysOnTheGround) {
    Begin(9, 43);
    User& u = Row();
    Steps(22);  // frames 0..10: 4 px, then the rise on frames 6..10
    const int top = u.y;
    ASSERT_LT(top, kStandY - 16);
    Update();
    EXPECT_EQ(u.y, top + 8);
    // The step that reaches the ground may be shorter than 8 px, so the inner check leaves it out.
    // The step limit ends the loop if the fighter never lands.
    while (u.y != kStandY && rec.step < 60) {
        const int y = u.y;
        Update();
        if (u.y != kStandY) {
            EXPECT_EQ(u.y, y + 8);
        }
    }
    Steps(6);
    EXPECT_EQ(u.y, kStandY);
    EXPECT_EQ(u.actionState, kActAction);  // it ends by its animation
}

TEST_F(KyleRaizin, RaizinMove8ShootsKind3OnFrame4) {
    for (int facing : {kFacingRight, kFacingLeft}) {
        Begin(11, 8, facing);
        ASSERT_GT(RunToEnd(), 0);
        // Frames last two steps, so frame 4 begins on step 8, the first value here. Comparing the
        // whole list also rules out a second shot.
        EXPECT_EQ(rec.spawns, (std::vector<MoveSetRecorder::Spawn>{
                                  {8, kRow, 3, Ahead(facing, 45), kStandY - 64, facing, kSkill[0], 0}}));
    }
}

// Out 15 px a step on frames 0..2, turn on the first step of frame 3, back
// on the rest of 3..5, turn on the first step of 6, then the jump.
TEST_F(KyleRaizin, RaizinSpecialDashesOutAndBackThenJumpsFacingTheWayItStarted) {
    for (int facing : {kFacingRight, kFacingLeft}) {
        SCOPED_TRACE(facing);
        Begin(11, 13, facing);
        User& u = Row();
        const int out = facing == kFacingRight ? 15 : -15;
        Steps(6);
        EXPECT_EQ(u.x, kX0 + 6 * out);
        EXPECT_EQ(MovePhase(u), 1);
        Update();
        EXPECT_EQ(u.x, kX0 + 6 * out);
        EXPECT_NE(u.facing, facing);
        EXPECT_EQ(MovePhase(u), 2);
        // Frames 3 to 5 last six steps and the turn used one of them without moving. Five steps
        // back cover 75 of the 90 px, which leaves the fighter 15 px out from its start.
        Steps(5);
        EXPECT_EQ(u.x, kX0 + out);
        EXPECT_EQ(u.y, kStandY);
        Update();
        EXPECT_EQ(u.facing, facing);
        EXPECT_EQ(MovePhase(u), 3);
        EXPECT_EQ(u.y, kStandY);
        EXPECT_EQ(u.verticalImpulse, 15);  // untouched by the dashes
        Update();
        EXPECT_EQ(u.x, kX0 + out + (facing == kFacingRight ? 3 : -3));
        EXPECT_EQ(u.y, kStandY - 15);
        ASSERT_GT(RunToEnd(), 0);
        EXPECT_EQ(u.facing, facing);
        EXPECT_EQ(u.y, kStandY);
        EXPECT_EQ(SoundEffects(), (std::vector<int>{10, 8}));
        // One afterimage for each step of the move, the turning steps included.
        EXPECT_EQ(rec.afterimages.size(), size_t(rec.step));
        EXPECT_EQ(rec.afterimages.back(), MakeColor16(0, 37, 26));
    }
}

struct RaizinTurn : KyleRaizin {
    SendRecorder sent;
    void SetUp() override {
        KyleRaizin::SetUp();
        // A turn is told to other users of the zone, so there has to be a peer for the message
        // counts to show it.
        ZoneUserList(kZone)->AddUser("peer", "peer", kPeer);
        g_localUserIndex = kRow;
        g_AppActive = 1;
        g_Minimized = 0;
        Begin(11, 43);
        Update();
    }
    void TearDown() override {
        // The held keys outlive the fixture and would steer the next test.
        Hold(false, false);
        KyleRaizin::TearDown();
    }
    // One input step with the keys held; the facing after it.
    int Input(bool left, bool right) {
        Hold(left, right);
        RaizinMoves::HandleInput();
        return Row().facing;
    }
};

TEST_F(RaizinTurn, Skill43TurnsToTheOneArrowHeldInFrames6To14AtMostEvery250Ms) {
    User& u = Row();
    AtFrame(6);
    Input(false, false);  // the last turn time is set the first time it is read
    clock.Advance(250);
    AtFrame(5);
    EXPECT_EQ(Input(true, false), kFacingRight);  // outside the window
    AtFrame(6);
    const size_t before = sent.PeerMessages().size();
    EXPECT_EQ(Input(true, false), kFacingLeft);
    EXPECT_EQ(sent.PeerMessages().size(), before + 1);
    clock.Advance(249);
    EXPECT_EQ(Input(false, true), kFacingLeft);  // too soon after the turn
    clock.Advance(1);
    // 250 ms have now passed since the turn, so the clock no longer holds it back and the keys
    // alone decide.
    EXPECT_EQ(Input(true, true), kFacingLeft);  // both keys: nothing
    EXPECT_EQ(Input(false, false), kFacingLeft);
    AtFrame(14);
    EXPECT_EQ(Input(false, true), kFacingRight);
    EXPECT_EQ(sent.PeerMessages().size(), before + 2);
    // Long past the wait, so a refusal on frame 15 can come only from the frame window.
    clock.Advance(1000);
    AtFrame(15);
    EXPECT_EQ(Input(true, false), kFacingRight);
    // the time stays across uses: a new skill 43 turns on its first step of frame 6
    u.ResetAction();
    Begin(11, 43);
    Update();
    AtFrame(6);
    EXPECT_EQ(Input(true, false), kFacingLeft);
    EXPECT_EQ(sent.PeerMessages().size(), before + 3);
}

TEST_F(KyleRaizin, RaizinSkill41LungesThenStepsBack4PxAStep) {
    Begin(11, 41);
    User& u = Row();
    Steps(14);  // frames 0..6 on the impulse 13, lowered every second step
    // The lunge adds up to 140 px. Four steps back of 4 px then leave 124, with the facing
    // unchanged.
    const int lunge = 13 + 13 + 12 + 12 + 11 + 11 + 10 + 10 + 9 + 9 + 8 + 8 + 7 + 7;
    EXPECT_EQ(u.x, kX0 + lunge);
    Steps(4);
    EXPECT_EQ(u.x, kX0 + lunge - 16);
    EXPECT_EQ(u.facing, kFacingRight);
}

TEST_F(KyleRaizin, EveryMovePlaysOutOnTheSampleFighters) {
    CheckEveryMovePlaysOutOnTheSampleBody(&KyleMoves::Update, KyleMoves::Data());
    CheckEveryMovePlaysOutOnTheSampleBody(&RaizinMoves::Update, RaizinMoves::Data());
}

}  // namespace
