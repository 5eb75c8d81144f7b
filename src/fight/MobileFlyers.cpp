// The armed flyers: boards (17, 18, 21), Helly (19, 20), Turex (24, 26) and the
// flying pet mounts (22, 32..35). They fly at a constant speed in eight
// directions and shoot on a fixed frame of their shot animation.
#include "fight/AfterEffects.h"
#include "fight/EffectMessages.h"
#include "fight/MapContact.h"
#include "fight/MobileMoves.h"
#include "fight/MobileSteps.h"
#include "fight/ThrownObjects.h"
#include "media/SoundFrontDoor.h"
#include "player/UserMovement.h"
#include "player/UserSounds.h"
#include "world/MapClass.h"

using namespace mobile_steps;

namespace {

enum class Craft { kBoard, kHelly, kTurex, kPetMount };

// The fixed values of one mobile. kind separates variants within a craft, such as Helly 19 from
// 20, and baseSpeed sets both the flight speed and part of the wall probe.
struct FlyerSpec {
    Craft craft;
    int kind;
    int baseSpeed;
};

constexpr uint8_t kSpeedUp = 12, kSlowDown = 98;

// Pet mounts return first and ignore the item effects. Otherwise a base of 8 becomes 11 under
// effect 12 and 6 under effect 98.
int SpeedOf(const User& u, const FlyerSpec& spec) {
    if (spec.craft == Craft::kPetMount) return spec.baseSpeed;
    if (u.arenaItemEffect == kSpeedUp) return spec.baseSpeed + 3;
    if (u.arenaItemEffect == kSlowDown) return spec.baseSpeed - 2;
    return spec.baseSpeed;
}

// The default shot starts at the vehicle's front, by the direction stored when it was fired.
void StartDefaultShot(int row, User& u, int right, int left, int dy) {
    // Callers check mobileRamActive first, since this would move a shot already in flight back to
    // its start.
    u.attackPower = u.handAttack;
    u.mobileRamActive = 1;
    // Uses the facing stored at the key press, so turning before the firing frame does not swap
    // the side. For a Helly at x 500 the shot starts at 540 to the right or 405 to the left.
    u.mobileRamX = static_cast<int16_t>(u.x + (u.mobileRamKind == kFacingRight ? right : left));
    u.mobileRamY = static_cast<int16_t>(u.y + dy);
    u.mobileRamTimer = 0;
    if (u.arenaItemEffect == 20) AddAfterEffect(row, u.effectCounter, u.mobileRamX, u.mobileRamY, 9, u.facing, 0);
}

void HellyShot(int row, User& u, const FlyerSpec& spec) {
    if (u.moveSetFlag != 1) return;
    // Plays the shot animation. At its end the flag is cleared, so PlayIdle or PlayMoving takes
    // the animation back in the same step.
    if (u.mobileAni.PlayOnce(2)) {
        u.mobileAni.Reset();
        u.moveSetFlag = 0;
    }
    if (!u.mobileAni.IsFrameEvent(1)) return;
    switch (u.arenaItemEffect) {
    case 18: case 19: case 21: FireItemEffectShot(row, u); return;
    // Effect 15 sends an after-effect instead of the ram shot. It leaves mobileRamActive alone, so
    // the limit of one shot at a time does not apply to it.
    case 15:
        u.attackPower = u.handAttack;
        AddAfterEffect(row, u.effectCounter, u.x + Ahead(u, 40, -95), u.y - 36, spec.kind == 19 ? 1 : 2, u.facing, 0);
        PlaySoundNearUser(303, row);
        return;
    default:
        if (u.mobileRamActive) return;
        StartDefaultShot(row, u, 40, -95, -36);
        PlaySoundNearUser(303, row);
        return;
    }
}

void TurexShot(int row, User& u, const FlyerSpec& spec) {
    if (u.moveSetFlag != 1) return;
    // actionId comes from the key handling: 11 for the first attack, 12 for the second.
    if (u.actionId == 11) {
        if (u.mobileAni.PlayOnce(3)) {
            u.mobileAni.Reset();
            u.moveSetFlag = 0;
        }
        // Two firing frames, so one run of the animation shoots twice.
        if (!u.mobileAni.IsFrameEvent(8) && !u.mobileAni.IsFrameEvent(11)) return;
        const int ahead = u.x + Ahead(u, 40, -95);
        switch (u.arenaItemEffect) {
        case 18: case 19: case 21: FireItemEffectShot(row, u); return;
        case 15:
            u.attackPower = u.handAttack;
            AddAfterEffect(row, u.effectCounter, ahead, u.y - 64, 14, u.facing, 0);
            PlaySoundNearUser(303, row);
            return;
        default:
            u.attackPower = u.handAttack;
            // The counter, the message and the after-effect belong to the local rider. For another
            // player's row this branch just sets the attack power and plays the sound.
            if (IsLocal(row)) {
                ++u.effectCounter;
                SendUdpMotionSync(g_localUserIndex, 13, 0);
                AddAfterEffect(row, u.effectCounter, ahead, u.y - 64, 14, u.facing, 0);
            }
            PlaySoundNearUser(330, row);
            return;
        }
    }
    if (u.actionId == 12) {
        if (u.mobileAni.PlayOnce(2)) {
            u.mobileAni.Reset();
            u.moveSetFlag = 0;
        }
        // Kind 24 fires once per animation, on frame 4; kind 26 fires again on frame 6.
        const bool fires = u.mobileAni.IsFrameEvent(4) || (spec.kind == 26 && u.mobileAni.IsFrameEvent(6));
        if (!fires) return;
        if (u.arenaItemEffect == 21) {
            FireItemEffectShot(row, u);
            return;
        }
        u.attackPower = u.handAttack;
        if (IsLocal(row)) {
            ++u.effectCounter;
            SendUdpMotionSync(g_localUserIndex, 14, 0);
            AddAfterEffect(row, u.effectCounter, u.x, u.y - 94, 13, u.facing, 0);
        }
        PlaySoundNearUser(331, row);
    }
}

// Like the Helly's shot, but with animation 9, firing frame 4 and no item effects. A mount at x
// 500 starts it at 627 facing right or at 310 otherwise.
void PetMountShot(int row, User& u) {
    if (u.moveSetFlag != 1) return;
    if (u.mobileAni.PlayOnce(9)) {
        u.mobileAni.Reset();
        u.moveSetFlag = 0;
    }
    // the item effects do not change this shot
    if (!u.mobileAni.IsFrameEvent(4) || u.mobileRamActive) return;
    u.attackPower = u.handAttack;
    u.mobileRamActive = 1;
    u.mobileRamX = static_cast<int16_t>(u.x + (u.mobileRamKind == kFacingRight ? 127 : -190));
    u.mobileRamY = static_cast<int16_t>(u.y - 83);
    u.mobileRamTimer = 0;
    // The missile has its own animation, which must start from its first frame with each shot.
    u.mobileMissileAni.Reset();
    if (IsNearLocalPlayer(row)) PlaySoundEffect(342);
}

// The flying pet mount's second attack holds it still until its animation ends.
void PetMountSecondAttack(int row, User& u) {
    // Clears both speed and inertia, so no earlier movement carries on during the attack; a
    // platform under the mount can still move it.
    u.mobileInertiaX = u.mobileInertiaY = 0;
    u.mobileSpeedX = u.mobileSpeedY = 0;
    u.attackPower = u.handAttack;
    MoveWithPlatform(u);
    // Until the animation has ended, the step stops here and the action stays in force.
    if (!u.mobileAni.PlayOnce(10)) return;
    EndMountAction(row, u);
    u.running = 0;
    u.hitReaction = 0;
    u.guarding = 0;
}

void PlayIdle(int row, User& u, const FlyerSpec& spec) {
    switch (spec.craft) {
    case Craft::kBoard:
        if (IsLocal(row)) {
            // Stops the moving loop before starting the idle one, so the two do not sound
            // together.
            StopSoundEffect(311);
            PlaySoundEffectLoop(310);
        }
        // Needed on each idle or moving step, because a board's shot is advanced inside this call.
        UpdateBoardShot(row, 0);
        return;
    case Craft::kPetMount:
        // The shot shares mobileAni, so the idle loop must wait until the shot has cleared
        // moveSetFlag.
        if (!u.moveSetFlag) u.mobileAni.Play(7, true);
        return;
    default:
        if (!u.moveSetFlag) u.mobileAni.Play(0, true);
        return;
    }
}

void PlayMoving(int row, User& u, const FlyerSpec& spec) {
    switch (spec.craft) {
    case Craft::kBoard:
        if (IsLocal(row)) {
            StopSoundEffect(310);
            PlaySoundEffectLoop(311);
        }
        UpdateBoardShot(row, 1);
        return;
    case Craft::kPetMount:
        if (!u.moveSetFlag) u.mobileAni.Play(8, true);
        return;
    default:
        if (!u.moveSetFlag) u.mobileAni.Play(1, true);
        return;
    }
}

// One probe at the spot ahead serves the whole step. ApplyMobileCellStops turns its code into the
// wall, floor and ceiling flags that the move calls receive, so it has to run before them. The
// shot also comes before the movement and starts from the position the step began with.
void UpdateArmedFlyer(int row, const FlyerSpec& spec) {
    User* pu = FighterRow(row);
    if (!pu) return;
    User& u = *pu;
    if (spec.craft == Craft::kHelly && IsLocal(row)) PlaySoundEffectLoop(296);
    UpdateThrownObjects(u);
    const int speed = SpeedOf(u, spec);
    const int s = u.actionState;
    // straight up probes below the vehicle, as straight down does
    int dx = spec.baseSpeed, dy = spec.baseSpeed;
    // States 1, 2 and 3 keep baseSpeed for the probe, while 4 to 8 use the adjusted speed. With
    // base 8 and speed 11, state 2 probes (x + 8, y) and state 8 probes (x + 11, y + 11).
    switch (s) {
    case 1: case 3: dx = 0; break;
    case 2: dy = 0; break;
    case 4: dx = -speed; dy = 0; break;
    case 5: dx = -speed; dy = -speed; break;
    case 6: dx = speed; dy = -speed; break;
    case 7: dx = -speed; dy = speed; break;
    case 8: dx = speed; dy = speed; break;
    default: break;
    }
    uint8_t wall = 0, floor = 0, ceiling = 0;
    const int cell = g_FieldMap.ProbeAttribute(u.x + dx, u.y + dy);
    ApplyMobileCellStops(row, cell, wall, floor, ceiling);
    switch (spec.craft) {
    case Craft::kHelly: HellyShot(row, u, spec); break;
    case Craft::kTurex: TurexShot(row, u, spec); break;
    case Craft::kPetMount: PetMountShot(row, u); break;
    case Craft::kBoard: break;  // inside UpdateBoardShot
    }
    if (s == kSteerIdle) {
        PlayIdle(row, u, spec);
        // Without steering, the mobile coasts on instead of taking one of the directed moves.
        CoastMobile(row, 1, 40);
        return;
    }
    if (s >= kSteerUp && s <= kSteerDownRight) {
        PlayMoving(row, u, spec);
        // A diagonal state sets two of these and makes two moves: 5 goes up and then left.
        const bool up = s == 1 || s == 5 || s == 6, down = s == 3 || s == 7 || s == 8;
        const bool left = s == 4 || s == 5 || s == 7, right = s == 2 || s == 6 || s == 8;
        if (up) MoveMobileUp(row, 0, speed, cell, ceiling);
        if (down) MoveMobileDown(row, 0, speed, cell, floor);
        if (left) MoveMobileLeft(row, 0, speed, cell, wall);
        if (right) MoveMobileRight(row, 0, speed, cell, wall);
        return;
    }
    if (s == kSteerHit) {
        // For a board, PlayIdle would also start its idle sound and advance its shot, so boards
        // skip it.
        if (spec.craft != Craft::kBoard) PlayIdle(row, u, spec);
        u.visible = 0;
        u.respawnCounter = 0;
        // Lifts the input block, so the rider can steer again from idle.
        u.stateEntered = 0;
        u.actionState = kSteerIdle;
        return;
    }
    if (s == 12 && spec.craft == Craft::kPetMount) PetMountSecondAttack(row, u);
}

}  // namespace

