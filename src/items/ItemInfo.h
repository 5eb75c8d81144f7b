// Item definitions: one record per item index, read once at start-up from
// ".\Data\iteminfo.dat" ("*ITEM_INFO" blocks) and never changed afterwards.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameData.h"
#include "media/TableText.h"

class Item;

inline constexpr const char* kItemInfoFile = ".\\Data\\iteminfo.dat";
// Lines of the item file are read into a 1,024-byte buffer.
inline constexpr size_t kItemInfoLineMax = 1023;
// A record with this STATE is dropped at load.
inline constexpr int8_t kItemStateDropped = 2;
// CHARACTER value that rolls a fighter type 0..7.
inline constexpr int8_t kItemRandomCharacter = -2;

enum ItemStat { kStatPunch, kStatKick, kStatDefence, kStatHp, kStatMp, kItemStatCount };

// The plain fields of one definition, named after the keys that fill them.
struct ItemBase {
    int8_t state = 0;
    int32_t type = 0;       // grade
    int32_t equipType = 0;  // equipment slot, 0 none
    int8_t dressType = 0;
    int8_t dressColorTable = -1;
    int8_t enableTrade = 0;
    int8_t enableDrop = 0;
    int8_t enableSell = 0;
    int8_t shopTab = 0;
    int32_t index = -1;
    int32_t useType = 3;  // bit 0 room battles, bit 1 zone play
    int32_t useDelay = 0;  // milliseconds
    int16_t requestLevel = 0;
    int8_t character = -1;
    int32_t maxItemCount = 1;
    int32_t sellCount = 0;
    int16_t maxLife = 0;
    int32_t buffIndex = -1;
    int32_t price = 0;
    int32_t cashPrice = 0;
    int8_t cashUseItemView = 1;
    int32_t usePeriodHour = 0;
    int32_t usePeriodGroup = -1;
    int16_t statMin[kItemStatCount] = {};  // punch, kick, defence, HP, MP
    int16_t statMax[kItemStatCount] = {};

    bool operator==(const ItemBase&) const = default;
};

// Owns the one ItemBase of a definition.
class ItemBaseHolder {
public:
    ItemBaseHolder() : base_(std::make_unique<ItemBase>()) {}
    ItemBaseHolder(const ItemBaseHolder& other) : base_(std::make_unique<ItemBase>(*other.base_)) {}
    ItemBaseHolder& operator=(const ItemBaseHolder& other) {
        *base_ = *other.base_;
        return *this;
    }
    virtual ~ItemBaseHolder() = default;
    ItemBase* Get() { return base_.get(); }
    const ItemBase* Get() const { return base_.get(); }

private:
    std::unique_ptr<ItemBase> base_;
};

struct ItemOptionRange {
    int32_t id = 0;
    double chance = 0;  // 0..1
    int32_t minimum = 0;
    int32_t maximum = 0;

    bool operator==(const ItemOptionRange&) const = default;
};

class ItemInfo {
public:
    ItemInfo() { ResetDefaults(); }
    virtual ~ItemInfo() = default;

    void ResetDefaults();

    // Appends a range unless the id already has one; always 0.
    int AddOptionRange(int32_t id, int32_t minimum, int32_t maximum, double chance);
    void RemoveOptionRange(int32_t id);
    int FindOptionRange(int32_t id, int32_t& minimum, int32_t& maximum, double& chance) const;
    void GetOptionRanges(std::vector<ItemOptionRange>& out) const { out = optionRanges_; }
    // Draws the random options of the definition into the item.
    int RollOptions(Item& item) const;

    int32_t GetMaxCount() const { return holder_.Get()->maxItemCount; }
    int16_t GetMaxLife() const { return holder_.Get()->maxLife; }

    ItemBaseHolder& GetHolder() { return holder_; }
    const ItemBaseHolder& GetHolder() const { return holder_; }
    ItemBase& Base() { return *holder_.Get(); }
    const ItemBase& Base() const { return *holder_.Get(); }

    // Texts in CP949.
    std::string name;
    std::string description;
    std::string useDescription;
    int32_t spriteIndex = 0;
    int32_t spriteIndex2 = -1;
    std::string kvMenuId;

private:
    ItemBaseHolder holder_;
    std::vector<ItemOptionRange> optionRanges_;
};

template <>
struct TablePart<ItemInfo, ItemBase> {
    static auto& Get(auto& info) { return info.Base(); }
};

// The keys of an "*ITEM_INFO" block, which the reader and the writer walk.
const TableFormat<ItemInfo>& ItemInfoKeys();

class ItemInfoTable {
public:
    ItemInfoTable() = default;
    virtual ~ItemInfoTable() = default;
    ItemInfoTable(const ItemInfoTable&) = delete;
    ItemInfoTable& operator=(const ItemInfoTable&) = delete;

    // Reads the whole enciphered data file; -1 when it is missing, not a
    // game-data table, or cannot be read.
    int Load(const char* dataFileName);
    // Reads a plain text file; -1 when it cannot be opened.
    int ReadFile(const char* path);
    // Reads every "*ITEM_INFO" block of a text already in memory.
    void ReadText(std::string_view text);
    // One record after its "*ITEM_INFO" line, up to "}" or the end; -1 for a
    // duplicate index (after the error box).
    int ParseRecord(TableLineReader& reader);
    // The n-th text between double quotes of a line.
    static std::string GetQuotedField(std::string_view line, int n);

    const ItemInfo* Find(int32_t index) const {
        auto it = items_.find(index);
        return it == items_.end() ? nullptr : it->second.get();
    }
    int Get(int32_t index, const ItemInfo*& out) const {
        out = Find(index);
        return out ? 0 : -1;
    }
    int Contains(int32_t index) const { return items_.count(index) ? 1 : 0; }
    // A fresh roll of the definition into the item; -1 (item left reset) when
    // the index is not defined.
    int RollItem(int32_t index, Item& item) const;

    const std::map<int32_t, std::unique_ptr<ItemInfo>>& GetAll() const { return items_; }

private:
    std::map<int32_t, std::unique_ptr<ItemInfo>> items_;
};

// The registry's item table (null until the start-up makes it).

// The table owned items bind to: the registry's, or one a test lends (null
// gives the registry's back).
const ItemInfoTable* GameItemTable();
void LendItemTable(const ItemInfoTable* table);
