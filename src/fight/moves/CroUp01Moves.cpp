/*
 * Describes a fighter's moves as constant tables. A setup row holds what a move starts with
 * (motion, power source, sound, opening impulse), and the frame row sharing its id lists the ops
 * that carry it, each tied to a window of animation frames. Moves and skills have separate pairs
 * of tables, and kData joins all four to the fighter type and its skill entry points. Rows that
 * appear only by name are shared, so changing one alters other fighters too.
 */
#include "fight/moves/CroUp01Moves.h"

#include "fight/CommonKeys.h"
#include "fight/moves/CroMoves.h"

namespace {
using namespace cro_rows;

constexpr SetupRow kSetup[] = {
    kMove8,
    kMove10,
    {.ids = Ids({9}), .motionFrom = M::Fixed, .motion = 35, .powerFrom = P::Skill3, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundZC},
    {.ids = Ids({12}), .motionFrom = M::Fixed, .motion = 34, .powerFrom = P::Skill5, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundXV},
    {.ids = Ids({11}), .motionFrom = M::Fixed, .motion = 22, .powerFrom = P::Skill4, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundCV},
    kThrow22,
    kGrab,
    kRunningPunch,
    kRunningKick,
    kSpecial,
    {.ids = Ids({14}), .motionFrom = M::Fixed, .motion = 36, .powerFrom = P::Special, .clearsPlatform = true,
     .specialFlash = true, .moveSound = &PlayMoveSoundV2},
    kFrom31[0], kFrom31[1], kFrom31[2], kFrom31[3], kFrom31[4], kFrom31[5],
};

// Frame windows include both ends. Move 9 stands still and spawns kinds 7, 8 and 9 at frames 3, 7
// and 12, placed 30, 100 and 90 ahead and 45 above. Moves 10 and 17 hug the ground in frames 0..2;
// walls, vertical impulse and landing join in from frame 3.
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
    {.ids = Ids({41}), .motionFrom = M::Fixed, .motion = 38, .powerFrom = P::Skill2, .moveSound = &PlayMoveSoundSD,
     .verticalImpulse = 10},
    {.ids = Ids({42}), .motionFrom = M::Fixed, .motion = 39, .powerFrom = P::Skill3, .moveSound = &PlayMoveSoundDF,
     .verticalImpulse = 5},
    {.ids = Ids({43}), .motionFrom = M::Fixed, .motion = 40, .powerFrom = P::Skill4, .moveSound = &PlayMoveSoundAD,
     .horizontalImpulse = 7},
    {.ids = Ids({44}), .motionFrom = M::Fixed, .motion = 41, .powerFrom = P::Skill5, .moveSound = &PlayMoveSoundSF},
};

// Skill 43 gets its impulse of 7 at setup but spends it only from frame 4, after flat steps of 10.
// Skill 44 goes out, turns in frame 5 and comes back at 6.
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

// An id in ownAnimation has a row that advances its animation itself.
const MoveSetData kData{.type = 12, .input = {.crouch = kCrouchUpgraded, .attack = 1, .skill = 1},
                        .startSkill = &CroUp01Moves::StartSkill, .updateSkill = &CroUp01Moves::UpdateSkill,
                        .setup = kSetup, .frames = kFrames, .skillSetup = kSkillSetup, .skillFrames = kSkillFrames,
                        .ownAnimation = Ids({42})};
}  // namespace

TB_TABLE_MOVE_SET(CroUp01Moves, kData)
