#include "enemies/EnemyInstall.h"

#include "core/Hooks.h"
#include "enemies/BossAttacks.h"
#include "enemies/EnemyHits.h"
#include "enemies/EnemyPlacement.h"
#include "enemies/EnemySlots.h"
#include "fight/AttackInput.h"

void InstallEnemies() {
    CreateEnemySlots();
    hooks::ClearEnemyHitTargets.Install(&ClearEnemyHitTargets);
    hooks::ReleaseEnemies.Install(&ReleaseEnemySlots);
    InstallEnemyHits();
    InstallBossRoutines();
}
