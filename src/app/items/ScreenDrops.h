// What a screen does with an inventory item or card that the player lets go
// over it or double-clicks while it is up. A screen registers its handlers by
// game state, as it registers its update and draw, so the inventory's input
// names no screen: the bank, the trade, the personal shop and the mixing and
// exchange screens each answer for their own cells.
#pragma once

struct ItemGrid;

struct ScreenDrops {
    // a held inventory item let go; true when the screen took the drop
    bool (*itemDrop)(int page, int slot) = nullptr;
    // a double click on an inventory item; true when the screen took it
    bool (*itemDoubleClick)(int page, int slot) = nullptr;
    // a held card of the card box let go; true when the screen took the drop
    bool (*cardDrop)(int cardSlot) = nullptr;
    // a double click on a card of the card box; true when the screen took it
    bool (*cardDoubleClick)(int cardSlot) = nullptr;
};

void RegisterScreenDrops(int state, const ScreenDrops& drops);
// The handlers of a state; none registered: all null.
const ScreenDrops& GetScreenDrops(int state);

// The cell of a grid of `count` cells under the mouse, -1 none.
int GridCellUnderMouse(const ItemGrid& grid, int count);
