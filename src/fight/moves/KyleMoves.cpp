/*
 * Describes Kyle's moves as set-up rows and frame rows, matched by action id and run by the shared
 * move-set code. Impulses given at the start of a move wait until a frame row applies them, which
 * lets a move walk first and leap later. Order inside a row matters, because a later operation
 * works on what an earlier one left. GlideFloor is the one custom step, called from move 11's row.
 */
#include "fight/moves/KyleMoves.h"

#include "fight/moves/CroMoves.h"
#include "player/User.h"
#include "player/UserMovement.h"

namespace {
using namespace cro_rows;

constexpr int kSlowestGlide = 3;

// The glide never slows below its floor.
void GlideFloor(User& u, int floor) {
    // Zero and negative impulses are raised too: with a floor of 3, an impulse of 2, 0 or -4
    // becomes 3, while 13 stays 13.
    if (u.horizontalImpulse < floor) u.horizontalImpulse = static_cast<int16_t>(floor);
}

// No rows for 15..17: they keep their platform and get no impulse.
constexpr SetupRow kSetup[] = {
    {.ids = Ids({8}), .motionFrom = M::Fixed, .motion = 20, .powerFrom = P::Skill1, .moveSound = &PlayMoveSoundZX,
     .verticalImpulse = 13, .actionCounter = 0},
    {.ids = Ids({10}), .motionFrom = M::Fixed, .motion = 21, .powerFrom = P::Skill2, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundXC, .verticalImpulse = 11},
    {.ids = Ids({9}), .motionFrom = M::Fixed, .motion = 22, .powerFrom = P::Skill3, .moveSound = &PlayMoveSoundCV},
    {.ids = Ids({11}), .motionFrom = M::Fixed, .motion = 34, .powerFrom = P::Skill4, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundZC, .horizontalImpulse = 13},
    kThrow22,
    kGrab,
    kRunningPunch,
    kRunningKick,
    {.ids = Ids({13}), .motionFrom = M::Fixed, .motion = 24, .powerFrom = P::Special, .clearsPlatform = true,
     .specialFlash = true, .moveSound = &PlayMoveSoundV, .verticalImpulse = 8},
    kFrom31[0], kFrom31[1], kFrom31[2], kFrom31[3], kFrom31[4],
};

// Move 10 and the special start to rise at frame 1. Landing ends move 10, whose Land has 1 as its
// fourth entry; the special has 0 there and carries on. Move 11 starts from impulse 13, and
// GlideFloor runs after the impulse step so that the next step begins with at least 3.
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

// Skill 40 needs no impulse because its frame row moves it by fixed steps. The vertical impulse of
// 10 for skill 43 waits until frame 6.
constexpr SetupRow kSkillSetup[] = {
    {.ids = Ids({40}), .motionFrom = M::Fixed, .motion = 37, .powerFrom = P::Skill1, .moveSound = &PlayMoveSoundAS},
    {.ids = Ids({41}), .motionFrom = M::Fixed, .motion = 36, .powerFrom = P::Skill2, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundSD, .horizontalImpulse = 8, .verticalImpulse = 10},
    {.ids = Ids({42}), .motionFrom = M::Fixed, .motion = 38, .powerFrom = P::Skill3, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundDF},
    {.ids = Ids({43}), .motionFrom = M::Fixed, .motion = 35, .powerFrom = P::Skill4, .moveSound = &PlayMoveSoundAD,
     .verticalImpulse = 10},
};

// Skill 43 walks in frames 0..5, rises on its impulse in 6..10 and dives from 11. The dive moves
// by ShiftY and no longer applies the impulse, so the leftover impulse says nothing about falling
// and Land has to accept any value. ShiftY is limited to the air so that a landed fighter is not
// pushed into the ground.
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

// Skill 41 is listed because its row plays the animation itself.
const MoveSetData kData{.type = 9, .startSkill = &KyleMoves::StartSkill, .updateSkill = &KyleMoves::UpdateSkill,
                        .setup = kSetup, .frames = kFrames, .skillSetup = kSkillSetup, .skillFrames = kSkillFrames,
                        .ownAnimation = Ids({41})};
}  // namespace

TB_TABLE_MOVE_SET(KyleMoves, kData)
