// The calls the item code makes into higher layers (the inventory panels);
// installed once at start-up. An empty seam does nothing.
#pragma once
#include "core/Hooks.h"

struct ItemsSeams {
    // still to come
};

extern ItemsSeams g_ItemsSeams;
