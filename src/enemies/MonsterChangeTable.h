// The monster-change table: what a player turned into a monster has, per
// monster-change id, read at start-up from ".\Data\MonsterChange.dat" (blocks
// headed "*ENEMY_INFO", like the enemy table's). The enemy record of the same
// number gives the monster's name, files and body.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameData.h"
#include "media/TableText.h"

inline constexpr const char* kMonsterChangeFile = ".\\Data\\MonsterChange.dat";

struct MonsterChangeBase {
    int32_t INDEX = 0;
    int32_t HP = 0;
    int32_t WALKSPEED = 0;
    int32_t DASHSPEED = 0;
    int32_t POWER1 = 0;
    int32_t POWER2 = 0;
    int32_t POWER3 = 0;

    bool operator==(const MonsterChangeBase&) const = default;
};

class MonsterChangeRecord {
public:
    MonsterChangeRecord() { SetDefaults(); }
    virtual ~MonsterChangeRecord() = default;
    MonsterChangeRecord(const MonsterChangeRecord&) = default;
    MonsterChangeRecord& operator=(const MonsterChangeRecord&) = default;

    // Every value but INDEX to 0.
    void SetDefaults();
    MonsterChangeBase& GetBase() { return base; }
    const MonsterChangeBase& GetBase() const { return base; }

    MonsterChangeBase base;

    bool operator==(const MonsterChangeRecord&) const = default;
};

template <>
struct TablePart<MonsterChangeRecord, MonsterChangeBase> {
    static auto& Get(auto& record) { return record.base; }
};

class MonsterChangeTable {
public:
    MonsterChangeTable() = default;
    virtual ~MonsterChangeTable() = default;
    MonsterChangeTable(const MonsterChangeTable&) = delete;
    MonsterChangeTable& operator=(const MonsterChangeTable&) = delete;

    // 0 when the file is an enciphered game-data table and was parsed, -1
    // otherwise. The first block of an INDEX wins, silently.
    int Load(const char* path);
    // Parses a plain text file; -1 when it cannot be opened.
    int ParseFile(const char* path);
    // Parses table text held in memory; returns 0.
    int ParseText(std::string_view text);
    // Reads one block after its header line; -1 when the record is refused
    // (duplicate, or no INDEX).
    int ParseBlock(TableLineReader& reader);

    const MonsterChangeRecord* Get(int32_t id) const;
    size_t Count() const { return records_.size(); }
    const std::map<int32_t, std::unique_ptr<MonsterChangeRecord>>& Records() const { return records_; }

private:
    std::map<int32_t, std::unique_ptr<MonsterChangeRecord>> records_;
};

// The keys of a monster change block, which the reader and the writer walk.
const TableFormat<MonsterChangeRecord>& MonsterChangeTableKeys();

// The registry's monster change table (null until the start-up makes it).
