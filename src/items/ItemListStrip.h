// The strip of the first four item pictures of a shop item list, shown by the
// fishing shop, the magic shop and the mixing screens; pointing at one shows
// its information panel, clicking it opens the purchase menu.
#pragma once

inline constexpr int kItemListStripCells = 4;
inline constexpr int kItemListCellPitch = 42;
inline constexpr int kItemListCellSize = 40;

// Nothing for a list id that names no group.
void DrawItemListIcons(int x, int y, int listId);
void ShowItemListTooltips(int x, int y, int listId);
