#include "fight/moves/RyolMoves.h"

#include "fight/moves/CroMoves.h"

namespace {
using namespace cro_rows;

constexpr int kShotKind = 2;
constexpr FrameOp Shot(int frame) { return {Op::Spawn, At(frame), kShotKind, 30, 30, 0}; }
constexpr FrameOp kDash{Op::HorizontalImpulse, Always(), 1, 2};
constexpr FrameOp kFollow{Op::FollowSlope, Always(), 0};

// No rows for 16, 31 and 32: 16 keeps its platform, 31 and 32 the motion
// and power of the action before.
constexpr SetupRow kSetup[] = {
    kMove8,
    {Ids({10}), M::Fixed, 21, P::Skill2, 0, true, false, kNoSound, &PlayMoveSoundXC, kNoImpulse, 12},
    {Ids({9}), M::Fixed, 22, P::Skill3, 0, false, false, kNoSound, &PlayMoveSoundCV},
    {Ids({11}), M::Fixed, 28, P::Skill4, 0, true, false, kNoSound, &PlayMoveSoundZC, 11},
    kThrow22,
    kGrab,
    kRunningPunch,
    // one dash sound for both keys
    {Ids({7}), M::Fixed, 14, P::Kick, 0, true, false, kNoSound, &PlayMoveSoundDashZ, 10},
    {Ids({13}), M::Fixed, 24, P::Special, 0, true, true, kNoSound, &PlayMoveSoundV, 17},
    kFrom31[2],
    {Ids({20}), M::ItemThrow, 0, P::Unchanged, 0, false, false, 14},
    kFrom31[4],
    {Ids({15}), M::Kept, 0, P::Unchanged, 0, false, false, kNoSound, nullptr, 10},
    {Ids({17}), M::Kept, 0, P::Unchanged, 0, false, false, kNoSound, nullptr, 12},
};

constexpr FrameRow kFrames[] = {
    {Ids({6, 7, 15}), {kDash, kFollow}},
    kWalkPunch,
    {Ids({8}), {Shot(3)}},
    {Ids({10, 17}),
     {{Op::Step, Always(), 5},
      {Op::BlockWalls, Always()},
      {Op::FollowSlope, Always(), 1},
      {Op::VerticalImpulse, Always(), 1, 1},
      {Op::Land, Always(), -1, 1, kLandingSound}}},
    {Ids({11}), {kDash, kFollow}},
    {Ids({13}),
     {{Op::HorizontalImpulse, From(10), 1, 2}, {Op::FollowSlope, From(10), 0}, {Op::Afterimage, Always(), 0, 0, 64}}},
    {Ids({9}), {{Op::SetAirborne, Always()}}},
};

constexpr SetupRow kSkillSetup[] = {
    {Ids({40}), M::Fixed, 39, P::Skill1, 0, true, false, kNoSound, &PlayMoveSoundAS, 10},
    {Ids({41}), M::Fixed, 36, P::Skill2, 0, false, false, kNoSound, &PlayMoveSoundSD, 8},
    {Ids({42}), M::Fixed, 37, P::Skill3, 0, true, false, kNoSound, &PlayMoveSoundDF, 12},
    {Ids({43}), M::Fixed, 38, P::Skill4, 0, false, false, kNoSound, &PlayMoveSoundAD, 7, 4},
};

constexpr FrameRow kSkillFrames[] = {
    {Ids({40}), {Shot(3), {Op::HorizontalImpulse, Within(10, 16), 1, 2}, {Op::FollowSlope, Within(10, 16), 0}}},
    {Ids({41}), {{Op::Step, Within(0, 7), 4}, {Op::HorizontalImpulse, From(8), 1, 2}, kFollow}},
    // hops back on frames 0..8, the stored impulse untouched, then lunges on it
    {Ids({42}), {{Op::StepBack, Within(0, 8), 6, 0}, {Op::HorizontalImpulse, From(9), 1, 2}, {Op::FollowSlope, From(9), 0}}},
    {Ids({43}),
     {{Op::Step, Within(0, 6), 4},
      {Op::BlockWalls, Within(0, 6)},
      {Op::FollowSlope, Within(0, 6), 1},
      {Op::LandElseRise, Within(0, 6), -1, 0, 1, 1},
      {Op::HorizontalImpulse, From(7), 1, 2},
      {Op::BlockWalls, From(7)},
      {Op::FollowSlope, From(7), 1}}},
};

const MoveSetData kData{7, {0, 0, 0}, &RyolMoves::StartSkill, &RyolMoves::UpdateSkill, kSetup, kFrames, kSkillSetup,
                        kSkillFrames, {}};
}  // namespace

TB_TABLE_MOVE_SET(RyolMoves, kData)
