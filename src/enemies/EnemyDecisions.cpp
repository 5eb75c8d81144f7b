// The zone host's decisions for the ordinary enemy types: rage, wander (walk,
// dash, jump) and the five attack routines, all by fixed random rolls.
#include <cstdlib>

#include "enemies/BossDecisions.h"
#include "enemies/EnemyInfo.h"
#include "enemies/EnemySlots.h"
#include "platform/Clock.h"
#include "platform/GameRandom.h"
#include "player/User.h"
#include "world/UserList.h"
#include "world/WorldRows.h"

namespace {

constexpr int kWallTurnDistance = 80;
constexpr uint32_t kRageMinimumMs = 5000;

const UserList* LocalZoneUsers() {
    const User* local = LocalUser();
    return local ? ZoneUserList(local->zone) : nullptr;
}

// Users lying with no HP are left alone, and so is the enemy's own team.
const User* Target(const UserListEntry& entry, const Enemy& e) {
    const User* u = UserRow(entry.key);
    if (!u) return nullptr;
    if (u->hp <= 0 && u->hitReaction == kReactLying) return nullptr;
    if (u->team == e.team) return nullptr;
    return u;
}

template <class F>
void ForEachTarget(const Enemy& e, F&& f) {
    const UserList* users = LocalZoneUsers();
    if (!users) return;
    for (const UserListEntry& entry : users->Entries())
        if (const User* u = Target(entry, e)) f(*u);
}

void StartTimedMove(Enemy& e, int timer, int state) {
    e.busyTimer = static_cast<int16_t>(timer);
    e.busy = 1;
    e.moveState = state;
}

void Head(Enemy& e, int speed, bool left) {
    e.vx = static_cast<int16_t>(left ? -speed : speed);
    e.facing = left ? 2 : 1;
}

// A move into a wall turns round.
void WallTurn(Enemy& e, bool left) {
    if (left ? e.PushFromWallLeft(kWallTurnDistance) : e.PushFromWallRight(kWallTurnDistance))
        Head(e, std::abs(e.vx), !left);
}

// The idle count-down of every wander routine; true while it holds the slot.
bool CountDownIdle(Enemy& e) {
    if (!e.busy && e.hp >= 1) return false;
    if (e.busy == 1) {
        const int16_t before = e.busyTimer--;
        if (before < 0) {
            e.busy = 0;
            e.moveState = kMoveStand;
            e.UpdateMove();
        }
    }
    return true;
}

struct WanderMove {
    int range;     // which random range: 0 walk, 1 dash
    int hit;       // the value the roll must give
    int state;     // 1 walk, 2 dash
    bool left;
};
constexpr WanderMove kWanderMoves[] = {
    {0, 4, kMoveWalk, true}, {0, 6, kMoveWalk, false}, {1, 7, kMoveDash, true}, {1, 8, kMoveDash, false}};

struct JumpRoll {
    int range, hit, state;
};
// Right jumps roll out of 300: three times rarer than left ones.
constexpr JumpRoll kJumpRolls[] = {{100, 88, kMoveJumpUp}, {100, 78, kMoveJumpLeft}, {300, 98, kMoveJumpRight}};

void TryAttack(Enemy& e, int reach, int hit, int state) {
    ForEachTarget(e, [&](const User& u) {
        if (std::abs(u.x - e.x) >= reach * e.halfWidth) return;
        if (!(e.y - 2 * e.height < u.y && u.y < e.y + e.height)) return;
        if (EnemyRoll(e.attackRandom) != hit || !e.CanStartAttack()) return;
        e.facing = e.x < u.x ? 1 : 2;
        e.busyTimer = 15000;
        e.busy = 1;
        e.sentMoveState = 0;
        e.moveState = state;
        e.PlaySoundNearLocalUser(state);
        e.vx = 0;
        const int sign = e.facing == 1 ? 1 : -1;
        if (state == kMoveAttack1 && e.type == 47) e.vx = static_cast<int16_t>(sign * 4 * e.walkSpeed);
        if (state == kMoveAttack3 && e.type == 48) e.vx = static_cast<int16_t>(sign * 2 * e.dashSpeed);
        if (state == kMoveAttack3 && e.type == 47) {
            e.vy = 15;
            e.vyTick = 0;
        }
        if (state == kMoveAttack4 && e.type == 44) e.vx = static_cast<int16_t>(sign * 4 * e.walkSpeed);
        e.ani.Reset();
    });
}

// The walk and dash rolls: the first that hits with a positive speed is
// the move, its speed in speed. A hit while the record forbids moving ends
// the rolls of an ordinary enemy; a king rolls on.
const WanderMove* RollWalkOrDash(const Enemy& e, bool noMove, bool king, int& speed) {
    for (const WanderMove& m : kWanderMoves) {
        if (EnemyRoll(m.range == 0 ? e.walkRandom : e.dashRandom) != m.hit) continue;
        speed = m.state == kMoveWalk ? e.walkSpeed : e.dashSpeed;
        if (noMove && !king) return nullptr;
        if (!noMove && speed >= 1) return &m;
    }
    return nullptr;
}

// Every jump roll that hits starts its jump; the later ones win.
void RollJumps(Enemy& e, bool noMove, bool applyEntry) {
    if (e.jump <= 0 || noMove) return;
    for (const JumpRoll& j : kJumpRolls)
        if (EnemyRoll(j.range) == j.hit) {
            StartJump(e, j.state);
            if (applyEntry) e.UpdateMove();
        }
}

}  // namespace

