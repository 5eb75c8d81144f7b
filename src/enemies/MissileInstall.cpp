// The missile manager in the hook slots of the frame loop, the zone, the
// fighting engine and the player rows.
#include "core/Hooks.h"
#include "enemies/MissileManager.h"
#include "fight/HitMessages.h"
#include "fight/Invincibility.h"
#include "fight/ThrownObjectHits.h"
#include "player/UserOperations.h"
#include "player/UserUpkeep.h"
#include "world/ZoneHooks.h"

void InstallEnemyMissiles() {
    GetEnemyMissileManager().Load();
    hooks::UpdateEnemyMissiles.Install([] { GetEnemyMissileManager().UpdateAll(); });
    hooks::ClearEnemyMissiles.Install([] { GetEnemyMissileManager().Clear(); });
    hooks::LocalUserCaughtByEnemy.Install([] { return GetEnemyMissileManager().IsLocalUserCaught(); });
    hooks::ShowDamageNumber.Install(
        [](int x, int y, int amount) { GetEnemyMissileManager().SpawnDamageNumber(x, y, amount, kMissileUserNumber); });
    hooks::SpawnHitSparkEffect.Install([](int effect, int playIndex, int x, int y, int) {
        GetEnemyMissileManager().SpawnHitSpark(x, y, effect, playIndex);
    });
    // the row passes the point already raised above its feet
    hooks::SpawnSpecialFlashEffect.Install([](int row, int x, int y, int) {
        GetEnemyMissileManager().SpawnSpecialMoveFlash(x, y + kFlashRise, row);
    });
    hooks::SpawnMissileEffect.Install(
        [](int x, int y, int kind, int playIndex) { GetEnemyMissileManager().SpawnEffect(x, y, kind, playIndex); });
    hooks::SpawnUserEffect.Install([](int, int kind, int x, int y) {
        GetEnemyMissileManager().SpawnEffect(x, y, kind, kind - kMissileEffectFirst);
    });
}
