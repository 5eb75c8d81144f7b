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

int Signed(uint8_t speed) { return static_cast<int8_t>(speed); }

bool IsSlopeCell(int code) { return code >= kCellSlopeUpRight && code <= kCellSteepUpLeft; }

void PlayMotion(User& u, int motion) {
    u.motion = static_cast<int16_t>(motion);
    u.bodyAni.Play(motion, true);
}

void LandOnSlope(User& u) { u.y = static_cast<int16_t>(GetProbedCellTop(16)); }

// Into the fall with the state marked as sent: no message for it.
void SilentFall(User& u) {
    u.actionState = u.previousActionState = kActFall;
    u.verticalImpulse = 1;
    u.verticalImpulseCounter = 0;
    u.falling = 0;
    u.stateEntered = 1;
}

void ApplyTrapRule(int row, User& u) {
    const int trap = g_FightSeams.BoobyTrapTypeOn(row);
    if (trap == 2 || trap == 3 || trap == 7) u.moveSpeed = kTrapSpeed;
}

int ColdSpeed(const User& u, int speed) { return u.cold ? speed / 2 : speed; }

void StepX(User& u, int direction, int distance) {
    u.x = static_cast<int16_t>(direction == kFacingLeft ? u.x - distance : u.x + distance);
}

const FighterTypeParams& ParamsOf(const User& u) { return GetFighterTypeParams(u.characterType); }

// Walk and run differ only in the motion and the running dust.
void GroundMove(int row, int direction, int speed, int motion) {
    User* u = FighterRow(row);
    if (!u) return;
    ZeroSlide(*u);
    const int s = ColdSpeed(*u, speed);
    u->moveSpeed = static_cast<uint8_t>(s);
    ApplyTrapRule(row, *u);
    PlayMotion(*u, motion);
    u->facing = static_cast<uint8_t>(direction);
    StepX(*u, direction, Signed(u->moveSpeed));
    if (motion == kMotionRun && u->characterType == kRunDustType && (u->bodyAni.Tick() == 0 || u->bodyAni.Tick() == 2))
        g_FightSeams.EmitParticle(u->x, u->y, kRunDustKind, u->facing, kRunDustMs);
    if (SnapToPlatformTop(row)) return;
    if (FollowSlope(row, direction, s, false)) return;
    if (OnGround(row)) return;
    SilentFall(*u);
}

// The jump and the leap attack; the landing ends both.
void AirStep(int row, int initialSpeed, int gravityPeriod, int attackPower, bool leap) {
    User* u = FighterRow(row);
    if (!u) return;
    ZeroSlide(*u);
    const FighterTypeParams& p = ParamsOf(*u);
    const int drift = u->jumpDrift;
    if (!u->jumping) {
        u->verticalImpulse = static_cast<int16_t>(initialSpeed);
        u->verticalImpulseCounter = 0;
        u->jumping = 1;
        u->bodyAni.Reset();
        u->motion = kMotionJump;
        u->attackPower = attackPower;
        if (drift == 1) u->facing = kFacingLeft;
        if (drift == 2) u->facing = kFacingRight;
        if (leap) {
            if (drift >= 1 && drift <= 4) u->moveSpeed = kLeapDrift;
            ApplyTrapRule(row, *u);
        } else if (drift == 1 || drift == 2) {
            u->moveSpeed = static_cast<uint8_t>(p.walkSpeed);
        } else if (drift == 3 || drift == 4) {
            u->moveSpeed = static_cast<uint8_t>(p.runSpeed);
        }
    }
    u->y = static_cast<int16_t>(u->y - u->verticalImpulse);
    if (EveryNth(u->verticalImpulseCounter, gravityPeriod + 1)) --u->verticalImpulse;
    if (u->verticalImpulse < kFastestRise) u->verticalImpulse = kFastestRise;

    const int speed = Signed(u->moveSpeed);
    if (drift == 1 || drift == 3) {
        u->x = static_cast<int16_t>(u->x - speed);
        const int ahead = GetAttributeAheadLeft(row);
        if (ahead == kCellSteepUpLeft || ahead == kCellSlopeUpLeft || ahead == kCellSideWall)
            u->x = static_cast<int16_t>(u->x + speed);
    } else if (drift == 2 || drift == 4) {
        u->x = static_cast<int16_t>(u->x + speed);
        const int ahead = GetAttributeAheadRight(row);
        if (ahead == kCellSteepUpRight || ahead == kCellSlopeUpRight || ahead == kCellSideWall)
            u->x = static_cast<int16_t>(u->x - speed);
    } else if (!leap) {
        BlockAtSlopeWalls(row);
    }
    PlayMotion(*u, u->motion);

    const int foot = GetFootTileAttribute(row);
    if (u->verticalImpulse < -4 && foot != 0) {
        u->motion = kMotionStand;
        u->ResetAction(row);
        if (IsSlopeCell(foot)) LandOnSlope(*u);
        else LandFlat(*u);
        PlaySoundEffect(kLandingSound);
    }
    LandOnPlatformFromJump(row);
}

