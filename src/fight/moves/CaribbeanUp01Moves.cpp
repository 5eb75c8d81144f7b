#include "fight/moves/CaribbeanUp01Moves.h"

#include "fight/CommonKeys.h"
#include "fight/moves/CaribbeanMoves.h"

namespace {
using namespace caribbean_rows;

constexpr SetupRow kSetup[] = {
    kGrab, kMove8, kSetup10, kSetup9, kSetup11,
    {Ids({12}), M::Fixed, 35, P::Skill5, 0, true, false, kNoSound, &PlayMoveSoundXV},
    kRunningPunch, kRunningKick, kSetupSpecial,
    {Ids({14}), M::Fixed, 36, P::Special, 0, true, true, kNoSound, &PlayMoveSoundV2},
    kFrom22[0], kFrom22[1], kFrom22[2], kFrom22[3],
};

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

constexpr SetupRow kSkillSetup[] = {
    {Ids({40}), M::Fixed, 37, P::Skill1, 0, false, false, kNoSound, &PlayMoveSoundAS, kNoImpulse, 12},
    {Ids({41}), M::Fixed, 38, P::Skill2, 0, false, false, kNoSound, &PlayMoveSoundSD},
    {Ids({42}), M::Fixed, 39, P::Skill3, 0, false, false, kNoSound, &PlayMoveSoundDF, kNoImpulse, -10},
    {Ids({43}), M::Fixed, 40, P::Skill4, 0, true, false, kNoSound, &PlayMoveSoundAD, kNoImpulse, 10},
    {Ids({44}), M::Fixed, 41, P::Skill5, 0, false, false, kNoSound, &PlayMoveSoundSF, kNoImpulse, 10},
};

// Skill 44 dashes, then jumps; a landing on frame 12 skips to frame 13.
constexpr Frames kJump = From(6);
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

const MoveSetData kData{14, {kCrouchUpgradedB, 1, 1}, &CaribbeanUp01Moves::StartSkill,
                        &CaribbeanUp01Moves::UpdateSkill, kSetup, kFrames, kSkillSetup, kSkillFrames,
                        Ids({42, 43})};
}  // namespace

TB_TABLE_MOVE_SET_WITH(CaribbeanUp01Moves, kData, Options())
