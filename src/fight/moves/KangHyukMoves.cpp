#include "fight/moves/KangHyukMoves.h"

namespace {
using namespace kanghyuk_rows;

constexpr SetupRow kSetup[] = {
    kSetup8, kSetup10, kSetup9, kSetup11, kTo13[0], kTo13[1], kTo13[2], kTo13[3],
    kAfter13[0], kAfter13[1], kAfter13[2], kAfter13[3], kAfter13[4], kAfter13[5], kAfter13[6],
};

constexpr FrameRow kFrames[] = {
    DashAttacks(false), kWalkPunch, kMove8Rush, Move10Leap(false), Move9Leap(false), Move11Loop(false),
    SpecialRow(false),
};

constexpr SetupRow kSkillSetup[] = {
    {Ids({40}), M::Fixed, 37, P::Skill1, 0, false, false, kNoSound, &PlayMoveSoundAS, kNoImpulse, 9},
    {Ids({41}), M::Fixed, 36, P::Skill2, 0, true, false, kNoSound, &PlayMoveSoundSD, kNoImpulse, 13},
    {Ids({42}), M::Fixed, 35, P::Skill3, 0, false, false, kNoSound, &PlayMoveSoundDF},
    {Ids({43}), M::Fixed, 38, P::Skill4, 0, true, false, kNoSound, &PlayMoveSoundAD, 8},
};

constexpr FrameRow kSkillFrames[] = {
    Skill40Dash(9, false),
    Skill40Drop(Within(0, 3), false),
    Skill40Drop(From(10), false),
    Skill41Leap(11),
    Skill42Blink(3),
    {Ids({43}),
     {{Op::Step, Within(0, 2), 10}, {Op::HorizontalImpulse, From(3), 1, 1}, {Op::FollowSlope, Always(), 0}}},
};

const MoveSetData kData{3, {}, &KangHyukMoves::StartSkill,
                        &KangHyukMoves::UpdateSkill, kSetup, kFrames, kSkillSetup, kSkillFrames,
                        Ids({11})};
}  // namespace

TB_TABLE_MOVE_SET(KangHyukMoves, kData)