void Dash(int row, int dashMotion, bool forward) {
    User* u = FighterRow(row);
    if (!u) return;
    if (!u->dashing) {
        u->bodyAni.Reset();
        u->motion = static_cast<int16_t>(dashMotion);
        u->dashing = 1;
    }
    const bool facingLeft = u->facing == kFacingLeft;
    const int direction = (facingLeft == forward) ? kFacingLeft : kFacingRight;
    StepX(*u, direction, kDashSpeed);
    u->moveSpeed = kDashSpeed;
    if (!MoveWithPlatform(row) && !FollowSlope(row, direction, kDashSpeed, false) && !OnGround(row)) SilentFall(*u);
    // the local row's reset also clears its key-hold counters
    if (u->bodyAni.PlayOnce(u->motion)) u->ResetAction(row);
}
}  // namespace

void UpdateStandState(int row) {
    User* u = FighterRow(row);
    if (!u) return;
    u->bodyAni.Play(kMotionStand, true);
    if (SlideDownSlope(row)) return;
    if (MoveWithPlatform(row)) return;
    if (OnGround(row)) return;
    SilentFall(*u);
}

void UpdateGuardState(int row, int guardMotion) {
    User* u = FighterRow(row);
    if (!u) return;
    if (!u->guarding) {
        u->guarding = 1;
        u->bodyAni.Reset();
    }
    u->moveSpeed = static_cast<uint8_t>(ParamsOf(*u).walkSpeed);
    PlayMotion(*u, guardMotion);
    Ani& ani = u->bodyAni;
    const int frame = ani.GetFrame();
    const int tick = ani.Tick();
    auto holdAt = [&ani](int position) {
        ani.Reset();
        ani.SetFrame(position);
    };
    switch (u->characterType) {
    case kFighterTien:
        if (frame >= 9) ani.SetFrame(5);
        break;
    case kFighterTienUp01:
        if (frame >= 9 && tick >= 3) holdAt(5);
        break;
    case kFighterSarbUp01:
        if (u->beastForm == 1 && frame >= 7 && tick >= 2) holdAt(4);
        break;
    case kFighterRyusae:
        if (frame >= 15 && tick >= 50) holdAt(7);
        break;
    default:
        break;
    }
    if (MoveWithPlatform(row) || OnGround(row)) return;
    SilentFall(*u);
    u->guarding = 0;
}

void UpdateWalkState(int row, int direction, int speed) { GroundMove(row, direction, speed, kMotionWalk); }

void UpdateRunState(int row, int direction, int speed) { GroundMove(row, direction, speed, kMotionRun); }

void UpdateDashForwardState(int row, int dashMotion) { Dash(row, dashMotion, true); }

void UpdateDashBackState(int row, int dashMotion) { Dash(row, dashMotion, false); }

void UpdateLaunchState(int row, int direction, int speed, int verticalSpeed, int gravityPeriod) {
    User* u = FighterRow(row);
    if (!u) return;
    if (!u->launched) {
        const int s = ColdSpeed(*u, speed);
        u->moveSpeed = static_cast<uint8_t>(s);
        ApplyTrapRule(row, *u);
        // launchSpeedX is the speed, launchSpeedY its decay counter
        u->launchSpeedX = static_cast<int16_t>(s);
        u->launchSpeedY = 0;
        u->motion = kMotionRun;
        u->facing = static_cast<uint8_t>(direction);
        u->verticalImpulse = static_cast<int16_t>(verticalSpeed);
        u->verticalImpulseCounter = 0;
        u->bodyAni.Reset();
        u->stateEntered = 1;
        u->launched = 1;
    }
    StepX(*u, direction, u->launchSpeedX);
    if (EveryNth(u->launchSpeedY, 3)) --u->launchSpeedX;
    PlayMotion(*u, u->motion);
    u->y = static_cast<int16_t>(u->y - u->verticalImpulse);
    if (EveryNth(u->verticalImpulseCounter, gravityPeriod + 1)) --u->verticalImpulse;
    if (u->verticalImpulse < -2 && OnGround(row)) {
        LandFlat(*u);
        u->moveSpeed = 0;
    }
    LandOnPlatformFromJump(row);
    if (u->launchSpeedX <= 0) u->ResetAction(row);
    FollowSlope(row, direction, u->launchSpeedX, false);
}

void UpdateJumpState(int row, int initialSpeed, int gravityPeriod, int attackPower) {
    AirStep(row, initialSpeed, gravityPeriod, attackPower, false);
}

void UpdateLeapAttackState(int row, int attackPower) { AirStep(row, kLeapSpeed, 1, attackPower, true); }

