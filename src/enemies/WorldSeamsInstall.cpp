#include "enemies/WorldSeamsInstall.h"

#include "enemies/EnemySlots.h"
#include "enemies/MissileManager.h"
#include "enemies/MissionState.h"
#include "enemies/MonsterChange.h"
#include "enemies/MovingPlatforms.h"
#include "platform/Clock.h"
#include "world/WorldSeams.h"

void InstallWorldSeamsFromEnemies() {
    g_WorldSeams.ClearMovingPlatforms.Install(&ClearMovingPlatformsForNewMap);
    g_WorldSeams.ClearEnemyMissiles.Install([] { GetEnemyMissileManager().Clear(); });
    g_WorldSeams.ClearEnemyDroppedItems.Install([](int slot) {
        if (Enemy* e = EnemySlot(slot)) e->ClearDroppedItems();
    });
    // the mission set-up places the zone's enemies itself
    g_WorldSeams.SetupZoneMonsters.Install(&SetupMission);
    g_WorldSeams.ResetAllEnemies.Install(&ResetAllEnemies);
    g_WorldSeams.SpawnEnemy.Install([](int slot, int record, int deathStarted, int type) {
        if (Enemy* e = EnemySlot(slot)) e->Spawn(record, deathStarted, type);
    });
    g_WorldSeams.ApplyEnemyRecord.Install([](int slot) {
        if (Enemy* e = EnemySlot(slot)) e->ApplyRecord(slot);
    });
    g_WorldSeams.ClearMissionScores.Install(&ClearMissionScores);
    g_WorldSeams.StampMissionEnd.Install([] { g_MissionEndTime = timeGetTime(); });
    g_WorldSeams.MonsterChangeIsKing.Install([](int id) { return MonsterChangeIsKing(id); });
    g_WorldSeams.SpawnTeamBattleBoss.Install(&SpawnTeamBattleBoss);
}
