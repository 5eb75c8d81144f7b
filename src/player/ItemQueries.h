// Read-only questions about what the players hold: counts and places of an
// item in the local inventory, free room, the potions a knock-out may offer.
// Inventory positions are pages 0..4 and slots 0..29; any other position,
// from a file or a message, is an empty slot.
#pragma once
#include <cstdint>

#include "player/User.h"

inline bool IsInventoryPosition(int page, int slot) {
    return page >= 0 && page < kInventoryPages && slot >= 0 && slot < kInventoryPageSize;
}
// The item at a position of a row's inventory; null outside the pages and
// slots, or for a row that does not exist.
Item* InventoryItemAt(int row, int page, int slot);
Item* LocalInventoryItemAt(int page, int slot);

// Of the local player. The total of the item's stacks in the inventory
// reaches needed; with equipment, each worn copy (in the sets of the fighter
// types 0..24) and one in the bank count one more.
bool HasItemCount(int32_t itemIndex, int needed, bool withEquipment);
// The first slot, of the last page holding the item; -1, -1 when none.
void FindInventorySlot(int32_t itemIndex, int& page, int& slot);
// The slot holds the item with a count above 0.
bool InventorySlotHasItem(int page, int slot, int32_t itemIndex);
// At least count of the 30 card-box slots are empty.
bool HasFreeCardSlots(int count);
bool HasFreeInventorySlot();
// True when a slot holds the item; the first one (pages in order) is
// remembered in the found page and slot.
bool FindInventoryItem(int32_t itemIndex);
extern int16_t g_FoundItemPage, g_FoundItemSlot;
// The same, skipping places the personal shop lists for sale.
bool FindUnlistedInventoryItem(int32_t itemIndex);
// A life potion (its position stays remembered).
bool HasLifePotion();
bool HasSageRevivalPotion();
bool HasChatBalloonItem();
bool HasWorldMapTravelItem();

// The sum of the item's stacks in a row's inventory.
int32_t CountUserItem(int row, int32_t itemIndex);
