/*
 * Gives fixed answers: no slot is refused, no character card can be registered or removed, and no
 * equipment slots are drawn.
 */
#include "app/EquipmentSlots.h"

bool RefuseIfOfferedInTrade(int /*page*/, int /*slot*/) { return false; }
bool CanRegisterCharacterCard() { return false; }
bool CanRemoveCharacterCard() { return false; }
void DrawEquipmentSlots(int /*fieldLayout*/) {}
