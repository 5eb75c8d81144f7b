/*
 * Assembles the tables of fighter type 16 from the shared rows of type 4 and its own rows for
 * moves 12 and 14 and most skills. Shared row builders take the frames or colours in which the two
 * types differ, so one change to a builder reaches both. Steering goes through the same SteerRush,
 * with form 1 selecting a separate timer and a later first frame.
 */
#include "fight/moves/ChrisUp01Moves.h"

#include "fight/CommonKeys.h"
#include "fight/moves/ChrisMoves.h"

namespace {
using namespace chris_rows;

void Steer() { SteerRush(1); }

// Moves 13 and 14 both take their power from P::Special and flash, but only 13 stores a vertical
// impulse; 14 gets its height from the ShiftY entries of its frame row.
constexpr SetupRow kSetup[] = {
    cro_rows::kGrab,
    cro_rows::kMove8,
    cro_rows::kMove10,
    {.ids = Ids({9}), .motionFrom = M::Fixed, .motion = 26, .powerFrom = P::Skill3, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundCV},
    {.ids = Ids({12}), .motionFrom = M::Fixed, .motion = 35, .powerFrom = P::Skill5, .moveSound = &PlayMoveSoundXV},
    {.ids = Ids({11}), .motionFrom = M::Fixed, .motion = 22, .powerFrom = P::Skill4, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundZC},
    cro_rows::kThrow22,
    cro_rows::kRunningPunch,
    cro_rows::kRunningKick,
    kSpecial,
    {.ids = Ids({14}), .motionFrom = M::Fixed, .motion = 36, .powerFrom = P::Special, .clearsPlatform = true,
     .specialFlash = true, .moveSound = &PlayMoveSoundV2},
    kThrows,
    kCommonDash,
    kCommonRise,
};

// The hop after each drop of move 14: 30 px ahead unless the cell at the
// probe depth under the new feet blocks it.
constexpr int kHop = 30;

// In move 14 the shifts cancel out: 110 up, then 55 and 55 down, back to the starting height. The
// probe depths follow from that: on frame 29 the feet are 55 above the start and 95 below them is
// 40 below the start, the same level as depth 40 on frame 30. Changing a drop means changing its
// probe. Each ShiftY stands before its blink so that the probe starts from the new height.
constexpr FrameRow kFrames[] = {
    kDashes,
    cro_rows::kWalkPunch,
    Move10Row(From(1)),
    SpecialRow(0, 0, 64),
    BlinkRow(5),
    kRun7,
    {Ids({12}),
     {{Op::Step, Within(14, 15), 14},
      {Op::FollowSlope, Within(14, 15), 0},
      {Op::Step, From(16), 2},
      {Op::FollowSlope, From(16), 0}}},
    // 110 px straight up, then two drops of 55 px with hops; ends at walk speed.
    {Ids({14}),
     {{Op::Afterimage, Always(), 0, 0, 100, 3},
      {Op::SetAirborne, At(23)},
      {Op::ShiftY, At(23), -110},
      {Op::SetAirborne, At(29)},
      {Op::ShiftY, At(29), 55},
      {Op::BlinkUnlessBlocked, At(29), kHop, 95},
      {Op::SetAirborne, At(30)},
      {Op::ShiftY, At(30), 55},
      {Op::BlinkUnlessBlocked, At(30), kHop, 40},
      {Op::PlayOwnAnimation, Always(), kEndPlayedOut, 1}}},
};

constexpr SetupRow kSkillSetup[] = {
    {.ids = Ids({40}), .motionFrom = M::Fixed, .motion = 37, .powerFrom = P::Skill1, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundAS, .verticalImpulse = 8},
    {.ids = Ids({41}), .motionFrom = M::Fixed, .motion = 38, .powerFrom = P::Skill2, .moveSound = &PlayMoveSoundSD},
    {.ids = Ids({42}), .motionFrom = M::Fixed, .motion = 26, .powerFrom = P::Skill3, .moveSound = &PlayMoveSoundDF},
    {.ids = Ids({43}), .motionFrom = M::Fixed, .motion = 39, .powerFrom = P::Skill4, .moveSound = &PlayMoveSoundAD,
     .horizontalImpulse = 12},
    {.ids = Ids({44}), .motionFrom = M::Fixed, .motion = 40, .powerFrom = P::Skill5, .moveSound = &PlayMoveSoundSF},
};

// Skill 1 rises (its impulse of 8 waits to frame 6), dashes 10 px a step at a
// held fall of 3 in frames 12..16, then falls; a landing in 6..11 or from 17
// ends it.
constexpr FrameRow FallOfSkill40(Frames f) {
    // Land is told not to end the action, so the entries after it clear the fall speed and end the
    // action without a sound. They must follow Land, whose result IfLanded tests.
    return {Ids({40}),
            {{Op::VerticalImpulse, f, 1, 1},
             {Op::Land, f, -1, 0},
             {Op::SetVerticalSpeed, IfLanded(f), 0},
             {Op::EndAction, IfLanded(f), kNoSound}}};
}

// Skill 40 is split over three rows whose frame ranges, 6..11, 12..16 and 17 on, must not overlap,
// or a step would be moved by both the fall and the dash. The middle row marks the fighter
// airborne and sets the speed to -3 on every step, so the last fall begins at that speed. Frames
// 0..5 have no entry, and skills 41 and 44 have no row and do not move.
constexpr FrameRow kSkillFrames[] = {
    FallOfSkill40(Within(6, 11)),
    {Ids({40}),
     {{Op::Step, Within(12, 16), 10},
      {Op::BlockWalls, Within(12, 16)},
      {Op::FollowSlope, Within(12, 16), 1},
      {Op::SetAirborne, Within(12, 16)},
      {Op::SetVerticalSpeed, Within(12, 16), -3}}},
    FallOfSkill40(From(17)),
    {Ids({42}), {{Op::Step, Always(), 8}, {Op::FollowSlope, Always(), 0}}},
    {Ids({43}), {{Op::HorizontalImpulse, Always(), 2, 1}, {Op::FollowSlope, Always(), 0}}},
};

// Only move 14 has a PlayOwnAnimation entry, hence the single id in ownAnimation.
const MoveSetData kData{.type = 16,
                        .input = {kCrouchUpgraded, 1, 1},
                        .startSkill = &ChrisUp01Moves::StartSkill,
                        .updateSkill = &ChrisUp01Moves::UpdateSkill,
                        .setup = kSetup,
                        .frames = kFrames,
                        .skillSetup = kSkillSetup,
                        .skillFrames = kSkillFrames,
                        .ownAnimation = Ids({14})};
}  // namespace

TB_TABLE_MOVE_SET_WITH(ChrisUp01Moves, kData, SteeringOptions(&Steer))
