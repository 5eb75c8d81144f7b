/*
 * Gives the boss routines their common steps: sending missiles, acting on the local player and
 * camera, and framing one step of an attack slot. RunBossAttackSlot writes the power before it
 * calls the routine, because SpawnBossMissile reads it at the moment of the spawn. The sink is one
 * pointer for all bosses.
 */
#include "enemies/BossShared.h"

#include "enemies/EnemyInfo.h"
#include "enemies/EnemyMotion.h"
#include "enemies/EnemySlots.h"
#include "enemies/MissileManager.h"
#include "fight/Damage.h"
#include "player/User.h"
#include "world/MapClass.h"
#include "world/WorldRows.h"

namespace {

BossMissileSink g_sink = nullptr;

}  // namespace

void SetBossMissileSink(BossMissileSink sink) { g_sink = sink; }

void SpawnBossMissile(const Enemy& e, int n, int x, int y, int kind, int facing) {
    const int king = e.king ? 1 : 0;
    if (g_sink) g_sink(x, y, facing, kind, e.GetPower(), king, n);
    else GetEnemyMissileManager().SpawnEnemyMissile(x, y, facing, kind, e.GetPower(), king, n, 0);
}

void BossColumnsWithGap(Enemy& e, int n, int count, int lowFrame) {
    const bool low = e.ani.IsFrameEvent(lowFrame), high = e.ani.GetFrame() == 8 && e.ani.Tick() == 30;
    if (!low && !high) return;
    for (int i = 0; i < count; ++i) {
        // An actionChoice of 3 leaves out x 376 and 456, so the gap runs from the missile at 296
        // to the one at 536.
        if (i == e.actionChoice || i == e.actionChoice + 1) continue;
        if (low) SpawnBossMissile(e, n, 136 + 80 * i, e.y, 60, e.facing);
        if (high) SpawnBossMissile(e, n, 136 + 80 * i, e.y - 900, 61, e.facing);
    }
}

int BossAhead(const Enemy& e, int d) { return e.facing == 1 ? e.x + d : e.x - d; }

void HoldLocalPlayerNear(const Enemy& e) {
    User* l = LocalUser();
    if (!l) return;
    if (l->x < e.x - 104) l->x = static_cast<int16_t>(e.x - 104);
    else if (l->x > e.x + 104) l->x = static_cast<int16_t>(e.x + 104);
}

void HurtLocalPlayer(int amount) {
    if (User* l = LocalUser()) l->AddHp(-amount, l->Row());
}

void LockCameraOnBoss(const Enemy& e) { CurrentMap().SetCameraLock(1, e.x - 368, e.y - 300); }
void ReleaseBossCamera() { CurrentMap().SetCameraLock(0, 0, 0); }
void StartBossQuake(int durationMs) { CurrentMap().StartQuake(durationMs, 20, 0); }

void RunBossAttackSlot(Enemy& e, int n, const EnemyRecord& r, int k, BossAttackRoutine routine) {
    const EnemyAttack& a = r.base.ATTACK[k - 1];
    e.power = a.POWER;
    e.invincible = a.MUJUK ? 1 : 0;
    routine(e, n);
    // Slot k runs in move state k + 2, so any other state means the routine has just left the
    // attack.
    if (e.moveState != k + 2) RebaseEnemyAttackTimes(e, k);
}
