/*
 * Decides what a boss does next: wander, chase, jump or start an attack. ThinkBoss runs a wander
 * step and then an attack choice, in a plain or a king variant that differ in how they pick users
 * and facing. Both search through ForEachBossTarget, so they share one rule for who counts as a
 * target. A move sets busy and busyTimer, which BossIdle counts down before the next wander
 * decision. A chosen attack first runs its PrepareAttack method, which fills the action fields,
 * facing and speeds that the attack's later steps read.
 */
#include "enemies/BossDecisions.h"

#include <cstdlib>
#include <initializer_list>

#include "enemies/EnemyInfo.h"
#include "enemies/EnemySlots.h"
#include "platform/Clock.h"
#include "platform/GameRandom.h"
#include "player/User.h"
#include "world/MapClass.h"
#include "world/UserList.h"
#include "world/WorldRows.h"

namespace {

constexpr int kWallTurn = 80;
constexpr int kBandRise = 120;
// Attacks finish through their own animation or motion, so the timer is only set far beyond the
// length of a normal move. It must fit the 16-bit busyTimer.
constexpr int16_t kAttackBusySteps = 15000;

// Zone users the boss may go for: not lying spent, not of its own team.
template <class F>
void ForEachBossTarget(const Enemy& e, F&& f) {
    // With no local user or no list for the zone the callback is not called at all, and the
    // searches return their own answer for nobody found.
    const User* local = LocalUser();
    const UserList* list = local ? ZoneUserList(local->zone) : nullptr;
    if (!list) return;
    for (const UserListEntry& entry : list->Entries()) {
        const User* u = UserRow(entry.key);
        // Zero hp alone does not exclude a user: one still on the way down counts until the lying
        // reaction is reached.
        if (!u || (u->hp <= 0 && u->hitReaction == kReactLying) || u->team == e.team) continue;
        f(entry.key, *u);
    }
}

// A user's x is the middle of the body and y its feet: bodyWidth reaches to both sides, bodyHeight
// only upwards.
bool BodyMeets(const User& u, int l, int t, int r, int b) {
    return RectsOverlap(int16_t(l), int16_t(t), int16_t(r), int16_t(b), int16_t(u.x - u.bodyWidth),
                        int16_t(u.y - u.bodyHeight), int16_t(u.x + u.bodyWidth), u.y, false);
}

bool InReachBox(const Enemy& e, const User& u) {
    return BodyMeets(u, e.x - e.halfWidth, e.y - e.height - kBandRise, e.x + e.halfWidth, e.y);
}

// The band on the user's side of the enemy.
bool InBand(const Enemy& e, const User& u, int x1, int x2) {
    const int top = e.y - e.height - kBandRise;
    // The band is mirrored for users on the left. With the boss at x 500 and a range of 40 to 200,
    // a user on the left is tested against 300 to 460 and one on the right against 540 to 700. A
    // user at exactly the boss's x counts as right.
    if (u.x < e.x) return BodyMeets(u, e.x - x2, top, e.x - x1, e.y);
    return BodyMeets(u, e.x + x1, top, e.x + x2, e.y);
}

void Toward(Enemy& e, int speed, bool left) {
    e.facing = left ? 2 : 1;
    e.vx = static_cast<int16_t>(left ? -speed : speed);
}

void WallTurn(Enemy& e, bool left) {
    // Only the direction changes at a wall; the size of vx is kept.
    if (left ? e.PushFromWallLeft(kWallTurn) : e.PushFromWallRight(kWallTurn)) Toward(e, std::abs(e.vx), !left);
}

// Half to all of the way to the user at that speed.
int16_t ChaseSteps(int distance, int speed) {
    // For a distance of 400 and speed 4, half is 200: a random value of 0 gives 50 steps and 16384
    // gives 75. The speed must not be 0, which the callers check before they start a chase.
    const int half = distance / 2;
    return static_cast<int16_t>((half + half * GameRand() / 32768) / speed);
}

void ChaseUser(Enemy& e, const User& u, int speed) {
    const bool left = e.x > u.x;
    Toward(e, speed, left);
    WallTurn(e, left);
    e.UpdateMove();
    // Measured after the wall turn and UpdateMove, so the timer fits the place where the boss
    // stands after them.
    e.busyTimer = ChaseSteps(std::abs(u.x - e.x), speed);
}

// The idle count-down (also while the record forbids moving); true while it
// holds the slot. A timer of T lasts T + 2 steps.
bool BossIdle(Enemy& e, bool noMove) {
    if (!e.busy && e.hp >= 1 && !noMove) return false;
    // The test reads the timer before lowering it: a timer of 0 passes once, becomes -1 and ends
    // on the second call. That call still returns true, so a new decision waits for the next step.
    if (e.busy == 1 && e.busyTimer-- < 0) {
        e.busy = 0;
        e.moveState = kMoveStand;
        e.UpdateMove();
    }
    return true;
}

void TimedMove(Enemy& e, int state, int speed) {
    e.busyTimer = static_cast<int16_t>(EnemyRoll(60) + 60);
    e.busy = 1;
    e.moveState = state;
    const bool left = EnemyRoll(10) % 2 == 1;
    Toward(e, speed, left);
    WallTurn(e, left);
    e.UpdateMove();
}

// A boss jump plays its entry sound at once.
void StartBossJump(Enemy& e, int state) {
    StartJump(e, state);
    e.UpdateMove();
}

void SpeedToward(Enemy& e, int speed) { e.vx = static_cast<int16_t>(e.facing == 1 ? speed : -speed); }

bool IsOneOf(int t, std::initializer_list<int> types) {
    for (int v : types)
        if (v == t) return true;
    return false;
}

// The pattern of type 163: never the one shown last.
int PickOtherPattern(int previous) {
    // When the draw repeats the previous pattern, a second draw picks between the other two: with
    // 1 drawn and 1 shown last, row 1 offers 0 or 2.
    const int d = EnemyRoll(12) % 3;
    if (d != previous) return d;
    static constexpr int kOthers[3][2] = {{1, 2}, {0, 2}, {0, 1}};
    return kOthers[d][EnemyRoll(12) % 2 == 0 ? 0 : 1];
}

// What every attack slot's set-up starts from.
void ResetForAttack(Enemy& e) {
    // Must come first in each set-up, since it clears the vx and action fields that the set-up
    // then fills. actionStep is left alone: PrepareAttack4 reads it as the last pattern of type
    // 163, and set-ups that need it at 0 clear it themselves.
    e.busyTimer = kAttackBusySteps;
    e.vx = 0;
    e.actionCount = e.actionPhase = e.actionChoice = e.actionFlag = 0;
    e.bossFlagA = e.bossFlagB = 0;
}

// The set-up of attack slot k (1..5) at entry k - 1.
constexpr void (Enemy::*kPrepareAttack[5])() = {&Enemy::PrepareAttack1, &Enemy::PrepareAttack2, &Enemy::PrepareAttack3,
                                                 &Enemy::PrepareAttack4, &Enemy::PrepareAttack5};

void ChooseAttack(Enemy& e, bool king) {
    const EnemyRecord* r = e.Record();
    // Busy is not tested, so a due attack can break off a walk or dash; only states above dash,
    // such as a running attack, hold it back.
    if (e.moveState > kMoveDash || e.hp < 1 || !r) return;
    const uint32_t now = timeGetTime();
    bool anyDue = false;
    int chosen = kMoveStand;
    // The loop does not stop at a hit, so the lowest due slot has the last word. With slots 4 and
    // 2 both due and in range, both are prepared and chosen ends as 4, the move state of slot 2.
    for (int k = 5; k >= 1; --k) {
        const int i = k - 1;
        const EnemyAttack& slot = r->base.ATTACK[i];
        // a negative cycle (the tables' -1) is due every step
        const bool due = slot.CYCLE < 0 || now - e.attackTime[i] >= static_cast<uint32_t>(slot.CYCLE);
        if (!slot.ENABLE || !due) continue;
        anyDue = true;
        const bool inRange = king ? Enemy::UserInAttackRangeKing(e, slot.RANGE_X1, slot.RANGE_X2)
                                   : Enemy::UserInAttackRange(e, slot.RANGE_X1, slot.RANGE_X2);
        // The range test comes before the set-up because it may turn the boss to its target, and
        // the set-up derives the sign of vx from that facing.
        if (inRange) {
            (e.*kPrepareAttack[i])();
            chosen = k + 2;
        } else {
            chosen = kMoveStand;
        }
        // The cycle restarts even when nobody was in range, so a missed attack waits its full time
        // again.
        e.attackTime[i] = now;
    }
    if (!anyDue) return;
    e.busy = 1;
    e.sentMoveState = 0;
    e.moveState = chosen;
    e.ani.Reset();
    e.PlaySoundNearLocalUser(chosen);
}

}  // namespace

