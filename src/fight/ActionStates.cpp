/*
 * Moves a fighter row through one step of its current action state. RunCommonStateHandler picks
 * the handler from actionState and feeds it the numbers of the character type; walking, jumping
 * and dashing share GroundMove, AirStep and Dash. A handler sets up its state once behind an entry
 * flag on the User, moves the row, then tests platform, slope and ground, and a grounded state
 * that finds no support turns into a fall. Position, impulse and flags live in the User between
 * steps, so a flag left set makes the next entry skip its set-up.
 */
#include "fight/ActionStates.h"

#include "core/Game.h"
#include "fight/FightSeams.h"
#include "fight/FighterMessages.h"
#include "fight/FighterTables.h"
#include "fight/HitReactions.h"
#include "fight/MapContact.h"
#include "fight/StateSteps.h"
#include "media/SoundFrontDoor.h"
#include "media/Sprite.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "world/MapClass.h"

using namespace state_steps;

namespace {
constexpr int kMotionStand = 0;
constexpr int kMotionWalk = 1;
constexpr int kMotionJump = 2;
constexpr int kMotionCrouch = 7;
constexpr int kMotionRun = 12;
constexpr int kDashSpeed = 8;
constexpr int kLeapSpeed = 8;
constexpr int kLeapDrift = 10;
constexpr int kTrapSpeed = 2;
constexpr int kFastestRise = -25;
constexpr int kFastestFall = 25;
constexpr int kRunDustType = 15;
constexpr int kRunDustKind = 3;
constexpr int kRunDustMs = 400;

// moveSpeed is stored unsigned but may hold a negative speed: a stored 254 reads back as -2.
int Signed(uint8_t speed) { return static_cast<int8_t>(speed); }

// Relies on the slope codes being one unbroken range from kCellSlopeUpRight to kCellSteepUpLeft.
bool IsSlopeCell(int code) { return code >= kCellSlopeUpRight && code <= kCellSteepUpLeft; }

void PlayMotion(User& u, int motion) {
    u.motion = static_cast<int16_t>(motion);
    u.bodyAni.Play(motion, true);
}

// The height comes from the map probe and not from an argument, so callers read the foot tile
// before they call this.
void LandOnSlope(User& u) { u.y = static_cast<int16_t>(GetProbedCellTop(16)); }

// Into the fall with the state marked as sent: no message for it.
void SilentFall(User& u) {
    // Both fields change together, so a comparison of the two sees no new state to report.
    u.actionState = u.previousActionState = kActFall;
    // In a fall a positive impulse moves down, the reverse of a jump, so the row starts by sinking
    // one pixel.
    u.verticalImpulse = 1;
    u.verticalImpulseCounter = 0;
    // Cleared so that UpdateFallState runs its entry block on the next step.
    u.falling = 0;
    u.stateEntered = 1;
}

// Overwrites moveSpeed, so it has to run after the handler has stored its own speed.
void ApplyTrapRule(User& u) {
    const int trap = g_FightSeams.BoobyTrapTypeOn(u.Row());
    if (trap == 2 || trap == 3 || trap == 7) u.moveSpeed = kTrapSpeed;
}

// Whole-number halving: a cold fighter with speed 5 moves 2.
int ColdSpeed(const User& u, int speed) { return u.cold ? speed / 2 : speed; }

void StepX(User& u, int direction, int distance) {
    u.x = static_cast<int16_t>(direction == kFacingLeft ? u.x - distance : u.x + distance);
}

const FighterTypeParams& ParamsOf(const User& u) { return GetFighterTypeParams(u.characterType); }

// Walk and run differ only in the motion and the running dust.
void GroundMove(User& u, int direction, int speed, int motion) {
    ZeroSlide(u);
    const int s = ColdSpeed(u, speed);
    u.moveSpeed = static_cast<uint8_t>(s);
    ApplyTrapRule(u);
    PlayMotion(u, motion);
    u.facing = static_cast<uint8_t>(direction);
    StepX(u, direction, Signed(u.moveSpeed));
    if (motion == kMotionRun && u.characterType == kRunDustType && (u.bodyAni.Tick() == 0 || u.bodyAni.Tick() == 2))
        g_FightSeams.EmitParticle(u.x, u.y, kRunDustKind, u.facing, kRunDustMs);
    // The first test that finds support ends the step; the row falls only when platform, slope and
    // ground all fail.
    if (SnapToPlatformTop(u)) return;
    if (FollowSlope(u, direction, s, false)) return;
    if (OnGround(u)) return;
    SilentFall(u);
}

// The jump and the leap attack; the landing ends both.
void AirStep(User& u, int initialSpeed, int gravityPeriod, int attackPower, bool leap) {
    ZeroSlide(u);
    const FighterTypeParams& p = ParamsOf(u);
    const int drift = u.jumpDrift;
    // Runs on the first step only. Drift 1 and 3 go left, 2 and 4 go right; a jump takes walk
    // speed for 1 and 2 and run speed for 3 and 4, while a leap uses kLeapDrift for all four.
    if (!u.jumping) {
        u.verticalImpulse = static_cast<int16_t>(initialSpeed);
        u.verticalImpulseCounter = 0;
        u.jumping = 1;
        u.bodyAni.Reset();
        u.motion = kMotionJump;
        u.attackPower = attackPower;
        if (drift == 1) u.facing = kFacingLeft;
        if (drift == 2) u.facing = kFacingRight;
        if (leap) {
            if (drift >= 1 && drift <= 4) u.moveSpeed = kLeapDrift;
            ApplyTrapRule(u);
        } else if (drift == 1 || drift == 2) {
            u.moveSpeed = static_cast<uint8_t>(p.walkSpeed);
        } else if (drift == 3 || drift == 4) {
            u.moveSpeed = static_cast<uint8_t>(p.runSpeed);
        }
    }
    // A positive impulse rises, since y grows downwards. The impulse then shrinks through zero and
    // the same line brings the row down.
    u.y = static_cast<int16_t>(u.y - u.verticalImpulse);
    if (EveryNth(u.verticalImpulseCounter, gravityPeriod + 1)) --u.verticalImpulse;
    // Caps the drop at 25 pixels a step.
    if (u.verticalImpulse < kFastestRise) u.verticalImpulse = kFastestRise;

    const int speed = Signed(u.moveSpeed);
    // The sideways step is taken first and undone if the cell ahead is a side wall or a slope
    // rising in that direction, so the probe sees the position the row would have had.
    if (drift == 1 || drift == 3) {
        u.x = static_cast<int16_t>(u.x - speed);
        const int ahead = GetAttributeAheadLeft(u);
        if (ahead == kCellSteepUpLeft || ahead == kCellSlopeUpLeft || ahead == kCellSideWall)
            u.x = static_cast<int16_t>(u.x + speed);
    } else if (drift == 2 || drift == 4) {
        u.x = static_cast<int16_t>(u.x + speed);
        const int ahead = GetAttributeAheadRight(u);
        if (ahead == kCellSteepUpRight || ahead == kCellSlopeUpRight || ahead == kCellSideWall)
            u.x = static_cast<int16_t>(u.x - speed);
    } else if (!leap) {
        BlockAtSlopeWalls(u);
    }
    PlayMotion(u, u.motion);

    const int foot = GetFootTileAttribute(u);
    // Landing needs a drop of at least 5 pixels a step, so tiles passed while rising or near the
    // top are ignored. A leap that starts at 8 must lose 13 from its impulse, down to -5, before
    // it can land.
    if (u.verticalImpulse < -4 && foot != 0) {
        u.motion = kMotionStand;
        u.ResetAction();
        if (IsSlopeCell(foot)) LandOnSlope(u);
        else LandFlat(u);
        PlaySoundEffect(kLandingSound);
    }
    LandOnPlatformFromJump(u);
}

void Dash(User& u, int dashMotion, bool forward) {
    if (!u.dashing) {
        u.bodyAni.Reset();
        u.motion = static_cast<int16_t>(dashMotion);
        u.dashing = 1;
    }
    const bool facingLeft = u.facing == kFacingLeft;
    // Equal flags mean left: facing left and dashing forward, or facing right and dashing back.
    // The facing itself is not changed, so a back dash keeps looking ahead.
    const int direction = (facingLeft == forward) ? kFacingLeft : kFacingRight;
    StepX(u, direction, kDashSpeed);
    u.moveSpeed = kDashSpeed;
    if (!MoveWithPlatform(u) && !FollowSlope(u, direction, kDashSpeed, false) && !OnGround(u)) SilentFall(u);
    // the local row's reset also clears its key-hold counters
    if (u.bodyAni.PlayOnce(u.motion)) u.ResetAction();
}
}  // namespace

