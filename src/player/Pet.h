// The pet record of a user row: which pet item it wears, its name, level and
// experience, with the level gauge and growth grade drawn from them.
#pragma once
#include <cstdint>
#include <string>

#include "net/PayloadRecords.h"

inline constexpr int kPetLevelCount = 30;
// Cumulative experience; entry k completes level k + 1.
extern const int64_t kPetExpTable[kPetLevelCount];
inline constexpr int kPetGaugeFull = 125;

class Pet {
public:
    Pet() { Clear(); }
    // id -1, no name, level 0, no experience
    void Clear() {
        itemId_ = -1;
        name_.clear();
        level_ = 0;
        exp_ = 0;
    }

    int16_t GetItemId() const { return itemId_; }
    void SetItemId(int16_t id) { itemId_ = id; }
    const std::string& GetName() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    int8_t GetLevel() const { return level_; }
    void SetLevel(int8_t level) { level_ = level; }
    int64_t GetExp() const { return exp_; }
    void SetExperience(int64_t exp) { exp_ = exp; }
    uint8_t GetNamed() const { return named_; }
    void SetNamed(uint8_t named) { named_ = named; }

    // The pet record of a game-server message: a full record replaces the
    // pet; a summary (another player's pet) sets id, name and level and
    // leaves experience and named flag as they were.
    void Assign(const PetRecord& record);
    void AssignSummary(const PetSummary& summary);

    // Progress within the current level, 0..125 (level 30 and above: full).
    // A cleared record (level below 1) shows 0; experience outside the
    // level's range is held to the gauge's ends.
    int32_t GetExpGauge() const;
    // 1 for levels 0..9, 2 for 10..19, 3 for 20..29, 4 from 30; 0 below 0.
    int32_t GetGrade() const;

private:
    int16_t itemId_ = -1;
    std::string name_;
    int8_t level_ = 0;
    int64_t exp_ = 0;
    uint8_t named_ = 0;
};
