/*
 * Connects the fighting engine to the enemy side by storing a function in each g_FightSeams slot
 * it uses. The lambdas capture nothing and ask for their manager at every call, so installing
 * keeps no pointer to a manager.
 */
#include "enemies/FightSeamsInstall.h"

#include "enemies/BoobyTraps.h"
#include "enemies/Bot.h"
#include "enemies/EnemyHits.h"
#include "enemies/EnemySlots.h"
#include "enemies/MissileManager.h"
#include "enemies/MovingPlatforms.h"
#include "fight/FightSeams.h"

void InstallFightSeamsFromEnemies() {
    FightSeams& s = g_FightSeams;
    s.FighterTrapped.Install(&IsLocalUserTrapped);
    s.BoobyTrapTypeOn.Install([](int row) { return GetBoobyTrapManager().GetTrapTypeOn(row); });
    s.ClearEnemyHitTargets.Install(&ClearEnemyHitTargets);
    s.ClearGrabCounter.Install([] { GetBotManager().ClearGrabCounter(); });
    s.ProjectileHitsOnEnemy.Install(&ApplyProjectileHitsToEnemy);
    s.LocalUserCaughtByEnemy.Install([] { return GetEnemyMissileManager().IsLocalUserCaught(); });
    // Binds the kind to kMissileUserNumber, so these numbers use the digit set that starts at
    // frame 32.
    s.ShowDamageNumber.Install(
        [](int x, int y, int amount) { GetEnemyMissileManager().SpawnDamageNumber(x, y, amount, kMissileUserNumber); });
    s.SpawnMissileEffect.Install(
        [](int x, int y, int kind, int playIndex) { GetEnemyMissileManager().SpawnEffect(x, y, kind, playIndex); });
    s.FindPlatformAt.Install(&FindEnteredPlatformAt);
}
