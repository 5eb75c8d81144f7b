// The enemy-missile table: hit box, sprite, animation, guard rule, motion and
// lifetime per missile kind, read at start-up from ".\Data\EnemyM.dat"
// (blocks headed "*ENEMY_MISSILE_INFO").
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameData.h"
#include "media/TableText.h"

inline constexpr const char* kEnemyMissileFile = ".\\Data\\EnemyM.dat";

struct EnemyMissileBase {
    int32_t INDEX = 0;
    int32_t BOSS_MISSILE_KX = 0;
    int32_t BOSS_MISSILE_KY = 0;
    int32_t SPRITE_INDEX = 0;
    int32_t ANI_INDEX = 0;
    int32_t PLAYANI_INDEX = 0;
    int8_t MISSILE_GUARD_TYPE = 0;
    float BOSS_ACC_X = 0;
    float BOSS_ACC_Y = 0;
    float BOSS_ACC_X2 = 0;
    float BOSS_ACC_Y2 = 0;
    float BOSS_GRAVITY = 0;
    int32_t BOSS_LIFE_TIME = 0;

    bool operator==(const EnemyMissileBase&) const = default;
};

class EnemyMissileRecord {
public:
    EnemyMissileRecord() { SetDefaults(); }
    virtual ~EnemyMissileRecord() = default;
    EnemyMissileRecord(const EnemyMissileRecord&) = default;
    EnemyMissileRecord& operator=(const EnemyMissileRecord&) = default;

    // Every value but INDEX to 0.
    void SetDefaults();
    EnemyMissileBase& GetBase() { return base; }
    const EnemyMissileBase& GetBase() const { return base; }

    EnemyMissileBase base;

    bool operator==(const EnemyMissileRecord&) const = default;
};

template <>
struct TablePart<EnemyMissileRecord, EnemyMissileBase> {
    static auto& Get(auto& record) { return record.base; }
};

class EnemyMissileTable {
public:
    EnemyMissileTable() = default;
    virtual ~EnemyMissileTable() = default;
    EnemyMissileTable(const EnemyMissileTable&) = delete;
    EnemyMissileTable& operator=(const EnemyMissileTable&) = delete;

    // 0 when the file is an enciphered game-data table and was parsed, -1
    // otherwise. A duplicate INDEX is shown in a message box and dropped.
    int Load(const char* path);
    // Parses a plain text file; -1 when it cannot be opened.
    int ParseFile(const char* path);
    // Parses table text held in memory; returns 0.
    int ParseText(std::string_view text);
    // Reads one block after its header line; -1 when the record is refused
    // (duplicate, or no INDEX).
    int ParseBlock(TableLineReader& reader);

    const EnemyMissileRecord* Get(int32_t kind) const;
    size_t Count() const { return records_.size(); }
    const std::map<int32_t, std::unique_ptr<EnemyMissileRecord>>& Records() const { return records_; }

private:
    std::map<int32_t, std::unique_ptr<EnemyMissileRecord>> records_;
};

// The keys of an "*ENEMY_MISSILE_INFO" block, which the reader and the writer walk.
const TableFormat<EnemyMissileRecord>& EnemyMissileTableKeys();

// The registry's enemy missile table (null until the start-up makes it).

// The table spawns and hit tests read: the registry's, or one lent by a test.
const EnemyMissileTable* MissileTable();
void LendMissileTable(const EnemyMissileTable* table);
const EnemyMissileRecord* FindMissileRecord(int kind);
