// The shop item lists: numbered groups of item indexes that certain screens
// offer (".\data\ShopItemList.dat"), and numbered groups of (item, price in
// gold bars) for the gold-bar shop (".\data\ZuruvuShopList.dat").
#pragma once
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "core/GameData.h"
#include "media/TableText.h"

inline constexpr const char* kShopItemListFile = ".\\data\\ShopItemList.dat";
inline constexpr const char* kGoldBarShopListFile = ".\\data\\ZuruvuShopList.dat";

class ShopItemGroup {
public:
    virtual ~ShopItemGroup() = default;

    // Appends unless already listed; 0.
    int AddItem(int32_t item);
    // 0 when listed, -1 when not.
    int FindItem(int32_t item) const;
    // -1 outside 0..count-1.
    int32_t GetItemAt(int position) const;
    void GetItems(std::vector<int32_t>& out) const { out = items; }

    int32_t index = -1;
    std::vector<int32_t> items;

    bool operator==(const ShopItemGroup&) const = default;
};

class GoldBarShopItemGroup {
public:
    virtual ~GoldBarShopItemGroup() = default;

    // Appends unless the item is already listed (the first price stays); 0.
    int AddItem(int32_t item, int32_t price);
    int FindItem(int32_t item) const;
    // -1 when not listed.
    int32_t GetPrice(int32_t item) const;
    int32_t GetItemAt(int position) const;
    void GetItems(std::vector<std::pair<int32_t, int32_t>>& out) const { out = entries; }

    int32_t index = -1;
    std::vector<std::pair<int32_t, int32_t>> entries;  // item, price

    bool operator==(const GoldBarShopItemGroup&) const = default;
};

// The keys of an "*ITEM_LIST" group of each list, which the reader and the
// writer walk.
template <class Group>
const TableFormat<Group>& ShopListKeys();
template <>
const TableFormat<ShopItemGroup>& ShopListKeys<ShopItemGroup>();
template <>
const TableFormat<GoldBarShopItemGroup>& ShopListKeys<GoldBarShopItemGroup>();

// The two lists share their reading; Group is the kind of group they hold.
template <class Group>
class ShopListBase {
public:
    ShopListBase() = default;
    virtual ~ShopListBase() = default;
    ShopListBase(const ShopListBase&) = delete;
    ShopListBase& operator=(const ShopListBase&) = delete;

    // Reads the whole enciphered data file; -1 when it is missing or not a
    // game-data table.
    int Load(const char* dataFileName);
    // Reads a plain text file; -1 when it cannot be opened.
    int ReadFile(const char* path);
    void ReadText(std::string_view text);
    // One group after the "*ITEM_LIST" line that opened it; -1 when its index
    // was taken already (the group stays in the list, not in the map).
    int ParseGroup(TableLineReader& reader);

    const Group* FindGroup(int32_t index) const {
        auto it = byIndex_.find(index);
        return it == byIndex_.end() ? nullptr : it->second;
    }
    // 0 when the group exists, -1 when not.
    int Contains(int32_t index) const { return byIndex_.count(index) ? 0 : -1; }
    // -1 when the group does not exist or the position is outside it.
    int32_t GetItemAt(int32_t index, int position) const {
        const Group* g = FindGroup(index);
        return g ? g->GetItemAt(position) : -1;
    }
    // Every group read, in file order.
    const std::list<std::unique_ptr<Group>>& GetGroups() const { return groups_; }

private:
    std::list<std::unique_ptr<Group>> groups_;
    std::map<int32_t, Group*> byIndex_;
};

class ShopItemList : public ShopListBase<ShopItemGroup> {};
class GoldBarShopList : public ShopListBase<GoldBarShopItemGroup> {};

// The registry's shop lists (null until the start-up makes them).
