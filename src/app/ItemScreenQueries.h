// The inventory search of the item screens that leaves out what the personal
// shop has listed for sale.
#pragma once
#include <cstdint>

// Like FindInventoryItem (the first hit is remembered in the found page and
// slot), skipping the slots the personal shop lists.
bool FindUnlistedInventoryItem(int32_t itemIndex);
