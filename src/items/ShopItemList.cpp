#include "items/ShopItemList.h"

#include <string>

#include "media/DataFile.h"
#include "media/TableText.h"

namespace {

// "*ITEM_LIST item" inside a group. The holders live for the whole group.
void ParseItemLine(ShopItemGroup& group, std::string_view line, int& holder, int&) {
    ScanWordInt(line, holder);
    group.AddItem(holder);
}

// "*ITEM_LIST item price"; the price is read only after an item number.
void ParseItemLine(GoldBarShopItemGroup& group, std::string_view line, int& holder, int& price) {
    if (ScanWordInt(line, holder)) ScanWordInt(AfterFirstWord(line), price);
    group.AddItem(holder, price);
}

}  // namespace

int ShopItemGroup::AddItem(int32_t item) {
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

template <class Group>
void ShopListBase<Group>::ReadText(std::string_view text) {
    ForEachTableBlock(
        text, "*ITEM_LIST", [this](TableLineReader& reader) { ParseGroup(reader); }, TableLineEnd::AtNul);
}

template <class Group>
int ShopListBase<Group>::ParseGroup(TableLineReader& reader) {
    auto group = std::make_unique<Group>();
    int holder = 0, price = 0;
    std::string buf;
    while (reader.Next(buf)) {
        std::string_view line = CString(buf);
        std::string_view key = FirstWord(line);
        if (key == "}") break;
        if (EqualsNoCase(key, "*INDEX")) {
            ScanWordInt(line, holder);
            group->index = holder;
        } else if (EqualsNoCase(key, "*ITEM_LIST")) {
            ParseItemLine(*group, line, holder, price);
        }
    }
    Group* g = group.get();
    groups_.push_back(std::move(group));
    return byIndex_.emplace(g->index, g).second ? 0 : -1;
}

template class ShopListBase<ShopItemGroup>;
template class ShopListBase<GoldBarShopItemGroup>;
