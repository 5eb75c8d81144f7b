// The enemy table: one record per enemy type, read at start-up from
// ".\Data\EnemyInfo.dat" (blocks headed "*ENEMY_INFO"). Fields bear the names
// of the keys that fill them.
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

inline constexpr const char* kEnemyInfoFile = ".\\Data\\EnemyInfo.dat";
// A display name fills a 256-byte buffer; a file name must leave room for
// ".\Data\Boss\" in a 256-byte path.
inline constexpr size_t kEnemyNameWidth = 255;
inline constexpr size_t kEnemyFileNameWidth = 243;

// One of an enemy's attack groups.
struct EnemyAttack {
    bool ENABLE = false;
    int32_t CYCLE = -1;
    int32_t POWER = 0;
    int32_t RANGE_X1 = 0;
    int32_t RANGE_X2 = 0;
    bool GUARD = true;
    bool MUJUK = false;

    bool operator==(const EnemyAttack&) const = default;
};
inline constexpr int kEnemyAttackGroups = 5;

// The numeric block of an enemy record. bool fields hold 0 or 1.
struct EnemyBase {
    int32_t INDEX = 0;
    int32_t SOUND_INDEX = -1;
    int8_t LEVEL = 1;
    bool KING = false;
    int32_t BOSS_KX = 0;
    int32_t BOSS_KY = 0;
    int32_t HP = 0;
    int32_t WALKSPEED = 0;
    int32_t DASHSPEED = 0;
    int32_t JUMP = 0;
    int32_t JUMPSPEED = 0;
    int32_t POWER1 = 0;
    int32_t POWER2 = 0;
    int32_t SPRITE_INDEX = 0;
    int32_t FACE_INDEX = -1;
    int16_t PACK_INDEX = 1;
    int8_t DAMAGE_TYPE = 0;
    bool ENABLE_NOMOVE = false;
    bool ENABLE_NODAMAGE = false;
    bool ENABLE_NOHAGANG = false;
    bool ENABLE_MUJUK = false;
    bool ENABLE_NEAR_ATTACK = false;
    bool ENABLE_RANGE_ATTACK = false;
    bool ENABLE_RANGE_ATTACK2 = false;
    bool ENABLE_ETC_ATTACK = false;
    bool ENABLE_ETC_ATTACK2 = false;
    bool ENABLE_NOKILL = false;
    bool ENABLE_TRAP = false;
    int32_t DEFENSE = 0;
    int32_t ATTACKRANDOM = 200;
    int32_t WALKRANDOM = 100;
    int32_t DASHRANDOM = 100;
    int32_t RANGE_ATTACK_TYPE = -1;
    int32_t RANGE_ATTACK_MOTION = -1;
    int32_t MISSILE_X = 0;
    int32_t MISSILE_Y = 0;
    double EXPERIENCE_MAGNIFICATION = 1.0;
    int32_t dropMoneyMin = 0;
    int32_t dropMoneyMax = 0;
    double dropMoneyChance = 0.0;
    EnemyAttack ATTACK[kEnemyAttackGroups];  // ATTACK[0] is read from the "*ATTACK01_..." keys
    int32_t SIGHT = 0;

    bool operator==(const EnemyBase&) const = default;
};

struct EnemyDropItem {
    int32_t item = 0;
    double probability = 0.0;
    bool operator==(const EnemyDropItem&) const = default;
};

class EnemyRecord {
public:
    EnemyRecord();
    virtual ~EnemyRecord() = default;
    EnemyRecord(const EnemyRecord&) = default;
    EnemyRecord& operator=(const EnemyRecord&) = default;

    // Every field to its default; INDEX stays, the drop list empties.
    void SetDefaults();
    void Assign(const EnemyRecord& other);
    // Appends the drop unless the item is listed already; returns 0.
    int AddDropItem(int32_t item, double probability);
    // 0 when the item is listed, -1 otherwise.
    int FindDropItem(int32_t item) const;
    int GetDropItems(std::vector<EnemyDropItem>& out) const;
    // Item of a random drop, or -1.
    int32_t PickDropItem() const;

    // The chance rolls of the local player's fights against this type. The
    // caller passes what they read of the local row: its zone and the sum of
    // the equipment option (4 accuracy, 5 critical, 38 evasion).
    bool RollMiss(int enemyLevel, int playerLevel, int zone, int accuracyOption) const;
    bool RollCritical(int enemyLevel, int playerLevel, double bonus, int zone, int criticalOption) const;
    bool RollEvade(int enemyLevel, int playerLevel, int zone, int evasionOption) const;
    // The chances the rolls compare with their threshold.
    double MissChance(int enemyLevel, int playerLevel, int accuracyOption) const;
    static double CriticalChance(int enemyLevel, int playerLevel, double bonus, int criticalOption);
    static double EvadeChance(int enemyLevel, int playerLevel, int evasionOption);

    EnemyBase& GetBase() { return base; }
    const EnemyBase& GetBase() const { return base; }

    std::string BOSSNAME;
    std::string BOSS_SPR;
    std::string BOSS_ANI;
    std::string BOSS_COL;
    EnemyBase base;
    double MISS_PROBABILITY = 0.03;
    std::vector<EnemyDropItem> dropItems;

    bool operator==(const EnemyRecord&) const = default;
};

template <>
struct TablePart<EnemyRecord, EnemyBase> {
    static auto& Get(auto& record) { return record.base; }
};

// The threshold of the chance rolls: rand() * 10000 / 32768 scaled by 0.0001.
double DrawChanceThreshold();

class EnemyTable {
public:
    EnemyTable() = default;
    virtual ~EnemyTable() = default;
    EnemyTable(const EnemyTable&) = delete;
    EnemyTable& operator=(const EnemyTable&) = delete;

    // 0 when the file is an enciphered game-data table and was parsed, -1
    // otherwise. The first block of an INDEX wins.
    int Load(const char* path);
    // The development reload from a plain text file: the last block of an
    // INDEX wins, existing records are overwritten in place. -1 when the file
    // cannot be opened.
    int LoadText(const char* path);
    // Parses a plain text file (first block wins); -1 when it cannot be opened.
    int ParseFile(const char* path);
    // Parses table text held in memory; returns 0.
    int ParseText(std::string_view text, bool replace = false);
    // Reads one block after its header line into a new record and stores it;
    // -1 when the record is refused (duplicate, no INDEX, unsafe file name).
    int ParseBlock(TableLineReader& reader, bool replace);
    // The text of the n-th double-quoted field of the line, "" when none.
    static std::string GetQuotedField(std::string_view line, int n);

    const EnemyRecord* Get(int32_t type) const;
    EnemyRecord* Get(int32_t type);
    // 0 when the table has the type, -1 otherwise.
    int Exists(int32_t type) const;
    int32_t RollDropItem(int32_t type) const;
    int32_t RollDropMoney(int32_t type) const;

    size_t Count() const { return records_.size(); }
    const std::map<int32_t, std::unique_ptr<EnemyRecord>>& Records() const { return records_; }

private:
    std::map<int32_t, std::unique_ptr<EnemyRecord>> records_;
};

// The keys of an "*ENEMY_INFO" block, which the reader and the writer walk.
const TableFormat<EnemyRecord>& EnemyTableKeys();

// The registry's enemy table (null until the start-up makes it).
