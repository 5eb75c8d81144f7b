// The enemy, monster-change and enemy-missile tables of the sample game.
#include "EnemyPlan.h"
#include "SampleMaker.h"

namespace {

bool WriteEnemyTables(const SampleContext&) {
    return WriteEnemyTable(kEnemyInfoFile, enemy_plan::Enemies()) &&
           WriteMonsterChangeTable(kMonsterChangeFile, enemy_plan::MonsterChanges()) &&
           WriteEnemyMissileTable(kEnemyMissileFile, enemy_plan::Missiles());
}

SampleStep step("enemy tables", 20, &WriteEnemyTables);

}  // namespace
