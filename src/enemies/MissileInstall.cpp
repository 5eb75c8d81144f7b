// The missile manager in the hook slots of the frame loop and the fighting engine.
#include "core/Hooks.h"
#include "enemies/MissileManager.h"
#include "fight/HitMessages.h"
#include "fight/Invincibility.h"
#include "fight/ThrownObjectHits.h"
#include "player/UserOperations.h"
#include "player/UserUpkeep.h"

void InstallEnemyMissiles() {
    GetEnemyMissileManager().Load();
    hooks::UpdateEnemyMissiles.Install([] { GetEnemyMissileManager().UpdateAll(); });
    hooks::LocalUserCaughtByEnemy.Install([] { return GetEnemyMissileManager().IsLocalUserCaught(); });
    hooks::ShowDamageNumber.Install(
        [](int x, int y, int amount) { GetEnemyMissileManager().SpawnDamageNumber(x, y, amount, kMissileUserNumber); });
    hooks::SpawnMissileEffect.Install(
        [](int x, int y, int kind, int playIndex) { GetEnemyMissileManager().SpawnEffect(x, y, kind, playIndex); });
}
