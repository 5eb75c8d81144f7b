// Writes the seed corpus of enemy_tables_fuzz with the table writers: the
// first byte picks the table (0 enemies, 1 enemies through the replace path,
// 2 monster changes, 3 missiles).
#include <string>

#include "make_sample/EnemyPlan.h"
#include "seeds/SeedCorpus.h"
#include "writers/game/EnemyTableWriter.h"

namespace {

void Put(const std::string& name, char kind, const std::string& text) {
    WriteSeed("enemy_tables_fuzz", name, kind + text);
}

void WriteEnemyTableSeeds() {
    std::string text;
    Require(EnemyTableText(enemy_plan::Enemies(), text), "the enemy table");
    Put("sample_enemies", 0, text);
    Put("sample_enemies_replace", 1, text + text);
    Require(MonsterChangeTableText(enemy_plan::MonsterChanges(), text), "the monster-change table");
    Put("sample_monster_changes", 2, text);
    Require(EnemyMissileTableText(enemy_plan::Missiles(), text), "the enemy-missile table");
    Put("sample_missiles", 3, text);

    // the readers' quirks: shared values, lines without numbers, drops without
    // chances, names with blanks and empty ones, a missing brace, duplicates
    Put("enemy_quirks", 0,
        "*ENEMY_INFO\n{\n*INDEX 30\n*HP\n*LEVEL 300\n*PACK_INDEX 70000\n*BOSSNAME \"Big  Slime\"\n*BOSS_COL \"\"\n"
        "*DROP_ITEM 5\n*DROP_ITEM 5 0.5\n*DROP_MONEY 1 2\n*MISS_PROBABILITY x\n*BOSS_SPR \"..\\\\x.spr\"\n   }\r\n"
        "*ENEMY_INFO\n*index 31\n*hp=4\n*ENEMY_INFO\n*INDEX 31\n}x\n}\n");
    Put("change_quirks", 2, "*ENEMY_INFO\n*INDEX 1\n*POWER2\n*LEVEL 3\n}\n*ENEMY_INFO\n*INDEX 1\n}\n*ENEMY_INFO\n*HP 3");
    Put("missile_quirks", 3,
        "*ENEMY_MISSILE_INFO\n*INDEX 7\n*BOSS_ACC_X 2.5\n*BOSS_ACC_Y\n*MISSILE_GUARD_TYPE 257\n*BOSS_LIFE_TIME\n}\n"
        "*ENEMY_MISSILE_INFO\n*INDEX 7\n*BOSS_GRAVITY inf\n}\r\n");
}

const SeedWriter kWriteEnemyTableSeeds("enemy_tables", &WriteEnemyTableSeeds);

}  // namespace
