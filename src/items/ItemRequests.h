// The game-server requests of item use, buffs and the personal shop. Each
// returns whether the connection took it (offline, nothing is sent).
#pragma once
#include <cstdint>

// Message 36 (u8 1, u16 page, u16 slot); a few items close the menus first.
bool SendUseItemRequest(int page, int slot, int32_t itemIndex);
// Message 102 (u16 page, u16 slot); a few items close the menus first.
bool SendUseItemRequest2(int page, int slot, int32_t itemIndex);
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
