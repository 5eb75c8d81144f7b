#include "fight/moves/MarshallMoves.h"

namespace {
using namespace marshall_rows;

constexpr SetupRow kSetup[] = {
    kMove8, kSetup10, kSetup9, kSetup11, kGrab, kRunningPunch, kRunningKick, kSetupSpecial,
    kFrom22[0], kFrom22[1], kFrom22[2], kFrom22[3], kFrom22[4],
};

constexpr FrameRow kFrames[] = {kDashAttacks, kWalkPunch, kSpecialRun, kMove11Dive};

constexpr SetupRow kSkillSetup[] = {
    {Ids({40}), M::Fixed, 39, P::Skill1, 0, true, false, kNoSound, &PlayMoveSoundAS, 11},
    {Ids({41}), M::Fixed, 37, P::Skill2, 0, true, false, kNoSound, &PlayMoveSoundSD},
    {Ids({42}), M::Fixed, 36, P::Skill3, 0, false, false, kNoSound, &PlayMoveSoundDF, 12},
    {Ids({43}), M::Fixed, 38, P::Skill4, 0, false, false, kNoSound, &PlayMoveSoundAD, kNoImpulse, 15},
};

constexpr FrameRow kSkillFrames[] = {
    {Ids({40}), {{Op::HorizontalImpulse, From(6), 1, 2}, {Op::FollowSlope, From(6), 0}}},
    {Ids({42}), {{Op::HorizontalImpulse, From(5), 1, 2}, {Op::FollowSlope, From(5), 0}}},
    Skill43Row(false),
};

const MoveSetData kData{1, {}, &MarshallMoves::StartSkill,
                        &MarshallMoves::UpdateSkill, kSetup, kFrames, kSkillSetup, kSkillFrames,
                        {}};
}  // namespace

TB_TABLE_MOVE_SET_WITH(MarshallMoves, kData, Options())
