// The legged mounts: kinds 15, 16, 25, 27 and the tiger pet mounts. They
// stand, walk, run, jump, fall, crouch, guard, attack and are pushed back by
// hits like a fighter; the kinds differ only by the table below.
#include "core/Game.h"
#include "fight/AfterEffects.h"
#include "fight/EffectMessages.h"
#include "fight/MapContact.h"
#include "fight/MobileMoves.h"
#include "fight/MobileSteps.h"
#include "fight/ThrownObjects.h"
#include "media/SoundFrontDoor.h"
#include "player/UserMovement.h"
#include "world/MapClass.h"

using namespace mobile_steps;

namespace {

// The numbers must stay in step with MobileSteer: EndMountAction and ResetMobileState leave an
// action by writing kSteerIdle, whose 0 is kStand here. Values 1 to 6 agree in direction too, so 2
// is right and 4 is left in both.
enum MountState : int {
    kStand = 0,
    kJump = 1,
    kWalkRight = 2,
    kFall = 3,
    kWalkLeft = 4,
    kJumpLeft = 5,
    kJumpRight = 6,
    kRunLeft = 9,
    kRunRight = 10,
    kAttack = 11,
    kSecondAttack = 12,
    kDashAttack = 14,
    kPushedBack = 15,
    kCrouch = 16,
    kGuard = 20,
    kAirJumpLeft = 21,
    kAirJumpRight = 22,
};

enum class SecondAttack { kNone, kArc2, kMark2 };

// The tables below fill this by position, so a field inserted in the middle shifts every value
// after it in all of them. The first ten are animation numbers, the speeds are px per step.
struct MountSpec {
    int stand, walk, run, jump, fall, crouch, guard, attack, dash, hit;
    int walkSpeed, runSpeed;
    int sideWalkSpeed, sideRunSpeed;
    int jumpDecayAfter;  // the impulse drops when the old counter is above this (2: every 3 steps)
    bool takeOffFrame;   // no rise while frame 0 shows
    int walkStepFrames[2], walkStepSound;  // sound 0: none
    int runStepFrames[2], runStepSound;    // frame -1: none
    int landingSound;
    int attackFirstFrame, attackLastFrame, attackSound;  // sound on the first hit frame only
    int attackMessage, attackEffect, attackHeight;
    bool attacks;  // the tiger's attack shoots nothing
    int dashSound;
    SecondAttack second;
};

constexpr MountSpec kArc{0, 1, 2, 3, 6, 9, 10, 5, 4, 7, 5, 7, 5, 7, 1, true, {2, 7}, 300, {0, 3}, 300, 304,
                         1, 1, 303, 1, 0, 45, true, 302, SecondAttack::kNone};
// Against kArc: 1 px per step faster, a jump that loses impulse every 2 steps instead of 3, and
// hit frames 1 to 4, so one attack can release four shots where kArc releases one.
constexpr MountSpec kArc2{0, 1, 2, 3, 6, 9, 10, 5, 4, 7, 6, 8, 6, 8, 0, true, {2, 7}, 300, {0, 3}, 300, 304,
                          1, 4, 305, 3, 0, 45, true, 302, SecondAttack::kArc2};
constexpr MountSpec kMark{0, 1, 2, 7, 8, 9, 5, 4, 3, 6, 5, 7, 5, 7, 1, true, {4, 10}, 329, {0, -1}, 325, 327,
                          5, 5, 328, 12, 12, 60, true, 302, SecondAttack::kNone};
constexpr MountSpec kMark2{0, 1, 2, 7, 8, 9, 5, 4, 3, 6, 6, 8, 6, 8, 0, true, {4, 10}, 329, {0, -1}, 325, 327,
                           5, 5, 328, 12, 12, 60, true, 302, SecondAttack::kMark2};
// The hit frames 0 to -1 are an empty range and the sounds of 0 stay silent. In the air a running
// tiger covers 7 px per step, less than its 10 on the ground.
constexpr MountSpec kTiger{17, 18, 19, 23, 24, 21, 21, 22, 20, 17, 5, 10, 5, 7, 0, false, {-1, -1}, 0, {-1, -1}, 0, 0,
                           0, -1, 0, 0, 0, 0, false, 340, SecondAttack::kNone};

void PlayNear(int row, int sound) {
    if (sound > 0 && IsNearLocalPlayer(row)) PlaySoundEffect(sound);
}

// Prepares a fresh fall, which Fall carries on in the next step. The sign of verticalImpulse turns
// round between the states: Rise lands on negative values, Fall on positive ones, so the old
// impulse must not be carried over.
void StartFalling(User& u) {
    u.mobileAni.Reset();
    u.actionState = kFall;
    u.previousActionState = kFall;
    u.verticalImpulse = 1;
    u.verticalImpulseCounter = 0;
    u.stateEntered = 1;
}

void GroundCheck(User& u) {
    if (GetFootTileAttribute(u) == 0) StartFalling(u);
}

void Footstep(int row, const User& u, const int (&frames)[2], int sound) {
    if (sound <= 0) return;
    for (int f : frames)
        if (f >= 0 && u.mobileAni.IsFrameEvent(f)) PlayNear(row, sound);
}

// Moves first, then looks for something to stand on: a platform, a slope, and last the tile under
// the feet. The first that holds ends the search, and only when none does the mount start to fall.
void Walk(int row, User& u, const MountSpec& spec, bool right, bool run) {
    u.mobileAni.Play(run ? spec.run : spec.walk, true);
    u.facing = right ? kFacingRight : kFacingLeft;
    const int speed = run ? spec.runSpeed : spec.walkSpeed;
    u.moveSpeed = static_cast<uint8_t>(speed);
    // Walking does not clear this flag; Jump reads it later to choose the sideways speed.
    if (run) u.running = 1;
    u.x = static_cast<int16_t>(u.x + (right ? speed : -speed));
    if (run) Footstep(row, u, spec.runStepFrames, spec.runStepSound);
    else Footstep(row, u, spec.walkStepFrames, spec.walkStepSound);
    if (SnapToPlatformTop(u)) return;
    if (FollowSlope(u, u.facing, u.moveSpeed, false)) return;
    GroundCheck(u);
}

// The rise and landing of a jump, from y -= impulse on.
void Rise(int row, User& u, const MountSpec& spec) {
    // A positive impulse lifts, a negative one lowers, so rise and descent are the same line.
    u.y = static_cast<int16_t>(u.y - u.verticalImpulse);
    const int before = u.verticalImpulseCounter;
    u.verticalImpulseCounter = static_cast<int16_t>(before + 1);
    // Starting from counter 0, a limit of 1 keeps each impulse for 3 steps and a limit of 0 for 2.
    // An impulse of 10 thus climbs 3 * 55 = 165 px with the first and 110 px with the second.
    if (before > spec.jumpDecayAfter) {
        u.verticalImpulseCounter = 0;
        u.verticalImpulse = static_cast<int16_t>(u.verticalImpulse - 1);
    }
    if (u.verticalImpulse < -20) u.verticalImpulse = -20;
    // The tile under the feet counts only from impulse -5 on; otherwise the ground just left would
    // end the jump at once. With 3 steps per impulse that is 3 * (1 + 2 + 3 + 4) = 30 px below the
    // top.
    if (u.verticalImpulse < -4 && GetFootTileAttribute(u) != 0) {
        PlayNear(row, spec.landingSound);
        ResetMobileState(row);
    }
    LandOnPlatformFromJump(u);
}

// Expects verticalImpulse to be set already when the state is entered. A sideways of 0 keeps the
// facing and does not move x; otherwise only its sign matters.
void Jump(int row, User& u, const MountSpec& spec, int sideways) {
    // Read before Play, which may advance the animation, so the take-off test below sees the frame
    // that was showing when the step began.
    const int frame = u.mobileAni.GetFrame();
    u.mobileAni.Play(spec.jump, true);
    if (sideways) u.facing = sideways > 0 ? kFacingRight : kFacingLeft;
    if (spec.takeOffFrame && frame == 0) return;
    if (sideways) {
        u.moveSpeed = static_cast<uint8_t>(u.running ? spec.sideRunSpeed : spec.sideWalkSpeed);
        u.x = static_cast<int16_t>(u.x + (sideways > 0 ? u.moveSpeed : -u.moveSpeed));
    }
    Rise(row, u, spec);
}

void Fall(int row, User& u, const MountSpec& spec) {
    u.mobileAni.Play(spec.fall, true);
    FallStep(u);
    const int foot = GetFootTileAttribute(u);
    // Slope cells 15 to 18 catch the mount from impulse 5 on, other tiles only from 7 on.
    if ((foot >= 15 && foot <= 18 && u.verticalImpulse > 4) || (foot != 0 && u.verticalImpulse > 6)) {
        PlayNear(row, spec.landingSound);
        ResetMobileState(row);
    }
    LandOnPlatformFromFall(u);
}

void Attack(int row, User& u, const MountSpec& spec) {
    if (spec.attacks) {
        // Each hit frame makes its own shot. The attack power is set for every rider, but only the
        // local one numbers, sends and adds the effect.
        for (int f = spec.attackFirstFrame; f <= spec.attackLastFrame; ++f) {
            if (!u.mobileAni.IsFrameEvent(f)) continue;
            if (f == spec.attackFirstFrame) PlayNear(row, spec.attackSound);
            u.attackPower = u.handAttack;
            if (!IsLocal(row)) continue;
            ++u.effectCounter;
            SendUdpMotionSync(g_localUserIndex, spec.attackMessage, 0);
            AddAfterEffect(row, u.effectCounter, u.x + Ahead(u, 40, -95), u.y - spec.attackHeight, spec.attackEffect,
                           u.facing, 0);
        }
    }
    MoveWithPlatform(u);
    // EndMountAction leaves y alone, unlike ResetMobileState, which moves the mount to the top of
    // the probed cell.
    if (u.mobileAni.PlayOnce(spec.attack)) EndMountAction(row, u);
}

// Here verticalImpulse is the forward speed, not a height. From counter 0, an impulse of 10 moves
// the mount 10 px in each of three steps, then 9 px in the next three, and so on.
void DashAttack(int row, User& u, const MountSpec& spec) {
    if (u.mobileAni.IsFrameEvent(1)) PlayNear(row, spec.dashSound);
    u.attackPower = u.handAttack;
    u.moveSpeed = static_cast<uint8_t>(u.verticalImpulse);
    u.x = static_cast<int16_t>(u.x + (u.facing == kFacingRight ? u.verticalImpulse : -u.verticalImpulse));
    const int before = u.verticalImpulseCounter;
    u.verticalImpulseCounter = static_cast<int16_t>(before + 1);
    if (before > 1) {
        u.verticalImpulseCounter = 0;
        u.verticalImpulse = static_cast<int16_t>(u.verticalImpulse - 1);
    }
    // Below 0 the dash would slide backwards.
    if (u.verticalImpulse < 0) u.verticalImpulse = 0;
    MoveWithPlatform(u);
    FollowSlope(u, u.facing, u.verticalImpulse, false);
    if (u.mobileAni.PlayOnce(spec.dash)) ResetMobileState(row);
}

// Moves against the facing, which is kept, so the slope has to be followed in the opposite
// direction.
void PushedBack(int row, User& u, const MountSpec& spec) {
    constexpr int kPush = 7;
    u.moveSpeed = kPush;
    int slopeDirection;
    if (u.facing == kFacingRight) {
        u.x = static_cast<int16_t>(u.x - kPush);
        // Looks one more push behind the new position. Facing right at x 100, the mount goes to 93
        // and probes 86; attribute 3 there puts it back at 100.
        if (GetMapAttribute(u.x - kPush, u.y - 15) == 3) u.x = static_cast<int16_t>(u.x + kPush);
        slopeDirection = kFacingLeft;
    } else {
        u.x = static_cast<int16_t>(u.x + kPush);
        if (GetMapAttribute(u.x + kPush, u.y - 15) == 3) u.x = static_cast<int16_t>(u.x - kPush);
        slopeDirection = kFacingRight;
    }
    if (!FollowSlope(u, slopeDirection, kPush, false)) {
        if (u.mobileAni.ClampToLastFrame(spec.hit) && !MoveWithPlatform(u) && GetFootTileAttribute(u) == 0)
            StartFalling(u);
    }
    if (u.mobileAni.PlayOnce(spec.hit)) {
        // the protection restarts part-way through its count
        u.visible = 0;
        u.respawnCounter = 25;
        ResetMobileState(row);
    }
}

// Adds no effect of its own, only the punch power while animation 8 runs. EndMountAction does not
// touch running, hitReaction and guarding, so they are cleared here.
void SecondAttackArc2(int row, User& u) {
    if (u.mobileAni.IsFrameEvent(1)) PlayNear(row, 223);
    u.attackPower = u.handAttack;
    MoveWithPlatform(u);
    if (!u.mobileAni.PlayOnce(8)) return;
    EndMountAction(row, u);
    u.running = 0;
    u.hitReaction = 0;
    u.guarding = 0;
}

void SecondAttackMark2(int row, User& u) {
    // Kept from before PlayOnce, so the platform test at the end still runs in the step that
    // finishes the animation and resets it.
    const int frame = u.mobileAni.GetFrame();
    if (u.mobileAni.PlayOnce(10)) {
        EndMountAction(row, u);
    } else if (u.mobileAni.GetFrame() == 2) {
        PlayNear(row, 326);
    }
    if (frame > 0) LandOnPlatformFromJump(u);
}

// Walls and map bounds are applied before the state moves the mount, so a step that goes too far
// is corrected at the start of the next one. A state without a case gets only this common part.
void UpdateLeggedMount(int row, const MountSpec& spec) {
    User* pu = FighterRow(row);
    if (!pu) return;
    User& u = *pu;
    UpdateThrownObjects(u);
    ApplyWallsAndMapBounds(u);
    // only renews the cell the landing reads its top from
    g_FieldMap.ProbeAttribute(u.x, u.y);
    switch (u.actionState) {
    case kStand:
        ResetLocalHoldCounters(row);
        u.mobileAni.Play(spec.stand, true);
        if (!MoveWithPlatform(u)) GroundCheck(u);
        return;
    case kWalkRight: Walk(row, u, spec, true, false); return;
    case kWalkLeft: Walk(row, u, spec, false, false); return;
    case kRunRight: Walk(row, u, spec, true, true); return;
    case kRunLeft: Walk(row, u, spec, false, true); return;
    case kJump: Jump(row, u, spec, 0); return;
    case kJumpLeft: case kAirJumpLeft: Jump(row, u, spec, -1); return;
    case kJumpRight: case kAirJumpRight: Jump(row, u, spec, 1); return;
    case kFall: Fall(row, u, spec); return;
    case kAttack:
        if (spec.attacks) {
            Attack(row, u, spec);
        } else {
            // The tiger only rides its platform and plays the animation out.
            MoveWithPlatform(u);
            if (u.mobileAni.PlayOnce(spec.attack)) EndMountAction(row, u);
        }
        return;
    case kDashAttack: DashAttack(row, u, spec); return;
    case kPushedBack: PushedBack(row, u, spec); return;
    case kCrouch:
    case kGuard:
        u.mobileAni.Play(u.actionState == kCrouch ? spec.crouch : spec.guard, true);
        if (!MoveWithPlatform(u)) GroundCheck(u);
        return;
    case kSecondAttack:
        if (spec.second == SecondAttack::kArc2) SecondAttackArc2(row, u);
        else if (spec.second == SecondAttack::kMark2) SecondAttackMark2(row, u);
        return;
    default: return;
    }
}

}  // namespace

void UpdateMobileKind15(int row) { UpdateLeggedMount(row, kArc); }
void UpdateMobileKind16(int row) { UpdateLeggedMount(row, kArc2); }
void UpdateMobileKind25(int row) { UpdateLeggedMount(row, kMark); }
void UpdateMobileKind27(int row) { UpdateLeggedMount(row, kMark2); }
void UpdateTigerPetMobile(int row) { UpdateLeggedMount(row, kTiger); }
