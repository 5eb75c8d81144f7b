/*
 * Holds both forms of fighter type 10, normal and beast, as two separate sets of tables. The forms
 * share their input handling and fighter type and differ in the set that their Update runs. Within
 * a set, the start hook and setup row prepare an action, and the frame rows move it, calling small
 * functions where a distance or frame depends on the fighter's state. The beast special begins the
 * form timer, whereas the normal special throws a projectile.
 */
#include "fight/moves/SarbMoves.h"

#include "fight/CommonKeys.h"
#include "fight/moves/CroMoves.h"
#include "fight/moves/SarbBeastMoves.h"
#include "player/User.h"
#include "player/UserMovement.h"

namespace {
using namespace cro_rows;

constexpr int kBirdKind = 18, kBirdAnimation = 2;
constexpr int kBehindKind = 17;
// Counted in steps; the beast special sets the timer back to this full value if it is used again.
constexpr int kFormTimerSteps = 250;

// Moves 8 and 11 first call the bird over the head.
void SetUpNormal(User& u) {
    // Puts the bird in place as soon as the move begins. Move 11 calls it too, although its frame
    // row sends nothing out.
    if ((u.actionId == kActionCommandZX || u.actionId == kActionCommandZC)) u.PlaceCompanionOverHead();
}

// The bird leaves from its place over the head.
void SendBird(User& u, int) {
    // Placed again because the fighter may have moved since the start of the move, and the spawn
    // below reads the bird's position.
    u.PlaceCompanionOverHead();
    Engine().SpawnProjectile(u.Row(), kBirdKind, u.birdX, u.birdY, u.facing, u.GetAttackPower(), kBirdAnimation);
}

// The vertical impulse of 10 for move 10 is stored at the start but stays unused until the leap of
// frame 7.
constexpr SetupRow kNormalSetup[] = {
    {.ids = Ids({8}), .motionFrom = M::Fixed, .motion = 20, .powerFrom = P::Skill1, .moveSound = &PlayMoveSoundZX,
     .actionCounter = 0},
    {.ids = Ids({10}), .motionFrom = M::Fixed, .motion = 21, .powerFrom = P::Skill2, .moveSound = &PlayMoveSoundXC,
     .verticalImpulse = 10},
    {.ids = Ids({9}), .motionFrom = M::Fixed, .motion = 22, .powerFrom = P::Skill3, .moveSound = &PlayMoveSoundCV},
    {.ids = Ids({11}), .motionFrom = M::Fixed, .motion = 25, .powerFrom = P::Skill4, .moveSound = &PlayMoveSoundZC,
     .horizontalImpulse = 6},
    {.ids = Ids({6}), .motionFrom = M::Fixed, .motion = 13, .powerFrom = P::Punch, .moveSound = &PlayMoveSoundDashZ,
     .horizontalImpulse = 10},
    {.ids = Ids({7}), .motionFrom = M::Fixed, .motion = 14, .powerFrom = P::Kick, .moveSound = &PlayMoveSoundDashX,
     .horizontalImpulse = 10},
    {.ids = Ids({13}), .motionFrom = M::Fixed, .motion = 34, .powerFrom = P::Special, .specialFlash = true,
     .moveSound = &PlayMoveSoundV},
    kThrow22, kGrab, kFrom31[0], kFrom31[1], kFrom31[2], kFrom31[3], kFrom31[4],
};

// Move 10 tests for landing from frame 7 on, since a test while it still stands could end it
// before the leap. Its two vertical operations cover separate frames, so one of them applies in a
// step. Move 11 refreshes its impulse to 11 on frame 5 ahead of the operation that spends it, so
// that same step already has the new speed.
constexpr FrameRow kNormalFrames[] = {
    {Ids({6, 7}), {{Op::HorizontalImpulse, Always(), 1, 2}, {Op::FollowSlope, Always(), 0}}},
    {Ids({15, 16, 17}), {{Op::Step, Always(), 2}, {Op::FollowSlope, Always(), 0}}},
    kWalkPunch,
    {Ids({8}), {{Op::Call, At(3), 0, 0, 0, 0, &SendBird}}},
    // stands through frame 6, then leaps and falls faster from frame 9
    {Ids({10}),
     {{Op::Step, From(7), 8},
      {Op::BlockWalls, From(7)},
      {Op::FollowSlope, From(7), 1},
      {Op::VerticalImpulse, Within(7, 8), 1, 1},
      {Op::VerticalImpulse, From(9), 0, 1},
      {Op::Land, From(7), -1, 1, kLandingSound}}},
    // 100 px behind, at the feet
    {Ids({13}), {{Op::Spawn, At(5), kBehindKind, -100, 0, 0}}},
    {Ids({11}),
     {{Op::SetHorizontalImpulse, At(5), 11},
      {Op::HorizontalImpulse, From(2), 3, 2},
      {Op::FollowSlope, From(2), 0}}},
};

// There are no skill tables here, in line with input that leaves the skill keys unread.
const MoveSetData kNormal{.type = kFighterSarb, .startSkill = &SetUpNormal, .setup = kNormalSetup,
                          .frames = kNormalFrames};

// --- the beast form

// The beast special starts (or restarts) the form timer.
void SetUpBeast(User& u) {
    // The special has no power in its setup row, as starting the timer is its whole effect.
    if (u.actionId == kActionSpecial) u.SetFormTimer(kFormTimerSteps);
}

// The forward speed follows the rising speed.
void StepByRise(User& u, int) { u.Step(u.verticalImpulse); }

// In the air the bounding leap cycles frames 2..5.
void BoundBack(User& u, int) {
    // Frame 5 is shown for its first step and then gives way to frame 2. A landing sets frame 6,
    // which this test does not match, so the cycle ends there.
    if (u.bodyAni.GetFrame() == 5 && u.bodyAni.Tick() != 0) u.bodyAni.SetFrame(2);
}

// Several impulses here do double duty. The 14 of move 10 is its rise and, through StepByRise,
// also its forward speed, so the first step goes 14 px and later ones go less far as the rise
// fades. Move 7 stores no impulse, because its row steps a fixed 10 px from frame 2.
constexpr SetupRow kBeastSetup[] = {
    {.ids = Ids({8}), .motionFrom = M::Fixed, .motion = 20, .powerFrom = P::Skill1, .moveSound = &PlayMoveSoundZX,
     .horizontalImpulse = 14, .verticalImpulse = 4},
    {.ids = Ids({10}), .motionFrom = M::Fixed, .motion = 21, .powerFrom = P::Skill2, .moveSound = &PlayMoveSoundXC,
     .verticalImpulse = 14},
    {.ids = Ids({9}), .motionFrom = M::Fixed, .motion = 22, .powerFrom = P::Skill3, .moveSound = &PlayMoveSoundCV},
    {.ids = Ids({11}), .motionFrom = M::Fixed, .motion = 25, .powerFrom = P::Skill4, .moveSound = &PlayMoveSoundZC,
     .verticalImpulse = 16},
    {.ids = Ids({6}), .motionFrom = M::Fixed, .motion = 13, .powerFrom = P::Punch, .moveSound = &PlayMoveSoundDashZ,
     .horizontalImpulse = 15, .verticalImpulse = 4},
    {.ids = Ids({7}), .motionFrom = M::Fixed, .motion = 14, .powerFrom = P::Kick, .moveSound = &PlayMoveSoundDashX},
    {.ids = Ids({13}), .motionFrom = M::Fixed, .motion = 35, .specialFlash = true, .moveSound = &PlayMoveSoundV},
    kThrow22, kGrab, kFrom31[0], kFrom31[1], kFrom31[2], kFrom31[3], kFrom31[4],
};

// A hop that lands without ending the action.
constexpr FrameRow HopRow(IdSet ids, Frames f, FrameOp first = {}, FrameOp second = {}, FrameOp third = {},
                          FrameOp fourth = {}, FrameOp fifth = {}) {
    // The five optional operations come before the shared ones so that an impulse set by a caller
    // is in place when the hop spends it in the same step. The 0 at the end of Land keeps the
    // action running, where the other leaps pass 1, so the sound needs an operation of its own
    // tied to the landing.
    return {ids,
            {first,
             second,
             third,
             fourth,
             fifth,
             {Op::HorizontalImpulse, f, 0, 2},
             {Op::BlockWalls, f},
             {Op::FollowSlope, f, 1},
             {Op::VerticalImpulse, f, 1, 1},
             {Op::Land, f, -1, 0},
             {Op::Sound, IfLanded(f), kLandingSound}}};
}

// Move 10 uses its rise as forward speed through frame 5 and a fixed 3 px a step from frame 6, so
// it drops steeply once the rise is over. In move 11 the landing of frames 0 to 6 must not end the
// action, because it starts the second bound with an impulse of 6; from frame 7 a landing does end
// it.
constexpr FrameRow kBeastFrames[] = {
    HopRow(Ids({6}), Always()),
    {Ids({7}), {{Op::Step, From(2), 10}, {Op::FollowSlope, From(2), 0}}},
    {Ids({15, 16}), {{Op::Step, Always(), 2}, {Op::FollowSlope, Always(), 0}}},
    kWalkPunch,
    // a run-up on frames 0..2, then a hop of 14 / 6 from frame 5
    HopRow(Ids({8, 17}), From(5), {Op::SetAirborne, Within(0, 2)}, {Op::HorizontalImpulse, Within(0, 2), 0, 2},
           {Op::FollowSlope, Within(0, 2), 0}, {Op::SetHorizontalImpulse, At(5), 14},
           {Op::SetVerticalImpulse, At(5), 6}),
    {Ids({10}),
     {{Op::SetAirborne, Always()},
      {Op::Call, Within(0, 5), 0, 0, 0, 0, &StepByRise},
      {Op::Step, From(6), 3},
      {Op::BlockWalls, Always()},
      {Op::FollowSlope, Always(), 1},
      {Op::VerticalImpulse, Always(), 1, 1},
      {Op::Land, Always(), -1, 1, kLandingSound}}},
    // bounds on frames 0..6: the first landing throws it up again on frame 6
    {Ids({11}),
     {{Op::Call, Within(0, 6), 0, 0, 0, 0, &BoundBack},
      {Op::Step, Within(0, 6), 9},
      {Op::BlockWalls, Within(0, 6)},
      {Op::FollowSlope, Within(0, 6), 1},
      {Op::VerticalImpulse, Within(0, 6), 0, 1},
      {Op::Land, Within(0, 6), -1, 0},
      {Op::Sound, IfLanded(Within(0, 6)), kLandingSound},
      {Op::SetVerticalImpulse, IfLanded(Within(0, 6)), 6},
      {Op::SetFrame, IfLanded(Within(0, 6)), 6},
      {Op::Step, From(7), 8},
      {Op::BlockWalls, From(7)},
      {Op::FollowSlope, From(7), 1},
      {Op::VerticalImpulse, From(7), 1, 1},
      {Op::Land, From(7), -1, 1, kLandingSound}}},
};

// Uses the same fighter type as the normal set, so the type alone does not tell the forms apart.
const MoveSetData kBeast{.type = kFighterSarb, .startSkill = &SetUpBeast, .setup = kBeastSetup, .frames = kBeastFrames};
}  // namespace

namespace SarbMoves {
// Both forms read the common keys without the skill keys.
void HandleInput() { HandleCommonFighterInput(kFighterSarb); }
// Update is where the forms part: this one runs the normal tables, the one below the beast tables.
void Update(User& u) { moves::RunMoveSetUpdate(u, kNormal); }
const moves::MoveSetData& Data() { return kNormal; }
}  // namespace SarbMoves

namespace SarbBeastMoves {
void HandleInput() { HandleCommonFighterInput(kFighterSarb); }
void Update(User& u) { moves::RunMoveSetUpdate(u, kBeast); }
const moves::MoveSetData& Data() { return kBeast; }
}  // namespace SarbBeastMoves
