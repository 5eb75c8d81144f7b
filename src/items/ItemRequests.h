// The game-server requests of item use, buffs and the personal shop. Each
// returns whether the connection took it (offline, nothing is sent).
#pragma once
#include <cstdint>

class PayloadWriter;

// Message 36 (u8 1, u16 page, u16 slot); a few items close the menus first.
bool SendInventoryItemUse(int page, int slot, int32_t itemIndex);
// Message 102 (u16 page, u16 slot); a few items close the menus first.
bool SendConfirmedItemUse(int page, int slot, int32_t itemIndex);
// The same request as the item screens' services name it.
inline bool SendUseItemRequest2(int page, int slot, int32_t itemIndex) {
    return SendConfirmedItemUse(page, slot, itemIndex);
}
inline constexpr int kEquipKindMobile = 8;
// Message 35 (u8 1, u16 kind, u16 page, u16 slot, u8 character, u32 HP) as it
// is, without the item screens' refusals (online's SendItemUse); kind 8 gets
// on the mobile at (page, slot), or off with -1, -1, and is remembered
// (g_MobileItemPage, g_MobileItemSlot).
bool SendEquipmentRequest(int kind, int page, int slot, int character, int32_t hp);
bool SendTimedItemState(int state);
bool SendFishingState(int state);
// Message 110, sub-type 1; a negative id sends nothing.
bool SendBuffRemove(int32_t buffIndex);
// Message 113, sub-type 1: open a personal shop at position 0..39.
bool SendOpenPersonalShop(int position);

// Message 113, sub-types 2..9: the stalls of the market and the shown shop.
// 113/2: view a stall. The screen waits (state -1, the entering flag) until an
// answer comes or PersonalShop::CheckEnterTimeout gives up.
bool SendStallView(int stall);
// 113/3, 113/4, 113/6 and 113/7 hold the screen in state -1 until an answer
// sets a state; without one, the item screens' wait (UpdateItemRequestWait)
// gives the screen that sent it back.
bool SendStallClose(int stall);
// Kind 0 with the item's page and slot, kind 1 with the card-box slot.
bool SendStallRegister(int stall, int slot, int kind, int pageOrCardSlot, int itemSlot, int64_t price);
bool SendStallRemove(int stall, int slot);
bool SendStallBuy(int stall, int slot, int owner);
bool SendStallCollect();
// The caption text is CP949, sent as it is.
bool SendStallCaption(int stall, const char* caption);
bool SendStallOpen(int stall);

// The item screens' wait for an answer: how long a screen waits before it comes back.
inline constexpr uint32_t kItemReplyTimeoutMs = 10000;
// Sends and, when it left, holds the screen in state -1 until an answer sets
// another state or the time-out gives the sending screen back.
bool SendAndWaitForAnswer(const PayloadWriter& w);
// Once per step: a wait that got no answer in time gives the screen back.
void UpdateItemRequestWait();
// Whether a wait runs, for the tests to read.
bool ItemRequestWaiting();
// An answer that ends the wait (the sort result): the screen that waited comes
// back; nothing changes when no wait runs.
void EndItemRequestWait();
// No wait running (tests).
void ResetItemRequestWait();
