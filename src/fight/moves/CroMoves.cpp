/*
 * Assembles the tables of fighter type 0, largely from rows named in the header so that other
 * types can reuse them. Rows written out here are private to this type. It has no code of its own
 * for a step: kData and the macro at the end tie the tables to the entry points, with neither
 * input settings nor frame options given.
 */
#include "fight/moves/CroMoves.h"

namespace {
using namespace cro_rows;

// No id stands in two rows, so each move has exactly one set-up and the order decides nothing
// between them.
constexpr SetupRow kSetup[] = {
    kMove8,
    kMove10,
    {.ids = Ids({9}), .motionFrom = M::Fixed, .motion = 22, .powerFrom = P::Skill3, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundCV},
    {.ids = Ids({11}), .motionFrom = M::Fixed, .motion = 34, .powerFrom = P::Skill4, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundZC},
    kSpecial,
    kThrow22,
    kGrab,
    kRunningPunch,
    kRunningKick,
    kFrom31[0], kFrom31[1], kFrom31[2], kFrom31[3], kFrom31[4], kFrom31[5],
};

// Moves 10 and 17 step forward from the start but rise or fall only from frame 3; until then the
// stored vertical impulse waits.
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
    {.ids = Ids({41}), .motionFrom = M::Fixed, .motion = 36, .powerFrom = P::Skill2, .moveSound = &PlayMoveSoundSD,
     .verticalImpulse = 9},
    {.ids = Ids({42}), .motionFrom = M::Fixed, .motion = 35, .powerFrom = P::Skill3, .moveSound = &PlayMoveSoundDF,
     .verticalImpulse = 5},
    {.ids = Ids({43}), .motionFrom = M::Fixed, .motion = 38, .powerFrom = P::Skill4, .moveSound = &PlayMoveSoundAD,
     .horizontalImpulse = 17, .verticalImpulse = 5},
};

// Skill 43 walks 5 px a step in frames 0..6, then spends both impulses stored by its set-up row,
// 17 across and 5 up. Skill 40 has no row and stays in place.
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

const MoveSetData kData{.type = 0, .startSkill = &CroMoves::StartSkill, .updateSkill = &CroMoves::UpdateSkill,
                        .setup = kSetup, .frames = kFrames, .skillSetup = kSkillSetup, .skillFrames = kSkillFrames,
                        .ownAnimation = Ids({42})};
}  // namespace

TB_TABLE_MOVE_SET(CroMoves, kData)
