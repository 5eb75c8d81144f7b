/*
 * Connects the world's seam table to the enemy side, so that code on the world side can clear,
 * spawn and query enemies through g_WorldSeams alone. Plain entries point straight at a function,
 * while those that take a slot look the enemy up first and do nothing when the lookup gives null.
 */
#include "enemies/WorldSeamsInstall.h"

#include "enemies/EnemyInfo.h"
#include "enemies/EnemySlots.h"
#include "enemies/MissileManager.h"
#include "enemies/MissionState.h"
#include "enemies/MonsterChange.h"
#include "enemies/MovingPlatforms.h"
#include "platform/Clock.h"
#include "world/WorldSeams.h"

static_assert(kRadarEnemySlots == kEnemySlots, "the radar walks every enemy slot");

void InstallWorldSeamsFromEnemies() {
    g_WorldSeams.ClearMovingPlatforms.Install(&ClearMovingPlatformsForNewMap);
    g_WorldSeams.ClearEnemyMissiles.Install([] { GetEnemyMissileManager().Clear(); });
    g_WorldSeams.ClearEnemyDroppedItems.Install([](int slot) {
        if (Enemy* e = EnemySlot(slot)) e->ClearDroppedItems();
    });
    // the mission set-up places the zone's enemies itself
    g_WorldSeams.SetupZoneMonsters.Install(&SetupMission);
    g_WorldSeams.ResetAllEnemies.Install(&ResetAllEnemies);
    g_WorldSeams.SetupFieldMonsters.Install(&SetupFieldMonsters);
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
    // A slot without a living enemy or a known record returns false and leaves out unwritten, so
    // the caller must test the result first.
    g_WorldSeams.RadarBlipOf.Install([](int slot, RadarBlip& out) {
        const Enemy* e = EnemySlot(slot);
        const EnemyRecord* record = e && e->hp > 0 ? FindEnemyRecord(e->type) : nullptr;
        if (!record) return false;
        const EnemyBase& b = record->GetBase();
        // Traps are tested first because they show even with a no-damage or no-kill flag; any
        // other enemy with either flag stays off the radar.
        if (!b.ENABLE_TRAP && (b.ENABLE_NODAMAGE || b.ENABLE_NOKILL)) return false;
        out = {e->x, e->y, b.ENABLE_TRAP != 0};
        return true;
    });
}
