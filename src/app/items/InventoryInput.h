// What a mouse action on the inventory panel does: picking up, dropping,
// double and right clicks on inventory items, cards of the card box and
// character cards. The game state that is up decides what a drop or a double
// click means. Changes of the holdings are asked of the game server; offline
// an action that needs it says so instead of waiting.
#pragma once

// The 30 inventory cells of the page and the drop of a held item.
void HandleInventorySlotInput(int page);
// The 30 card-box cells and the drop of a held card.
void HandleCardSlotInput(int fieldLayout);
// The 12 character slots and the drop of a held character card.
void HandleCharacterSlotInput(int fieldLayout);

// Popup menus the input opens by id.
enum InventoryInputMenu : int {
    kMenuEquipCharacterCard = 21,
    kMenuDiscardCard = 22,
    kMenuShopBuy = 25,
    kMenuInventoryBusy = 28,
    kMenuSellItem = 38,
    kMenuCharacterChoice = 84,
};

// How long a character card's removal waits for the server's answer before
// another may be asked.
inline constexpr unsigned kCharacterRemoveWaitMs = 10000;
// The removal's wait as at start (tests).
void ResetInventoryInput();
