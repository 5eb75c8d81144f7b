/*
 * Runs the upgraded KangHyuk from tables that reuse the base rows with their dust turned on, and
 * adds moves 12 and 14 and skill 44. Move 12 is a hand-written routine that its frame row calls on
 * each step; the other moves are plain rows. That routine keeps its progress in the fighter's move
 * phase, which the set-up row starts at 1, and it must also play its animation and end the action
 * itself.
 */
#include "fight/moves/KangHyukUp01Moves.h"

#include "fight/CommonKeys.h"
#include "fight/FighterTables.h"
#include "fight/MapContact.h"
#include "fight/StateSteps.h"
#include "fight/moves/KangHyukMoves.h"
#include "player/User.h"
#include "player/UserMovement.h"

namespace {
using namespace kanghyuk_rows;

// The slope check takes u.moveSpeed as it stands after Step, not the speed argument.
void StepAhead(User& u, int speed) {
    u.Step(speed);
    FollowSlope(u, u.facing, static_cast<int8_t>(u.moveSpeed), false);
}

// Command move 12 in three phases: two blinks and a turn, a rush on three
// frame events, then the jump on the impulses its set-up step left waiting.
// It plays its own animation and ends only on the ground in phase 3.
void CommandMove12(User& u, int) {
    Ani& ani = u.bodyAni;
    const int frame = ani.GetFrame();
    // Held by reference, so the assignments below change the stored phase. The phase blocks are
    // separate ifs, so a new phase already acts in the step that sets it.
    uint8_t& phase = MovePhase(u);
    if (phase == 1) {
        if (ani.IsFrameEvent(4)) {
            phase = 2;
            u.TurnAround();
        }
        if (ani.IsFrameEvent(1) || ani.IsFrameEvent(2)) u.StepUnlessBlocked(70);
    }
    if (phase == 2) {
        if (ani.IsFrameEvent(5) || ani.IsFrameEvent(6) || ani.IsFrameEvent(7)) StepAhead(u, 15);
        if (ani.IsFrameEvent(8)) phase = 3;
    }
    if (phase == 3) {
        // Phase 3 starts at frame 8, but the set-up's vertical impulse of 10 is first applied at
        // frame 10; until then the fighter just keeps to walls and slopes.
        if (frame >= 10) {
            u.ApplyVerticalImpulse(0, 1);
            // Touching the ground is not enough, since the fighter is still there at take-off with
            // a positive impulse. An impulse of 10 or -1 goes on; -2 lands.
            if (state_steps::OnGround(u) && u.verticalImpulse < -1) {
                u.verticalImpulse = 0;
                state_steps::LandFlat(u);
            }
            LandOnPlatformFromJump(u);
            // Frames 10..16 advance by a fixed 6; later frames use the set-up's horizontal
            // impulse, also 6.
            if (frame <= 16) u.Step(6);
            else u.ApplyHorizontalImpulse(1, 2);
        }
        BlockAtSlopeWalls(u);
        FollowSlope(u, u.facing, static_cast<int8_t>(u.moveSpeed), true);
    }
    // PlayOnce must stay first: behind a failed test, && would skip it and the animation would
    // stop advancing.
    if (ani.PlayOnce(u.motion) && state_steps::OnGround(u) && phase == 3) {
        u.moveSpeed = static_cast<uint8_t>(GetFighterTypeParams(u.characterType).walkSpeed);
        u.ResetAction();
    }
}

// Move 12 depends on movePhase 1. At 0, no phase block of CommandMove12 would run and its ending
// test could not pass.
constexpr SetupRow kSetup[] = {
    kSetup8, kSetup10, kSetup9,
    {.ids = Ids({12}), .motionFrom = M::Fixed, .motion = 35, .powerFrom = P::Skill5, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundXV, .horizontalImpulse = 6, .verticalImpulse = 10, .movePhase = 1},
    kSetup11, kTo13[0], kTo13[1], kTo13[2], kTo13[3],
    {.ids = Ids({14}), .motionFrom = M::Fixed, .motion = 36, .powerFrom = P::Special, .clearsPlatform = true,
     .specialFlash = true, .moveSound = &PlayMoveSoundV2},
    kAfter13[0], kAfter13[1], kAfter13[2], kAfter13[3], kAfter13[4], kAfter13[5], kAfter13[6],
};

constexpr FrameRow kFrames[] = {
    DashAttacks(true), kWalkPunch, kMove8Rush, Move10Leap(true), Move9Leap(true),
    {Ids({12}), {{Op::Call, Always(), 0, 0, 0, 0, &CommandMove12}}},
    Move11Loop(true), SpecialRow(true),
    {Ids({14}),
     {{Op::Afterimage, Always(), 105, 0, 0},
      {Op::StepUnlessBlocked, At(13), 110},
      {Op::PlayOwnAnimation, Always(), kEndPlayedOut, 1}}},
};

constexpr SetupRow kSkillSetup[] = {
    {.ids = Ids({40}), .motionFrom = M::Fixed, .motion = 37, .powerFrom = P::Skill4, .moveSound = &PlayMoveSoundAS,
     .verticalImpulse = 9},
    {.ids = Ids({41}), .motionFrom = M::Fixed, .motion = 38, .powerFrom = P::Skill2, .moveSound = &PlayMoveSoundSD,
     .verticalImpulse = 14},
    {.ids = Ids({42}), .motionFrom = M::Fixed, .motion = 39, .powerFrom = P::Skill3, .moveSound = &PlayMoveSoundDF},
    {.ids = Ids({43}), .motionFrom = M::Fixed, .motion = 40, .powerFrom = P::Skill1, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundAD},
    {.ids = Ids({44}), .motionFrom = M::Fixed, .motion = 41, .powerFrom = P::Skill5, .moveSound = &PlayMoveSoundSF,
     .horizontalImpulse = 9},
};

// Skill 40 dashes through frame 10 here, so its second drop starts at 11. Skill 44 steps in frames
// 0..7, has no movement in 8 and 9, then uses its set-up impulse of 9.
constexpr FrameRow kSkillFrames[] = {
    Skill40Dash(10, true),
    Skill40Drop(Within(0, 3), true),
    Skill40Drop(From(11), true),
    Skill41Leap(12),
    Skill42Blink(5),
    {Ids({44}),
     {{Op::Step, Within(0, 7), 5},
      {Op::FollowSlope, Within(0, 7), 0},
      {Op::HorizontalImpulse, From(10), 1, 1},
      {Op::FollowSlope, From(10), 0}}},
};

// The fall keys come before the jump keys.
constexpr FrameOptions Options() {
    FrameOptions o;
    o.fallKeysFirst = true;
    return o;
}

// Moves 11, 12 and 14 are listed because their frame rows play the animation themselves.
const MoveSetData kData{.type = 15, .input = {.crouch = kCrouchUpgraded, .attack = 1, .skill = 1},
                        .startSkill = &KangHyukUp01Moves::StartSkill, .updateSkill = &KangHyukUp01Moves::UpdateSkill,
                        .setup = kSetup, .frames = kFrames, .skillSetup = kSkillSetup, .skillFrames = kSkillFrames,
                        .ownAnimation = Ids({11, 12, 14})};
}  // namespace

TB_TABLE_MOVE_SET_WITH(KangHyukUp01Moves, kData, Options())
