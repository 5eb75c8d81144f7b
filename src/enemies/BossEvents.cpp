/*
 * Runs what a boss does outside its attack slots and plays its ultimates. UpdateBossEvents picks
 * the work by type: an actionStep above 0 arms a barrage, which counts its own steps and clears
 * its counters at the end. Berserk puts a boss into kMoveUltimate, and UpdateBossUltimate then
 * plays that state until PlayOnce reports its end. The meaning of bossTime hangs on the type: a
 * clock stamp for 164, 167 and 168, a column counter for 88 and 92, a first-step mark for 169.
 */
#include "enemies/BossEvents.h"

#include "enemies/BossDecisions.h"
#include "enemies/BossShared.h"
#include "enemies/EnemyInfo.h"
#include "enemies/EnemyMissileHits.h"
#include "enemies/EnemyMotion.h"
#include "enemies/EnemySlots.h"
#include "enemies/MissileManager.h"
#include "fight/Damage.h"
#include "fight/FighterMessages.h"
#include "fight/HitMessages.h"
#include "platform/Clock.h"
#include "player/User.h"
#include "player/UserUpkeep.h"
#include "world/MapClass.h"
#include "world/WorldRows.h"

namespace {

constexpr int kDrainSteps = 100;
constexpr int kDrainHp = 200;
constexpr int kSpikeLifeSteps = 300;

// Slots count from 1, the ATTACK array from 0. Without a record the power stays as it is.
int AttackPower(const Enemy& e, int k) {
    const EnemyRecord* r = e.Record();
    return r ? r->base.ATTACK[k - 1].POWER : e.power;
}

// --- barrages
void SweepingRain(Enemy& e, int n) {
    if (e.actionStep <= 0) return;
    // Set again on every step, because an attack slot that starts while the barrage runs writes
    // its own power into the same field.
    e.power = AttackPower(e, 3);
    if (++e.actionTimer % 2 == 0) {
        // v climbs from 0 to 39 and comes back down, so the drop point sweeps to and fro: timer 2
        // gives x 30, timer 78 gives 790, timer 80 gives 770 again.
        int v = (e.actionTimer / 2) % 80;
        if (v > 39) v = 78 - v;
        SpawnBossMissile(e, n, 20 * v + 10, e.y - 900, 125, e.facing);
    }
    if (e.actionTimer > 320) e.actionStep = e.actionTimer = 0;
}

// Offsets from the map centre, one row for each variant; the second row is the first with its
// halves swapped.
constexpr int kStompOffsets[2][12] = {{200, -320, 0, 290, -40, 150, -230, 10, 100, -360, 270, 0},
                                      {-230, 10, 100, -360, 270, 0, 200, -320, 0, 290, -40, 150}};

void StompBarrage(Enemy& e, int n) {
    if (e.actionStep <= 0) return;
    e.power = AttackPower(e, 3);
    const int t = ++e.actionTimer;
    // Twelve pairs, at steps 40 to 480, so t / 40 - 1 stays within 0 to 11 and inside the table.
    if (t % 40 == 0 && t <= 480) {
        const int x = MapCentreX() + kStompOffsets[e.actionStep == 1 ? 0 : 1][t / 40 - 1];
        SpawnBossMissile(e, n, x, e.y, 66, e.facing);
        SpawnBossMissile(e, n, x, e.y - 800, 67, e.facing);
    }
    if (t >= 481) e.actionStep = e.actionTimer = 0;
}

void ColumnBarrage(Enemy& e, int n) {
    if (e.actionStep <= 0) return;
    e.power = AttackPower(e, 2);
    if (++e.actionTimer % 4 == 0) {
        // bossTime counts columns here. Type 88 covers x 160 to 896 and type 92 x 576 to 1312, 24
        // columns each; actionStep 1 goes left to right, any other value right to left.
        const int k = static_cast<int>(e.bossTime);
        const bool t88 = e.type == 88;
        if (e.actionStep == 1) SpawnBossMissile(e, n, (t88 ? 160 : 576) + 32 * k, e.y - 900, 76, 1);
        else SpawnBossMissile(e, n, (t88 ? 896 : 1312) - 32 * k, e.y - 900, 76, 2);
        ++e.bossTime;
    }
    if (e.bossTime >= 24) {
        e.actionStep = e.actionTimer = 0;
        e.bossTime = 0;
    }
}

// --- type 168's drain: only while the boss has HP left; a beaten spike
// giant whose slot keeps its type would drain a player who already won
void Drain(Enemy& e) {
    if (e.hp <= 0) return;
    if (++e.actionTimer < kDrainSteps) return;
    e.actionTimer = 0;
    User* l = LocalUser();
    if (!l || l->hp <= 0) return;
    l->AddHp(-kDrainHp, l->Row());
    if (l->hp < 1) KnockOutLocalPlayer();
}

void SpikeLife(Enemy& e) {
    if (e.actionStep <= 0) return;
    // actionStep is both the switch and the step count, which leaves actionTimer free for Drain on
    // the same slot.
    if (++e.actionStep >= kSpikeLifeSteps) {
        GetEnemyMissileManager().FinishAll();
        e.actionStep = 0;
    }
}

// The zone host sends a boss that stands, walks or dashes into its ultimate
// once the time since bossTime has passed.
void Berserk(Enemy& e, int n, uint32_t afterMs, bool finalForm) {
    if (!IsLocalZoneHost() || e.hp <= 0) return;
    if (e.moveState != kMoveStand && e.moveState != kMoveWalk && e.moveState != kMoveDash) return;
    if (timeGetTime() - e.bossTime < afterMs) return;
    GetEnemyMissileManager().Clear();
    if (!finalForm) e.actionStep = 0;
    // Ends the current move first; the ultimate's state and busy time must be written after it.
    FinishEnemyAction(e);
    e.moveState = kMoveUltimate;
    e.busy = 1;
    e.busyTimer = 15000;
    e.SendMoveState(n);
    if (!finalForm) {
        e.facing = 1;
        LockCameraOnBoss(e);
    }
}

// The ultimate over: the timers start again from now.
void RestartUltimateTimer(Enemy& e) {
    const uint32_t now = timeGetTime();
    for (uint32_t& t : e.attackTime) t = now;
    e.bossFlagA = e.bossFlagB = 0;
    e.invincible = 0;
    // Without a fresh stamp Berserk would find its time already passed and start the ultimate
    // again as soon as the boss stands.
    e.bossTime = now;
}

bool AtFrame(const Enemy& e, int frame) { return e.ani.IsFrameEvent(frame); }

void OrbUltimate(Enemy& e, int n) {
    e.power = AttackPower(e, 5);
    if (e.bossTime == 0) {
        e.actionPhase = 1;
        e.actionCount = 0;
        LockCameraOnBoss(e);
        e.bossTime = 1;
    }
    if (e.ani.PlayOnce(16)) {
        FinishEnemyAction(e);
        ReleaseBossCamera();
        return;
    }
    if (AtFrame(e, 60)) SpawnBossMissile(e, n, 400, e.y - 195, 124, e.facing);
    const User* l = LocalUser();
    // A player still up is struck again whenever the hurt state has ended, until the animation is
    // over.
    if (l && e.ani.GetFrame() >= 60 && l->actionState != kActHurt && l->hp > 0)
        SendUdpBeingHit(1, l->facing, -1, 0);
}

void Crush(Enemy& e, int n) {
    e.power = AttackPower(e, 4);
    // actionStep 0 marks the first step, where the missile 93 left by GrabIntoCrush is ended.
    if (e.actionStep == 0) {
        GetEnemyMissileManager().FinishKind(93);
        e.ani.Reset();
        e.actionStep = 1;
    }
    if (e.ani.PlayOnce(17)) {
        FinishEnemyAction(e);
        // cleared so that the next crush also ends the grab's missile
        e.actionStep = 0;
        return;
    }
    if (AtFrame(e, 6)) {
        if (User* l = LocalUser()) {
            HurtLocalPlayer(e.GetPower());
            SendUdpBeingHit(9, l->facing, -1, 0);
        }
        SpawnBossMissile(e, n, e.x, e.y, 94, e.facing);
    }
    if (e.ani.InFrameWindow(0, 5)) HoldLocalPlayerNear(e);
}

void SpikeUltimate(Enemy& e, int n) {
    if (e.ani.PlayOnce(16)) {
        FinishEnemyAction(e);
        ReleaseBossCamera();
        RestartUltimateTimer(e);
        return;
    }
    // The height comes from the map, not the boss: a bottom row of 20 gives y 372.
    if (AtFrame(e, 16)) SpawnBossMissile(e, n, e.x, GetMapBottomRow() * 32 - 268, 116, 1);
}

void FinalUltimate(Enemy& e, int n) {
    if (e.ani.PlayOnce(16)) {
        FinishEnemyAction(e);
        RestartUltimateTimer(e);
        return;
    }
    if (AtFrame(e, 44)) SpawnBossMissile(e, n, 400, 300, 118, e.facing == 1 ? 2 : 1);
    if (AtFrame(e, 45)) SpawnBossMissile(e, n, 400, 300, 119, 1);
    // The blow is tied to one tick of frame 45, after both missiles are out.
    if (e.ani.GetFrame() != 45 || e.ani.Tick() != 93) return;
    User* l = LocalUser();
    if (!l) return;
    if (l->hp > 0) {
        // Takes one more than the HP left, so 500 HP get a loss of 501 whatever the missiles did
        // before.
        l->AddHp(-(l->hp + 1), l->Row());
        KnockOutLocalPlayer();
    } else {
        SendUdpHp(0);
        SendUdpActionState(1);
    }
}

}  // namespace

void Enemy::UpdateBossEvents(int n) {
    // Works on the enemy in slot n, not on the object the method is called on.
    Enemy* slot = EnemySlot(n);
    if (!slot || !slot->Record()) return;
    Enemy& e = *slot;
    switch (e.type) {
    case 165:
    case 169: SweepingRain(e, n); break;
    case 87:
    case 91: StompBarrage(e, n); break;
    case 88:
    case 92: ColumnBarrage(e, n); break;
    case 164:
    case 168:
        if (e.type == 168) Drain(e);
        SpikeLife(e);
        Berserk(e, n, kBerserkUltimateMs, false);
        break;
    case 167: Berserk(e, n, kFinalUltimateMs, true); break;
    default: break;
    }
}

void UpdateBossUltimate(int n) {
    Enemy* slot = EnemySlot(n);
    if (!slot || !slot->Record() || slot->moveState != kMoveUltimate) return;
    Enemy& e = *slot;
    switch (e.type) {
    case 169: OrbUltimate(e, n); break;
    case 86:
    case 90: Crush(e, n); break;
    case 164:
    case 168: SpikeUltimate(e, n); break;
    case 167: FinalUltimate(e, n); break;
    default: break;
    }
}
