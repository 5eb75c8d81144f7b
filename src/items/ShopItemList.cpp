/*
 * Reads shop groups into two kinds of list, one of bare item indexes and one of item and price
 * pairs, through shared templates. Load and ReadFile both hand their text to ReadText, which has
 * ParseGroup fill one group per block through the key table. That table also carries WriteItems,
 * the opposite direction. The list owns its groups through groups_, while byIndex_ only points
 * into them.
 */
#include "items/ShopItemList.h"

#include <string>

#include "media/DataFile.h"
#include "media/TableText.h"

namespace {

// "*ITEM_LIST item" inside a group, through the group's shared number.
void ReadItem(ShopItemGroup& group, std::string_view line, TableBlockNumbers& numbers) {
    ScanWordInt(line, numbers.shared);
    group.AddItem(numbers.shared);
}

// "*ITEM_LIST item price"; the price is read only after an item number and
// otherwise stays what the group read last.
void ReadItem(GoldBarShopItemGroup& group, std::string_view line, TableBlockNumbers& numbers) {
    if (ScanWordInt(line, numbers.shared)) ScanWordInt(AfterFirstWord(line), numbers.second);
    group.AddItem(numbers.shared, numbers.second);
}

// The reader keeps the first line of an item only.
bool WriteItems(const ShopItemGroup& group, std::vector<std::string>& values) {
    // The probe replays the reader's duplicate rule. With items 5, 7, 5 the third is already
    // listed, so the result is false and values keeps the two strings pushed before it.
    ShopItemGroup probe;
    for (int32_t item : group.items) {
        if (probe.FindItem(item) == 0) return false;
        probe.AddItem(item);
        values.push_back(std::to_string(item));
    }
    return true;
}

bool WriteItems(const GoldBarShopItemGroup& group, std::vector<std::string>& values) {
    GoldBarShopItemGroup probe;
    for (const auto& [item, price] : group.entries) {
        if (probe.FindItem(item) == 0) return false;
        probe.AddItem(item, price);
        values.push_back(std::to_string(item) + "\t" + std::to_string(price));
    }
    return true;
}

// The word that opens a group is also the key of its item lines. Group selects the overloads of
// ReadItem and WriteItems, so another kind of group needs its own pair.
template <class Group>
constexpr TableKey<Group> kKeys[] = {
    {"*INDEX", At<&Group::index>},
    {"*ITEM_LIST", TableLines<Group>{&ReadItem, &WriteItems}},
};
template <class Group>
constexpr TableFormat<Group> kFormat{.header = "*ITEM_LIST", .keys = kKeys<Group>, .lineEnd = TableLineEnd::AtNul};

}  // namespace

template <>
const TableFormat<ShopItemGroup>& ShopListKeys<ShopItemGroup>() {
    return kFormat<ShopItemGroup>;
}
template <>
const TableFormat<GoldBarShopItemGroup>& ShopListKeys<GoldBarShopItemGroup>() {
    return kFormat<GoldBarShopItemGroup>;
}

int ShopItemGroup::AddItem(int32_t item) {
    // FindItem answers 0 for a hit, so this leaves on a duplicate. The result is 0 either way and
    // does not tell whether the item was added.
    if (FindItem(item) == 0) return 0;
    items.push_back(item);
    return 0;
}

int ShopItemGroup::FindItem(int32_t item) const {
    for (int32_t i : items)
        if (i == item) return 0;
    return -1;
}

int32_t ShopItemGroup::GetItemAt(int position) const {
    if (position < 0 || size_t(position) >= items.size()) return -1;
    return items[size_t(position)];
}

int GoldBarShopItemGroup::AddItem(int32_t item, int32_t price) {
    if (FindItem(item) == 0) return 0;
    entries.emplace_back(item, price);
    return 0;
}

int GoldBarShopItemGroup::FindItem(int32_t item) const {
    for (const auto& e : entries)
        if (e.first == item) return 0;
    return -1;
}

int32_t GoldBarShopItemGroup::GetPrice(int32_t item) const {
    for (const auto& e : entries)
        if (e.first == item) return e.second;
    return -1;
}

int32_t GoldBarShopItemGroup::GetItemAt(int position) const {
    if (position < 0 || size_t(position) >= entries.size()) return -1;
    return entries[size_t(position)].first;
}

template <class Group>
int ShopListBase<Group>::Load(const char* dataFileName) {
    return ReadTableFile(dataFileName, true, [this](std::string_view text) { ReadText(text); });
}

template <class Group>
int ShopListBase<Group>::ReadFile(const char* path) {
    return ReadTableFile(path, false, [this](std::string_view text) { ReadText(text); });
}

// Groups already held are kept, so reading a second text adds to them.
template <class Group>
void ShopListBase<Group>::ReadText(std::string_view text) {
    ForEachTableBlock(text, kFormat<Group>, [this](TableLineReader& reader) { ParseGroup(reader); });
}

template <class Group>
int ShopListBase<Group>::ParseGroup(TableLineReader& reader) {
    auto group = std::make_unique<Group>();
    ReadTableBlock(reader, kFormat<Group>, *group);
    Group* g = group.get();
    groups_.push_back(std::move(group));
    // emplace keeps the first group of an index. If two groups carry index 3, FindGroup(3) gives
    // the earlier one while GetGroups lists both.
    return byIndex_.emplace(g->index, g).second ? 0 : -1;
}

// The member templates are defined in this source file, so other sources can link against them
// only through these instantiations.
template class ShopListBase<ShopItemGroup>;
template class ShopListBase<GoldBarShopItemGroup>;