void StartJump(Enemy& e, int state) {
    e.landQuakeDone = 0;
    e.busyTimer = 1500;
    e.busy = 1;
    e.moveState = state;
    e.vy = static_cast<int16_t>(e.jump);
    e.vyTick = 0;
    if (state == kMoveJumpUp) {
        e.vx = 0;
    } else if (state == kMoveJumpLeft) {
        e.vx = static_cast<int16_t>(-e.jumpSpeed);
        e.facing = 2;
    } else {
        e.vx = static_cast<int16_t>(e.jumpSpeed);
        e.facing = 1;
    }
    e.ani.Reset();
}

bool Enemy::CanStartAttack() const {
    const int s = moveState;
    return !((s >= 3 && s <= 10) || (s >= 12 && s <= 16) || s == kMoveDying || s == kMoveStunned);
}

int Enemy::CountUsersLeft() const {
    int count = 0;
    ForEachTarget(*this, [&](const User& u) {
        if (u.x < x && std::abs(u.y - y) < 15) ++count;
    });
    return count;
}

int Enemy::CountUsersRight() const {
    int count = 0;
    ForEachTarget(*this, [&](const User& u) {
        if (u.x > x && std::abs(u.y - y) < 15) ++count;
    });
    return count;
}

void Enemy::Wander(int) {
    if (CountDownIdle(*this)) return;
    const EnemyRecord* r = Record();
    if (!r) return;
    const bool noMove = r->base.ENABLE_NOMOVE;
    int speed = 0;
    if (const WanderMove* m = RollWalkOrDash(*this, noMove, false, speed)) {
        StartTimedMove(*this, EnemyRoll(60) + 60, m->state);
        Head(*this, speed, m->left);
        WallTurn(*this, m->left);
        UpdateMove();
    }
    RollJumps(*this, noMove, true);
}

void Enemy::WanderKing(int) {
    if (CountDownIdle(*this)) return;
    const EnemyRecord* r = Record();
    if (!r) return;
    const bool noMove = r->base.ENABLE_NOMOVE;
    int speed = 0;
    if (const WanderMove* m = RollWalkOrDash(*this, noMove, true, speed)) {
        StartTimedMove(*this, EnemyRoll(60) + 60, m->state);
        UpdateMove();
        Head(*this, speed, m->left);
    }
    RollJumps(*this, noMove, false);
    if (!busy) return;
    if (EnemyRoll(type == 66 ? 1 : 2) != 0) return;
    if (moveState != kMoveWalk && moveState != kMoveDash) return;
    // the king turns toward the side with more users
    speed = moveState == kMoveWalk ? walkSpeed : dashSpeed;
    if (speed <= 0 || noMove) return;
    Head(*this, speed, CountUsersLeft() > CountUsersRight());
}

void Enemy::TryNearAttack(int) { TryAttack(*this, 2, 2, kMoveAttack1); }
void Enemy::TryRangeAttack(int) { TryAttack(*this, 5, 3, kMoveAttack2); }
void Enemy::TryRangeAttack2(int) { TryAttack(*this, 6, 4, kMoveAttack3); }
void Enemy::TryEtcAttack(int) { TryAttack(*this, 6, 4, kMoveAttack4); }
void Enemy::TryEtcAttack2(int) { TryAttack(*this, 6, 4, kMoveAttack5); }

void Enemy::Think(int n) {
    if (moveState == kMoveDying) return;
    const EnemyRecord* r = Record();
    if (!r) return;
    if (r->base.DAMAGE_TYPE == 1 && EnemyRoll(king ? 100 : 5000) == 2) {
        const uint32_t now = timeGetTime();
        if (enraged) {
            if (now - rageStartTime >= kRageMinimumMs) {
                enraged = 0;
                damageType = 1;
                BroadcastRage(n);
            }
        } else if (king) {
            enraged = 1;
            rageStartTime = now;
            damageType = 0;
            BroadcastRage(n);
        }
    }
    if (!live || lifeState == kEnemyDying || lifeState == kEnemyFading) return;
    ReportPosition(n);
    // boss types decide by their own routines
    if (IsBossType(type)) {
        ThinkBoss(*this, n);
        return;
    }
    if (king)
        WanderKing(n);
    else
        Wander(n);
    const EnemyBase& b = r->base;
    if (b.ENABLE_NEAR_ATTACK) TryNearAttack(n);
    if (b.ENABLE_RANGE_ATTACK) TryRangeAttack(n);
    if (b.ENABLE_RANGE_ATTACK2) TryRangeAttack2(n);
    if (b.ENABLE_ETC_ATTACK) TryEtcAttack(n);
    if (b.ENABLE_ETC_ATTACK2) TryEtcAttack2(n);
}
