// The item screens' pieces that reach the panel of menu 20 and the personal
// shop: the panel reset when an item screen opens, and the inventory search
// that leaves out what the personal shop has listed for sale.
#pragma once
#include <cstdint>

// Restarts the slide-in of the field inventory panel (menu 20), drops a held
// card or character card and reapplies the local player's looks.
void ResetInventoryPanel();
// Like FindInventoryItem (the first hit is remembered in the found page and
// slot), skipping the slots the personal shop lists.
bool FindUnlistedInventoryItem(int32_t itemIndex);