// Cells are 32 wide: a max_x of 41 gives 40 * 32 / 2 = 640.
int MapCentreX() { return (CurrentMap().max_x - 1) * 32 / 2; }

// Returns the index of the nearest user in sight, -1 when somebody is already within the boss's
// own reach box, and -2 when nobody is seen. The search cannot be broken off from inside the
// callback, so inReach makes the remaining calls do nothing.
int Enemy::FindTargetInSight(const Enemy& e, int sight) {
    int best = -2, bestDistance = 0;
    bool inReach = false;
    ForEachBossTarget(e, [&](int index, const User& u) {
        if (inReach) return;
        if (InReachBox(e, u)) {
            inReach = true;
            return;
        }
        if (!BodyMeets(u, e.x - sight, e.y - e.height - kBandRise, e.x + sight, e.y)) return;
        const int d = std::abs(u.x - e.x);
        if (best < 0 || d < bestDistance) {
            best = index;
            bestDistance = d;
        }
    });
    return inReach ? -1 : best;
}

int Enemy::FindChaseTarget(const Enemy& e) {
    int count[2] = {0, 0}, pick[2] = {-1, -1}, gap[2] = {0, 0};
    ForEachBossTarget(e, [&](int index, const User& u) {
        if (InReachBox(e, u)) return;
        const int side = u.x <= e.x ? 0 : 1;
        // Both forms give a more negative number the farther away the user is, so the larger gap
        // is the nearer user. With the boss at 500 (half width 50) and bodies of 20, a user at 300
        // gives -270 and one at 400 gives -170, which wins.
        const int g = side == 0 ? (u.x - u.bodyWidth) - (e.x + e.halfWidth) : (e.x - e.halfWidth) - (u.x + u.bodyWidth);
        if (count[side]++ == 0 || g > gap[side]) {
            pick[side] = index;
            gap[side] = g;
        }
    });
    if (count[0] == 0 && count[1] == 0) return -1;
    // The side with more users is chosen, then its nearest user; a tie goes to the left. Users
    // within the reach box were not counted.
    return count[0] < count[1] ? pick[1] : pick[0];
}

