// The NPC shops, game states 14 to 17: the item, clothes, fishing and magic
// shops. Each lists a page of goods of one shop tab on the left with a buy
// button per entry that opens the purchase menu, and the inventory panel on
// the right. Also the cash goods grid of the cash and gold-bar shops.
#pragma once
#include <cstdint>

inline constexpr int kShopMusicTrack = 6;

// Each prepares its shop; the caller then sets the shop's game state.
void OpenItemShop(int secondSheet);
void OpenClothesShop();
void OpenFishingShop();
void OpenMagicShop();

void UpdateItemShop();
void UpdateClothesShop();
void UpdateFishingShop();
void UpdateMagicShop();
void DrawItemShop();
void DrawClothesShop();
void DrawFishingShop();
void DrawMagicShop();

void HandleShopGoodsInput();
void HandleClothesGoodsInput();
void HandleFishingGoodsInput();
void HandleMagicGoodsInput();
void DrawShopGoods();
void DrawClothesGoods();
void DrawFishingGoods();
void DrawMagicGoods();
void DrawShopGoodsHint();

// Back to the zone play screen (the Escape edge taken, the menus closed) with
// the zone's own music: forced (started again even when it plays) or asked for.
void LeaveShop(bool forceMusic);

void HandleCashGoodsInput();
void DrawCashGoods();

// The buy rule of an entry at a list position: the level must reach the
// article's; then it becomes the selection and the purchase menu opens.
void OfferShopEntry(int position);

// The top-left corner of the n-th shown entry of the layout grid, and of the
// clothes shop's own grid.
struct ShopCell {
    int x, y;
};
ShopCell ShopGridCell(int n);
ShopCell ClothesGridCell(int n);
inline constexpr int kClothesGoodsShown = 6;

// Registers the four states and the purchase menu.
void InstallNpcShops();
