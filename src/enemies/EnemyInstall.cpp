/*
 * Start-up step that makes the enemy slots by calling CreateEnemySlots.
 */
#include "enemies/EnemyInstall.h"

#include "core/Hooks.h"
#include "enemies/EnemyPlacement.h"
#include "enemies/EnemySlots.h"

void InstallEnemies() {
    CreateEnemySlots();
}
