/*
 * Builds the list of goods for the current shop tab and attaches to each entry its variants, the
 * amounts or periods it is sold in. BuildShopGoodsList resets the paging, the held things and the
 * old list, walks the item table in index order and lets FillShopVariants finish the entries.
 * Everything lands in the shared g_ShopGoods, whose tab must be set beforehand. Items and amounts
 * of a variant belong together by position, and -1 marks an unused place.
 */
#include "items/ShopGoods.h"

#include <algorithm>
#include <initializer_list>

#include "core/GameState.h"
#include "items/CashShopState.h"
#include "items/InventoryPanelState.h"
#include "items/ItemInfo.h"
#include "items/ItemTables.h"
#include "ui/UiOverlays.h"

ShopGoods g_ShopGoods;

namespace {

constexpr int32_t kNeverHiddenItem = 194;

const ItemInfo* Definition(int32_t item) {
    const ItemInfoTable* table = GameItemTable();
    return table ? table->Find(item) : nullptr;
}

bool OneOf(int32_t item, std::initializer_list<int32_t> items) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

struct VariantRow {
    int32_t items[3];
    int16_t amounts[3];
    uint8_t unit;
};

// The variants of an entry's item e; false when it has none.
bool VariantsOf(int32_t e, VariantRow& row) {
    // All places are set to -1 before the lists are copied, so a shorter list leaves the rest
    // unused: {e, e + 1} with {30, 365} ends in -1 for both item and amount. The rows hold three
    // places, so no list may be longer.
    auto set = [&](std::initializer_list<int32_t> items, std::initializer_list<int> amounts, uint8_t unit) {
        row = {{-1, -1, -1}, {-1, -1, -1}, unit};
        int i = 0;
        for (int32_t v : items) row.items[i++] = v;
        i = 0;
        for (int a : amounts) row.amounts[i++] = static_cast<int16_t>(a);
        return true;
    };
    // The longer periods lie 8 and 16 indexes further on: 313 is offered for 7 days, 321 for 30
    // and 329 for 365.
    if ((e >= 313 && e <= 320) || (e >= 401 && e <= 406) || e == 408 || (e >= 425 && e <= 432))
        return set({e, e + 8, e + 16}, {7, 30, 365}, kUnitDays);
    // the one entry of that range whose third amount is missing
    if (e == 407) return set({e, e + 8, e + 16}, {1, 5}, kUnitDays);
    if (OneOf(e, {449, 452, 455, 458, 461, 464, 467})) return set({e, e + 1, e + 2}, {7, 30, 365}, kUnitDays);
    if (e == 20038) return set({e, e + 1, e + 2}, {1, 30, 365}, kUnitDays);
    if (e == 20189) return set({e, e + 1, e + 2}, {1, 30, 365}, kUnitDays);
    if (e == 20199) return set({e, e + 1, e + 2}, {1, 7, 30}, kUnitDays);
    // Within the range only odd indexes start a pair, as the even one after each is its 30-day
    // variant: 20083 goes with 20084.
    if (e == 1629 || (e >= 20083 && e <= 20113 && e % 2 == 1)) return set({e, e + 1}, {7, 30}, kUnitDays);
    if (OneOf(e, {8297, 8527, 20228, 20233})) return set({e, e + 1}, {30, 365}, kUnitDays);
    if (OneOf(e, {20183, 20185, 20187})) return set({e, e + 1}, {1, 5}, kUnitDays);
    if (OneOf(e, {20041, 20043})) return set({e, e + 1}, {1, 3}, kUnitDays);
    if (OneOf(e, {5117, 5118, 5127, 5128, 20037, 20192}) || (e >= 20174 && e <= 20178))
        return set({e}, {30}, kUnitDays);
    // The two items lie in separate index blocks that run in parallel: 1603 is the single piece
    // and 308 the pack of three.
    if (e >= 1600 && e <= 1607) return set({e, 305 + (e - 1600)}, {1, 3}, kUnitPieces);
    if (e == 1631) return set({e, e + 1, e + 2}, {10, 30, 50}, kUnitPieces);
    if (OneOf(e, {1906, 1908, 1910, 1912, 1914})) return set({e, e + 1}, {1, 5}, kUnitBottles);
    return false;
}

}  // namespace

void ShopGoods::Clear() {
    for (int i = 0; i < kShopGoodsCount; ++i) {
        goods[i] = -1;
        hasVariants[i] = false;
        unit[i] = kUnitDays;
        std::fill(std::begin(variantItems[i]), std::end(variantItems[i]), -1);
        std::fill(std::begin(variantAmounts[i]), std::end(variantAmounts[i]), int16_t{-1});
    }
}

int ShopGoods::VariantCount(int entry) const {
    if (entry < 0 || entry >= kShopGoodsCount || !hasVariants[entry]) return 0;
    int n = 0;
    // Items are counted, not amounts, so the entry for 407 has three variants although only two
    // amounts are set.
    for (int32_t v : variantItems[entry])
        if (v >= 0) ++n;
    return n;
}

