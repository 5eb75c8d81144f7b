// The calls the item code makes into higher layers (the inventory panels);
// installed once at start-up. An empty seam does nothing.
#pragma once
#include "core/Hooks.h"

struct ItemsSeams {
    // still to come
    // The item picture of a definition at a cell (SPRITE_INDEX, USE_TYPE, TYPE).
    Hook<void(int x, int y, int spriteIndex, int useType, int type, int itemIndex)> DrawItemIcon{"DrawItemIcon"};
    // The information panel of an item index next to the mouse.
    Hook<void(int itemIndex, int x, int y, int mode, int flag)> DrawItemInfoPanel{"DrawItemInfoPanel"};
};

extern ItemsSeams g_ItemsSeams;
