#include "fight/moves/KyleMoves.h"

#include "fight/moves/CroMoves.h"
#include "player/User.h"
#include "player/UserMovement.h"

namespace {
using namespace cro_rows;

constexpr int kSlowestGlide = 3;

// The glide never slows below its floor.
void GlideFloor(int row, int floor) {
    if (User* u = FighterRow(row); u && u->horizontalImpulse < floor) u->horizontalImpulse = static_cast<int16_t>(floor);
}

// No rows for 15..17: they keep their platform and get no impulse.
constexpr SetupRow kSetup[] = {
    {Ids({8}), M::Fixed, 20, P::Skill1, 0, false, false, kNoSound, &PlayMoveSoundZX, kNoImpulse, 13, 0},
    {Ids({10}), M::Fixed, 21, P::Skill2, 0, true, false, kNoSound, &PlayMoveSoundXC, kNoImpulse, 11},
    {Ids({9}), M::Fixed, 22, P::Skill3, 0, false, false, kNoSound, &PlayMoveSoundCV},
    {Ids({11}), M::Fixed, 34, P::Skill4, 0, true, false, kNoSound, &PlayMoveSoundZC, 13},
    kThrow22,
    kGrab,
    kRunningPunch,
    kRunningKick,
    {Ids({13}), M::Fixed, 24, P::Special, 0, true, true, kNoSound, &PlayMoveSoundV, kNoImpulse, 8},
    kFrom31[0], kFrom31[1], kFrom31[2], kFrom31[3], kFrom31[4],
};

constexpr FrameRow kFrames[] = {
    {Ids({6, 7}), {{Op::HorizontalImpulse, Always(), 1, 2}, {Op::FollowSlope, Always(), 0}}},
    {Ids({15, 16, 17}), {{Op::Step, Always(), 2}, {Op::FollowSlope, Always(), 0}}},
    kWalkPunch,
    {Ids({10}),
     {{Op::Step, From(1), 3},
      {Op::BlockWalls, From(1)},
      {Op::FollowSlope, From(1), 1},
      {Op::VerticalImpulse, From(1), 1, 1},
      {Op::Land, From(1), -1, 1, kLandingSound}}},
    {Ids({13}),
     {{Op::Step, Within(1, 2), 3},
      {Op::BlockWalls, Within(1, 2)},
      {Op::FollowSlope, Within(1, 2), 1},
      {Op::VerticalImpulse, From(1), 1, 1},
      {Op::Land, From(1), -1, 0},
      {Op::Afterimage, Always(), 0, 0, 64}}},
    {Ids({11}),
     {{Op::HorizontalImpulse, Always(), 1, 2},
      {Op::Call, Always(), kSlowestGlide, 0, 0, 0, &GlideFloor},
      {Op::FollowSlope, Always(), 0}}},
};

constexpr SetupRow kSkillSetup[] = {
    {Ids({40}), M::Fixed, 37, P::Skill1, 0, false, false, kNoSound, &PlayMoveSoundAS},
    {Ids({41}), M::Fixed, 36, P::Skill2, 0, true, false, kNoSound, &PlayMoveSoundSD, 8, 10},
    {Ids({42}), M::Fixed, 38, P::Skill3, 0, true, false, kNoSound, &PlayMoveSoundDF},
    {Ids({43}), M::Fixed, 35, P::Skill4, 0, false, false, kNoSound, &PlayMoveSoundAD, kNoImpulse, 10},
};

constexpr FrameRow kSkillFrames[] = {
    {Ids({40}), {{Op::Step, Within(0, 10), 2}, {Op::FollowSlope, Within(0, 10), 0}}},
    // the leap holds its last frame until it lands
    {Ids({41}),
     {{Op::HorizontalImpulse, Always(), 1, 2},
      {Op::BlockWalls, Always()},
      {Op::FollowSlope, Always(), 1},
      {Op::VerticalImpulse, Always(), 1, 1},
      {Op::Land, Always(), -1, 1, kNoSound},
      {Op::PlayOwnAnimation, Always(), kKeepLastFrame}}},
    {Ids({43}),
     {{Op::Step, Within(0, 5), 4},
      {Op::FollowSlope, Within(0, 5), 0},
      {Op::Step, Within(6, 10), 2},
      {Op::BlockWalls, Within(6, 10)},
      {Op::FollowSlope, Within(6, 10), 1},
      {Op::VerticalImpulse, Within(6, 10), 1, 1},
      {Op::Step, Within(11, 15), 5},
      {Op::BlockWalls, Within(11, 15)},
      {Op::FollowSlope, Within(11, 15), 1},
      {Op::Land, From(11), kAnyImpulse, 0},
      {Op::ShiftY, IfInAir(From(11)), 8}}},
};

const MoveSetData kData{9, {0, 0, 0}, &KyleMoves::StartSkill, &KyleMoves::UpdateSkill, kSetup, kFrames, kSkillSetup,
                        kSkillFrames, Ids({41})};
}  // namespace

TB_TABLE_MOVE_SET(KyleMoves, kData)
