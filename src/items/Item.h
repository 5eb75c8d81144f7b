// One item a player holds: a definition index with what belongs to this copy
// alone (count, life, fighter, rolled stats, options, usage period). Items are
// copied by value; an item index of -1 marks an empty slot. The definition
// getters answer 0 (or no text) for an item without a definition.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ItemInfo;
struct ItemBase;

// Option ids of items (and of the option ranges of definitions).
enum ItemOption : int32_t {
    kOptionSkill1 = 0,
    kOptionAccuracy = 4,
    kOptionCritical = 5,
    kOptionRequiredLevelDown = 15,
    kOptionEvasion = 38,
};

class Item {
public:
    Item() { Reset(); }
    Item(const Item&) = default;
    Item& operator=(const Item&) = default;
    virtual ~Item() = default;

    // Empties the record; the character byte stays as it was.
    void Reset();
    // Looks the index up in the item table; nothing changes when it is not defined.
    void Bind(int32_t index);
    // The same with a definition already looked up (null: nothing changes).
    void Bind(int32_t index, const ItemInfo* definition);
    // Reset, then the other's serial, index (bound again), character, life,
    // count, options, stats and period.
    void CopyFrom(const Item& other);
    const ItemInfo* GetDefinition() const { return definition_; }
    // Stores the index without a definition (tests of code that reads indexes only).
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
    // The period starts at the local hour of a yyyymmdd date (raised to
    // 20000101; a negative hour is 0) and lasts USE_PERIOD_HOUR hours. Nothing
    // without a definition or for a date and hour that name no time.
    void SetPeriodStart(int32_t date, int32_t hour);
    // Appends unless the item already holds a nonzero value for the id; 0.
    int AddOption(int32_t id, int32_t value);
    // Replaces the options by those of an option text.
    void ParseOptions(std::string_view text);
    std::string FormatOptions() const;

    int32_t GetIndex() const { return index_; }
    bool IsEmpty() const { return index_ == -1; }
    int32_t GetCount() const { return count_; }
    int16_t GetLife() const { return life_; }
    int8_t GetCharacter() const { return character_; }
    int16_t GetPunchPower() const { return punch_; }
    int16_t GetKickPower() const { return kick_; }
    int16_t GetDefence() const { return defence_; }
    int16_t GetHp() const { return hp_; }
    int16_t GetMp() const { return mp_; }
    int64_t& GetStartTime() { return periodStart_; }
    const int64_t& GetStartTime() const { return periodStart_; }
    int64_t& GetEndTime() { return periodEnd_; }
    const int64_t& GetEndTime() const { return periodEnd_; }
    // The value of the first option with the id; 0 when none.
    int32_t GetOptionValue(int32_t id) const;
    void GetOptions(std::vector<std::pair<int32_t, int32_t>>& out) const { out = options_; }

    // From the definition
    int32_t GetType() const;
    // REQUEST_LEVEL less option 15 taken as a signed byte.
    int16_t GetRequiredLevel() const;
    // Texts in CP949; null without a definition
    const char* GetName() const;
    const char* GetDescription() const;
    const char* GetUseDescription() const;
    const char* GetKvMenuId() const;
    bool IsTradable() const;
    bool IsDroppable() const;
    bool IsSellable() const;
    int32_t GetMaxCount() const;
    int32_t GetSellCount() const;
    int16_t GetMaxLife() const;
    int32_t GetPrice() const;
    int32_t GetCashPrice() const;
    int32_t GetShopTab() const;
    int32_t GetUseDelay() const;  // milliseconds
    int32_t GetSpriteIndex() const;
    int32_t GetSpriteIndex2() const;
    int32_t GetEquipType() const;
    int32_t GetUseType() const;
    int32_t GetDressType() const;
    bool HasUsePeriod() const;
    // A defined, non-empty period item whose end is at or before now.
    bool IsExpired() const;

private:
    const ItemBase* Base() const;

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

// MAX_ITEM_COUNT of a definition; 0 for an undefined index.
int32_t GetItemMaxCount(int32_t itemIndex);
// What a shop pays back for the item: PRICE / 10 a sale unit (SELL_COUNT, else
// MAX_ITEM_COUNT), at least 1 for a stack that is worth anything.
int32_t GetItemResellPrice(const Item& item);

// The localized names of item values (CP949).
std::string ItemOptionName(int32_t optionId);
std::string ItemGradeName(int32_t type);
std::string EquipTypeName(int32_t equipType);
std::string CharacterName(int32_t character);
std::string ItemUsePlaceName(int32_t useType);
