// The purchase menu (menu 25) over the shop screens: the selected article with
// its picture, fighter, level, price and description, the choice of its
// variants, and the purchase request.
#pragma once

inline constexpr int kCardPackFirst = 1389, kCardPackLast = 1398;

void ProcessShopBuyMenu(int slot);
void DrawShopBuyMenu(int slot);
void RegisterShopBuyMenu();

// The sheets of the purchase menu's and the goods' pictures: the item picture
// set (null until it is loaded) and the cash-item picture set.
class Sprite;
const Sprite* ShopItemPictures();
extern Sprite g_CashItemPictures;
