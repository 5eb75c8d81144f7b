/*
 * Defines KangHyuk's moves as constant tables that the shared move-set code runs. A set-up row
 * gives a move its motion, power, sound and starting impulses, and the frame rows with the same id
 * then move the fighter step by step. kData ties the tables together for the macro at the end.
 */
#include "fight/moves/KangHyukMoves.h"

namespace {
using namespace kanghyuk_rows;

// Ids 15..17 match two rows each: an earlier one gives motion and power, and a kAfter13 row adds
// the horizontal push.
constexpr SetupRow kSetup[] = {
    kSetup8, kSetup10, kSetup9, kSetup11, kTo13[0], kTo13[1], kTo13[2], kTo13[3],
    kAfter13[0], kAfter13[1], kAfter13[2], kAfter13[3], kAfter13[4], kAfter13[5], kAfter13[6],
};

constexpr FrameRow kFrames[] = {
    DashAttacks(false), kWalkPunch, kMove8Rush, Move10Leap(false), Move9Leap(false), Move11Loop(false),
    SpecialRow(false),
};

constexpr SetupRow kSkillSetup[] = {
    {.ids = Ids({40}), .motionFrom = M::Fixed, .motion = 37, .powerFrom = P::Skill1, .moveSound = &PlayMoveSoundAS,
     .verticalImpulse = 9},
    {.ids = Ids({41}), .motionFrom = M::Fixed, .motion = 36, .powerFrom = P::Skill2, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundSD, .verticalImpulse = 13},
    {.ids = Ids({42}), .motionFrom = M::Fixed, .motion = 35, .powerFrom = P::Skill3, .moveSound = &PlayMoveSoundDF},
    {.ids = Ids({43}), .motionFrom = M::Fixed, .motion = 38, .powerFrom = P::Skill4, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundAD, .horizontalImpulse = 8},
};

// Skill 40 is split by frame: drop in 0..3, dash in 4..9, drop from 10. Change the 9 and the 10
// together, or a frame gets both rows or neither.
constexpr FrameRow kSkillFrames[] = {
    Skill40Dash(9, false),
    Skill40Drop(Within(0, 3), false),
    Skill40Drop(From(10), false),
    Skill41Leap(11),
    Skill42Blink(3),
    {Ids({43}),
     {{Op::Step, Within(0, 2), 10}, {Op::HorizontalImpulse, From(3), 1, 1}, {Op::FollowSlope, Always(), 0}}},
};

// Move 11 is listed because its frame row loops its own animation.
const MoveSetData kData{.type = 3, .startSkill = &KangHyukMoves::StartSkill, .updateSkill = &KangHyukMoves::UpdateSkill,
                        .setup = kSetup, .frames = kFrames, .skillSetup = kSkillSetup, .skillFrames = kSkillFrames,
                        .ownAnimation = Ids({11})};
}  // namespace

TB_TABLE_MOVE_SET(KangHyukMoves, kData)
