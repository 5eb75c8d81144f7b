// What a hit or a death starts on an enemy slot: the spark, the hit stop and
// the start of the death.
#include "core/Game.h"
#include "enemies/EnemyMotion.h"
#include "enemies/EnemySlots.h"
#include "enemies/MissileManager.h"
#include "platform/Clock.h"
#include "platform/GameRandom.h"
#include "player/User.h"
#include "world/MapClass.h"
#include "world/WorldRows.h"

namespace {

constexpr int kSparkKindBase = 132;
constexpr int kFirstUserRow = 0, kLastUserRow = 399;

}  // namespace

void Enemy::SpawnHitSpark(int k) const {
    const int atX = x - halfWidth + static_cast<int>(int64_t(GameRand()) * 2 * halfWidth / 32768);
    const int atY = y - height + static_cast<int>(int64_t(GameRand()) * height / 32768);
    GetEnemyMissileManager().SpawnHitSpark(atX, atY, k + kSparkKindBase, k);
}

void Enemy::OnHitByUser(int user) {
    const User* u = UserRow(user);
    if (!u || user < kFirstUserRow || user > kLastUserRow) return;
    if (moveState >= kMoveAttack1 && moveState <= kMoveAttack5) return;
    if (u->hitStopTaken) {
        if (moveState != kMoveHitStop) stateAfterHitStop = static_cast<uint8_t>(moveState);
        hitStopTime = timeGetTime();
        moveState = kMoveHitStop;
    }
    invincible = 0;
    hitStopDuration = u->hitStopDuration;
}

void Enemy::StartHitStop(int n, int user) {
    if (Enemy* e = EnemySlot(n)) e->OnHitByUser(user);
}

void Enemy::BeginDeath(int, int n) {
    Enemy* e = EnemySlot(n);
    if (!e || e->deathStarted) return;
    e->deathStarted = 1;
    e->busyTimer = 30000;
    e->lifeState = kEnemyDying;
    e->SetVy(1);
    e->hp = 0;
    e->ani.Reset();
    e->moveState = kMoveDying;
    e->sentMoveState = kMoveDying;
    e->stateAfterHitStop = kMoveDying;
    e->busy = 1;
    if (e->king) {
        // the zoom enlarges the drawn page: its centre is the king's place on the screen
        if (g_pGame) g_pGame->StartZoom(e->x - GetMapViewX(), e->y - GetMapViewY(), e->height, 3000);
        return;
    }
    e->SetVy(8);
    e->moveState = kMoveKnockedUp;
    e->sentMoveState = 255;
    e->comboHits = 0;
    e->ani.Reset();
}