// The slope slide comes first, since a row that slides has already been moved and needs no further
// support test.
void UpdateStandState(User& u) {
    u.bodyAni.Play(kMotionStand, true);
    if (SlideDownSlope(u)) return;
    if (MoveWithPlatform(u)) return;
    if (OnGround(u)) return;
    SilentFall(u);
}

void UpdateGuardState(User& u, int guardMotion) {
    if (!u.guarding) {
        u.guarding = 1;
        u.bodyAni.Reset();
    }
    u.moveSpeed = static_cast<uint8_t>(ParamsOf(u).walkSpeed);
    PlayMotion(u, guardMotion);
    Ani& ani = u.bodyAni;
    const int frame = ani.GetFrame();
    const int tick = ani.Tick();
    // Restarts the animation and then picks the frame; the reset has to come first or it would
    // undo the choice.
    auto holdAt = [&ani](int position) {
        ani.Reset();
        ani.SetFrame(position);
    };
    // These types repeat the tail of the guard motion while the guard lasts. For kFighterTien,
    // reaching frame 9 goes back to 5, so frames 5 to 8 cycle; the cases with a tick test hold
    // their last frame for some ticks before going back.
    switch (u.characterType) {
    case kFighterTien:
        if (frame >= 9) ani.SetFrame(5);
        break;
    case kFighterTienUp01:
        if (frame >= 9 && tick >= 3) holdAt(5);
        break;
    case kFighterSarbUp01:
        if (u.beastForm == 1 && frame >= 7 && tick >= 2) holdAt(4);
        break;
    case kFighterRyusae:
        if (frame >= 15 && tick >= 50) holdAt(7);
        break;
    default:
        break;
    }
    if (MoveWithPlatform(u) || OnGround(u)) return;
    SilentFall(u);
    // SilentFall does not touch this flag; left set, it would keep the next guard from restarting
    // its animation.
    u.guarding = 0;
}

