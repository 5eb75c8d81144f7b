// The item, buff and shop-list tables of the sample game folder.
#include "ItemPlan.h"
#include "SampleMaker.h"
#include "writers/game/ItemTableWriter.h"

namespace {

bool WriteItemTables(const SampleContext&) {
    return WriteItemInfoFile(kItemInfoFile, item_plan::Items()) &&
           WriteBuffInfoFile(kBuffDefineFile, item_plan::Buffs()) &&
           WriteShopItemListFile(kShopItemListFile, item_plan::ShopGroups()) &&
           WriteGoldBarShopListFile(kGoldBarShopListFile, item_plan::GoldBarGroups());
}

SampleStep step("item tables", 20, &WriteItemTables);

}  // namespace
