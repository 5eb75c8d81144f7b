// The tooltip of an owned item as the item screens show it: the required
// level is compared with the local player's.
#pragma once

class Item;

void DrawItemTooltip(const Item& item, int x, int y);
