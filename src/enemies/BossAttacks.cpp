/*
 * Runs one step of a boss's attack in slots 1 to 3 and hands a move state to the slot it stands
 * for. UpdateBossAttack looks up the enemy and its record and calls the matching Enemy method,
 * which passes Attack1, Attack2 or Attack3 on to RunBossAttackSlot. Those functions play sequence
 * 3, 4 or 5, branch on the boss type and act at set frames and ticks. What must last from step to
 * step lives in the enemy itself (actionCount, actionPhase, actionStep, actionChoice), so the
 * slot's set-up has to run before its first step.
 */
#include "enemies/BossAttacks.h"

#include <cstdlib>
#include <initializer_list>

#include "core/Game.h"
#include "core/GameState.h"
#include "enemies/BoobyTraps.h"
#include "enemies/BossEvents.h"
#include "enemies/BossShared.h"
#include "enemies/EnemyInfo.h"
#include "enemies/EnemyMotion.h"
#include "enemies/EnemySlots.h"
#include "enemies/MissileManager.h"
#include "fight/Damage.h"
#include "fight/HitMessages.h"
#include "fight/MapContact.h"
#include "media/SoundFrontDoor.h"
#include "player/User.h"
#include "world/MapClass.h"
#include "world/WorldRows.h"

namespace {

bool IsOneOf(int t, std::initializer_list<int> types) {
    for (int v : types)
        if (v == t) return true;
    return false;
}

// AtFrame asks for the frame's event and is used for things that happen once, such as a single
// missile. OnFrame stays true for as long as the frame is shown, so its users add a tick test of
// their own; without one they would act again on each step of the frame.
bool AtFrame(const Enemy& e, int frame) { return e.ani.IsFrameEvent(frame); }
bool OnFrame(const Enemy& e, int frame) { return e.ani.GetFrame() == frame; }
bool FrameTick(const Enemy& e, int frame, int tick) { return OnFrame(e, frame) && e.ani.Tick() == tick; }
bool InFrames(const Enemy& e, int first, int last) { return e.ani.InFrameWindow(first, last); }
// A jump within the sequence starts the frame at tick 0.
void JumpTo(Enemy& e, int frame) {
    e.ani.Reset();
    e.ani.SetFrame(frame);
}
// Ground under (x, y + dy): y onto the probed cell and the fall stopped.
bool Land(Enemy& e, int dy) {
    // GetProbedCellTop is given no position: it answers for the cell just probed, so it has to
    // follow this probe directly. With no ground there, y and vy are left as they were and the
    // caller keeps falling.
    if (GetGroundAttributeAt(e.x, e.y + dy) == 0) return false;
    e.y = static_cast<int16_t>(GetProbedCellTop(-1));
    e.SetVy(0);
    return true;
}

// Sequence s once, finishing the action at its end; true when it ended.
bool PlayAndFinish(Enemy& e, int s) {
    // A caller must stop its step on true: the action is finished by then, and further frame tests
    // would work on an enemy that has left the attack.
    if (!e.ani.PlayOnce(s)) return false;
    FinishEnemyAction(e);
    return true;
}

void Speed(Enemy& e, int v) { e.SetSpeedX(v, false); }

// x += vx, the speed lost at a wall.
void StepStoppingAtWalls(Enemy& e) {
    e.x = static_cast<int16_t>(e.x + e.vx);
    // The enemy moves first and is pushed back afterwards. The distance given to the wall push
    // grows with the speed, so a speed of 8 passes 40. Setting vx to 0 makes the stop last for the
    // rest of the action, since later steps add vx again.
    const int d = std::abs(e.vx) + 32;
    if ((e.vx > 0 && e.PushFromWallRight(d)) || (e.vx < 0 && e.PushFromWallLeft(d))) e.vx = 0;
}

// --- table A: the meteor pairs of types 86 and 90
constexpr int kMeteorPairs[2][12] = {{600, -480, 120, -240, 360, 0, 480, -600, 240, -120, 0, -360},
                                     {360, 0, 480, -480, 0, -600, 600, -120, 240, -240, 120, -360}};

// Spawns two missiles in one column, at the boss's height and 900 above it. The count goes up even
// when the column lies outside the zone's limits, so a skipped column is lost and not retried. 24
// calls walk the chosen row twice. With the boss at x 600, row 0 and count 1, x is 120: too far
// left for zone A (160), but accepted in zone B (25).
void MeteorPair(Enemy& e, int n) {
    const int count = e.actionCount++;
    if (count >= 24) return;
    const int x = e.x + kMeteorPairs[e.actionChoice == 1 ? 1 : 0][count % 12];
    const User* local = LocalUser();
    const int zone = local ? local->zone : -1;
    const bool inside = (zone == kMeteorZoneA && x >= 160 && x <= 1340) || (zone == kMeteorZoneB && x >= 25 && x <= 1000);
    if (!inside) return;
    SpawnBossMissile(e, n, x, e.y, 86, e.facing);
    SpawnBossMissile(e, n, x, e.y - 900, 87, e.facing);
}

// --- the rain of types 165 and 169 in attack slot 1
constexpr int kRainColumns[20] = {180, 740, 300, 620, 340, 780, 20, 820, 140, 460,
                                  380, 420, 60,  540, 100, 580, 260, 660, 220, 500};

// One drop on every fifth tick from 5 to 195, plus a last one at x 500 on tick 199. Tick 5 reads
// column 0 (x 180), tick 100 column 19 (x 500), and tick 105 starts the table over at 180. The
// columns are map positions and do not follow the boss; -1 means no drop on this tick.
void RainDrop(Enemy& e, int n) {
    const int tick = e.ani.Tick();
    int x = -1;
    if (tick == 199) x = 500;
    else if (tick >= 5 && tick <= 195 && tick % 5 == 0) x = kRainColumns[(tick / 5 - 1) % 20];
    if (x >= 0) SpawnBossMissile(e, n, x, e.y - 900, 120, e.facing);
}

// --- table B: the fans of types 160 and 166
void Fan(Enemy& e, int n, int count) {
    // While each missile is spawned, actionCount holds its index within the fan, counting from 0.
    // It has to be back at 0 at the end because a second or third fan may follow in the same
    // attack.
    for (int i = 0; i < count; ++i) {
        SpawnBossMissile(e, n, e.x, e.y - 92, 97, e.facing);
        ++e.actionCount;
    }
    e.actionCount = 0;
}

// Runs in three phases. In phase 0 the boss rises on the vy given by PrepareAttack2 until it drops
// below 1; in phase 1 it hangs in the air and replays frames 6 to 9 for each fan; in phase 2 it
// falls until Land finds ground, which finishes the action. The end of the sequence finishes it in
// any phase.
void JumpAndFan(Enemy& e, int n) {
    if (PlayAndFinish(e, 4)) return;
    if (e.actionPhase == 0) {
        if (e.ani.GetFrame() >= 5) {
            e.ApplyVy(0, 1);
            if (e.vy < 1) {
                e.actionPhase = 1;
                JumpTo(e, 6);
            }
        }
        return;
    }
    if (e.actionPhase == 2) {
        e.ApplyVy(1, 1);
        if (Land(e, 0)) FinishEnemyAction(e);
        return;
    }
    const int choice = e.actionChoice;
    int& step = e.actionStep;
    if (AtFrame(e, 9)) {
        // actionChoice sets how many fans come, and actionStep tells which is next. Choice 0 fires
        // 13 missiles and falls. Choice 1 fires 13, then 12. Choice 2 fires 13, 12 and 13, with
        // step going 0, 1, 2, 3. The fan of 12 moves step from 1 to 2 here, and the replay test
        // below reads that value.
        if (choice == 0 || step == 0 || (choice == 2 && step == 3)) {
            Fan(e, n, 13);
        } else if (step == 1) {
            Fan(e, n, 12);
            step = 2;
        }
    }
    if (!OnFrame(e, 9) || e.ani.Tick() <= 3) return;
    const bool again = (choice == 1 && step == 0) || (choice == 2 && (step == 0 || step == 2));
    if (again) {
        step = step == 0 ? 1 : 3;
        JumpTo(e, 6);
    } else {
        JumpTo(e, 10);
        e.actionPhase = 2;
    }
}

// --- table C: the meteor rain of types 14 and 23
struct Meteor {
    int dx, dy, kind;
};
constexpr Meteor kMeteorRain[32] = {
    {-800, -800, 40}, {-740, -740, 41}, {-720, -680, 40}, {-700, -820, 42}, {-670, -740, 40}, {-610, -660, 41},
    {-540, -840, 40}, {-500, -640, 41}, {-460, -700, 41}, {-410, -840, 42}, {-360, -610, 40}, {-310, -740, 41},
    {-280, -800, 40}, {-200, -640, 42}, {-112, -800, 40}, {-80, -700, 41},  {40, -640, 40},   {100, -820, 42},
    {140, -630, 40},  {200, -650, 42},  {260, -740, 40},  {300, -680, 41},  {350, -750, 40},  {400, -740, 42},
    {420, -800, 40},  {500, -810, 41},  {530, -640, 40},  {580, -890, 42},  {600, -610, 40},  {650, -720, 41},
    {750, -730, 40},  {800, -760, 42}};

// Table entries are offsets from the boss, but the limits 150 and 900 are map positions, so a boss
// near an edge drops fewer meteors. At x 500 the offset -360 gives 140 and is skipped, while -310
// gives 190 and falls.
void MeteorRain(Enemy& e, int n) {
    for (const Meteor& m : kMeteorRain) {
        const int x = e.x + m.dx;
        if (x >= 150 && x <= 900) SpawnBossMissile(e, n, x, e.y + m.dy, m.kind, e.facing);
    }
}

// --- table D: the spikes of types 164 and 168
constexpr int kSpikes[4][4] = {{516, 1116, 916, 716}, {716, 516, 1116, 916}, {916, 716, 516, 1116},
                               {1116, 716, 516, 916}};

// Expects actionCount to be raised before the call, so the first spike has count 1 and reads entry
// 0. With choice 2 the spikes come at x 916, 716, 516 and 1116. The range test also drops the
// fifth call, which Attack3 makes on its way out of the loop.
void Spike(Enemy& e, int n) {
    const int k = e.actionCount;
    if (k < 1 || k > 4 || e.actionChoice < 0 || e.actionChoice > 3) return;
    SpawnBossMissile(e, n, kSpikes[e.actionChoice][k - 1], e.y, k == 1 ? 112 : 126, e.facing);
}

// The grab of types 160 and 166: a player in the long box in front is pulled
// up to the enemy.
void Grab(Enemy& e, int n) {
    User* l = LocalUser();
    if (!l) return;
    const int kx = l->bodyWidth, ky = l->bodyHeight;
    const bool right = e.facing == 1;
    // The player's body only has to touch the box, and both ends are strict. For a boss at x 400
    // facing right and a bodyWidth of 20, players from x 381 to 969 are caught; at 970 the body's
    // edge is exactly 950 and misses.
    const bool inX = right ? (e.x < l->x + kx && l->x - kx < e.x + 550) : (e.x - 550 < l->x + kx && l->x - kx < e.x);
    if (!inX || !(e.y - 150 < l->y) || !(l->y - ky < e.y)) return;
    // Spawned before the player is moved, so the missile appears where the player stood and not
    // beside the boss.
    SpawnBossMissile(e, n, l->x, l->y - 30, 106, e.facing);
    l->x = static_cast<int16_t>(right ? e.x + 30 : e.x - 30);
    l->y = e.y;
}

// The marked blows of types 88 and 92 reach only their target.
bool LocalIsTarget(const Enemy& e) { return e.actionChoice == g_localUserIndex; }

// The player is turned against the boss's facing first, because the hit message sent afterwards
// carries that facing. Runs only on the target's own client, as the caller tests LocalIsTarget.
void MarkedBlow(Enemy& e, int n) {
    User* l = LocalUser();
    if (!l) return;
    l->facing = e.facing == 1 ? 2 : 1;
    HurtLocalPlayer(e.GetPower());
    SendUdpBeingHit(7, l->facing, -1, 0);
    SpawnBossMissile(e, n, l->x, l->y, 74, e.facing);
}

void Attack1(Enemy& e, int n) {
    const int t = e.type;
    if (IsOneOf(t, {15, 22})) {
        // The sequence is played twice. At the first end the boss turns to the facing drawn in
        // PrepareAttack1 (1 or 2), restarts at frame 0 and sets actionCount; at the second end the
        // set count finishes the action.
        if (!e.ani.PlayOnce(3)) return;
        if (e.actionCount != 0) {
            FinishEnemyAction(e);
            return;
        }
        e.facing = static_cast<uint8_t>(e.actionChoice);
        JumpTo(e, 0);
        e.actionCount = 1;
        return;
    }
    if (PlayAndFinish(e, 3)) return;
    if (t == 199) {
        if (InFrames(e, 2, 5)) StepStoppingAtWalls(e);
    } else if (t == 19) {
        if (OnFrame(e, 5) && e.ani.Tick() % 6 == 0) {
            SpawnBossMissile(e, n, e.x - 200 - 36 * e.actionCount, e.y + 18, 54, 2);
            ++e.actionCount;
        }
    } else if (IsOneOf(t, {86, 90})) {
        if (AtFrame(e, 5)) {
            PlaySoundEffect(34);
            StartBossQuake(1500);
            e.landQuakeDone = 1;
        }
        if (OnFrame(e, 12) && e.ani.Tick() % 5 == 0) MeteorPair(e, n);
    } else if (IsOneOf(t, {165, 169})) {
        if (OnFrame(e, t == 165 ? 24 : 20)) RainDrop(e, n);
    } else if (IsOneOf(t, {129, 130, 131})) {
        e.MoveBySpeedX();
    } else if (t == 8) {
        if (AtFrame(e, 4)) Speed(e, 3);
        if (e.ani.GetFrame() >= 1) e.MoveBySpeedX();
    } else if (IsOneOf(t, {148, 149, 150, 151})) {
        if (InFrames(e, 5, 9)) e.MoveBySpeedX();
    }
}

void Attack2(Enemy& e, int n) {
    const int t = e.type;
    const EnemyBase& b = e.Record()->base;
    if (IsOneOf(t, {160, 166})) {
        JumpAndFan(e, n);
    } else if (PlayAndFinish(e, 4)) {
        return;
    }
    // JumpAndFan returns nothing, so the move state is the only sign here that it has ended the
    // action. Without this test the record's missile below could still be fired after the landing.
    if (e.moveState != kMoveAttack2) return;
    // The record's own missile is fired for whatever type has one, in addition to the type's
    // branch below; a negative motion frame turns it off.
    if (b.RANGE_ATTACK_MOTION >= 0 && AtFrame(e, b.RANGE_ATTACK_MOTION))
        SpawnBossMissile(e, n, BossAhead(e, b.MISSILE_X), e.y + b.MISSILE_Y, b.RANGE_ATTACK_TYPE, e.facing);
    if (t == 18) {
        if (OnFrame(e, 5) && e.ani.Tick() % 6 == 0) {
            const int k = e.actionCount;
            SpawnBossMissile(e, n, e.x + 20 + 36 * k, e.y + 18, 59, 1);
            SpawnBossMissile(e, n, e.x - 20 - 36 * k, e.y + 18, 59, 2);
            ++e.actionCount;
        }
    } else if (t == 19) {
        if (AtFrame(e, 3))
            for (int i = 0; i < 6; ++i) SpawnBossMissile(e, n, e.x - 140, e.y - 68 - 50 * i, 55, 2);
    } else if (IsOneOf(t, {14, 23})) {
        e.MoveBySpeedX();
    } else if (IsOneOf(t, {15, 22})) {
        if (AtFrame(e, 6)) SpawnBossMissile(e, n, BossAhead(e, 100), e.y - 64, 51, e.facing);
    } else if (IsOneOf(t, {87, 91})) {
        if (AtFrame(e, 3)) StartBossQuake(1500);
    } else if (IsOneOf(t, {88, 92})) {
        if (OnFrame(e, 11) && e.ani.Tick() > 3) {
            // Frames 3 to 11 are shown twice: the first pass raises the count to 1 and jumps back,
            // the second raises it to 2 and ends the attack with the facing kept in actionStep.
            if (++e.actionCount < 2) {
                JumpTo(e, 3);
            } else {
                e.actionStep = e.facing;
                FinishEnemyAction(e);
            }
        }
    } else if (IsOneOf(t, {86, 90})) {
        if (AtFrame(e, 10)) SpawnBossMissile(e, n, BossAhead(e, 240), e.y, t == 86 ? 89 : 88, e.facing);
    } else if (IsOneOf(t, {164, 168})) {
        if (AtFrame(e, 7)) SpawnBossMissile(e, n, e.x, e.y, 111, e.facing);
        if (AtFrame(e, 8)) SpawnBossMissile(e, n, e.x, e.y + 20, 111, e.facing);
        if (AtFrame(e, 9)) SpawnBossMissile(e, n, e.x, e.y - 20, 111, e.facing);
    } else if (IsOneOf(t, {165, 169})) {
        if (AtFrame(e, 8)) SpawnBossMissile(e, n, BossAhead(e, 140), e.y, 121, e.facing);
    } else if (IsOneOf(t, {148, 149, 150, 151})) {
        if (e.ani.GetFrame() >= 2) e.MoveBySpeedX();
    }
}

// Sequence handling of attack slot 3 for the types that carry themselves; true
// when the type was handled in full.
bool Attack3Motion(Enemy& e) {
    const int t = e.type;
    if (IsOneOf(t, {144, 145, 146, 147})) {
        // The result is ignored on purpose of the landing: this leap finishes only after phase 1,
        // set on touching ground, and frame 7 have both been reached.
        e.ani.PlayOnce(5);
        if (e.actionPhase == 0 && e.ani.GetFrame() >= 2) {
            e.MoveBySpeedX();
            e.ApplyVy(1, 1);
            if (Land(e, 0)) {
                e.vx = 0;
                e.actionPhase = 1;
            }
        } else if (e.actionPhase == 1 && e.ani.GetFrame() >= 7) {
            FinishEnemyAction(e);
        }
        return true;
    }
    if (IsOneOf(t, {148, 149, 150, 151})) {
        if (e.ani.PlayOnce(5)) {
            if (e.ani.GetFrame() >= 7) FinishEnemyAction(e);
            return true;
        }
        if (e.actionPhase == 0 && e.ani.GetFrame() >= 2) {
            // From frame 7 on the boss no longer moves sideways but still falls. Landing jumps to
            // frame 8 and sets phase 1, which stops this block from running again while the rest
            // of the sequence plays out.
            if (e.ani.GetFrame() < 7) e.MoveBySpeedX();
            e.ApplyVy(1, 1);
            if (Land(e, 0)) {
                e.vx = 0;
                JumpTo(e, 8);
                e.actionPhase = 1;
            }
        }
        return true;
    }
    return false;
}

void Attack3(Enemy& e, int n) {
    const int t = e.type;
    if (Attack3Motion(e)) return;
    if (IsOneOf(t, {14, 23})) {
        if (e.ani.PlayOnce(5)) {
            FinishEnemyAction(e);
            if (g_pGame) g_pGame->StopScreenShake();
            return;
        }
    } else if (PlayAndFinish(e, 5)) {
        return;
    }
    const int f = e.ani.GetFrame();
    if (IsOneOf(t, {14, 23})) {
        if (f == 1 || f == 2) {
            e.MoveBySpeedX();
            e.ApplyVy(1, 1);
            EnemyLandingShock(e, 3, 3000);
        }
        if (FrameTick(e, 6, 26)) MeteorRain(e, n);
    } else if (IsOneOf(t, {15, 22})) {
        if (f == 3) {
            e.MoveBySpeedX();
            e.ApplyVy(0, 1);
            // Ground is looked for only while falling (vy below 0). The probe reaches 16 below the
            // feet, so during take-off it could find the floor just left and end the leap at once.
            if (e.vy < 0 && Land(e, 16)) JumpTo(e, 4);
        }
    } else if (t == 199) {
        if (f == 4 || f == 5) {
            StepStoppingAtWalls(e);
            e.ApplyVy(1, 1);
            EnemyLandingShock(e, 6, 1500);
        }
    } else if (t == 18) {
        if (AtFrame(e, 3))
            for (int i = 0; i < 3; ++i) SpawnBossMissile(e, n, BossAhead(e, 60), e.y - 20 - 30 * i, 55, e.facing);
    } else if (t == 19) {
        BossColumnsWithGap(e, n, 7, 7);
    } else if (IsOneOf(t, {20, 21})) {
        if (InFrames(e, 12, 19)) {
            // The boss crosses the map twice. In phase 0 it turns to the side chosen in
            // PrepareAttack3 and runs through frames 12 to 19, then waits on frame 20 past tick
            // 44, turns round and goes back to frame 7. The phase test keeps the second run from
            // being turned to the first side again.
            if (AtFrame(e, 12) && e.actionPhase == 0) {
                e.facing = static_cast<uint8_t>(e.actionChoice);
                Speed(e, 10);
            }
            e.MoveBySpeedX();
        }
        if (e.actionPhase == 0 && OnFrame(e, 20) && e.ani.Tick() > 44) {
            e.actionPhase = 1;
            e.facing = e.facing == 1 ? 2 : 1;
            Speed(e, 10);
            JumpTo(e, 7);
        } else if (e.actionPhase == 1 && OnFrame(e, 20) && e.ani.Tick() > 3) {
            JumpTo(e, 21);
        }
    } else if (IsOneOf(t, {85, 89})) {
        if (InFrames(e, 5, 8)) e.MoveBySpeedX();
    } else if (IsOneOf(t, {87, 91})) {
        if (AtFrame(e, 10)) e.actionStep = e.actionChoice;
    } else if (IsOneOf(t, {88, 92})) {
        // Type 6 is the target mark. It does not start when another trap is already on the player,
        // but the blows at frames 35 and 45 test only the target and land either way.
        if (AtFrame(e, 24) && LocalIsTarget(e)) StartBoobyTrapOnLocalUser(6);
        if ((AtFrame(e, 35) || AtFrame(e, 45)) && LocalIsTarget(e)) MarkedBlow(e, n);
    } else if (IsOneOf(t, {86, 90})) {
        if (AtFrame(e, 14)) {
            const int kind = t == 90 ? 90 : 91;
            SpawnBossMissile(e, n, e.x + 60, e.y, kind, 1);
            SpawnBossMissile(e, n, e.x - 60, e.y, kind, 2);
        }
    } else if (IsOneOf(t, {160, 166})) {
        if (AtFrame(e, 5)) {
            SpawnBossMissile(e, n, BossAhead(e, 30), e.y - 30, 105, e.facing);
            Grab(e, n);
        }
    } else if (IsOneOf(t, {165, 169})) {
        if (AtFrame(e, t == 165 ? 24 : 20)) e.actionStep = 1;
    } else if (IsOneOf(t, {164, 168})) {
        // Frames 5 to 8 repeat until the count reaches 5: passes 1 to 4 each place a spike, the
        // fifth places none and moves on to frame 9.
        if (OnFrame(e, 8) && e.ani.Tick() > 3) {
            ++e.actionCount;
            Spike(e, n);
            if (e.actionCount < 5) {
                JumpTo(e, 5);
            } else {
                JumpTo(e, 9);
                e.actionStep = 1;
            }
        }
    } else if (IsOneOf(t, {137, 81})) {
        e.MoveBySpeedX();
    } else if (t == 84) {
        if (InFrames(e, 1, 5)) e.MoveBySpeedX();
    }
}

}  // namespace

void Enemy::UpdateAttack1(int n, const EnemyRecord& r) { RunBossAttackSlot(*this, n, r, 1, &Attack1); }
void Enemy::UpdateAttack2(int n, const EnemyRecord& r) { RunBossAttackSlot(*this, n, r, 2, &Attack2); }
void Enemy::UpdateAttack3(int n, const EnemyRecord& r) { RunBossAttackSlot(*this, n, r, 3, &Attack3); }

// An empty slot, an enemy without a record or a move state outside the five attacks does nothing.
void UpdateBossAttack(int n, int moveState) {
    Enemy* e = EnemySlot(n);
    const EnemyRecord* r = e ? e->Record() : nullptr;
    if (!r) return;
    switch (moveState) {
    case kMoveAttack1: e->UpdateAttack1(n, *r); break;
    case kMoveAttack2: e->UpdateAttack2(n, *r); break;
    case kMoveAttack3: e->UpdateAttack3(n, *r); break;
    case kMoveAttack4: e->UpdateAttack4(n, *r); break;
    case kMoveAttack5: e->UpdateAttack5(n, *r); break;
    default: break;
    }
}
