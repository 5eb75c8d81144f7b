// The nine mixing screens and their eight confirm menus, registered by game
// state with what each takes from the inventory: items and cards dropped on
// its cells or double-clicked.
#pragma once
#include <cstdint>

// An inventory item given to the mixing screen that is up (state): the new
// skill's item (43), the item mix at a cell or the first free one (44,
// position -1), enchant (45), unbind (47) and the exchanges (49, 51).
void AddItemToMixScreen(int state, int32_t itemIndex, int page, int slot, int position);

// The nine screens and eight menus, and what they take from the inventory,
// once at start-up.
void InstallMixingWindow();
// The screens and menus alone (again for tests).
void RegisterMixingScreens();
