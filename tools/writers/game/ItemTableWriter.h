// Writers of the item, buff and shop-list tables in the text form their
// readers take, for the sample maker and the tests (empty texts are left
// out). A writer refuses (false) a record that would not read back as
// written: a text holding a double quote or a line break, a line too long for
// the reader, a repeated index, effect or item, a number wider than the reader
// scans it, or a field the reader changes on closing.
#pragma once
#include <string>
#include <vector>

#include "items/BuffInfo.h"
#include "items/ItemInfo.h"
#include "items/ShopItemList.h"

bool FormatItemInfoText(const std::vector<ItemInfo>& items, std::string& text);
bool FormatBuffInfoText(const std::vector<BuffInfo>& buffs, std::string& text);
bool FormatShopItemListText(const std::vector<ShopItemGroup>& groups, std::string& text);
bool FormatGoldBarShopListText(const std::vector<GoldBarShopItemGroup>& groups, std::string& text);

// The same written as enciphered game-data tables.
bool WriteItemInfoFile(const char* path, const std::vector<ItemInfo>& items);
bool WriteBuffInfoFile(const char* path, const std::vector<BuffInfo>& buffs);
bool WriteShopItemListFile(const char* path, const std::vector<ShopItemGroup>& groups);
bool WriteGoldBarShopListFile(const char* path, const std::vector<GoldBarShopItemGroup>& groups);
