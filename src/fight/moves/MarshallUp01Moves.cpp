/*
 * Extends Marshall's shared rows with moves 12 and 14 and skill 44 for the upgraded form. The work
 * is done by tables alone: set-up rows load the impulses, and frame rows spend them in set frame
 * ranges. Special 14 is the involved one, as it uses the vertical impulse first to climb and then,
 * reloaded, to sink.
 */
#include "fight/moves/MarshallUp01Moves.h"

#include "fight/CommonKeys.h"
#include "fight/moves/MarshallMoves.h"

namespace {
using namespace marshall_rows;

// Special 14 loads both impulses at the start, but the vertical 40 is first used at frame 8 and
// the horizontal 15 at frame 12.
constexpr SetupRow kSetup[] = {
    kMove8, kSetup10, kSetup9,
    {.ids = Ids({12}), .motionFrom = M::Fixed, .motion = 36, .powerFrom = P::Skill5, .moveSound = &PlayMoveSoundXV},
    kSetup11, kGrab, kRunningPunch, kRunningKick, kSetupSpecial,
    {.ids = Ids({14}), .motionFrom = M::Fixed, .motion = 37, .powerFrom = P::Special, .clearsPlatform = true,
     .specialFlash = true, .moveSound = &PlayMoveSoundV2, .horizontalImpulse = 15, .verticalImpulse = 40},
    kFrom22[0], kFrom22[1], kFrom22[2], kFrom22[3], kFrom22[4],
};

// Frames 10, 11 and 21 fall in no range, so special 14 has no movement operation there.
constexpr Frames kRise = Within(8, 8), kHang = Within(9, 9), kSink = Within(12, 20), kStill = From(22);
// y grows downwards, so the factor of ShiftYByImpulse sets the direction: an impulse of 40 with -1
// goes up 40, and 10 with 1 goes down 10. Frame 9 sets the impulse to 10, so the sink does not
// depend on what the climb left. Landings before frame 22 do not end the move.
constexpr FrameRow kFrames[] = {
    kDashAttacks,
    kWalkPunch,
    kSpecialRun,
    // The super special rises on its impulse through frame 8, sinks through
    // frames 12..20 and stands still from 22 until it finds the ground.
    {Ids({14}),
     {{Op::Afterimage, Always(), 0, 0, 64},
      {Op::SetAirborne, kRise},
      {Op::ShiftYByImpulse, kRise, -1},
      {Op::LowerVerticalSpeed, kRise, 1, 0, 0},
      {Op::Land, kRise, kAnyImpulse, 0},
      {Op::SetAirborne, kHang},
      {Op::SetVerticalImpulse, kHang, 10}}},
    {Ids({14}),
     {{Op::HorizontalImpulse, kSink, 1, 1},
      {Op::BlockWalls, kSink},
      {Op::FollowSlope, kSink, 1},
      {Op::SetAirborne, kSink},
      {Op::ShiftYByImpulse, kSink, 1},
      {Op::LowerVerticalSpeed, kSink, 3, -4, 2},
      {Op::Land, kSink, kAnyImpulse, 0},
      {Op::SetMoveSpeed, kStill, 0},
      {Op::Land, kStill, kAnyImpulse, 1, kNoSound}}},
    kMove11Dive,
};

constexpr SetupRow kSkillSetup[] = {
    {.ids = Ids({40}), .motionFrom = M::Fixed, .motion = 38, .powerFrom = P::Skill1, .moveSound = &PlayMoveSoundAS,
     .horizontalImpulse = 11},
    {.ids = Ids({41}), .motionFrom = M::Fixed, .motion = 39, .powerFrom = P::Skill2, .moveSound = &PlayMoveSoundSD},
    {.ids = Ids({42}), .motionFrom = M::Fixed, .motion = 40, .powerFrom = P::Skill3, .moveSound = &PlayMoveSoundDF},
    {.ids = Ids({43}), .motionFrom = M::Fixed, .motion = 41, .powerFrom = P::Skill4, .moveSound = &PlayMoveSoundAD,
     .verticalImpulse = 15},
    {.ids = Ids({44}), .motionFrom = M::Fixed, .motion = 42, .powerFrom = P::Skill5, .moveSound = &PlayMoveSoundSF},
};

// Skill 40 holds its impulse of 11 until frame 10. Passing true makes skill 43 keep to walls and
// slopes during its rise as well as its dive.
constexpr FrameRow kSkillFrames[] = {
    {Ids({40}), {{Op::HorizontalImpulse, From(10), 1, 1}, {Op::FollowSlope, From(10), 0}}},
    Skill43Row(true),
    {Ids({44}), {{Op::Spawn, At(0), 20, 100, 0, 0}}},
};

const MoveSetData kData{.type = 13, .input = {.crouch = kCrouchUpgraded, .attack = 1, .skill = 1},
                        .startSkill = &MarshallUp01Moves::StartSkill, .updateSkill = &MarshallUp01Moves::UpdateSkill,
                        .setup = kSetup, .frames = kFrames, .skillSetup = kSkillSetup, .skillFrames = kSkillFrames};
}  // namespace

// Options comes from marshall_rows, so this form also makes its early throws before the frame
// rows.
TB_TABLE_MOVE_SET_WITH(MarshallUp01Moves, kData, Options())
