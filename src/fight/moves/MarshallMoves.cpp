/*
 * Assembles Marshall's moves from the rows named in its header and adds the four new skills.
 * Set-up rows give each move its motion, power and impulses, and the frame rows decide in which
 * frames those impulses act. Both forms of the fighter use the header rows, so a change there
 * reaches both.
 */
#include "fight/moves/MarshallMoves.h"

namespace {
using namespace marshall_rows;

constexpr SetupRow kSetup[] = {
    kMove8, kSetup10, kSetup9, kSetup11, kGrab, kRunningPunch, kRunningKick, kSetupSpecial,
    kFrom22[0], kFrom22[1], kFrom22[2], kFrom22[3], kFrom22[4],
};

constexpr FrameRow kFrames[] = {kDashAttacks, kWalkPunch, kSpecialRun, kMove11Dive};

constexpr SetupRow kSkillSetup[] = {
    {.ids = Ids({40}), .motionFrom = M::Fixed, .motion = 39, .powerFrom = P::Skill1, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundAS, .horizontalImpulse = 11},
    {.ids = Ids({41}), .motionFrom = M::Fixed, .motion = 37, .powerFrom = P::Skill2, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundSD},
    {.ids = Ids({42}), .motionFrom = M::Fixed, .motion = 36, .powerFrom = P::Skill3, .moveSound = &PlayMoveSoundDF,
     .horizontalImpulse = 12},
    {.ids = Ids({43}), .motionFrom = M::Fixed, .motion = 38, .powerFrom = P::Skill4, .moveSound = &PlayMoveSoundAD,
     .verticalImpulse = 15},
};

// The set-up impulses wait: 11 for skill 40 until frame 6, 12 for skill 42 until frame 5. Passing
// false leaves out the wall and slope checks while skill 43 rises.
constexpr FrameRow kSkillFrames[] = {
    {Ids({40}), {{Op::HorizontalImpulse, From(6), 1, 2}, {Op::FollowSlope, From(6), 0}}},
    {Ids({42}), {{Op::HorizontalImpulse, From(5), 1, 2}, {Op::FollowSlope, From(5), 0}}},
    Skill43Row(false),
};

const MoveSetData kData{.type = 1, .startSkill = &MarshallMoves::StartSkill, .updateSkill = &MarshallMoves::UpdateSkill,
                        .setup = kSetup, .frames = kFrames, .skillSetup = kSkillSetup, .skillFrames = kSkillFrames};
}  // namespace

TB_TABLE_MOVE_SET_WITH(MarshallMoves, kData, Options())
