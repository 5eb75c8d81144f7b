/*
 * Assembles the tables of fighter type 14, mixing rows shared with type 2 with rows of its own for
 * moves 12 and 14 and skills 41 and 44. A set-up row and the frame rows with the same id belong
 * together: the first stores impulses that the second spends. The teleport of skill 43 comes in
 * whole with the shared frame row.
 */
#include "fight/moves/CaribbeanUp01Moves.h"

#include "fight/CommonKeys.h"
#include "fight/moves/CaribbeanMoves.h"

namespace {
using namespace caribbean_rows;

// The elements of kFrom22 are named one by one because an array cannot be spliced into another; a
// row added there must be added here too.
constexpr SetupRow kSetup[] = {
    kGrab, kMove8, kSetup10, kSetup9, kSetup11,
    {.ids = Ids({12}), .motionFrom = M::Fixed, .motion = 35, .powerFrom = P::Skill5, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundXV},
    kRunningPunch, kRunningKick, kSetupSpecial,
    {.ids = Ids({14}), .motionFrom = M::Fixed, .motion = 36, .powerFrom = P::Special, .clearsPlatform = true,
     .specialFlash = true, .moveSound = &PlayMoveSoundV2},
    kFrom22[0], kFrom22[1], kFrom22[2], kFrom22[3],
};

// Move 12 advances only in frames 1..6 and move 14 only in frames 9..13; outside them the fighter
// stands still while the motion plays.
constexpr FrameRow kFrames[] = {
    kDashAttacks,
    kWalkPunch,
    kMove10Leap,
    kSpin,
    kMove9Step,
    {Ids({12}), {{Op::Step, Within(1, 6), 7}, {Op::FollowSlope, Within(1, 6), 0}}},
    kSpecialLeap,
    {Ids({14}),
     {{Op::Step, Within(9, 13), 12}, {Op::FollowSlope, Within(9, 13), 0}, {Op::Afterimage, Always(), 0, 138, 255}}},
};

// Motion numbers differ from type 2, so these rows are written out although frame rows are shared:
// skill 42 plays 39 here and 37 there.
constexpr SetupRow kSkillSetup[] = {
    {.ids = Ids({40}), .motionFrom = M::Fixed, .motion = 37, .powerFrom = P::Skill1, .moveSound = &PlayMoveSoundAS,
     .verticalImpulse = 12},
    {.ids = Ids({41}), .motionFrom = M::Fixed, .motion = 38, .powerFrom = P::Skill2, .moveSound = &PlayMoveSoundSD},
    {.ids = Ids({42}), .motionFrom = M::Fixed, .motion = 39, .powerFrom = P::Skill3, .moveSound = &PlayMoveSoundDF,
     .verticalImpulse = -10},
    {.ids = Ids({43}), .motionFrom = M::Fixed, .motion = 40, .powerFrom = P::Skill4, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundAD, .verticalImpulse = 10},
    {.ids = Ids({44}), .motionFrom = M::Fixed, .motion = 41, .powerFrom = P::Skill5, .moveSound = &PlayMoveSoundSF,
     .verticalImpulse = 10},
};

// Skill 44 dashes, then jumps; a landing on frame 12 skips to frame 13.
constexpr Frames kJump = From(6);
// Skill 44 stores its impulse of 10 at the start but spends it from frame 6, after the dash. Land
// stands before the IfLanded and IfInAir entries because they depend on its result: after touching
// down, the fighter no longer takes the 8 px steps.
constexpr FrameRow kSkillFrames[] = {
    Skill40Row(7),
    {Ids({41}), {{Op::Spawn, At(7), 21, 80, 0, 0}}},
    kSkill42Dive,
    kSkill43Teleport,
    {Ids({44}),
     {{Op::Step, Within(1, 4), 12},
      {Op::FollowSlope, Within(1, 4), 0},
      {Op::VerticalImpulse, kJump, 0, 1},
      {Op::Land, kJump, -1, 0},
      {Op::SetFrame, IfLanded(Within(12, 12)), 13},
      {Op::Step, IfInAir(kJump), 8},
      {Op::BlockWalls, IfInAir(kJump)},
      {Op::FollowSlope, IfInAir(kJump), 1}}},
};

// ownAnimation names the skills whose frame rows hold a PlayOwnAnimation entry; keep the two in
// step.
const MoveSetData kData{.type = 14, .input = {.crouch = kCrouchUpgradedB, .attack = 1, .skill = 1},
                        .startSkill = &CaribbeanUp01Moves::StartSkill, .updateSkill = &CaribbeanUp01Moves::UpdateSkill,
                        .setup = kSetup, .frames = kFrames, .skillSetup = kSkillSetup, .skillFrames = kSkillFrames,
                        .ownAnimation = Ids({42, 43})};
}  // namespace

TB_TABLE_MOVE_SET_WITH(CaribbeanUp01Moves, kData, Options())
