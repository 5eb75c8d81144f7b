/*
 * Drives the two Marshall move sets one step at a time and compares position, impulse, sounds,
 * afterimages and spawned shots with exact numbers. Type 1 runs through MarshallMoves::Update and
 * type 13 through MarshallUp01Moves::Update, both bound into one fixture. A test calls Begin with
 * a type and a move id, then advances with Update, Steps or RunToEnd while the recorder `rec`
 * collects what the move gives off. The frame numbers quoted count two steps to a frame, so frame
 * 8 starts on step 17; a test that needs other timing loads its motions before Begin.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MoveSetFixture.h"
#include "fight/moves/MarshallMoves.h"
#include "fight/moves/MarshallUp01Moves.h"
#include "media/Draw16.h"
#include "player/UserSounds.h"

using namespace moves;
using namespace move_set_fixture;

namespace {

using MarshallMoves_ = MoveSetPairFixture<1, &MarshallMoves::Update, &MarshallUp01Moves::Update>;

TEST_F(MarshallMoves_, SetUpRowsOfBothForms) {
    const SetUpCase cases[] = {
        {1, 9, 23, kSkill[2], 1, {}, {&PlayMoveSoundCV}, 99, 0},
        {1, 11, 22, kSkill[3], 0, {}, {&PlayMoveSoundZC}, 99, 13},
        {1, 13, 25, kSpecialPower, 0, {10}, {&PlayMoveSoundV}, 99, 0, true},
        {1, 15, 29, kPunch, 0, {}, {}, 5, 0},  // the common set-up's motion and power
        {1, 16, 30, kPunch, 0, {}, {}, 10, 0},
        {1, 17, 31, kPunch, 1, {}, {}, 99, 10},  // no row of its own
        {1, 22, 35, kPunch, 1, {14}, {}, 99, 0},  // item throw
        {1, 40, 39, kSkill[0], 0, {}, {&PlayMoveSoundAS}, 11, 0},
        {1, 41, 37, kSkill[1], 0, {}, {&PlayMoveSoundSD}, 99, 0},
        {1, 43, 38, kSkill[3], 1, {}, {&PlayMoveSoundAD}, 99, 14},  // 15, counted down once already
        {13, 12, 36, kSkill[4], 1, {}, {&PlayMoveSoundXV}, 99, 0},
        {13, 14, 37, kSpecialPower, 0, {10}, {&PlayMoveSoundV2}, 15, 40, true},
        {13, 18, 32, 900, 1, {}, {}, 99, 0},
        {13, 40, 38, kSkill[0], 1, {}, {&PlayMoveSoundAS}, 11, 0},  // no skill of the form leaves the platform
        {13, 44, 42, kSkill[4], 1, {}, {&PlayMoveSoundSF}, 99, 0},
    };
    for (const SetUpCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.id);
        // Seeded with 7 so that a reset shows: a row whose id is kActionSpecial must bring the
        // counter to 0, and the other rows must leave the 7 alone.
        ActionCounter(Row()) = 7;
        ExpectSetUp(c.type == kFighterMarshallUp01 ? &MarshallUp01Moves::Update : &MarshallMoves::Update, c);
        EXPECT_EQ(ActionCounter(Row()), c.id == kActionSpecial ? 0 : 7);
    }
}

TEST_F(MarshallMoves_, Skill43Rises6PxAStepThenDives12OntoTheFirstGround) {
    for (int type : {1, 13}) {
        SCOPED_TRACE(type);
        Begin(type, 43);
        User& u = Row();
        for (int s = 1; s <= 10; ++s) {  // frames 0..4, whatever the impulse
            Update();
            EXPECT_EQ(u.y, kStandY - 6 * s);
            EXPECT_EQ(u.x, kX0 + 5 * s);
            EXPECT_EQ(u.verticalImpulse, 15 - s);
        }
        // The ten rising steps end 60 px up. Four dives of 12 leave 12 px to go, so the move is
        // still in kActAction here and the next step is the one that lands.
        for (int s = 1; s <= 4; ++s) {
            Update();
            EXPECT_EQ(u.y, kStandY - 60 + 12 * s);
            EXPECT_EQ(u.x, kX0 + 50 + 20 * s);
            EXPECT_EQ(u.actionState, kActAction);
        }
        Update();
        EXPECT_EQ(u.y, kStandY);
        EXPECT_EQ(u.actionState, kActStand);
        // Recorded steps count from zero, so 14 is the fifteenth update, the landing. Comparing
        // the whole list also proves that the rise and the dive made no sound.
        EXPECT_EQ(rec.sounds, (std::vector<MoveSetRecorder::Sound>{{14, 8}}));
    }
}

TEST_F(MarshallMoves_, Skill43ImpulseCountsDownToMinus20AndHolds) {
    LoadMotions(Row(), 12, 40);  // frame 0 lasts 42 steps
    Begin(1, 43);
    Steps(42);
    // Falling by one a step from 15, the impulse reaches -20 on step 35; the other seven steps
    // must leave it there.
    EXPECT_EQ(Row().verticalImpulse, -20);
    EXPECT_EQ(Row().verticalImpulseCounter, 0);
    EXPECT_EQ(Row().actionState, kActAction);  // still rising: no ground
}

TEST_F(MarshallMoves_, Move11ClimbsOnItsImpulseThenDives15Forward12Down) {
    Begin(1, 11);
    User& u = Row();
    Steps(10);  // frames 0..4: the impulse 13, lowered every second step
    EXPECT_EQ(u.x, kX0);
    EXPECT_EQ(u.y, kStandY - (13 + 13 + 12 + 12 + 11 + 11 + 10 + 10 + 9 + 9));
    const int top = u.y;
    Update();
    EXPECT_EQ(u.x, kX0 + 15);
    EXPECT_EQ(u.y, top + 12);
    const int more = RunToEnd();
    // The climb gained 110 px, which is no multiple of 12, so the landing has to set y on the
    // ground line instead of keeping the last full dive step.
    EXPECT_EQ(u.y, kStandY);
    EXPECT_EQ(u.x, kX0 + 15 * (1 + more));
    EXPECT_EQ(rec.sounds, (std::vector<MoveSetRecorder::Sound>{{rec.step - 1, 8}}));
}

TEST_F(MarshallMoves_, SpecialMovesOnlyInFrames7To11AndLeavesAnAfterimageEveryStep) {
    Begin(1, 13);
    User& u = Row();
    Steps(14);
    EXPECT_EQ(u.x, kX0);
    Steps(10);
    // Ten steps at 8 px each, frames 7 to 11.
    EXPECT_EQ(u.x, kX0 + 80);
    const int more = RunToEnd();
    EXPECT_EQ(u.x, kX0 + 80);
    EXPECT_EQ(rec.afterimages, std::vector<uint16_t>(size_t(24 + more), MakeColor16(0, 0, 64)));
}

TEST_F(MarshallMoves_, Up01SpecialRisesOnFrame8SinksThrough12To20AndStandsStillFrom22) {
    Begin(13, 14);
    User& u = Row();
    Steps(16);  // frames 0..7
    EXPECT_EQ(u.y, kStandY);
    Update();
    EXPECT_EQ(u.y, kStandY - 40);
    Update();
    // The step moves by the impulse first and lowers it afterwards: 40, then 39, makes 79, and 38
    // is left over.
    EXPECT_EQ(u.y, kStandY - 79);
    EXPECT_EQ(u.verticalImpulse, 38);
    Steps(2);  // frame 9
    // Frame 9 replaces the leftover 38 with 10 and clears the counter, which gives the sink below
    // its starting value.
    EXPECT_EQ(u.verticalImpulse, 10);
    EXPECT_EQ(u.verticalImpulseCounter, 0);
    Steps(4);  // frames 10 and 11
    EXPECT_EQ(u.y, kStandY - 79);
    // frames 12..20: sinks by the impulse, which drops by 3 every third step to -4
    const int sink[18] = {10, 10, 10, 7, 7, 7, 4, 4, 4, 1, 1, 1, -2, -2, -2, -4, -4, -4};
    // The 18 entries add up to 48, so the sink ends 31 px above the ground line. The last drop is
    // from -2 to -4, not -5, because the impulse stops at its lower limit.
    int y = kStandY - 79;
    for (int d : sink) {
        Update();
        y += d;
        EXPECT_EQ(u.y, y);
    }
    Steps(2);  // frame 21
    const int x = u.x;
    const int steps = RunToEnd();
    EXPECT_EQ(steps, 80 - 44);  // no ground from frame 22: it ends by its animation, in the air
    EXPECT_EQ(u.y, y);
    EXPECT_EQ(u.x, x);
    EXPECT_EQ(u.moveSpeed, 0);
    EXPECT_EQ(rec.afterimages.size(), 80u);
}

TEST_F(MarshallMoves_, Up01Skill44ShootsKind20OnTheSetUpStep100PxAheadAtTheFeet) {
    for (int facing : {kFacingRight, kFacingLeft}) {
        SCOPED_TRACE(facing);
        Begin(13, 44, facing);
        // Running to the end matters: the list compared next must hold one shot for the whole
        // move, not just for its first step.
        EXPECT_GT(RunToEnd(), 0);
        EXPECT_EQ(rec.spawns, (std::vector<MoveSetRecorder::Spawn>{
                                  {0, kRow, 20, Ahead(facing, 100), kStandY, facing, kSkill[4], 0}}));
    }
}

TEST_F(MarshallMoves_, Skill42EndsByItsAnimationUnlikeCros) {
    Begin(1, 42);
    EXPECT_EQ(RunToEnd(), 80);
}

TEST_F(MarshallMoves_, EveryMovePlaysOutOnTheSampleFighters) {
    CheckEveryMovePlaysOutOnTheSampleBody(&MarshallMoves::Update, MarshallMoves::Data());
    CheckEveryMovePlaysOutOnTheSampleBody(&MarshallUp01Moves::Update, MarshallUp01Moves::Data(), {14});
}

}  // namespace
