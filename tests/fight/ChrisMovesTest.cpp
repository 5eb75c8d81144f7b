/*
 * Plays the actions of fighter types 4 and 16 step by step and compares movement, sounds,
 * afterimages and messages with fixed numbers. With the fixture's motions an action lasts 80 steps
 * at two steps per frame, so the step counts translate directly into frames: 28 steps cover frames
 * 0 to 13. Moves that blink or hop are run on a map drawn from text, with and without walls where
 * they would arrive. The steering tests add held keys, a clock and a message recorder, and there
 * each step handles the keys first, then updates, then advances the clock by 20 ms.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "MoveSetFixture.h"
#include "core/CommandInput.h"
#include "core/InputLatches.h"
#include "fight/CommonKeys.h"
#include "fight/FighterMessages.h"
#include "fight/KeyChords.h"
#include "fight/moves/ChrisMoves.h"
#include "fight/moves/ChrisUp01Moves.h"
#include "media/Draw16.h"
#include "support/SendRecorder.h"
#include "player/PlayerSeams.h"
#include "player/UserSounds.h"
#include "world/MapClass.h"

using namespace moves;
using namespace move_set_fixture;

namespace {

using ChrisMoves_ = MoveSetPairFixture<4, &ChrisMoves::Update, &ChrisUp01Moves::Update>;

// kFloor with extra cells: (column, row, code) on the picture.
void BuildFloorWith(std::initializer_list<std::pair<int, int>> walls, int extraRows = 0) {
    std::vector<std::string> picture = kFloor;
    // The empty rows go below the picture, so a wall can be placed under its last row; the test of
    // move 14 needs this for its walls in row 10.
    for (int r = 0; r < extraRows; ++r) picture.push_back(std::string(picture[0].size(), '.'));
    // A pair holds column first, while the picture is indexed by row first.
    for (auto [column, row] : walls) picture[size_t(row)][size_t(column)] = 'W';
    BuildAsciiMap(picture);
    // Lets the player code look up cells in the map just built. It goes through s_current, so a
    // fixture has to be running when this is called.
    MoveSetFixture::s_current->seams.Put(g_PlayerSeams.MapAttributeAt, &GetMapAttribute);
}

TEST_F(ChrisMoves_, SetUpRowsOfBothForms) {
    struct Case {
        int type, id;
        int motion, power, follows;
        std::vector<int> sounds;  // flash sound 10 first
        MoveSoundFn moveSound;
        int horizontal, vertical;  // horizontal 99: untouched
        int phase;                 // movePhase, 0 untouched
    } cases[] = {
        {4, 18, 33, 200, 1, {}, nullptr, 99, 0, 0},
        {16, 18, 33, 900, 1, {}, nullptr, 99, 0, 0},
        {4, 8, 20, kSkill[0], 1, {}, &PlayMoveSoundZX, 99, 0, 0},
        {4, 9, 26, kSkill[2], 0, {}, &PlayMoveSoundCV, 99, 6, 0},
        {16, 9, 26, kSkill[2], 0, {}, &PlayMoveSoundCV, 99, 0, 0},
        {16, 12, 35, kSkill[4], 1, {}, &PlayMoveSoundXV, 99, 0, 0},
        {4, 13, 24, kSpecialPower, 0, {10}, &PlayMoveSoundV, 99, 15, 1},
        {16, 14, 36, kSpecialPower, 0, {10}, &PlayMoveSoundV2, 99, 0, 0},
        {4, 20, 28, 77, 1, {14}, nullptr, 99, 0, 0},  // item throw: power unchanged
        {4, 15, 29, kPunch, 0, {}, nullptr, 7, 0, 0},  // the common set-up's motion and power
        {4, 17, 31, kPunch, 0, {}, nullptr, 8, 10, 0},
        {4, 41, 35, kSkill[1], 1, {}, &PlayMoveSoundSD, 10, 6, 0},
        {4, 42, 26, kSkill[2], 0, {}, &PlayMoveSoundDF, 99, 0, 0},
        {4, 43, 36, kSkill[3], 0, {}, &PlayMoveSoundAD, 99, 0, 1},
        {16, 40, 37, kSkill[0], 0, {}, &PlayMoveSoundAS, 99, 8, 0},
        {16, 43, 39, kSkill[3], 1, {}, &PlayMoveSoundAD, 12, 0, 0},
        {16, 44, 40, kSkill[4], 1, {}, &PlayMoveSoundSF, 99, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.id);
        Begin(c.type, c.id);
        User& u = Row();
        // Marker values, set after Begin and before the first update: a 99 or 77 that is still
        // there afterwards shows that the set-up did not write the field. The item throw, for
        // example, must keep the power of 77.
        u.horizontalImpulse = 99;
        u.attackPower = 77;
        MovePhase(u) = 0;
        Update();
        EXPECT_EQ(u.motion, c.motion);
        EXPECT_EQ(u.attackPower, c.power);
        EXPECT_EQ(FollowsPlatform(u), c.follows);
        EXPECT_EQ(SoundEffects(), c.sounds);
        // A flash is expected just where the first sound is 10. The test for an empty list comes
        // first, so sounds[0] is not read when there is none.
        EXPECT_EQ(rec.flashes.size(), c.sounds.empty() || c.sounds[0] != 10 ? 0u : 1u);
        EXPECT_EQ(rec.moveSounds, c.moveSound ? std::vector<MoveSoundFn>{c.moveSound} : std::vector<MoveSoundFn>{});
        EXPECT_EQ(u.horizontalImpulse, c.horizontal);
        EXPECT_EQ(u.verticalImpulse, c.vertical);
        EXPECT_EQ(MovePhase(u), c.phase);
    }
}

TEST_F(ChrisMoves_, Move8IsABodyAttackThatStaysOnItsPlatform) {
    Begin(4, 8);
    EXPECT_EQ(RunToEnd(), 80);
    EXPECT_TRUE(rec.spawns.empty());
    EXPECT_EQ(Row().x, kX0);
    EXPECT_EQ(FollowsPlatform(Row()), 1);
}

TEST_F(ChrisMoves_, Move10FallsFromFrame0AndFromFrame1ForTheUpgradedForm) {
    for (int type : {4, 16}) {
        SCOPED_TRACE(type);
        Begin(type, 10);
        User& u = Row();
        const int still = type == kFighterChris ? 0 : 2;  // steps of frame 0 without movement
        Steps(still);
        EXPECT_EQ(u.x, kX0);
        EXPECT_EQ(u.y, kStandY);
        Update();
        EXPECT_EQ(u.x, kX0 + 5);
        EXPECT_EQ(u.y, kStandY - 10);
        const int more = RunToEnd();
        ASSERT_GT(more, 0);
        EXPECT_EQ(u.y, kStandY);
        // The move advances 5 px on each step until it lands: one step checked above plus 20 more,
        // for example, would make 105 px.
        EXPECT_EQ(u.x, kX0 + 5 * (1 + more));
        // Steps count from 0, so rec.step - 1 is the last one run. The single entry means that
        // sound 8 comes with the landing and nothing was heard before it.
        EXPECT_EQ(rec.sounds, (std::vector<MoveSetRecorder::Sound>{{rec.step - 1, 8}}));
    }
}

TEST_F(ChrisMoves_, Moves11And17BlinkOnTheirFrameUnlessAWallStandsThere) {
    struct Case {
        int type, id, frame;
        bool wall;
    } cases[] = {{4, 11, 3, false}, {4, 17, 3, false}, {16, 11, 5, false}, {16, 17, 5, false}, {4, 11, 3, true}};
    for (const Case& c : cases) {
        // The map is built again for each case, so the wall of one case does not stay for another.
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.id << "/" << c.wall);
        // the cell 120 px ahead at knee height
        BuildFloorWith(c.wall ? std::initializer_list<std::pair<int, int>>{{(kX0 + 120) / 32, 8}}
                              : std::initializer_list<std::pair<int, int>>{});
        Begin(c.type, c.id);
        // Runs up to the end of the frame before the blink: for frame 3 that is 6 steps, and the
        // next update is the first step of frame 3.
        Steps(2 * c.frame);
        EXPECT_EQ(Row().x, kX0);
        Update();
        EXPECT_EQ(Row().x, c.wall ? kX0 : kX0 + 120);
        // The speed becomes 6 on this step even when the wall refuses the blink, so the two
        // effects are independent.
        EXPECT_EQ(Row().moveSpeed, 6);
        EXPECT_GT(RunToEnd(), 0);
        // The same x at the end shows that the blink happens once, not on both steps of its frame.
        EXPECT_EQ(Row().x, c.wall ? kX0 : kX0 + 120);
    }
}

TEST_F(ChrisMoves_, Skill43BlinksForwardTurnsAndBlinksBack) {
    struct Case {
        bool wallAhead;
        // The blink forward is 120 px and the one back 140 px, so the open floor ends at 120 - 140
        // = -20. A wall ahead cancels only the first, which leaves -140.
        int endX;
    } cases[] = {{false, kX0 - 20}, {true, kX0 - 140}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wallAhead);
        BuildFloorWith(c.wallAhead ? std::initializer_list<std::pair<int, int>>{{(kX0 + 120) / 32, 8}}
                                   : std::initializer_list<std::pair<int, int>>{});
        Begin(4, 43);
        User& u = Row();
        Steps(14);  // frames 0..6
        EXPECT_EQ(MovePhase(u), 1);
        EXPECT_EQ(u.facing, kFacingRight);
        Update();  // frame 7: the turn
        EXPECT_EQ(MovePhase(u), 2);
        EXPECT_EQ(u.facing, kFacingLeft);
        // Together with the turn step these make 8 steps, frames 7 to 10, so the next update opens
        // frame 11.
        Steps(7);
        // Before the blink back the row stands where the first blink left it: kX0 + 120 on open
        // floor, kX0 with the wall.
        EXPECT_EQ(u.x, c.endX + 140);
        Update();  // frame 11: the blink back
        EXPECT_EQ(u.x, c.endX);
        EXPECT_EQ(u.moveSpeed, 6);
        EXPECT_GT(RunToEnd(), 0);
        EXPECT_EQ(u.x, c.endX);
        EXPECT_EQ(u.facing, kFacingLeft);
    }
}

TEST_F(ChrisMoves_, TheSpecialRunsFromFrame1LandsWithoutEndingAndLeavesAfterimages) {
    for (int type : {4, 16}) {
        SCOPED_TRACE(type);
        Begin(type, 13);
        User& u = Row();
        // Frame 0 stands still although the set-up has already given the impulse of 15; the first
        // step of frame 1 uses it.
        Steps(2);
        EXPECT_EQ(u.x, kX0);
        EXPECT_EQ(u.y, kStandY);
        Update();
        EXPECT_EQ(u.x, kX0 + 6);
        EXPECT_EQ(u.y, kStandY - 15);
        Steps(40);  // up and down again: on the ground, still in the action
        EXPECT_EQ(u.y, kStandY);
        EXPECT_EQ(u.actionState, kActAction);
        const int more = RunToEnd();
        // 2 + 1 + 40 steps have been run so far. A total of 80 is the full length of the
        // animation, so the landing did not end the action.
        EXPECT_EQ(43 + more, 80);  // ends by its animation
        // Sound 10 on step 0 is the one sound allowed here, so a landing sound would fail this
        // check.
        EXPECT_TRUE(rec.sounds.empty() || rec.sounds == (std::vector<MoveSetRecorder::Sound>{{0, 10}}));
        const uint16_t colour = type == kFighterChris ? MakeColor16(47, 44, 43) : MakeColor16(0, 0, 64);
        // One afterimage for each of the 80 steps, all in the colour of the form and each with a
        // life of 8.
        EXPECT_EQ(rec.afterimages, std::vector<uint16_t>(80, colour));
        EXPECT_EQ(rec.lives, std::vector<int>(80, 8));
    }
}

TEST_F(ChrisMoves_, Up01Move14LeapsUp110AndComesDownInTwo55PxDropsWithHops) {
    struct Case {
        bool wallsUnder;  // the probes under the hops find a wall
        // Each of the two drops is followed by a hop of 30 px, 60 in all; walls under both arrival
        // points cancel both hops.
        int endX;
    } cases[] = {{false, kX0 + 60}, {true, kX0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wallsUnder);
        BuildFloorWith(c.wallsUnder ? std::initializer_list<std::pair<int, int>>{{(kX0 + 30) / 32, 10},
                                                                                 {(kX0 + 60) / 32, 10}}
                                    : std::initializer_list<std::pair<int, int>>{},
                       1);
        Begin(16, 14);
        User& u = Row();
        // Starting from 0 shows that the hops leave the speed alone and that the 5 seen at the end
        // was set by the end of the action.
        u.moveSpeed = 0;
        // 23 frames of two steps, all on the ground; the next update is the first step of frame
        // 23, which leaps the whole 110 px at once.
        Steps(46);
        EXPECT_EQ(u.y, kStandY);
        EXPECT_EQ(u.jumping, 0);
        Update();  // frame 23
        EXPECT_EQ(u.y, kStandY - 110);
        EXPECT_EQ(u.jumping, 1);
        // 46 + 1 + 11 = 58 steps, the end of frame 28, with the height held all the way.
        Steps(11);
        EXPECT_EQ(u.y, kStandY - 110);
        Update();  // frame 29: the first drop, then a hop
        EXPECT_EQ(u.y, kStandY - 55);
        EXPECT_EQ(u.x, c.wallsUnder ? kX0 : kX0 + 30);
        // The second step of frame 29 and the first of frame 30, which makes the other 55 px drop
        // and the second hop.
        Steps(2);  // frame 30
        EXPECT_EQ(u.y, kStandY);
        EXPECT_EQ(u.x, c.endX);
        EXPECT_EQ(u.moveSpeed, 0);
        EXPECT_EQ(61 + RunToEnd(), 80);
        EXPECT_EQ(u.moveSpeed, 5);  // the walk speed, set as it ends
        EXPECT_EQ(rec.afterimages, std::vector<uint16_t>(80, MakeColor16(0, 0, 100)));
        EXPECT_EQ(rec.lives, std::vector<int>(80, 3));
        EXPECT_EQ(rec.moveSounds, std::vector<MoveSoundFn>{&PlayMoveSoundV2});
    }
}

TEST_F(ChrisMoves_, Up01Move12LungesOnFrames14And15ThenCreeps) {
    Begin(16, 12);
    Steps(28);
    EXPECT_EQ(Row().x, kX0);
    // Four steps of 14 px in frames 14 and 15 make 56 px; the two steps of frame 16 then add only
    // 2 px each.
    Steps(4);
    EXPECT_EQ(Row().x, kX0 + 4 * 14);
    Steps(2);
    EXPECT_EQ(Row().x, kX0 + 4 * 14 + 2 * 2);
}

TEST_F(ChrisMoves_, Up01Skill40DashesInTheAirAndEndsOnItsLandingWithoutSound) {
    Begin(16, 40);
    User& u = Row();
    Steps(12);  // frames 0..5: the impulse of 8 waits
    EXPECT_EQ(u.y, kStandY);
    Steps(12);  // frames 6..11: the rise
    const int top = u.y;
    EXPECT_LT(top, kStandY - 40);
    const int x12 = u.x;
    EXPECT_EQ(x12, kX0);
    // Five frames of two steps at 10 px make the 100 px. The height must not change meanwhile, so
    // gravity is held off during the dash.
    Steps(10);  // frames 12..16: 10 px a step at a held height
    EXPECT_EQ(u.x, kX0 + 100);
    EXPECT_EQ(u.y, top);
    // The dash leaves -3 behind, which is why the fall begins with 3 px on the next step.
    EXPECT_EQ(u.verticalImpulse, -3);
    Update();  // the fall starts at 3 px a step
    EXPECT_EQ(u.y, top + 3);
    EXPECT_GT(RunToEnd(), 0);
    EXPECT_LT(rec.step, 80);  // before the animation's end
    EXPECT_EQ(u.y, kStandY);
    EXPECT_EQ(u.verticalImpulse, 0);
    EXPECT_TRUE(rec.sounds.empty());

    // frames of 32 steps: it lands in frame 7, before any dash
    LoadMotions(u, 40, 30);
    Begin(16, 40);
    EXPECT_GT(RunToEnd(), 0);
    // Frame 8 would begin at step 8 * 32 = 256, so fewer steps mean the landing came in frame 7 or
    // earlier. With x unchanged, no dash took place either.
    EXPECT_LT(rec.step, 8 * 32);
    EXPECT_EQ(u.x, kX0);
    EXPECT_EQ(u.y, kStandY);
    EXPECT_TRUE(rec.sounds.empty());
}

TEST_F(ChrisMoves_, EveryMovePlaysOutOnTheSampleBodies) {
    CheckEveryMovePlaysOutOnTheSampleBody(&ChrisMoves::Update, ChrisMoves::Data());
    CheckEveryMovePlaysOutOnTheSampleBody(&ChrisUp01Moves::Update, ChrisUp01Moves::Data());
}

// --- the rush the local player steers

struct ChrisSteering : ChrisMoves_ {
    SendRecorder sent;

    void SetUp() override {
        ChrisMoves_::SetUp();
        move_set_fixture::TakeLocalKeys(game);
        // The steering timer lives outside the fixture, so it is reset here and again in TearDown
        // to keep a turn in one test from delaying turns in the next.
        chris_rows::ResetRushSteering();
        LoadMotions(Row(), 20, 3);  // frames of 5 steps: frames 1..8 are steps 5..44
    }
    void TearDown() override {
        Hold({});
        chris_rows::ResetRushSteering();
        ChrisMoves_::TearDown();
    }
    void Hold(std::initializer_list<KeySlot> slots) { move_set_fixture::HoldKeys(game, slots); }
    // The rush as the skill keys request it: the moves wait for it to end.
    void BeginRush(int type) {
        Begin(type, 42);
        Row().stateEntered = 1;
    }
    // One step of 20 ms as the zone screen runs it: the keys, then the update.
    void StepWith(int type, std::initializer_list<KeySlot> slots) {
        // Keys come before the update so that a turn already counts for the movement of the same
        // step. The clock moves last, so step n of a rush runs 20 * n ms after its start.
        Hold(slots);
        if (type == kFighterChris) ChrisMoves::HandleInput();
        else ChrisUp01Moves::HandleInput();
        Update();
        clock.Advance(20);
    }
    // The steps on which message 5 left, checking each is kind 3 with the facing.
    std::vector<int> TurnSteps(size_t& seen) {
        // seen is the caller's place in the growing message list and is moved forward here, so
        // each message is looked at once.
        std::vector<int> steps;
        const auto messages = sent.PeerMessages();
        for (; seen < messages.size(); ++seen) {
            const SentPeerMessage& m = messages[seen];
            if (m.opcode != kPeerActionState) continue;
            EXPECT_EQ(m.body.size(), 11u);
            // A function that returns a value cannot use ASSERT, so a body of the wrong size is
            // reported and then skipped before its bytes are read.
            if (m.body.size() != 11u) continue;
            EXPECT_EQ(m.body[2], 3);
            EXPECT_EQ(m.body[9], kActAction);
            EXPECT_EQ(m.body[10], Row().facing);
            // The facing is compared with the row as it is now, so this has to be called before a
            // later turn changes it.
            steps.push_back(rec.step - 1);
        }
        return steps;
    }
};

TEST_F(ChrisSteering, TheRushTurnsAtMostEvery250msAndNeverInTheFirst250msAfterStartUp) {
    struct Case {
        int type;
        std::initializer_list<KeySlot> keys;
        // At 20 ms a step, 250 ms take 13 steps (12 are only 240 ms). Type 4 starts timing at
        // frame 1, step 5, and turns on 18, 31 and 44; the next would be 57, after frame 8 has
        // ended. Type 16 starts at frame 2, step 10, and gets 23 and 36, as 49 is too late.
        std::vector<int> turns;
        int facing;
    } cases[] = {
        {4, {kKeyLeft}, {18, 31, 44}, kFacingLeft},
        {4, {kKeyRight}, {18, 31, 44}, kFacingRight},  // turns to the facing it has are sent all the same
        {4, {kKeyLeft, kKeyRight}, {}, kFacingRight},
        {16, {kKeyLeft}, {23, 36}, kFacingLeft},  // from frame 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.keys.size());
        // Without this the timer of the previous case would have run out long ago, and the first
        // turn would come as soon as the window opens.
        chris_rows::ResetRushSteering();
        BeginRush(c.type);
        // Starts behind the messages of earlier cases and of the start of this rush.
        size_t seen = sent.PeerMessages().size();
        std::vector<int> turns;
        while (Row().actionState == kActAction && rec.step < 200) {
            StepWith(c.type, c.keys);
            for (int s : TurnSteps(seen)) turns.push_back(s);
        }
        EXPECT_EQ(turns, c.turns);
        EXPECT_EQ(Row().facing, c.facing);
    }
}

TEST_F(ChrisSteering, TheTimerRunsOnFromOneRushToTheNext) {
    BeginRush(4);
    size_t seen = sent.PeerMessages().size();
    while (Row().actionState == kActAction) StepWith(4, {});
    // Besides checking that no keys mean no turns, this moves seen past the messages of the first
    // rush.
    EXPECT_TRUE(TurnSteps(seen).empty());
    // the timer was set on the first rush's frame 1, long ago: the second
    // rush may turn as soon as its window opens
    BeginRush(4);
    // Steps 0 to 5 of the second rush; step 5 is the first of frame 1, where the window opens.
    for (int s = 0; s < 6; ++s) StepWith(4, {kKeyLeft});
    EXPECT_EQ(TurnSteps(seen), std::vector<int>{5});
    EXPECT_EQ(Row().facing, kFacingLeft);
    // the rush runs on towards the new facing
    const int x = Row().x;
    // No key is held now, so the 7 px to the left show that the turn lasts after the key is
    // released.
    StepWith(4, {});
    EXPECT_EQ(Row().x, x - 7);
}

}  // namespace
