// The game server's decisions on the local player's items, equipment and cards:
// shop results (39), item notices (49), pick-ups and inventory refreshes (73),
// another user's slot (91), sales (40), equipment (75), cards gained and
// swapped (87, 97), inventory moves (95) and the ground items of the place
// (115). Every page, slot, set and user index is checked against its table; a
// message naming one outside is dropped.
#pragma once
#include <cstdint>

class PayloadReader;

// Set by the item screens when they send a move or a sale; a move result clears it.
extern uint8_t g_InventoryRequestPending;
// The inventory position the item screens picked (page, slot): the bought
// item that menu 64 offers to use now, the page the sort starts from.
extern int16_t g_SelectedInventoryTab, g_SelectedInventorySlot;

inline constexpr int kPurchaseBoxCount = 9999;
inline constexpr int kUseBoughtItemMenu = 64;
inline constexpr int kCashShortageMenu = 61;

void HandleShopBuyResult(PayloadReader& in);
void HandleItemNotice(PayloadReader& in);
void HandleItemAcquired(PayloadReader& in);
void HandleOtherUserItemSlot(PayloadReader& in);
void HandleItemSellResult(PayloadReader& in);
void HandleEquipment(PayloadReader& in);
void HandleCardGained(PayloadReader& in);
void HandleInventoryMove(PayloadReader& in);
void HandleCardSwap(PayloadReader& in);
void HandleGroundItemList(PayloadReader& in);

// The flags and the bought position as at start (tests).
void ResetItemMessages();
