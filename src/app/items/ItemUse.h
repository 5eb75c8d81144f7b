// The local player's use of an inventory item during play: by a click in the
// inventory panel or on a quick slot, or by the keys 1..8. One decision tests
// the item's kind in a fixed order and refuses, opens a popup menu, starts a
// throw, changes the fighter at once or asks the game server.
#pragma once
#include <cstdint>
#include <string>


// Popup menus that the item use opens or looks at.
enum ItemUseMenu : int {
    kMenuItemDivide = 41,
    kMenuUseConfirm = 62,
    kMenuNicknameInput = 63,
    kMenuFishing = 70,
    kMenuTownChoice = 72,
    kMenuGuideBook = 74,
};

// How long a personal-shop opening waits for the server before the screen
// comes back.
inline constexpr uint32_t kPersonalShopReplyTimeoutMs = 10000;
// The mobile-riding and random-find items pass at most once per this.
inline constexpr uint32_t kItemUseIntervalMs = 1000;

// Uses the item at (page, slot) of the local inventory; a page or slot
// outside the inventory is an empty slot.
void UseInventoryItem(int page, int slot);
// Message 36 for the slot, unless the local player rides and the item is a
// monster-change item (then a box).
void RequestUseItem(int page, int slot);
// Message 102 likewise; the item becomes the one the cash shop's item box shows.
void RequestUseItemAndRemember(int page, int slot);
// False when less than 1,000 ms passed since it last passed; else stamps now.
bool CheckItemUseInterval();
// Once per step for the local player: keys 1..8 use the item of their quick
// slot, once per press.
void HandleQuickSlotKeys();
// Once per step: a personal-shop opening that got no answer in time gives
// the screen back.
void UpdateItemUseWait();
// The interval stamp, the key latches and the wait as at start (tests).
void ResetItemUse();

