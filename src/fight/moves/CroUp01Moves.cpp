#include "fight/moves/CroUp01Moves.h"

#include "fight/CommonKeys.h"
#include "fight/moves/CroMoves.h"

namespace {
using namespace cro_rows;

constexpr SetupRow kSetup[] = {
    kMove8,
    kMove10,
    {Ids({9}), M::Fixed, 35, P::Skill3, 0, true, false, kNoSound, &PlayMoveSoundZC},
    {Ids({12}), M::Fixed, 34, P::Skill5, 0, true, false, kNoSound, &PlayMoveSoundXV},
    {Ids({11}), M::Fixed, 22, P::Skill4, 0, true, false, kNoSound, &PlayMoveSoundCV},
    kThrow22,
    kGrab,
    kRunningPunch,
    kRunningKick,
    kSpecial,
    {Ids({14}), M::Fixed, 36, P::Special, 0, true, true, kNoSound, &PlayMoveSoundV2},
    kFrom31[0], kFrom31[1], kFrom31[2], kFrom31[3], kFrom31[4], kFrom31[5],
};

constexpr FrameRow kFrames[] = {
    {Ids({6, 7, 16}), {{Op::HorizontalImpulse, Always(), 2, 1}, {Op::FollowSlope, Always(), 0}}},
    kWalkPunch,
    Shot8Row(1),
    {Ids({10, 17}),
     {{Op::Step, Within(0, 2), 3},
      {Op::FollowSlope, Within(0, 2), 0},
      {Op::Step, From(3), 3},
      {Op::BlockWalls, From(3)},
      {Op::FollowSlope, From(3), 1},
      {Op::VerticalImpulse, From(3), 1, 1},
      {Op::Land, From(3), -1, 1, 8}}},
    SpecialRunRow(0, 0, 64),
    {Ids({9}),
     {{Op::Spawn, At(3), 7, 30, 45, 1}, {Op::Spawn, At(7), 8, 100, 45, 1}, {Op::Spawn, At(12), 9, 90, 45, 2}}},
    {Ids({14}), {{Op::StepUnlessBlocked, At(14), 120}, {Op::Afterimage, Always(), 83, 107, 128}}},
    {Ids({11}), {{Op::Step, Within(2, 14), 8}, {Op::FollowSlope, Within(2, 14), 0}}},
    {Ids({15}), {{Op::Step, Within(2, 11), 6}, {Op::FollowSlope, Within(2, 11), 0}}},
    {Ids({12}), {{Op::StepUnlessBlocked, At(5), 100}}},
};

constexpr SetupRow kSkillSetup[] = {
    kSkill40,
    {Ids({41}), M::Fixed, 38, P::Skill2, 0, false, false, kNoSound, &PlayMoveSoundSD, kNoImpulse, 10},
    {Ids({42}), M::Fixed, 39, P::Skill3, 0, false, false, kNoSound, &PlayMoveSoundDF, kNoImpulse, 5},
    {Ids({43}), M::Fixed, 40, P::Skill4, 0, false, false, kNoSound, &PlayMoveSoundAD, 7},
    {Ids({44}), M::Fixed, 41, P::Skill5, 0, false, false, kNoSound, &PlayMoveSoundSF},
};

constexpr FrameRow kSkillFrames[] = {
    kSkill41,
    kSkill42Spin,
    {Ids({43}),
     {{Op::Step, Within(0, 3), 10}, {Op::HorizontalImpulse, From(4), 1, 1}, {Op::FollowSlope, Always(), 0}}},
    {Ids({44}),
     {{Op::Step, Within(0, 4), 10},
      {Op::TurnAround, At(5)},
      {Op::Step, From(6), 6},
      {Op::FollowSlope, Always(), 0}}},
};

const MoveSetData kData{12, {kCrouchUpgraded, 1, 1}, &CroUp01Moves::StartSkill, &CroUp01Moves::UpdateSkill, kSetup, kFrames, kSkillSetup,
                        kSkillFrames, Ids({42})};
}  // namespace

TB_TABLE_MOVE_SET(CroUp01Moves, kData)
