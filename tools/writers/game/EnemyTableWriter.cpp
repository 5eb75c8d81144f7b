/*
 * Pairs three record types with their key tables and hands both to the shared MakeTableText, so
 * the key tables decide what is written and in which order. Each file writer makes the text first
 * and enciphers it to the path only if that worked.
 */
#include "writers/game/EnemyTableWriter.h"

#include "writers/DataFileWriter.h"
#include "writers/TableWriterText.h"

bool EnemyTableText(const std::vector<EnemyRecord>& records, std::string& text) {
    return MakeTableText(EnemyTableKeys(), records, text);
}

bool WriteEnemyTable(const char* path, const std::vector<EnemyRecord>& records) {
    std::string text;
    // The && matters: after a refused record the file at path is not touched.
    return EnemyTableText(records, text) && WriteEncipheredAnsiFile(path, text);
}

bool EnemyMissileTableText(const std::vector<EnemyMissileRecord>& records, std::string& text) {
    return MakeTableText(EnemyMissileTableKeys(), records, text);
}

bool WriteEnemyMissileTable(const char* path, const std::vector<EnemyMissileRecord>& records) {
    std::string text;
    return EnemyMissileTableText(records, text) && WriteEncipheredAnsiFile(path, text);
}

bool MonsterChangeTableText(const std::vector<MonsterChangeRecord>& records, std::string& text) {
    return MakeTableText(MonsterChangeTableKeys(), records, text);
}

bool WriteMonsterChangeTable(const char* path, const std::vector<MonsterChangeRecord>& records) {
    std::string text;
    return MonsterChangeTableText(records, text) && WriteEncipheredAnsiFile(path, text);
}
