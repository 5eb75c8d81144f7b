/*
 * Puts a fighter row on small ASCII maps and checks its position, speed and state after each step
 * of the action-state handlers. A case writes the state and position straight into the row, then
 * calls Step(), or calls UpdateJumpState or UpdateWalkState itself where the speed is an argument.
 * The handlers keep their progress in the row between calls, so cases that loop set the row up
 * afresh each time. The expected figures are sums of whole-pixel speeds held for a fixed number of
 * steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fight/FightSeams.h"
#include "fight/FighterTables.h"
#include "support/SendRecorder.h"
#include "FightRow.h"
#include "support/SeamOverride.h"

namespace {

// A floor of ten cells, open to the right of x 320.
const std::vector<std::string> kLedge = {
    "...........................", "...........................", "...........................",
    "...........................", "...........................", "...........................",
    "...........................", "...........................", "...........................",
    "==========.................",
};

using ActionStates = FightRowFixture;

TEST_F(ActionStates, WalkingOffALedgeFallsWithoutAMessageAndAccelerates) {
    BuildAsciiMap(kLedge);
    SendRecorder sent;
    // With a peer listed in the zone, an empty record means that nothing was sent, not that nobody
    // was there to hear it.
    ZoneUserList(kZone)->AddUser("peer", "peer", 7);
    g_localUserIndex = kRow;
    User& u = Row();
    // Ten pixels short of the edge at x 320, so a few walking steps carry the fighter over it
    // within the five allowed.
    u.x = CellLeft(10) - 10;
    u.y = kStandY;
    u.actionState = u.previousActionState = kActWalkRight;
    for (int i = 0; i < 5 && u.actionState == kActWalkRight; ++i) Step();
    ASSERT_EQ(u.actionState, kActFall);
    EXPECT_EQ(u.previousActionState, kActFall);
    EXPECT_EQ(u.verticalImpulse, 1);
    EXPECT_EQ(u.stateEntered, 1);  // input blocked
    EXPECT_TRUE(sent.PeerMessages().empty());

    std::vector<int> drops;
    for (int i = 0; i < 56; ++i) {
        const int before = u.y;
        Step();
        drops.push_back(u.y - before);
    }
    // Each speed holds for two steps: 1, 1, 2, 2 and so on. Step 48 reaches 25, and the last six
    // steps, which would run from 26 to 28, show the cap.
    for (int i = 0; i < 56; ++i) EXPECT_EQ(drops[i], std::min(25, i / 2 + 1)) << "step " << i;
    EXPECT_EQ(u.actionState, kActFall);
    EXPECT_TRUE(sent.PeerMessages().empty());
}

// The handlers tell nobody: the landing leaves the state unsent for the next
// key step to report (CommonKeys tests that).
TEST_F(ActionStates, FallLandsOnTheFloorAndLeavesTheStateUnsent) {
    BuildAsciiMap(kFloor);
    SendRecorder sent;
    ZoneUserList(kZone)->AddUser("peer", "peer", 7);
    g_localUserIndex = kRow;
    User& u = Row();
    u.x = 100;
    u.y = kStandY - 200;
    u.actionState = u.previousActionState = kActFall;
    u.verticalImpulse = 1;
    // At the ledge test's pace 26 steps fall 182 px and 28 fall 210, so 60 steps leave ample room
    // to cover the 200.
    for (int i = 0; i < 60 && u.actionState == kActFall; ++i) Step();
    EXPECT_EQ(u.actionState, kActStand);
    EXPECT_EQ(u.y, kStandY);
    EXPECT_EQ(u.previousActionState, 255);
    EXPECT_TRUE(sent.PeerMessages().empty());
}

// Too slow for the ground test, a fall still stops once its feet point is
// inside a solid cell; a thin floor lets it sink on.
TEST_F(ActionStates, ASlowFallLandsWhenItsFeetEnterASolidCell) {
    struct Case {
        char floor;
        bool lands;
    } cases[] = {{'#', true}, {'=', false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.floor);
        std::vector<std::string> map = kFloor;
        map[kFloorRow] = std::string(map[kFloorRow].size(), c.floor);
        BuildAsciiMap(map);
        User& u = Row();
        // Both cases use the same row without a new SetUp, so what the first fall left behind has
        // to be cleared by hand.
        u.ResetAction();
        u.x = 200;
        u.y = kStandY;
        u.actionState = u.previousActionState = kActFall;
        u.falling = 1;
        u.verticalImpulse = 1;
        u.verticalImpulseCounter = 0;
        Step();
        EXPECT_EQ(u.actionState, c.lands ? kActStand : kActFall);
        // The one step drops a single pixel. The solid cell takes it back and the fighter stands
        // at kStandY; the thin floor keeps it, and the fall goes on.
        EXPECT_EQ(u.y, c.lands ? kStandY : kStandY + 1);
    }
}

// One jump: the starting speed and the height it must reach above the floor.
struct JumpCase {
    int speed;
    int peakRise;  // at the step the speed reaches 0; -1: not checked
};

TEST_F(ActionStates, JumpRisesThenLandsOnlyOnceFallingFasterThanFour) {
    for (const JumpCase c : {JumpCase{12, 156}, JumpCase{17, 306}, JumpCase{0, -1}}) {
        SCOPED_TRACE(c.speed);
        // Set up again for each speed, so that a jump does not start from the row the last one
        // landed.
        SetUp();
        BuildAsciiMap(kFloor);
        User& u = Row();
        u.x = 200;
        u.y = kStandY;
        u.actionState = kActJump;
        int steps = 0;
        while (u.actionState == kActJump && steps < 200) {
            UpdateJumpState(Row(), c.speed, 1, 0);
            ++steps;
            if (steps == 1) continue;
            // Each speed from the first down to 1 lasts two steps, so the top comes after 2 *
            // speed steps: 2 * (12 + ... + 1) = 156 for 12, and 2 * 153 = 306 for 17.
            if (steps == 2 * c.speed && c.peakRise >= 0) { EXPECT_EQ(kStandY - u.y, c.peakRise); }
            // over ground it stays in the air until it falls faster than 4
            if (u.actionState == kActJump && GetFootTileAttribute(Row()) != 0) {
                EXPECT_GE(u.verticalImpulse, -4) << "step " << steps;
            }
        }
        EXPECT_EQ(u.actionState, kActStand);
        // Landing leaves the impulse as it was, so the speed of the touchdown can still be read
        // here. Even the jump of speed 0, which starts on the floor, has to pass 4 before it
        // lands.
        EXPECT_LT(u.verticalImpulse, -4);
        EXPECT_EQ(u.y, kStandY);
        EXPECT_EQ(u.motion, 0);
    }
}

TEST_F(ActionStates, JumpOfTwelveHangsTwoStepsAtTheTop) {
    BuildAsciiMap(kFloor);
    User& u = Row();
    u.x = 200;
    u.y = kStandY;
    std::vector<int> ys;
    for (int i = 0; i < 27; ++i) {
        UpdateJumpState(Row(), 12, 1, 0);
        ys.push_back(u.y);
    }
    // Index 23 is the 24th call, the last that rises. Speed 0 also lasts two steps, and the 27th
    // call is the first to fall, by one pixel.
    EXPECT_EQ(kStandY - ys[23], 156);
    EXPECT_EQ(ys[24], ys[23]);
    EXPECT_EQ(ys[25], ys[23]);
    EXPECT_EQ(ys[26], ys[23] + 1);
}

// One gait: the fighter's type, whether it is cold, whether it runs, and the pixels it must cover
// in a step.
struct WalkCase {
    int type;
    bool cold;
    bool run;
    int perStep;
};

TEST_F(ActionStates, WalkAndRunSpeedsHalveWhenCold) {
    for (const WalkCase c : {WalkCase{1, false, false, 5}, WalkCase{1, true, false, 2}, WalkCase{0, true, false, 2},
                             WalkCase{0, false, true, 7}, WalkCase{0, true, true, 3}}) {
        SCOPED_TRACE(std::to_string(c.type) + (c.cold ? " cold" : "") + (c.run ? " run" : " walk"));
        SetUp();
        BuildAsciiMap(kFloor);
        User& u = Row();
        u.characterType = static_cast<int8_t>(c.type);
        u.cold = c.cold;
        u.x = 200;
        u.y = kStandY;
        u.actionState = c.run ? kActRunLeft : kActWalkLeft;
        Step();
        // Halving drops the fraction: a walk of 5 becomes 2 and a run of 7 becomes 3. moveSpeed
        // holds the halved figure, not the base one.
        EXPECT_EQ(u.x, 200 - c.perStep);
        EXPECT_EQ(u.moveSpeed, c.perStep);
        EXPECT_EQ(u.facing, 2);
        EXPECT_EQ(u.actionState, c.run ? kActRunLeft : kActWalkLeft);
    }
}

TEST_F(ActionStates, ABoobyTrapSlowsOnlyTheHeldFighter) {
    BuildAsciiMap(kFloor);
    // The fake answers 3 for this row and 0 for others, so the walk slows only if the handler asks
    // about the row it moves. The speed of 5 is halved to 2.
    SeamOverride fakeBoobyTrapTypeOn(g_FightSeams.BoobyTrapTypeOn, [](int row) { return row == kRow ? 3 : 0; });
    User& u = Row();
    u.x = 200;
    u.y = kStandY;
    UpdateWalkState(Row(), 1, 5);
    EXPECT_EQ(u.x, 202);
    // Trap type 4 does not slow: the same call now covers the full 5, from 202 to 207.
    SeamOverride fakeBoobyTrapTypeOn2(g_FightSeams.BoobyTrapTypeOn, [](int row) { return row == kRow ? 4 : 0; });
    UpdateWalkState(Row(), 1, 5);
    EXPECT_EQ(u.x, 207);
}

TEST_F(ActionStates, BumperLaunchLastsFiftyFourStepsOrTwentySevenCold) {
    for (const bool cold : {false, true}) {
        SCOPED_TRACE(cold);
        SetUp();
        BuildAsciiMap(kFloor);
        User& u = Row();
        u.cold = cold;
        u.x = 100;
        u.y = kStandY;
        u.actionState = kActLaunchRight;
        int steps = 0;
        while (u.actionState == kActLaunchRight && steps < 100) {
            Step();
            ++steps;
        }
        EXPECT_EQ(steps, cold ? 27 : 54);
        EXPECT_EQ(u.actionState, kActStand);
        EXPECT_EQ(u.y, kStandY);
        // The speeds from 18 down to 1 count three steps each: 54 steps and 3 * 171 = 513 px. The
        // cold launch starts from 9: 27 steps and 3 * 45 = 135 px.
        EXPECT_EQ(u.x, 100 + (cold ? 3 * (9 * 10 / 2) : 3 * (18 * 19 / 2)));
    }
}

TEST_F(ActionStates, StandingOnASteepSlopeSlidesAfterSevenStillSteps) {
    // Every cell is the same slope, so the ground under the fighter stays steep however far it
    // slides.
    std::vector<std::string> picture(14, std::string(27, '>'));
    BuildAsciiMap(picture);
    User& u = Row();
    u.x = 700;
    u.y = 40;
    std::vector<int> moves;
    for (int i = 0; i < 7 + 8 * 6 + 4; ++i) {
        const int before = u.x;
        Step();
        moves.push_back(before - u.x);
    }
    for (int i = 0; i < static_cast<int>(moves.size()); ++i) {
        // After seven still steps the slide to the left gains one pixel of speed every eighth
        // step: 1 for steps 7 to 14, 2 for 15 to 22, and 7 from step 55 on. The state stays
        // kActStand throughout.
        const int expected = i < 7 ? 0 : std::min(7, (i - 7) / 8 + 1);
        EXPECT_EQ(moves[i], expected) << "step " << i;
    }
    EXPECT_EQ(u.actionState, kActStand);
}

TEST_F(ActionStates, DashAndThrowEndWhenTheirAnimationEnds) {
    BuildAsciiMap(kFloor);
    User& u = Row();
    LoadShortMotions(u);
    u.x = 200;
    u.y = kStandY;
    u.facing = 2;
    u.actionState = kActDashBack;
    Step();
    // Facing left, a dash back goes right, 8 px a step. The step that ends the animation still
    // moves the fighter before it stands.
    EXPECT_EQ(u.x, 208);
    EXPECT_EQ(u.actionState, kActDashBack);
    Step();
    EXPECT_EQ(u.x, 216);
    EXPECT_EQ(u.actionState, kActStand);

    u.characterType = 12;
    u.actionState = kActThrow;
    Step();
    EXPECT_EQ(u.motion, GetFighterTypeParams(12).throwMotion);
    EXPECT_EQ(u.attackPower, 900);
    Step();
    EXPECT_EQ(u.actionState, kActStand);
}

TEST_F(ActionStates, GuardOfTypeEightLoopsOnFramesFiveToNine) {
    BuildAsciiMap(kFloor);
    User& u = Row();
    AniRecord guard;
    guard.lastFrame = 11;
    guard.slots.assign(12, AniSlot{0, 0, 0, 0, 0});
    // All thirty motions have the same twelve frames, so the check does not depend on which motion
    // the guard plays.
    const std::vector<AniRecord> all(30, guard);
    ASSERT_TRUE(u.bodyAni.LoadFromMemory("p", "Body.ani", 12, BuildAniFile("Body.ani", 12, all)));
    u.characterType = 8;
    u.x = 200;
    u.y = kStandY;
    u.actionState = kActGuard;
    for (int i = 0; i < 200; ++i) {
        Step();
        // The first steps may show the frames that lead into the loop. After them, a guard that
        // played all twelve frames would soon show one outside 5 to 9.
        if (i > 20) {
            EXPECT_GE(u.bodyAni.GetFrame(), 5);
            EXPECT_LE(u.bodyAni.GetFrame(), 9);
        }
    }
    EXPECT_EQ(u.actionState, kActGuard);
    EXPECT_EQ(u.guarding, 1);
}

TEST(FighterTables, TypesOutsideTheTableReadZero) {
    EXPECT_EQ(GetFighterTypeParams(2).jumpSpeed, 17);
    EXPECT_EQ(GetFighterTypeParams(22).action15Motion, 30);
    EXPECT_EQ(GetFighterTypeParams(10).action15Motion, 27);
    // -128 and 127 are the ends of int8_t, the type in which a row keeps its character type, so a
    // bad value there still reads zeros.
    for (int type : {-1, -128, 26, 127}) {
        EXPECT_EQ(GetFighterTypeParams(type).walkSpeed, 0);
        EXPECT_EQ(GetFighterThrowPower(type), 0);
    }
    EXPECT_EQ(GetFighterThrowPower(0), 200);
    EXPECT_EQ(GetFighterThrowPower(24), 0);
    // the upgraded forms repeat their base rows (22's common actions aside)
    for (int type = kFighterCroUp01; type <= kFighterRaizinUp01; ++type) {
        // An upgraded type is its base plus 12. Type 22 repeats row 10 but has its own
        // action15Motion, 30 against 27, so only fields outside that exception are compared.
        const FighterTypeParams& a = GetFighterTypeParams(type);
        const FighterTypeParams& b = GetFighterTypeParams(type - 12);
        EXPECT_EQ(a.walkSpeed, b.walkSpeed);
        EXPECT_EQ(a.thrownMotion, b.thrownMotion);
    }
}

}  // namespace
