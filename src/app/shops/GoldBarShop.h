// The gold-bar shop, game state 52: the goods of the gold-bar price list in
// seven tabs, bought with gold bars (item 5202) instead of money. Menu 25 in
// this state is its own purchase menu.
#pragma once
#include <cstdint>

inline constexpr int32_t kGoldBarItem = 5202;
inline constexpr int kGoldBarTabs = 7;

namespace GoldBarShop {
// The screen sheet, tab 0, the grid, then state 52.
void Open();
// The goods of the selected tab's group, in the group's order; the unknown left out.
void FillGrid();
void Update();
void Draw();
void ProcessBuyMenu(int slot);
void DrawBuyMenu(int slot);
// The purchase menu's description offset, which only its arrows change
// (tests read and reset it here).
int32_t& DescriptionScroll();
void Install();
}  // namespace GoldBarShop
