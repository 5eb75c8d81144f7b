// The one state of the inventory panel that every item screen reads and
// writes: the page shown, the last chosen index, what the mouse holds.
#pragma once
#include <cstdint>

struct InventoryPanelState {
    int16_t page = 0;
    // An inventory slot of `page`, a card-box or character slot, or on the
    // shop screens the item index to buy; -1 none, -2 after the goods list
    // was rebuilt.
    // wider than the slot numbers need: it also carries item indexes up to 49,999
    int32_t selection = 0;
    bool itemHeld = false;
    bool cardHeld = false;
    bool characterCardHeld = false;
    // Set when an inventory item is picked up: the shop goods take no clicks.
    bool heldItemLock = false;
    uint8_t equipTab = 1;
    int16_t pendingEquipType = 0, pendingEquipPage = 0, pendingEquipSlot = 0;
    bool characterRemovePending = false;
    int16_t dropSlot = 0;  // the target cell of the last drop
};

extern InventoryPanelState g_InventoryPanel;

