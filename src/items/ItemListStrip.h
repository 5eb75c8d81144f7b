// The strip of the first four item pictures of a shop item list, shown by the
// fishing shop, the magic shop and the mixing screens; pointing at one shows
// its information panel, clicking it opens the purchase menu.
#pragma once
#include "core/Hooks.h"

inline constexpr int kItemListStripCells = 4;
inline constexpr int kItemListCellPitch = 42;
inline constexpr int kItemListCellSize = 40;

// Nothing for a list id that names no group.
void DrawItemListIcons(int x, int y, int listId);
void ShowItemListTooltips(int x, int y, int listId);

namespace hooks {
// The item picture of a definition at a cell (SPRITE_INDEX, USE_TYPE, TYPE).
extern Hook<void(int x, int y, int spriteIndex, int useType, int type, int itemIndex)> DrawItemIcon;
// The information panel of an item index next to the mouse.
extern Hook<void(int itemIndex, int x, int y, int mode, int flag)> DrawItemInfoPanel;
// The inventory panel's selection, which the purchase menu buys.
extern Hook<void(int itemIndex)> SetInventorySelection;
}  // namespace hooks
