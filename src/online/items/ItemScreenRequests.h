// The requests of the item screens: buying, selling, destroying, equipping,
// splitting, moving and sorting items, the card slot and the pet's name. Each
// checks its own refusals first and returns whether the request left (offline,
// nothing leaves and no screen waits).
#pragma once
#include <cstdint>

#include "items/ItemRequests.h"

class PayloadWriter;

// Message 35 sub 1: the item at (page, slot) equipped on a character, or the
// item of that kind taken off with page and slot -1; the local HP goes along.
// Refused with a message: taking off with a full inventory, a flying mobile
// in a dungeon, an item of a character the account lacks, the old dungeon
// items. An equipped costume or weapon of a character switches the local
// fighter to that character where a switch is allowed.
bool SendItemUse(int kind, int page, int slot, int characterType);
// Message 35 sub 2: the pet (slot 7) of a base character taken off.
bool SendEquipmentRemove(int baseCharacterType);

// 33 sub 1 for an NPC-shop item, 33 sub 2 in the gold-bar shop (state 52)
// with its selected row, 101 sub 1 for a cash item: the screen waits (state
// -1) for the answer, and comes back when none came in time.
bool SendShopBuy(int32_t itemIndex, int goldBarRow = -1);
bool SendItemSell(int page, int slot);
bool SendItemDestroy(int page, int slot);
bool SendItemDivide(int page, int slot, int targetSlot, int quantity);
// Refused during a trade.
bool SendItemMove(int page, int slot, int targetPage, int count);
bool SendCardDivide(int cardSlot, int quantity);
// Refused while the own personal shop is open and in the trade; the sort
// direction flips on every sort and goes along for kinds 2 and 4. The screen
// waits (state -1) for the sort result and comes back when none came in time.
bool SendInventorySort(int kind, int32_t value);

// Message 55: discard (0), equip (1) or take off (2) the card of a box slot.
bool SendCardDiscard(int cardSlot);
// Gets off the mobile first; nothing leaves unless the player stood still.
bool SendCardEquip(int cardSlot);
bool SendCardRemove(int cardSlot);
// The local fighter becomes the played character of the type where a switch
// may happen now (outside the village, standing, not in a mission zone, no
// switch pending): stats, look, the other players and the server learn it.
// False when nothing switched.
bool SwitchLocalCharacter(int type);
// Message 116 sub 1.
bool SendPetName(const char* name);

// The toggle and the wait as at start (tests).
void ResetItemScreenRequests();
