/*
 * Draws an item's tooltip laid out for the local player's level, or for level 0 when there is no
 * local row.
 */
#include "player/ItemTooltipDraw.h"

#include "items/ItemTooltip.h"
#include "player/User.h"
#include "player/UserMovement.h"

void DrawItemTooltip(const Item& item, int x, int y) {
    const User* me = FighterRow(g_localUserIndex);
    const int level = me ? me->level : 0;
    DrawTooltipLayout(LayOutItemTooltip(item, x, y, level));
}