void UpdateWalkState(User& u, int direction, int speed) { GroundMove(u, direction, speed, kMotionWalk); }

void UpdateRunState(User& u, int direction, int speed) { GroundMove(u, direction, speed, kMotionRun); }

void UpdateDashForwardState(User& u, int dashMotion) { Dash(u, dashMotion, true); }

void UpdateDashBackState(User& u, int dashMotion) { Dash(u, dashMotion, false); }

// Throws the row sideways while it rises and falls. The two motions decay separately, and the
// state is ended here by the sideways speed running out, not by touching the ground.
void UpdateLaunchState(User& u, int direction, int speed, int verticalSpeed, int gravityPeriod) {
    if (!u.launched) {
        const int s = ColdSpeed(u, speed);
        u.moveSpeed = static_cast<uint8_t>(s);
        ApplyTrapRule(u);
        // launchSpeedX is the speed, launchSpeedY its decay counter
        u.launchSpeedX = static_cast<int16_t>(s);
        u.launchSpeedY = 0;
        u.motion = kMotionRun;
        u.facing = static_cast<uint8_t>(direction);
        u.verticalImpulse = static_cast<int16_t>(verticalSpeed);
        u.verticalImpulseCounter = 0;
        u.bodyAni.Reset();
        u.stateEntered = 1;
        u.launched = 1;
    }
    // Steps before the decay, so the first step covers the full launch speed.
    StepX(u, direction, u.launchSpeedX);
    if (EveryNth(u.launchSpeedY, 3)) --u.launchSpeedX;
    PlayMotion(u, u.motion);
    u.y = static_cast<int16_t>(u.y - u.verticalImpulse);
    if (EveryNth(u.verticalImpulseCounter, gravityPeriod + 1)) --u.verticalImpulse;
    // Ground counts only once the row drops at 3 or more a step. From a vertical speed of 5 that
    // takes 8 decrements, which keeps the launch from landing on the floor it left.
    if (u.verticalImpulse < -2 && OnGround(u)) {
        LandFlat(u);
        u.moveSpeed = 0;
    }
    LandOnPlatformFromJump(u);
    if (u.launchSpeedX <= 0) u.ResetAction();
    FollowSlope(u, direction, u.launchSpeedX, false);
}

void UpdateJumpState(User& u, int initialSpeed, int gravityPeriod, int attackPower) {
    AirStep(u, initialSpeed, gravityPeriod, attackPower, false);
}

void UpdateLeapAttackState(User& u, int attackPower) { AirStep(u, kLeapSpeed, 1, attackPower, true); }

void UpdateCrouchState(User& u) {
    ZeroSlide(u);
    // actionFlag is the crouch's entry flag
    if (!u.actionFlag) {
        u.moveSpeed = static_cast<uint8_t>(ParamsOf(u).runSpeed);
        u.actionFlag = 1;
        u.bodyAni.Reset();
    }
    PlayMotion(u, kMotionCrouch);
    if (MoveWithPlatform(u) || OnGround(u)) return;
    SilentFall(u);
    // Lets the next crouch run its entry block again.
    u.actionFlag = 0;
}

