/*
 * Moves an enemy by its pixel speeds and makes the state changes that come with a hit, a landing
 * or the end of an action. A sideways step follows the slope first, then adds vx, then backs out
 * of a wall. Vertical motion subtracts vy from y, because y grows downwards, and then lets vy drop
 * towards a floor. The knock-up, the landing and the end of an action set vy, moveState and the
 * animation that later steps go on from.
 */
#include "enemies/EnemyMotion.h"

#include <cstdlib>

#include "enemies/EnemySlots.h"
#include "fight/Damage.h"
#include "fight/HitMessages.h"
#include "fight/Invincibility.h"
#include "fight/MapContact.h"
#include "media/SoundFrontDoor.h"
#include "platform/Clock.h"
#include "player/User.h"
#include "world/MapClass.h"
#include "world/WorldRows.h"

namespace {

constexpr int kMinFallSpeed = -20;
constexpr int kLandingShockHp = 20;
constexpr int kStepCode = 19;

}  // namespace

// Facing 1 means positive vx, and backwards flips the sign: speed 5 with facing 2 gives -5, or +5
// when backwards.
void Enemy::SetSpeedX(int speed, bool backwards) {
    const bool positive = (facing == 1) != backwards;
    vx = static_cast<int16_t>(positive ? speed : -speed);
}

bool EnemyFollowSlope(Enemy& e, int direction, int step) {
    // Codes 15 and 17 climb to the right, 16 and 18 to the left, so the same cell rises or falls
    // depending on the direction of travel.
    const auto rising = [direction](int c) {
        return direction == 1 ? (c == 15 || c == 17) : (c == 16 || c == 18);
    };
    const auto falling = [direction](int c) {
        return direction == 1 ? (c == 16 || c == 18) : (c == 15 || c == 17);
    };
    // Rising is tested first. The enemy goes up by as many pixels as it moves sideways, which
    // keeps it on a 45 degree slope.
    if (rising(GetMapAttribute(e.x, e.y - 2))) {
        e.y = static_cast<int16_t>(e.y - step);
        return true;
    }
    if (falling(GetMapAttribute(e.x, e.y + 16)) || falling(GetMapAttribute(e.x, e.y - 2))) {
        e.y = static_cast<int16_t>(e.y + step);
        return true;
    }
    // The || stops at the probe that matched, and the cell top below is asked for without a
    // position, so no other probe may come in between.
    if (GetMapAttribute(e.x, e.y + 16) == kStepCode ||
        GetMapAttribute(e.x, e.y + 2) == kStepCode) {
        e.y = static_cast<int16_t>(GetProbedCellTop(-1));
        return true;
    }
    return false;
}

void Enemy::MoveBySpeedX() {
    // At vx 0 the facing stands in for the direction and step is 0: a slope leaves y alone, but a
    // step cell still sets it.
    const int dir = vx > 0 ? 1 : vx < 0 ? 2 : facing;
    const int step = std::abs(vx);
    EnemyFollowSlope(*this, dir, step);
    x = static_cast<int16_t>(x + vx);
    bool pushed = false;
    // The probe reaches 32 px beyond the step. With vx 5 it looks 37 px ahead, and a wall there
    // moves x back by 37 and stops the enemy.
    if (vx > 0) pushed = PushFromWallRight(step + 32);
    else if (vx < 0) pushed = PushFromWallLeft(step + 32);
    if (pushed) vx = 0;
}

void KnockEnemyUp(Enemy& e, int n) {
    e.SetVy(8);
    e.moveState = kMoveKnockedUp;
    // 255 is no move state, so the last sent state matches none.
    e.sentMoveState = 255;
    e.comboHits = 0;
    e.ani.Reset();
    e.BroadcastMoveState(n);
}

void Enemy::ApplyVy(int interval, int mode) {
    y = static_cast<int16_t>(y - vy);
    const int old = vyTick++;
    // With interval 2, mode 1 lowers vy on every third call and mode 2 on every fourth; mode 0
    // does so on every call. In other modes vy stays as it is.
    const bool slow = mode == 0 || (mode == 1 && old >= interval) || (mode == 2 && old > interval);
    if (slow) {
        vyTick = 0;
        if (vy > kMinFallSpeed) --vy;
    }
}

void FinishEnemyAction(Enemy& e) {
    e.ani.Reset();
    e.busyTimer = 0;
    e.moveState = kMoveStand;
    e.busy = 0;
    e.UpdateMove();
}

void RebaseEnemyAttackTimes(Enemy& e, int k) {
    if (k < 1 || k > 5) return;
    const uint32_t now = timeGetTime();
    // Taken before the loop overwrites the entry. With k 2, now 10000 and an old time of 7000, d
    // is 3000 and the other four times move up by 3000.
    const uint32_t d = now - e.attackTime[k - 1];
    for (int i = 0; i < 5; ++i) e.attackTime[i] = i == k - 1 ? now : e.attackTime[i] + d;
    e.bossFlagA = e.bossFlagB = 0;
    e.invincible = 0;
}

void EnemyLandingShock(Enemy& e, int frame, int quakeMs) {
    // An enemy still rising (vy 0 or more) has not landed, so the start of a jump from the ground
    // sets off no shock.
    if (GetGroundAttributeAt(e.x, e.y + 16) == 0 || e.vy >= 0) return;
    e.ani.SetFrame(frame);
    e.y = static_cast<int16_t>(GetProbedCellTop(-1));
    e.SetVy(0);
    PlaySoundEffect(kEnemyLandingSound);
    CurrentMap().StartQuake(quakeMs, 20, 0);
    HurtLocalPlayerByLanding(e);
    e.landQuakeDone = 1;
}

void HurtLocalPlayerByLanding(const Enemy& e) {
    if (IsLocalPlayerInvincible()) return;
    User* local = LocalUser();
    if (!local) return;
    if (GetGroundAttributeAt(local->x, local->y + 16) == 0) return;
    // The limit is strict: 14 px of height difference hurts, 15 does not. A player in the air is
    // spared by the ground test above.
    if (std::abs(local->y - e.y) >= 15) return;
    local->AddHp(-kLandingShockHp, local->Row());
    SendUdpBeingHit(2, local->facing, -1, 0);
}
