// The goods of one shop tab as the shop screens list them: item indexes in
// list order, and for some articles the variants sold beside them (the same
// article for 7, 30 or 365 days, or as 1 or 3 pieces). One list serves every
// shop screen.
#pragma once
#include <cstdint>

inline constexpr int kShopGoodsCount = 200;
inline constexpr int kShopVariantSlots = 10;  // only the first three are used
inline constexpr int kShopGoodsPerPage = 8;
// The scan of the item indexes that a goods list may hold.
inline constexpr int32_t kShopGoodsLastItem = 49999;

enum ShopVariantUnit : uint8_t { kUnitDays = 1, kUnitBottles = 2, kUnitMonths = 3, kUnitPieces = 4 };

// Shop tabs (SHOP_TAB values) that the lists treat apart.
inline constexpr int kShopTabSetOne = 9;   // lists fixed set 1
inline constexpr int kShopTabSetSix = 18;  // lists fixed set 6, which is empty

struct ShopGoods {
    uint8_t tab = 0;
    // Item indexes reach 49,999, so the entries are wider than 16 bits.
    int32_t goods[kShopGoodsCount];
    bool hasVariants[kShopGoodsCount];
    uint8_t unit[kShopGoodsCount];
    int32_t variantItems[kShopGoodsCount][kShopVariantSlots];
    int16_t variantAmounts[kShopGoodsCount][kShopVariantSlots];
    int32_t selectedEntry = 0;
    int32_t selectedVariant = 0;
    int32_t descriptionScroll = 0;  // byte offset into the description in the purchase menu

    ShopGoods() { Clear(); }
    void Clear();
    // The number of variant items of an entry (0 when none or outside the list).
    int VariantCount(int entry) const;
};

extern ShopGoods g_ShopGoods;

// The first entry shown and the number of pages after the first are the page
// buttons' (g_ShopFirstRow, g_ShopLastPage of ui/UiOverlays.h).
void BuildShopGoodsList();
void FillShopVariants();
bool IsHiddenPeriodVariant(int32_t item);
bool IsShopSetItem(int set, int32_t item);
void SetGoodsVariantItems(int entry, int32_t a, int32_t b, int32_t c);
void SetGoodsVariantAmounts(int entry, int16_t a, int16_t b, int16_t c);
// The goods entry at a list position; -1 outside the list or for an empty one.
int32_t ShopGoodsAt(int position);

// Game states 14 to 17: the NPC shops.
bool IsNpcShopState();

