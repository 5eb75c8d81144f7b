/*
 * Gives the three slot handlers empty bodies, so calls change nothing.
 */
#include "app/InventoryInput.h"

void HandleInventorySlotInput(int /*page*/) {}
void HandleCardSlotInput(int /*fieldLayout*/) {}
void HandleCharacterSlotInput(int /*fieldLayout*/) {}
