// Writers of the enemy, enemy missile and monster change tables in the text
// form their readers take, for the sample maker and the tests.
#pragma once
#include <string>
#include <vector>

#include "enemies/EnemyInfo.h"
#include "enemies/EnemyMissileTable.h"
#include "enemies/MonsterChangeTable.h"

// The enemy table's text, which the reader reads back to the same records
// (every key of every record, texts only when not empty). False when a record
// cannot be written: a text holding a quote or a line break, a number that is
// not finite, a line longer than a reader line, or an index already written.
bool EnemyTableText(const std::vector<EnemyRecord>& records, std::string& text);
// The table as an enciphered game-data file.
bool WriteEnemyTable(const char* path, const std::vector<EnemyRecord>& records);

// The other two the same way (every key of every record; false when two
// records share an index), and their enciphered files.
bool EnemyMissileTableText(const std::vector<EnemyMissileRecord>& records, std::string& text);
bool WriteEnemyMissileTable(const char* path, const std::vector<EnemyMissileRecord>& records);
bool MonsterChangeTableText(const std::vector<MonsterChangeRecord>& records, std::string& text);
bool WriteMonsterChangeTable(const char* path, const std::vector<MonsterChangeRecord>& records);
