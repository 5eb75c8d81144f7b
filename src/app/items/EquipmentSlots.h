// The rules of equipping and of character cards that the inventory input
// consults, and the twelve equipment cells of the inventory panel.
#pragma once

// The local player's side of the open trade, -1 when the player is neither.
int LocalTradeSide();
// True, after a message box, when the open trade offers the item at (page, slot).
bool RefuseIfOfferedInTrade(int page, int slot);
// Whether the selected card-box card may go into the character-card slots.
bool CanRegisterCharacterCard();
// Whether the selected character card may leave its slot.
bool CanRemoveCharacterCard();
// The equipment cells of the fighter being played, their tooltips and the
// target cell of a dragged item; 1: the field layout.
void DrawEquipmentSlots(int fieldLayout);
