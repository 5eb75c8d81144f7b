#include "fight/moves/CroMoves.h"

namespace {
using namespace cro_rows;

constexpr SetupRow kSetup[] = {
    kMove8,
    kMove10,
    {Ids({9}), M::Fixed, 22, P::Skill3, 0, true, false, kNoSound, &PlayMoveSoundCV},
    {Ids({11}), M::Fixed, 34, P::Skill4, 0, true, false, kNoSound, &PlayMoveSoundZC},
    kSpecial,
    kThrow22,
    kGrab,
    kRunningPunch,
    kRunningKick,
    kFrom31[0], kFrom31[1], kFrom31[2], kFrom31[3], kFrom31[4], kFrom31[5],
};

constexpr FrameRow kFrames[] = {
    {Ids({6, 7, 16}), {{Op::HorizontalImpulse, Always(), 1, 2}, {Op::FollowSlope, Always(), 0}}},
    kWalkPunch,
    Shot8Row(0),
    {Ids({10, 17}),
     {{Op::Step, Always(), 3},
      {Op::BlockWalls, Always()},
      {Op::FollowSlope, Always(), 1},
      {Op::VerticalImpulse, From(3), 1, 1},
      {Op::Land, From(3), -1, 1, 8}}},
    {Ids({9, 15}), {{Op::Step, Within(2, 11), 6}, {Op::FollowSlope, Within(2, 11), 0}}},
    {Ids({11}), {{Op::Step, Always(), 6}, {Op::FollowSlope, Always(), 0}}},
    SpecialRunRow(67, 30, 0),
};

constexpr SetupRow kSkillSetup[] = {
    kSkill40,
    {Ids({41}), M::Fixed, 36, P::Skill2, 0, false, false, kNoSound, &PlayMoveSoundSD, kNoImpulse, 9},
    {Ids({42}), M::Fixed, 35, P::Skill3, 0, false, false, kNoSound, &PlayMoveSoundDF, kNoImpulse, 5},
    {Ids({43}), M::Fixed, 38, P::Skill4, 0, false, false, kNoSound, &PlayMoveSoundAD, 17, 5},
};

constexpr FrameRow kSkillFrames[] = {
    kSkill41,
    kSkill42Spin,
    {Ids({43}),
     {{Op::Step, Within(0, 6), 5},
      {Op::FollowSlope, Within(0, 6), 0},
      {Op::HorizontalImpulse, From(7), 0, 1},
      {Op::BlockWalls, From(7)},
      {Op::FollowSlope, From(7), 1},
      {Op::LandElseRise, From(7), 0, 0, 1, 1}}},
};

const MoveSetData kData{0, {0, 0, 0}, &CroMoves::StartSkill, &CroMoves::UpdateSkill, kSetup, kFrames, kSkillSetup,
                        kSkillFrames, Ids({42})};
}  // namespace

TB_TABLE_MOVE_SET(CroMoves, kData)