bool IsShopSetItem(int set, int32_t item) {
    const ItemInfo* info = Definition(item);
    // An item without a shop tab belongs to no set, even when its index is listed below.
    if (!info || info->Base().shopTab == 0) return false;
    switch (set) {
    case 0: return item == 358;
    case 1: return OneOf(item, {461, 464, 467, 8600, 8601});
    case 4: return OneOf(item, {279, 280, 281, 294});
    default: return false;
    }
}

// Within tabs 9 to 13 the first item of a period group stands for the whole group. The test looks
// at the goods listed so far, so its answer depends on the moment of the call: during the build
// the lowest listed index wins and later members are hidden. A negative group means the item has
// none and is not hidden.
bool IsHiddenPeriodVariant(int32_t item) {
    if (g_ShopGoods.tab < 9 || g_ShopGoods.tab > 13) return false;
    const ItemInfo* info = Definition(item);
    if (!info || item == kNeverHiddenItem) return false;
    const int32_t group = info->Base().usePeriodGroup;
    if (group < 0) return false;
    for (int32_t listed : g_ShopGoods.goods) {
        const ItemInfo* other = listed >= 0 ? Definition(listed) : nullptr;
        if (other && other->Base().usePeriodGroup == group) return true;
    }
    return false;
}

void SetGoodsVariantItems(int entry, int32_t a, int32_t b, int32_t c) {
    if (entry < 0 || entry >= kShopGoodsCount) return;
    int32_t* v = g_ShopGoods.variantItems[entry];
    v[0] = a, v[1] = b, v[2] = c;
}

void SetGoodsVariantAmounts(int entry, int16_t a, int16_t b, int16_t c) {
    if (entry < 0 || entry >= kShopGoodsCount) return;
    int16_t* v = g_ShopGoods.variantAmounts[entry];
    v[0] = a, v[1] = b, v[2] = c;
}

void FillShopVariants() {
    for (int entry = 0; entry < kShopGoodsCount; ++entry) {
        VariantRow row;
        // Entries without variants are skipped and keep what Clear gave them, so Clear has to run
        // before this function.
        if (g_ShopGoods.goods[entry] < 0 || !VariantsOf(g_ShopGoods.goods[entry], row)) continue;
        g_ShopGoods.hasVariants[entry] = true;
        g_ShopGoods.unit[entry] = row.unit;
        SetGoodsVariantItems(entry, row.items[0], row.items[1], row.items[2]);
        SetGoodsVariantAmounts(entry, row.amounts[0], row.amounts[1], row.amounts[2]);
    }
}

void BuildShopGoodsList() {
    g_ShopFirstRow = 0;
    g_ShopRowsPerPage = kShopGoodsPerPage;
    g_ShopLastPage = 0;
    g_InventoryPanel.selection = -2;
    g_InventoryPanel.itemHeld = false;
    g_InventoryPanel.cardHeld = false;
    g_InventoryPanel.characterCardHeld = false;
    // Must precede the scan: goods left from the previous tab would make IsHiddenPeriodVariant
    // hide items of the same groups.
    g_ShopGoods.Clear();
    g_CashShop.ResetQuantities();

    // Clear leaves the tab alone, so it can still be read here.
    const int tab = g_ShopGoods.tab;
    auto wanted = [tab](int32_t item, const ItemInfo& info) {
        if (tab == kShopTabSetOne) return IsShopSetItem(1, item);
        if (tab == kShopTabSetSix) return IsShopSetItem(6, item);
        return info.Base().shopTab == tab;
    };
    int count = 0, onPage = 0;
    if (const ItemInfoTable* table = GameItemTable()) {
        // the table is ordered by index, as the scan of 0 to 49,999 is
        for (const auto& [item, info] : table->GetAll()) {
            if (item < 0 || item > kShopGoodsLastItem) continue;
            // Stops before the write below could pass the end of the goods array; further items
            // are dropped.
            if (count == kShopGoodsCount) break;
            if (!wanted(item, *info) || IsHiddenPeriodVariant(item)) continue;
            g_ShopGoods.goods[count++] = item;
            // g_ShopLastPage counts from 0 and grows only when an item no longer fits, so an
            // exactly full page does not add an empty one after it.
            if (++onPage > kShopGoodsPerPage) {
                ++g_ShopLastPage;
                onPage = 1;
            }
        }
    }
    FillShopVariants();
    g_InventoryPanel.heldItemLock = false;
}

int32_t ShopGoodsAt(int position) {
    // Positions outside the list read as -1, the same as an empty entry.
    if (position < 0 || position >= kShopGoodsCount) return -1;
    return g_ShopGoods.goods[position];
}

// Tests a range, so every state numbered between the two bounds counts as an NPC shop.
bool IsNpcShopState() { return GAME_SUN >= kStateItemShop && GAME_SUN <= kStateMagicShop; }