// motion is the looping animation shown while no shot is running: 0 from PlayIdle, 1 from
// PlayMoving.
void UpdateBoardShot(int row, int motion) {
    User* pu = FighterRow(row);
    if (!pu) return;
    User& u = *pu;
    if (u.moveSetFlag != 1) {
        u.mobileAni.Play(motion, true);
        return;
    }
    // The firing frame is tested after this, so the shot still goes off if that frame comes as the
    // flag is cleared.
    if (u.mobileAni.PlayOnce(2)) u.moveSetFlag = 0;
    if (!u.mobileAni.IsFrameEvent(2)) return;
    switch (u.arenaItemEffect) {
    case 18: case 19: case 21: FireItemEffectShot(row, u); return;
    case 15:
        u.attackPower = u.handAttack;
        AddAfterEffect(row, u.effectCounter, u.x + Ahead(u, 23, -80), u.y - 11, 3, u.facing, 0);
        PlaySoundNearUser(312, row);
        return;
    default:
        // one default shot at a time
        if (u.mobileRamActive) return;
        StartDefaultShot(row, u, 23, -80, -11);
        PlaySoundNearUser(312, row);
        return;
    }
}

// The last number is the base speed, so the three boards differ in pace alone.
void UpdateMobileKind17(int row) { UpdateArmedFlyer(row, {Craft::kBoard, 17, 8}); }
void UpdateMobileKind18(int row) { UpdateArmedFlyer(row, {Craft::kBoard, 18, 9}); }
void UpdateMobileKind21(int row) { UpdateArmedFlyer(row, {Craft::kBoard, 21, 7}); }
void UpdateMobileKind19(int row) { UpdateArmedFlyer(row, {Craft::kHelly, 19, 8}); }
void UpdateMobileKind20(int row) { UpdateArmedFlyer(row, {Craft::kHelly, 20, 9}); }
void UpdateMobileKind24(int row) { UpdateArmedFlyer(row, {Craft::kTurex, 24, 9}); }
void UpdateMobileKind26(int row) { UpdateArmedFlyer(row, {Craft::kTurex, 26, 10}); }
void UpdateDragonPetMobile(int row) { UpdateArmedFlyer(row, {Craft::kPetMount, 22, 10}); }
