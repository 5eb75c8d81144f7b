/*
 * Formats item, buff and shop records through the shared table writer and stores the text
 * enciphered. Each file function goes through one template that formats first and writes only on
 * success, so a refused record leaves the file alone.
 */
#include "writers/game/ItemTableWriter.h"

#include "media/DataFile.h"
#include "writers/DataFileWriter.h"
#include "writers/TableWriterText.h"

// Both checks belong here because MakeTableText judges fields by their key's rule and does not
// know what closing a record changes. A sellCount of 1 passes; 0 would come back as another
// number. One bad item refuses the whole list.
bool FormatItemInfoText(const std::vector<ItemInfo>& items, std::string& text) {
    // the reader drops STATE 2 and fills a SELL_COUNT below 1 when it closes a record
    for (const ItemInfo& info : items)
        if (info.Base().state == kItemStateDropped || info.Base().sellCount < 1) return false;
    return MakeTableText(ItemInfoKeys(), items, text);
}

bool FormatBuffInfoText(const std::vector<BuffInfo>& buffs, std::string& text) {
    return MakeTableText(BuffInfoKeys(), buffs, text);
}

// Both shop lists take their keys from one template, so a change there reaches both formats.
bool FormatShopItemListText(const std::vector<ShopItemGroup>& groups, std::string& text) {
    return MakeTableText(ShopListKeys<ShopItemGroup>(), groups, text);
}

bool FormatGoldBarShopListText(const std::vector<GoldBarShopItemGroup>& groups, std::string& text) {
    return MakeTableText(ShopListKeys<GoldBarShopItemGroup>(), groups, text);
}

namespace {
template <class Records, class Formatter>
bool WriteTable(const char* path, const Records& records, Formatter format) {
    std::string text;
    return format(records, text) && WriteEncipheredAnsiFile(path, text);
}
}  // namespace

bool WriteItemInfoFile(const char* path, const std::vector<ItemInfo>& items) {
    return WriteTable(path, items, FormatItemInfoText);
}
bool WriteBuffInfoFile(const char* path, const std::vector<BuffInfo>& buffs) {
    return WriteTable(path, buffs, FormatBuffInfoText);
}
bool WriteShopItemListFile(const char* path, const std::vector<ShopItemGroup>& groups) {
    return WriteTable(path, groups, FormatShopItemListText);
}
bool WriteGoldBarShopListFile(const char* path, const std::vector<GoldBarShopItemGroup>& groups) {
    return WriteTable(path, groups, FormatGoldBarShopListText);
}
