// The enemy, monster-change and enemy-missile tables of the sample game.
#include "BossPlan.h"
#include "SampleMaker.h"
#include "writers/game/EnemyTableWriter.h"

namespace {

bool WriteEnemyTables(const SampleContext&) {
    return WriteEnemyTable(kEnemyInfoFile, boss_plan::EnemyTable()) &&
           WriteMonsterChangeTable(kMonsterChangeFile, enemy_plan::MonsterChanges()) &&
           WriteEnemyMissileTable(kEnemyMissileFile, boss_plan::MissileTable());
}

SampleStep step("enemy tables", 20, &WriteEnemyTables);

}  // namespace
