// The movement state machine's entry effects and the enemy wall probes.
#include <cstdlib>

#include "enemies/EnemyInfo.h"
#include "enemies/EnemySlots.h"
#include "media/SoundBank.h"
#include "media/SoundFrontDoor.h"
#include "player/User.h"
#include "world/MapClass.h"
#include "world/WorldRows.h"

namespace {

// Both wall pushes below use this one set of cell codes, so a code added here stops enemies on
// either side.
bool IsWallForEnemy(int code) { return code == 3 || code == 20 || code == kAttrEnemyBarrier || code == 33; }

bool OneOf(int v, std::initializer_list<int> list) {
    for (int e : list)
        if (v == e) return true;
    return false;
}

}  // namespace

// The range is a square, not a circle: up to 999 px on each axis counts as near. Without a local
// player nothing is near.
bool Enemy::IsNearLocalUser() const {
    const User* local = LocalUser();
    return local && std::abs(local->x - x) < 1000 && std::abs(local->y - y) < 1000;
}

void Enemy::PlaySoundNearLocalUser(int kind) const {
    const EnemyRecord* r = Record();
    if (r && IsNearLocalUser()) GetFrontDoorSoundBank().PlayMonsterSound(r->base.SOUND_INDEX, kind);
}

// Probes the column d pixels to the left, from the feet up through height pixels. The first wall
// cell moves x right by the whole d and ends the scan, so a tall wall pushes once. With height 0
// nothing is probed and the result is false.
bool Enemy::PushFromWallLeft(int d) {
    for (int i = 0; i < height; ++i)
        if (IsWallForEnemy(GetMapAttribute(x - d, y - i))) {
            x = static_cast<int16_t>(x + d);
            return true;
        }
    return false;
}

// The mirror of the left push: it probes x + d and moves x back by d. vx is not touched here;
// MoveBySpeedX clears it when the result is true.
bool Enemy::PushFromWallRight(int d) {
    for (int i = 0; i < height; ++i)
        if (IsWallForEnemy(GetMapAttribute(x + d, y - i))) {
            x = static_cast<int16_t>(x - d);
            return true;
        }
    return false;
}

