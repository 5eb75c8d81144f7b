// The purchase menu (menu 25) over the shop screens: the selected article with
// its picture, fighter, level, price and description, the choice of its
// variants, and the purchase request.
#pragma once

inline constexpr int kCardPackFirst = 1389, kCardPackLast = 1398;

void ProcessShopBuyMenu(int slot);
void DrawShopBuyMenu(int slot);
void RegisterShopBuyMenu();
// A screen whose own purchase menu takes menu 25 while it is up (the gold-bar
// shop's), by game state.
void RegisterOwnBuyMenu(int state, void (*process)(int slot), void (*draw)(int slot));