bool Enemy::UserInAttackRange(Enemy& e, int x1, int x2) {
    // A range of 0 to 0 needs no target: the attack may start with nobody near, and the facing
    // stays as it is.
    if (x1 == 0 && x2 == 0) return true;
    bool any = false;
    int bestDistance = 0;
    ForEachBossTarget(e, [&](int, const User& u) {
        if (!InBand(e, u, x1, x2)) return;
        const int d = std::abs(u.x - e.x);
        if (!any || d <= bestDistance) {
            bestDistance = d;
            e.facing = u.x < e.x ? 2 : 1;
        }
        any = true;
    });
    return any;
}

bool Enemy::UserInAttackRangeKing(Enemy& e, int x1, int x2) {
    int left = 0, right = 0;
    const bool bands = x1 != 0 || x2 != 0;
    ForEachBossTarget(e, [&](int, const User& u) {
        if (bands && !InBand(e, u, x1, x2)) return;
        ++(u.x < e.x ? left : right);
    });
    if (bands && left == 0 && right == 0) return false;
    // The king turns to the side with more users instead of the nearest one, and keeps its facing
    // on a tie.
    if (left != right) e.facing = left > right ? 2 : 1;
    return true;
}

int PickPartyTarget() {
    if (g_PartyList.Count() < 2) return g_localUserIndex;
    const User* local = LocalUser();
    int k = EnemyRoll(g_PartyList.Count());
    for (const UserListEntry& entry : g_PartyList.Entries()) {
        const User* u = UserRow(entry.key);
        // Only members in the local user's zone use up the roll. With k at 1 and a list of one
        // member elsewhere followed by two here, the first is skipped, the second lowers k to 0
        // and the third is returned.
        if (!u || !local || u->zone != local->zone) continue;
        if (k-- == 0) return entry.key;
    }
    return 0;
}

