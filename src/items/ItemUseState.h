// What the item use during play shares with the inventory panel, the item
// menus, the room match and the cash shop.
#pragma once
#include <cstdint>
#include <string>

// The inventory position the use confirmations act on (menus 62, 63, 72, ...)
// and the second pair that the message menu 78 reads.
extern int16_t g_SelectedItemPage, g_SelectedItemSlot;
extern int16_t g_MessageItemPage, g_MessageItemSlot;
// The item menus 62 (use confirmation) and 63 (nickname input) act on.
extern int32_t g_PendingItemIndex;
// Set by every use that gets past the first checks.
extern int16_t g_LastUsedItemIndex;

// One flag per inventory page index 0..7 in a room match: the match loading
// sets them all, a potion, throw or timed item used from that page clears it.
inline constexpr int kMatchUseFlagCount = 8;
extern uint8_t MatchSlotAvailable[kMatchUseFlagCount];
void SetAllMatchUseFlags();

// The last cash item used through the remembering use request: the reveal
// that follows glows and offers the next one by it.
extern int32_t g_CashItemBoxItem;
// Set while the trade screen or the status bar holds the interface.
extern int32_t g_InteractionLock;

// The inventory position of the last mobile asked for (request 35, kind 8),
// -1 when it was a getting off; the sky arena mounts it again after a knock-out.
extern int16_t g_MobileItemPage, g_MobileItemSlot;

extern uint32_t g_TimedItemStartTime;
extern uint32_t g_FishingStartTime;
// The rows that menu 70 (and the NPC talk, menu 31) show.
inline constexpr int kMenuChoiceCount = 11;
extern std::string NpcMenuOptions[kMenuChoiceCount];

