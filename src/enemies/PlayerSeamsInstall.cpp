/*
 * Connects the player code's function slots in g_PlayerSeams to the enemy code, so that enemy
 * lookups, hits and effects are reached through the slots. Functions whose signature fits are
 * installed directly; small lambdas look up the enemy slot or rearrange the arguments for the
 * rest.
 */
#include "enemies/PlayerSeamsInstall.h"

#include "enemies/EnemyHits.h"
#include "enemies/EnemyMissiles.h"
#include "enemies/EnemySlots.h"
#include "enemies/MissileManager.h"
#include "enemies/MonsterChange.h"
#include "enemies/TransformedMoves.h"
#include "player/PlayerSeams.h"
#include "player/User.h"

void InstallPlayerSeamsFromEnemies() {
    g_PlayerSeams.ApplyMonsterChange.Install(&ApplyMonsterChangeToUser);
    g_PlayerSeams.MonsterChangeGaugeFull.Install(&IsMonsterChangeGaugeFull);
    g_PlayerSeams.UpdateTransformedFighter.Install(&UpdateTransformedFighter);
    // An empty slot returns false and leaves out unwritten. An enemy with hp 0 counts as dead even
    // while its lifeState is still kEnemyAlive, and an invincible one is alive but can't be hit.
    g_PlayerSeams.EnemyTargetOf.Install([](int slot, EnemyTarget& out) {
        const Enemy* e = EnemySlot(slot);
        if (!e) return false;
        const bool alive = e->lifeState == kEnemyAlive && e->hp > 0;
        out = {e->x, e->y, e->halfWidth, e->height, alive, alive && !e->invincible, e->hitCooldown2};
        return true;
    });
    g_PlayerSeams.RaiseEnemyHitCounter.Install([](int slot) {
        if (Enemy* e = EnemySlot(slot)) ++e->hitCooldown2;
    });
    g_PlayerSeams.HitEnemySpecial.Install(&Enemy::TakeSpecialHit);
    g_PlayerSeams.HitEnemyWithItem.Install([](int slot) {
        Enemy::SetItemDamage(slot, 0);
        Enemy::TakeItemHit(slot);
    });
    g_PlayerSeams.StepEnemyHitGate.Install([](int slot) {
        if (Enemy* e = EnemySlot(slot)) StepHitGate(e->hitCooldown2);
    });
    // The last argument counts from kMissileEffectFirst: that kind gives 0, the next 1.
    g_PlayerSeams.SpawnUserEffect.Install(
        [](int, int kind, int x, int y) { GetEnemyMissileManager().SpawnEffect(x, y, kind, kind - kMissileEffectFirst); });
    g_PlayerSeams.SpawnHitSparkEffect.Install([](int effect, int playIndex, int x, int y, int) {
        GetEnemyMissileManager().SpawnHitSpark(x, y, effect, playIndex);
    });
    // the row passes the point already raised above its feet
    g_PlayerSeams.SpawnSpecialFlashEffect.Install([](int row, int x, int y, int) {
        // y grows downward, so adding kFlashRise undoes the raise.
        GetEnemyMissileManager().SpawnSpecialFlash(x, y + kFlashRise, row);
    });
}
