/*
 * Describes fighter type 7 purely as tables built from the rows it shares with Cro. A setup row
 * stores an action's motion, power source, sound and starting impulses, and the frame rows spend
 * those impulses over the animation. The two tables are therefore tied by action id: changing an
 * impulse in one changes how far the other carries the fighter. The macro at the end turns the
 * tables into the functions of the namespace.
 */
#include "fight/moves/RyolMoves.h"

#include "fight/moves/CroMoves.h"

namespace {
using namespace cro_rows;

constexpr int kShotKind = 2;
// The projectile leaves 30 px ahead of the fighter. Move 8 and skill 40 both use it on frame 3.
constexpr FrameOp Shot(int frame) { return {Op::Spawn, At(frame), kShotKind, 30, 30, 0}; }
// Runs on the horizontal impulse stored at setup, so an action with this operation needs one:
// moves 7 and 15 start with 10, move 11 with 11.
constexpr FrameOp kDash{Op::HorizontalImpulse, Always(), 1, 2};
constexpr FrameOp kFollow{Op::FollowSlope, Always(), 0};

// No rows for 16, 31 and 32: 16 keeps its platform, 31 and 32 the motion
// and power of the action before.
constexpr SetupRow kSetup[] = {
    kMove8,
    {.ids = Ids({10}), .motionFrom = M::Fixed, .motion = 21, .powerFrom = P::Skill2, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundXC, .verticalImpulse = 12},
    {.ids = Ids({9}), .motionFrom = M::Fixed, .motion = 22, .powerFrom = P::Skill3, .moveSound = &PlayMoveSoundCV},
    {.ids = Ids({11}), .motionFrom = M::Fixed, .motion = 28, .powerFrom = P::Skill4, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundZC, .horizontalImpulse = 11},
    kThrow22,
    kGrab,
    kRunningPunch,
    // one dash sound for both keys
    {.ids = Ids({7}), .motionFrom = M::Fixed, .motion = 14, .powerFrom = P::Kick, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundDashZ, .horizontalImpulse = 10},
    {.ids = Ids({13}), .motionFrom = M::Fixed, .motion = 24, .powerFrom = P::Special, .clearsPlatform = true,
     .specialFlash = true, .moveSound = &PlayMoveSoundV, .horizontalImpulse = 17},
    kFrom31[2],
    {.ids = Ids({20}), .motionFrom = M::ItemThrow, .soundEffect = 14},
    kFrom31[4],
    {.ids = Ids({15}), .horizontalImpulse = 10},
    {.ids = Ids({17}), .horizontalImpulse = 12},
};

// The leap of 10 and 17 moves, checks walls and slope and changes height before it tests for
// landing, so the test sees the final position of the step. Move 13 keeps its impulse of 17
// unspent through frames 0 to 9, which makes a wind-up before the dash.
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

// Skill 43 stores two impulses for two stages: the vertical 4 serves the hop of frames 0 to 6,
// while the horizontal 7 waits for frame 7.
constexpr SetupRow kSkillSetup[] = {
    {.ids = Ids({40}), .motionFrom = M::Fixed, .motion = 39, .powerFrom = P::Skill1, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundAS, .horizontalImpulse = 10},
    {.ids = Ids({41}), .motionFrom = M::Fixed, .motion = 36, .powerFrom = P::Skill2, .moveSound = &PlayMoveSoundSD,
     .horizontalImpulse = 8},
    {.ids = Ids({42}), .motionFrom = M::Fixed, .motion = 37, .powerFrom = P::Skill3, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundDF, .horizontalImpulse = 12},
    {.ids = Ids({43}), .motionFrom = M::Fixed, .motion = 38, .powerFrom = P::Skill4, .moveSound = &PlayMoveSoundAD,
     .horizontalImpulse = 7, .verticalImpulse = 4},
};

// Where a skill has two stages, their frame ranges must not overlap, or both would move the
// fighter in one step. Skill 41 steps 4 px through frame 7 and goes over to its stored impulse of
// 8 from frame 8.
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

const MoveSetData kData{.type = 7, .startSkill = &RyolMoves::StartSkill, .updateSkill = &RyolMoves::UpdateSkill,
                        .setup = kSetup, .frames = kFrames, .skillSetup = kSkillSetup, .skillFrames = kSkillFrames};
}  // namespace

TB_TABLE_MOVE_SET(RyolMoves, kData)
