/*
 * Runs fighter type 24 from tables, with two hooks for what depends on more than the action id.
 * StartShot picks the motion of move 8 when it starts, and VersionedMoves fires its projectiles
 * and flies the air version on later steps. Both read attackType, so it has to keep its value for
 * the whole move, or motion and shots would belong to different versions.
 */
#include "fight/moves/RyusaeMoves.h"

#include "fight/ActionStates.h"
#include "fight/MapContact.h"
#include "fight/StateSteps.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "player/UserSounds.h"

namespace {
using namespace moves;
using M = MotionFrom;
using P = PowerFrom;

constexpr int kGroundShotMotion = 20, kAirShotMotion = 36;

// Zero means the ground version; any other value means the air version.
bool AirShot(const User& u) { return u.attackType != 0; }

// Move 8 takes its motion from the version; the air version starts level.
void StartShot(User& u) {
    if (u.actionId != kActionCommandZX) return;
    u.motion = AirShot(u) ? kAirShotMotion : kGroundShotMotion;
    // Clears what is left of an earlier rise or fall, so the flight in VersionedMoves begins from
    // 0.
    if (AirShot(u)) SetVerticalImpulse(u, 0);
}

// The row of move 8 names no motion because StartShot chooses between 20 and 36.
constexpr SetupRow kSetup[] = {
    {.ids = Ids({8}), .powerFrom = P::Skill1, .moveSound = &PlayMoveSoundZX},
    {.ids = Ids({10}), .motionFrom = M::Fixed, .motion = 21, .powerFrom = P::Skill2, .moveSound = &PlayMoveSoundXC,
     .horizontalImpulse = 8},
    {.ids = Ids({9}), .motionFrom = M::Fixed, .motion = 22, .powerFrom = P::Skill3, .moveSound = &PlayMoveSoundCV},
    {.ids = Ids({11}), .motionFrom = M::Fixed, .motion = 24, .powerFrom = P::Skill4, .moveSound = &PlayMoveSoundZC},
    {.ids = Ids({13}), .motionFrom = M::Fixed, .motion = 35, .powerFrom = P::Special, .specialFlash = true,
     .moveSound = &PlayMoveSoundV},
    {.ids = Ids({22}), .motionFrom = M::ItemThrow, .powerFrom = P::Punch, .soundEffect = 14},
    {.ids = Ids({18}), .motionFrom = M::Grab, .powerFrom = P::Grab},
    {.ids = Ids({6}), .motionFrom = M::Fixed, .motion = 13, .powerFrom = P::Punch, .moveSound = &PlayMoveSoundDashZ,
     .horizontalImpulse = 12},
    {.ids = Ids({7}), .motionFrom = M::Fixed, .motion = 14, .powerFrom = P::Kick, .moveSound = &PlayMoveSoundDashX,
     .horizontalImpulse = 16},
    {.ids = Ids({31}), .motionFrom = M::Fixed, .motion = 28, .powerFrom = P::Fixed, .power = 50, .soundEffect = 10},
    {.ids = Ids({32}), .motionFrom = M::Fixed, .motion = 29, .powerFrom = P::Fixed, .power = 50, .soundEffect = 10},
    {.ids = Ids({19, 20, 21, 23, 24, 25, 26, 27}), .motionFrom = M::ItemThrow, .soundEffect = 14},
};

// Move 11 turns on frame 11 before the step listed after it, so that step already goes the other
// way. It covers 30 px a step on frames 6 and 7 and 15 px a step on the way back, unless blocked.
constexpr FrameRow kFrames[] = {
    {Ids({6}),
     {{Op::HorizontalImpulse, Within(0, 1), 2, 2},
      {Op::HorizontalImpulse, Within(2, 4), 0, 0},
      {Op::FollowSlope, Always(), 0}}},
    {Ids({7}), {{Op::HorizontalImpulse, Always(), 1, 1}, {Op::FollowSlope, Always(), 0}}},
    {Ids({2}), {{Op::Step, Always(), 1}, {Op::FollowSlope, Always(), 0}}},
    {Ids({10}), {{Op::HorizontalImpulse, From(3), 1, 1}, {Op::FollowSlope, From(3), 0}}},
    {Ids({11}),
     {{Op::StepUnlessBlocked, Within(6, 7), 30},
      {Op::TurnAround, At(11)},
      {Op::StepUnlessBlocked, Within(11, 12), 15},
      {Op::FollowSlope, Always(), 0}}},
    {Ids({13}), {{Op::Afterimage, Always(), 67, 30, 0}}},
};

void Spawn(const User& u, int kind, int ahead, int dy, int animation) {
    // `ahead` follows the facing: from x 300, 63 gives 363 to the right and 237 to the left. A
    // negative `dy` is higher on the screen.
    const int x = u.facing == kFacingRight ? u.x + ahead : u.x - ahead;
    Engine().SpawnProjectile(u.Row(), kind, x, u.y + dy, u.facing, u.GetAttackPower(), animation);
}

// Move 8 by version, and the special's delayed strike; before the frame rows.
void VersionedMoves(User& u) {
    if (u.actionId == kActionSpecial) {
        // The frame event sets the flag once, with the fighter's own row as its source, and leaves
        // the rest to the timer.
        if (u.bodyAni.IsFrameEvent(17)) u.SetTimedFlag(1, u.Row());
        return;
    }
    if (u.actionId != kActionCommandZX) return;
    if (!AirShot(u)) {
        if (u.bodyAni.IsFrameEvent(5)) Spawn(u, 39, 63, -42, 0);
        // The ground version stays where it is, so it must not reach the flight below.
        return;
    }
    // Three kinds start from one point, 86 px ahead and 23 px up, each with its own animation.
    if (u.bodyAni.IsFrameEvent(3)) {
        Spawn(u, 40, 86, -23, 1);
        Spawn(u, 44, 86, -23, 6);
        Spawn(u, 45, 86, -23, 7);
    }
    u.Step(5);
    BlockAtSlopeWalls(u);
    FollowSlope(u, u.facing, static_cast<int8_t>(u.moveSpeed), true);
    u.ApplyVerticalImpulse(1, 1);
    // Being on the ground is not enough; the impulse must also be below -1. At -1 the flight goes
    // on, at -2 it lands, so a start near the ground does not end the move at once.
    if (!state_steps::OnGround(u) || u.verticalImpulse >= -1) return;
    state_steps::LandFlat(u);
    u.ResetAction();
    Engine().PlaySound(kLandingSound);
}

// No new skills: the frame's skill slots carry the versioned moves.
const MoveSetData kData{.type = 24, .startSkill = &StartShot, .updateSkill = &VersionedMoves, .setup = kSetup,
                        .frames = kFrames};
}  // namespace

namespace RyusaeMoves {

void HandleInput() { RunMoveSetInput(kData.input); }
void Update(User& u) { RunMoveSetUpdate(u, kData); }
const MoveSetData& Data() { return kData; }

}  // namespace RyusaeMoves