// Applies what entering the current moveState brings: speeds, timers, sound and an animation
// restart. The caller sets moveState first, as FinishEnemyAction does, and calls this once per
// entry, since another call would restart the animation and the jump speed. A type without a
// record or a state out of range changes nothing.
void Enemy::UpdateMove() {
    const EnemyRecord* r = Record();
    if (!r || moveState < 0 || moveState > kLastMoveState) return;
    // Turns a forward speed into vx: facing 1 is right, any other value left. A case that changes
    // facing has to do so before it calls this.
    auto toward = [this](int v) { vx = static_cast<int16_t>(facing == 1 ? v : -v); };
    auto startJump = [&](int speedX) {
        // landQuakeDone is set by EnemyLandingShock, so clearing it here marks the coming landing
        // as not yet done.
        landQuakeDone = 0;
        busyTimer = 1500;
        SetVy(jump);
        vx = static_cast<int16_t>(speedX);
        ani.Reset();
        PlaySoundNearLocalUser(moveState);
    };
    // Unlike startJump this leaves vx alone, so the sideways speed set before the hit carries on
    // through the air.
    auto knocked = [&](int speedY) {
        PlaySoundNearLocalUser(moveState);
        busyTimer = 1500;
        SetVy(speedY);
        ani.Reset();
    };

    switch (moveState) {
    // Just the animation restarts; vx keeps the value of the state before.
    case kMoveStand:
        ani.Reset();
        break;
    case kMoveWalk:
        ani.Reset();
        toward(walkSpeed);
        break;
    case kMoveDash:
        ani.Reset();
        toward(dashSpeed);
        break;
    case kMoveAttack1:
    case kMoveAttack2:
    case kMoveAttack3:
    case kMoveAttack4:
    case kMoveAttack5:
    case kMoveUltimate:
        if (IsBossType(type)) {
            // Cleared before the inner switch, because some cases below then set a count or flag
            // for their own attack. Moved after it, this would wipe those values.
            actionCount = actionPhase = actionFlag = 0;
            bossFlagA = bossFlagB = 0;
            // Takes the enemy's place at the moment of entry: at x 1000, y 700 the lock gets 632
            // and 400.
            const auto cameraLock = [this] { g_FieldMap.SetCameraLock(1, x - 368, y - 300); };
            switch (moveState) {
            // The inner cases give the attack states by number. A boss type that a case does not
            // list gets no speed of its own and keeps its old vx; the reset above and the sound
            // and animation restart below still apply.
            case 3:
                if (type == 199) toward(dashSpeed);
                else if (type == 19) facing = 2;
                else if (OneOf(type, {14, 23})) bossFlagA = 1;
                else if (OneOf(type, {129, 130, 131})) toward(4);
                else if (OneOf(type, {8, 148, 149, 150, 151})) toward(5);
                break;
            case 4:
                if (type == 19) facing = 2;
                else if (OneOf(type, {14, 23, 148, 149, 150, 151})) toward(9);
                else if (OneOf(type, {88, 92})) {
                    // The common reset above does not cover actionStep, actionTimer and bossTime,
                    // so attacks that count with them start them at 0 themselves.
                    actionStep = actionTimer = 0;
                    bossTime = 0;
                } else if (OneOf(type, {160, 166})) {
                    SetVy(23);
                    actionStep = 0;
                }
                break;
            case 5:
                if (type == 199) {
                    SetVy(16);
                    toward(walkSpeed);
                } else if (type == 19) facing = 2;
                else if (OneOf(type, {14, 23})) {
                    // A leap: vx 4 towards the facing and vy 12 upwards, which ApplyVy then wears
                    // down until the enemy falls.
                    toward(4);
                    SetVy(12);
                    bossFlagA = 1;
                } else if (OneOf(type, {15, 22})) {
                    toward(8);
                    SetVy(12);
                } else if (OneOf(type, {85, 89})) toward(10);
                else if (OneOf(type, {87, 91})) actionStep = actionTimer = 0;
                else if (OneOf(type, {165, 169})) actionTimer = 0;
                else if (OneOf(type, {137, 81, 84})) toward(5);
                else if (OneOf(type, {144, 145, 146, 147})) {
                    toward(5);
                    SetVy(7);
                } else if (OneOf(type, {148, 149, 150, 151})) {
                    toward(4);
                    SetVy(8);
                }
                break;
            case 6:
                if (type == 19) facing = 2;
                else if (OneOf(type, {14, 23})) {
                    // Replaces the 0 of the common reset.
                    actionCount = 18;
                    bossFlagB = 1;
                } else if (type == 22) {
                    toward(5);
                    SetVy(14);
                } else if (OneOf(type, {87, 91})) {
                    actionCount = 2;
                    toward(3);
                }
                break;
            case 7:
                if (type == 92) cameraLock();
                else if (type == 166) {
                    SetVy(22);
                    bossFlagA = 1;
                } else if (type == 169) bossTime = 0;
                break;
            case kMoveUltimate:
                if (OneOf(type, {164, 168})) {
                    // Turned to the right whatever the facing was.
                    facing = 1;
                    cameraLock();
                }
                break;
            }
        } else if (type == 48) {
            // The two ordinary types that rush when they attack: a dashSpeed of 6 gives 12 here,
            // and type 44 moves at four times its walk speed. Other ordinary types keep their vx.
            toward(2 * dashSpeed);
        } else if (type == 44) {
            toward(4 * walkSpeed);
        }
        PlaySoundNearLocalUser(moveState);
        ani.Reset();
        break;
    case kMoveJumpUp: startJump(0); break;
    // The sign comes from the state, not from facing, so an enemy can jump backwards.
    case kMoveJumpLeft: startJump(-jumpSpeed); break;
    case kMoveJumpRight: startJump(jumpSpeed); break;
    case kMovePushedBack: knocked(7); break;
    case kMoveKnockedUp: knocked(8); break;
    case kMoveDying:
        ani.Reset();
        // With vy 1 the body rises a single pixel and then begins to fall. No sound is played here
        // and busyTimer is left alone.
        SetVy(1);
        break;
    default: break;  // 11, 14..17, 19..22: nothing
    }
}