void Enemy::BossWander(Enemy& e, int) {
    const EnemyRecord* r = e.Record();
    if (!r || BossIdle(e, r->base.ENABLE_NOMOVE)) return;
    const int t = Enemy::FindTargetInSight(e, r->base.SIGHT);
    if (t >= 0) {
        const bool dash = e.dashSpeed >= 1 && EnemyRoll(30) % 5 <= 1;
        const int speed = dash ? e.dashSpeed : e.walkSpeed;
        // a boss that cannot move does not chase (the timer divides by the speed)
        if (speed <= 0) return;
        e.busy = 1;
        e.moveState = dash ? kMoveDash : kMoveWalk;
        // The row cannot be null here: the search that gave this index skips users without one.
        ChaseUser(e, *UserRow(t), speed);
        return;
    }
    // With somebody in reach the boss mostly stays put and wanders off on one roll value only;
    // with nobody in sight it goes straight on to the random moves.
    if (t == -1 && EnemyRoll(200) != 100) return;
    if (EnemyRoll(e.walkRandom) == 4 && e.walkSpeed > 0) TimedMove(e, kMoveWalk, e.walkSpeed);
    else if (EnemyRoll(e.dashRandom) == 5 && e.dashSpeed > 0) TimedMove(e, kMoveDash, e.dashSpeed);
    if (e.jump > 0) {
        const int roll = EnemyRoll(100);
        if (roll == 78) StartBossJump(e, kMoveJumpUp);
        else if (roll == 88) StartBossJump(e, kMoveJumpLeft);
        else if (roll == 98) StartBossJump(e, kMoveJumpRight);
    }
}

void Enemy::BossWanderKing(Enemy& e, int) {
    const EnemyRecord* r = e.Record();
    if (!r || BossIdle(e, r->base.ENABLE_NOMOVE)) return;
    if (EnemyRoll(e.walkRandom) != 4 || e.walkSpeed <= 0) return;
    const int t = Enemy::FindChaseTarget(e);
    if (t < 0) return;
    e.busy = 1;
    e.moveState = kMoveWalk;
    ChaseUser(e, *UserRow(t), e.walkSpeed);
    if (EnemyRoll(e.type == 66 ? 1 : 2) != 0) return;
    const int speed = e.moveState == kMoveWalk ? e.walkSpeed : e.moveState == kMoveDash ? e.dashSpeed : 0;
    if (speed <= 0) return;
    // Only facing and speed are set anew, towards the side with more users; the walk keeps the
    // length that ChaseUser worked out for its target.
    Toward(e, speed, e.CountUsersLeft() > e.CountUsersRight());
}

void Enemy::BossChooseAttack(Enemy& e, int) { ChooseAttack(e, false); }
void Enemy::BossChooseAttackKing(Enemy& e, int) { ChooseAttack(e, true); }

// The attack choice comes second, so it can replace a walk that the wander step has just started.
void ThinkBoss(Enemy& e, int n) {
    if (e.king) {
        Enemy::BossWanderKing(e, n);
        Enemy::BossChooseAttackKing(e, n);
    } else {
        Enemy::BossWander(e, n);
        Enemy::BossChooseAttack(e, n);
    }
}

void Enemy::PrepareAttack1() {
    Enemy& e = *this;
    ResetForAttack(e);
    const int t = e.type;
    if (t == 199) SpeedToward(e, e.dashSpeed);
    else if (t == 19) e.facing = 2;
    else if (IsOneOf(t, {14, 23})) e.bossFlagA = 1;
    else if (IsOneOf(t, {15, 22})) e.actionChoice = EnemyRoll(12) % 2 + 1;
    else if (IsOneOf(t, {86, 90})) e.actionChoice = EnemyRoll(2);
    else if (IsOneOf(t, {165, 169})) e.actionChoice = EnemyRoll(12) % 3;
    else if (IsOneOf(t, {129, 130, 131})) SpeedToward(e, 4);
    else if (IsOneOf(t, {8, 148, 149, 150, 151})) SpeedToward(e, 5);
}