void UpdateCrouchState(int row) {
    User* u = FighterRow(row);
    if (!u) return;
    ZeroSlide(*u);
    // actionFlag is the crouch's entry flag
    if (!u->actionFlag) {
        u->moveSpeed = static_cast<uint8_t>(ParamsOf(*u).runSpeed);
        u->actionFlag = 1;
        u->bodyAni.Reset();
    }
    PlayMotion(*u, kMotionCrouch);
    if (MoveWithPlatform(row) || OnGround(row)) return;
    SilentFall(*u);
    u->actionFlag = 0;
}

void UpdateFallState(int row, int fallMotion) {
    User* u = FighterRow(row);
    if (!u) return;
    ZeroSlide(*u);
    if (!u->falling) {
        u->bodyAni.Reset();
        u->motion = static_cast<int16_t>(fallMotion);
        u->falling = 1;
        u->jumpDrift = 0;
    }
    if (u->jumpDrift == 1) u->x = static_cast<int16_t>(u->x - Signed(u->moveSpeed));
    else if (u->jumpDrift == 2) u->x = static_cast<int16_t>(u->x + Signed(u->moveSpeed));
    u->y = static_cast<int16_t>(u->y + u->verticalImpulse);
    if (EveryNth(u->verticalImpulseCounter, 2)) ++u->verticalImpulse;
    if (u->verticalImpulse > kFastestFall) u->verticalImpulse = kFastestFall;
    PlayMotion(*u, u->motion);

    const int foot = GetFootTileAttribute(row);
    const int atFeet = PeekAttributeAtFeet(row);
    // The three landings are tested one after another; more than one may fire.
    if (IsSlopeCell(foot) && u->verticalImpulse > 4) {
        LandOnSlope(*u);
        u->ResetAction(row);
        PlaySoundEffect(kLandingSound);
    }
    if (foot != 0 && u->verticalImpulse > 6) {
        LandFlat(*u);
        u->ResetAction(row);
        PlaySoundEffect(kLandingSound);
    }
    if (atFeet == kCellSolid) {
        LandFlat(*u);
        u->ResetAction(row);
        PlaySoundEffect(kLandingSound);
    }
    LandOnPlatformFromFall(row);
}

void UpdateThrowState(int row) {
    User* u = FighterRow(row);
    if (!u) return;
    if (!u->throwing) {
        u->bodyAni.Reset();
        u->motion = ParamsOf(*u).throwMotion;
        u->throwing = 1;
        u->attackPower = GetFighterThrowPower(u->characterType);
    }
    if (u->bodyAni.PlayOnce(u->motion)) u->ResetAction(row);
}

void UpdateStunnedState(int row) {
    User* u = FighterRow(row);
    if (!u) return;
    u->stateEntered = 1;
    u->bodyAni.Play(kMotionStand, true);
}

bool RunCommonStateHandler(int row) {
    User* u = FighterRow(row);
    if (!u) return false;
    const FighterTypeParams& p = ParamsOf(*u);
    const uint8_t before = u->actionState;
    switch (u->actionState) {
    case kActStand: UpdateStandState(row); break;
    case kActWalkLeft: UpdateWalkState(row, kFacingLeft, p.walkSpeed); break;
    case kActWalkRight: UpdateWalkState(row, kFacingRight, p.walkSpeed); break;
    case kActGuard: UpdateGuardState(row, p.guardMotion); break;
    case kActRunLeft: UpdateRunState(row, kFacingLeft, p.runSpeed); break;
    case kActRunRight: UpdateRunState(row, kFacingRight, p.runSpeed); break;
    case kActDashForward: UpdateDashForwardState(row, p.dashMotion); break;
    case kActDashBack: UpdateDashBackState(row, p.dashMotion); break;
    case kActLaunchLeft: UpdateLaunchState(row, kFacingLeft, 18, 5, 1); break;
    case kActLaunchRight: UpdateLaunchState(row, kFacingRight, 18, 5, 1); break;
    case kActJump: UpdateJumpState(row, p.jumpSpeed, 1, u->handAttack); break;
    case kActHighJump: UpdateJumpState(row, p.highJumpSpeed, 1, u->handAttack); break;
    case kActCrouch: UpdateCrouchState(row); break;
    case kActFall: UpdateFallState(row, p.fallMotion); break;
    case kActAction: return false;
    case kActHurt: UpdateHurtState(row); break;
    case kActThrow: UpdateThrowState(row); break;
    case kActStunned: UpdateStunnedState(row); break;
    case kActLeapAttack: UpdateLeapAttackState(row, u->handAttack); break;
    default: break;  // 18 (hit stop) and anything unknown: nothing runs
    }
    // What the handlers change is reported here; the states others set are
    // sent by whoever set them. A hit stop is this client's own pause.
    if (row == g_localUserIndex && u->actionState != before && u->actionState != kActHitStop)
        SendUdpActionStateIfChanged(1);
    return true;
}
