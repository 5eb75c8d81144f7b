#include "fight/moves/MarshallUp01Moves.h"

#include "fight/CommonKeys.h"
#include "fight/moves/MarshallMoves.h"

namespace {
using namespace marshall_rows;

constexpr SetupRow kSetup[] = {
    kMove8, kSetup10, kSetup9,
    {Ids({12}), M::Fixed, 36, P::Skill5, 0, false, false, kNoSound, &PlayMoveSoundXV},
    kSetup11, kGrab, kRunningPunch, kRunningKick, kSetupSpecial,
    {Ids({14}), M::Fixed, 37, P::Special, 0, true, true, kNoSound, &PlayMoveSoundV2, 15, 40},
    kFrom22[0], kFrom22[1], kFrom22[2], kFrom22[3], kFrom22[4],
};

constexpr Frames kRise = Within(8, 8), kHang = Within(9, 9), kSink = Within(12, 20), kStill = From(22);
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
    {Ids({40}), M::Fixed, 38, P::Skill1, 0, false, false, kNoSound, &PlayMoveSoundAS, 11},
    {Ids({41}), M::Fixed, 39, P::Skill2, 0, false, false, kNoSound, &PlayMoveSoundSD},
    {Ids({42}), M::Fixed, 40, P::Skill3, 0, false, false, kNoSound, &PlayMoveSoundDF},
    {Ids({43}), M::Fixed, 41, P::Skill4, 0, false, false, kNoSound, &PlayMoveSoundAD, kNoImpulse, 15},
    {Ids({44}), M::Fixed, 42, P::Skill5, 0, false, false, kNoSound, &PlayMoveSoundSF},
};

constexpr FrameRow kSkillFrames[] = {
    {Ids({40}), {{Op::HorizontalImpulse, From(10), 1, 1}, {Op::FollowSlope, From(10), 0}}},
    Skill43Row(true),
    {Ids({44}), {{Op::Spawn, At(0), 20, 100, 0, 0}}},
};

const MoveSetData kData{13, {kCrouchUpgraded, 1, 1}, &MarshallUp01Moves::StartSkill,
                        &MarshallUp01Moves::UpdateSkill, kSetup, kFrames, kSkillSetup, kSkillFrames,
                        {}};
}  // namespace

TB_TABLE_MOVE_SET_WITH(MarshallUp01Moves, kData, Options())
