// What a mouse action on the inventory panel does: picking up, dropping,
// double and right clicks on inventory items, cards of the card box and
// character cards. The game state that is up decides what a drop or a double
// click means.
#pragma once

// The 30 inventory cells of the page and the drop of a held item.
void HandleInventorySlotInput(int page);
// The 30 card-box cells and the drop of a held card.
void HandleCardSlotInput(int fieldLayout);
// The 12 character slots and the drop of a held character card.
void HandleCharacterSlotInput(int fieldLayout);
