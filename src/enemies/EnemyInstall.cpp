#include "enemies/EnemyInstall.h"

#include "core/Hooks.h"
#include "enemies/BossAttacks.h"
#include "enemies/EnemyHits.h"
#include "enemies/EnemyPlacement.h"
#include "enemies/EnemySlots.h"
#include "fight/AttackInput.h"
#include "world/ZoneHooks.h"

void InstallEnemies() {
    CreateEnemySlots();
    hooks::SetupZoneMonsters.Install(&SetupZoneEnemyPlacement);
    hooks::ResetAllEnemies.Install(&ResetAllEnemies);
    hooks::SpawnEnemy.Install([](int slot, int record, int deathStarted, int type) {
        if (Enemy* e = EnemySlot(slot)) e->Spawn(record, deathStarted, type);
    });
    hooks::ApplyEnemyRecord.Install([](int slot) {
        if (Enemy* e = EnemySlot(slot)) e->ApplyRecord(slot);
    });
    hooks::ClearEnemyDroppedItems.Install([](int slot) {
        if (Enemy* e = EnemySlot(slot)) e->ClearDroppedItems();
    });
    hooks::ClearEnemyHitTargets.Install(&ClearEnemyHitTargets);
    hooks::ReleaseEnemies.Install(&ReleaseEnemySlots);
    InstallEnemyHits();
    InstallBossRoutines();
}
