// One item a player holds: a definition index with what belongs to this copy
// alone (count, life, fighter, rolled stats, options, period). So far only the
// parts the user rows and the item roll need.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

class ItemInfo;

class Item {
public:
    Item() { Reset(); }
    virtual ~Item() = default;

    // Empties the record; the character byte stays as it was.
    void Reset() {
        serial_ = -1;
        index_ = -1;
        count_ = 0;
        life_ = 0;
        punch_ = kick_ = defence_ = hp_ = mp_ = 0;
        periodStart_ = periodEnd_ = 0;
        options_.clear();
        definition_ = nullptr;
    }
    // Binds the index to its looked-up definition; nothing changes when the
    // definition is null (an undefined index).
    void Bind(int32_t index, const ItemInfo* definition) {
        if (!definition) return;
        index_ = index;
        definition_ = definition;
    }
    int32_t GetIndex() const { return index_; }
    bool IsEmpty() const { return index_ == -1; }
    const ItemInfo* GetDefinition() const { return definition_; }
    // Until item definitions can bind an index, the index is stored as given.
    void SetIndexUnchecked(int32_t index) { index_ = index; }

    // Kept unless there is no definition or the value exceeds MAX_ITEM_COUNT.
    void SetCount(int32_t count);
    // Kept unless there is no definition or the value exceeds MAX_LIFE.
    void SetLife(int16_t life);
    // -2 copies the definition's CHARACTER; any other value is stored.
    void SetCharacter(int8_t character);
    void SetPunchPower(int16_t v) { punch_ = v; }
    void SetKickPower(int16_t v) { kick_ = v; }
    void SetDefence(int16_t v) { defence_ = v; }
    void SetHp(int16_t v) { hp_ = v; }
    void SetMp(int16_t v) { mp_ = v; }
    // Appends unless the item already holds a nonzero value for the id.
    int AddOption(int32_t id, int32_t value);

    int32_t GetCount() const { return count_; }
    int16_t GetLife() const { return life_; }
    int8_t GetCharacter() const { return character_; }
    int16_t GetPunchPower() const { return punch_; }
    int16_t GetKickPower() const { return kick_; }
    int16_t GetDefence() const { return defence_; }
    int16_t GetHp() const { return hp_; }
    int16_t GetMp() const { return mp_; }
    // The value of the first option with the id; 0 when none.
    int32_t GetOptionValue(int32_t id) const;
    void GetOptions(std::vector<std::pair<int32_t, int32_t>>& out) const { out = options_; }

private:
    int64_t serial_ = -1;
    int32_t index_ = -1;
    int8_t character_ = -1;
    int32_t count_ = 0;
    int16_t life_ = 0;
    int16_t punch_ = 0, kick_ = 0, defence_ = 0, hp_ = 0, mp_ = 0;
    int64_t periodStart_ = 0, periodEnd_ = 0;
    std::vector<std::pair<int32_t, int32_t>> options_;
    const ItemInfo* definition_ = nullptr;  // not owned
};
