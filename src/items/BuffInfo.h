// Buff definitions: one record per buff index, read once at start-up from
// ".\Data\BuffDefine.dat" ("*BUFF_INFO" blocks).
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/GameData.h"
#include "media/TableText.h"

inline constexpr const char* kBuffDefineFile = ".\\Data\\BuffDefine.dat";

// Effect ids the client reads.
enum BuffEffect : int32_t {
    kBuffPunch = 0,
    kBuffKick = 1,
    kBuffDefence = 2,
    kBuffHp = 3,
    kBuffKi = 4,
    kBuffStatA = 9,
    kBuffMonsterDisguise = 10,
    kBuffStatB = 20,
    kBuffPerLevel = 21,
    kBuffNewSkill1 = 22,
    kBuffNewSkill5 = 26,
};

class BuffInfo {
public:
    BuffInfo() = default;
    virtual ~BuffInfo() = default;

    void Clear() { *this = BuffInfo(); }
    // Appends; -1 and no change while the id already answers 0 or more.
    int AddEffect(int32_t id, int32_t value);
    // The value of the first entry with the id; -1 when absent.
    int32_t GetEffectValue(int32_t id) const;
    void GetEffects(std::vector<std::pair<int32_t, int32_t>>& out) const { out = effects; }

    int32_t GetIndex() const { return index; }
    int32_t GetType() const { return type; }
    int32_t GetKeepTime() const { return keepTime; }
    int32_t GetSpriteIndex() const { return spriteIndex; }
    const std::string& GetName() const { return name; }
    bool IsCashBuff() const { return cashBuff != 0; }

    int32_t index = -1;
    std::string name;  // CP949
    int32_t type = 0;
    int32_t keepTime = 0;  // seconds
    int32_t keepType = 0;
    int32_t spriteIndex = 0;
    std::vector<std::pair<int32_t, int32_t>> effects;
    int32_t cashBuff = 0;  // 0 or 1

    bool operator==(const BuffInfo&) const = default;
};

// The keys of a "*BUFF_INFO" block, which the reader and the writer walk.
const TableFormat<BuffInfo>& BuffInfoKeys();

class BuffInfoTable {
public:
    BuffInfoTable() = default;
    virtual ~BuffInfoTable() = default;
    BuffInfoTable(const BuffInfoTable&) = delete;
    BuffInfoTable& operator=(const BuffInfoTable&) = delete;

    // Reads the whole enciphered data file; -1 when it is missing or not a
    // game-data table.
    int Load(const char* dataFileName);
    // Reads a plain text file; -1 when it cannot be opened.
    int ReadFile(const char* path);
    void ReadText(std::string_view text);
    // One record after its "*BUFF_INFO" line; -1 (dropped silently) when the
    // index is already defined.
    int ParseRecord(TableLineReader& reader);
    static std::string GetQuotedField(std::string_view line, int n);

    const BuffInfo* Find(int32_t index) const {
        auto it = buffs_.find(index);
        return it == buffs_.end() ? nullptr : it->second.get();
    }
    // 0 when defined, -1 when not.
    int Contains(int32_t index) const { return buffs_.count(index) ? 0 : -1; }
    const std::map<int32_t, std::unique_ptr<BuffInfo>>& GetAll() const { return buffs_; }

private:
    std::map<int32_t, std::unique_ptr<BuffInfo>> buffs_;
};

// The registry's buff table (null until the start-up makes it).

// The table buffs bind to: the registry's, or one a test lends (null gives
// the registry's back).
const BuffInfoTable* GameBuffTable();
void LendBuffTable(const BuffInfoTable* table);