void Enemy::PrepareAttack2() {
    Enemy& e = *this;
    ResetForAttack(e);
    const int t = e.type;
    if (t == 19) e.facing = 2;
    else if (IsOneOf(t, {14, 23, 148, 149, 150, 151})) SpeedToward(e, 9);
    else if (IsOneOf(t, {88, 92})) e.actionStep = e.actionTimer = 0, e.bossTime = 0;
    else if (IsOneOf(t, {160, 166})) {
        e.SetVy(23);
        // Picks one, two or three fans for JumpAndFan, which also needs the upward speed above and
        // a step of 0 to start from.
        e.actionChoice = EnemyRoll(12) % 3;
        e.actionStep = 0;
    }
}

void Enemy::PrepareAttack3() {
    Enemy& e = *this;
    ResetForAttack(e);
    const int t = e.type;
    if (t == 199) {
        e.SetVy(16);
        SpeedToward(e, e.walkSpeed);
    } else if (t == 19) {
        e.facing = 2;
        e.actionChoice = EnemyRoll(5);
    } else if (IsOneOf(t, {14, 23})) {
        SpeedToward(e, 4);
        e.SetVy(12);
        e.bossFlagA = 1;
    } else if (IsOneOf(t, {15, 22})) {
        SpeedToward(e, 8);
        e.SetVy(12);
    } else if (IsOneOf(t, {20, 21})) {
        const int c = MapCentreX();
        // Faces the centre of the map, so the first run has the longer side ahead; exactly on the
        // centre the present facing is kept.
        e.actionChoice = e.x < c ? 1 : e.x > c ? 2 : e.facing;
    } else if (IsOneOf(t, {85, 89})) {
        SpeedToward(e, 10);
    } else if (IsOneOf(t, {87, 91})) {
        e.actionStep = e.actionTimer = 0;
        e.actionChoice = EnemyRoll(12) % 2 + 1;
    } else if (IsOneOf(t, {88, 92})) {
        e.actionChoice = PickPartyTarget();
    } else if (IsOneOf(t, {164, 168})) {
        e.actionChoice = EnemyRoll(12) % 4;
    } else if (IsOneOf(t, {165, 169})) {
        e.actionTimer = 0;
    } else if (IsOneOf(t, {137, 81, 84})) {
        SpeedToward(e, 5);
    } else if (IsOneOf(t, {144, 145, 146, 147})) {
        SpeedToward(e, 5);
        e.SetVy(7);
    } else if (IsOneOf(t, {148, 149, 150, 151})) {
        SpeedToward(e, 4);
        e.SetVy(8);
    }
}

void Enemy::PrepareAttack4() {
    Enemy& e = *this;
    ResetForAttack(e);
    const int t = e.type;
    if (t == 18) e.actionChoice = EnemyRoll(8);
    else if (t == 19) {
        e.facing = 2;
        e.actionChoice = 1 + EnemyRoll(9);
    } else if (IsOneOf(t, {14, 23})) {
        // This count starts above 0, so it has to be set after ResetForAttack, which clears it.
        e.actionCount = 18;
        e.bossFlagB = 1;
    } else if (t == 22) {
        SpeedToward(e, 5);
        e.SetVy(14);
    } else if (t == 21) e.actionChoice = EnemyRoll(10000);
    else if (t == 89) e.actionChoice = 224 + EnemyRoll(1056);
    else if (IsOneOf(t, {87, 91})) {
        e.actionCount = 2;
        SpeedToward(e, 3);
    } else if (t == 88) e.actionChoice = EnemyRoll(25000);
    else if (t == 92) e.actionChoice = EnemyRoll(30000);
    else if (IsOneOf(t, {164, 168})) e.actionChoice = PickPartyTarget();
    else if (t == 163) e.actionChoice = PickOtherPattern(e.actionStep);
}

void Enemy::PrepareAttack5() {
    Enemy& e = *this;
    ResetForAttack(e);
    const int t = e.type;
    if (t == 92) CurrentMap().SetCameraLock(1, e.x - 368, e.y - 300);
    else if (t == 166) {
        e.SetVy(22);
        e.actionChoice = EnemyRoll(10);
        e.bossFlagA = 1;
    } else if (t == 169) {
        e.actionChoice = EnemyRoll(50000);
        e.bossTime = 0;
    }
}
