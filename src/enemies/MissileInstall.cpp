// The missile manager in the frame loop's hook slot.
#include "core/Hooks.h"
#include "enemies/MissileManager.h"
#include "player/UserOperations.h"
#include "player/UserUpkeep.h"

void InstallEnemyMissiles() {
    GetEnemyMissileManager().Load();
}