void UpdateFallState(User& u, int fallMotion) {
    ZeroSlide(u);
    if (!u.falling) {
        u.bodyAni.Reset();
        u.motion = static_cast<int16_t>(fallMotion);
        u.falling = 1;
        // A fall starts straight down; the sideways steps below apply only if the drift is set
        // again while the row is falling.
        u.jumpDrift = 0;
    }
    if (u.jumpDrift == 1) u.x = static_cast<int16_t>(u.x - Signed(u.moveSpeed));
    else if (u.jumpDrift == 2) u.x = static_cast<int16_t>(u.x + Signed(u.moveSpeed));
    u.y = static_cast<int16_t>(u.y + u.verticalImpulse);
    if (EveryNth(u.verticalImpulseCounter, 2)) ++u.verticalImpulse;
    if (u.verticalImpulse > kFastestFall) u.verticalImpulse = kFastestFall;
    PlayMotion(u, u.motion);

    // Both tile codes are read once, before any landing moves the row, so the three tests below
    // judge the same spot. On a slope, impulse 5 passes the first test but not the second, which
    // needs 7; a solid cell at the feet lands at any speed.
    const int foot = GetFootTileAttribute(u);
    const int atFeet = PeekAttributeAtFeet(u);
    // The three landings are tested one after another; more than one may fire.
    if (IsSlopeCell(foot) && u.verticalImpulse > 4) {
        LandOnSlope(u);
        u.ResetAction();
        PlaySoundEffect(kLandingSound);
    }
    if (foot != 0 && u.verticalImpulse > 6) {
        LandFlat(u);
        u.ResetAction();
        PlaySoundEffect(kLandingSound);
    }
    if (atFeet == kCellSolid) {
        LandFlat(u);
        u.ResetAction();
        PlaySoundEffect(kLandingSound);
    }
    LandOnPlatformFromFall(u);
}

// The attack power is looked up once on entry, and the state ends when the throw animation has
// played through.
void UpdateThrowState(User& u) {
    if (!u.throwing) {
        u.bodyAni.Reset();
        u.motion = ParamsOf(u).throwMotion;
        u.throwing = 1;
        u.attackPower = GetFighterThrowPower(u.characterType);
    }
    if (u.bodyAni.PlayOnce(u.motion)) u.ResetAction();
}

// Has no exit of its own: the stun lasts until other code changes actionState.
void UpdateStunnedState(User& u) {
    u.stateEntered = 1;
    u.bodyAni.Play(kMotionStand, true);
}

bool RunCommonStateHandler(User& u) {
    const FighterTypeParams& p = ParamsOf(u);
    switch (u.actionState) {
    case kActStand: UpdateStandState(u); break;
    case kActWalkLeft: UpdateWalkState(u, kFacingLeft, p.walkSpeed); break;
    case kActWalkRight: UpdateWalkState(u, kFacingRight, p.walkSpeed); break;
    case kActGuard: UpdateGuardState(u, p.guardMotion); break;
    case kActRunLeft: UpdateRunState(u, kFacingLeft, p.runSpeed); break;
    case kActRunRight: UpdateRunState(u, kFacingRight, p.runSpeed); break;
    case kActDashForward: UpdateDashForwardState(u, p.dashMotion); break;
    case kActDashBack: UpdateDashBackState(u, p.dashMotion); break;
    case kActLaunchLeft: UpdateLaunchState(u, kFacingLeft, 18, 5, 1); break;
    case kActLaunchRight: UpdateLaunchState(u, kFacingRight, 18, 5, 1); break;
    // GetPunch is evaluated on each step, but AirStep stores it only on the first, so a change in
    // mid-air does not alter the jump's attack power.
    case kActJump: UpdateJumpState(u, p.jumpSpeed, 1, u.GetPunch()); break;
    case kActHighJump: UpdateJumpState(u, p.highJumpSpeed, 1, u.GetPunch()); break;
    case kActCrouch: UpdateCrouchState(u); break;
    case kActFall: UpdateFallState(u, p.fallMotion); break;
    // The one case that returns false, telling the caller to play the state itself; an unknown
    // state still returns true.
    case kActAction: return false;
    case kActHurt: UpdateHurtState(u); break;
    case kActThrow: UpdateThrowState(u); break;
    case kActStunned: UpdateStunnedState(u); break;
    case kActLeapAttack: UpdateLeapAttackState(u, u.GetPunch()); break;
    default: break;  // 18 (hit stop) and anything unknown: nothing runs
    }
    // The handlers tell nobody: the next key step sends a changed state.
    return true;
}
