// The values of a row's action fields: the action state every move set
// shares, the action id of state 14, the hit reaction of state 15 and the
// hit kind an attack frame asks for.
#pragma once
#include <cstdint>

enum ActionState : uint8_t {
    kActStand = 0,
    kActWalkLeft = 1,
    kActWalkRight = 2,
    kActGuard = 3,
    kActRunLeft = 4,
    kActRunRight = 5,
    kActDashForward = 6,
    kActDashBack = 7,
    kActLaunchLeft = 8,
    kActLaunchRight = 9,
    kActJump = 10,
    kActHighJump = 11,
    kActCrouch = 12,
    kActFall = 13,
    kActAction = 14,
    kActHurt = 15,
    kActThrow = 16,
    kActStunned = 17,
    kActHitStop = 18,
    kActLeapAttack = 19,
    kActNone = 255,  // previousActionState: no state yet, so the next one is entered afresh
};

enum ActionId : uint8_t {
    kActionPunch = 0,
    kActionKick = 1,
    kActionForwardPunch = 2,
    kActionForwardKick = 3,
    kActionCrouchPunch = 4,
    kActionCrouchKick = 5,
    kActionRunningPunch = 6,
    kActionRunningKick = 7,
    kActionCommandZX = 8,  // 8..12: the command moves
    kActionCommandCV = 9,
    kActionCommandXC = 10,
    kActionCommandZC = 11,
    kActionCommandXV = 12,
    kActionSpecial = 13,
    kActionSuperSpecial = 14,
    kActionCommon1 = 15,  // 15..17: the common attacks
    kActionCommon2 = 16,
    kActionCommon3 = 17,
    kActionGrab = 18,
    kActionItemThrow = 19,  // 19..27: the item throws, one object slot each
    kActionItemThrow20 = 20,
    kActionItemThrow21 = 21,
    kActionItemThrow22 = 22,
    kActionItemThrow23 = 23,
    kActionItemThrow24 = 24,
    kActionItemThrow25 = 25,
    kActionItemThrow26 = 26,
    kActionItemThrow27 = 27,
    kActionSkillAS = 40,  // 40..44: the new skills
    kActionSkillSD = 41,
    kActionSkillDF = 42,
    kActionSkillAD = 43,
    kActionSkillSF = 44,
    kActionNone = 255,
};

enum HitReaction : uint8_t {
    kReactNone = 0,
    kReactPushBack = 1,
    kReactKnockBack = 2,
    kReactBounce = 3,
    kReactLying = 4,
    kReactGetUp = 5,
    kReactKnockHigh = 6,
    kReactKnockFlat = 7,
    kReactShake = 8,
    kReactSlamDown = 9,
    kReactThrown = 10,
    kReactThrownHigh = 11,
    kReactRebound = 12,
    kReactHold = 21,
};

// The kind of an attack frame's box: 0 no attack, else the reaction a
// landed hit asks for; the two thrown reactions are grabs.
enum HitKind : uint8_t {
    kHitNone = 0,
    kHitGrab = kReactThrown,
    kHitGrabHigh = kReactThrownHigh,
};
