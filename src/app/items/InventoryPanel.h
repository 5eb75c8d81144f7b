// The inventory panel that every item screen shares: the page of 30 items
// with its tabs, the card box, the money lines, the sort buttons and the held
// object; in the field layout (the sliding window over the zone, menu 20) and
// on the skill window also the fighter, its equipment cells, the stat block
// and the character slots. What a click on a slot does is the inventory
// input's; here are the layout, the page and equipment handling and the drawing.
#pragma once

#include "app/items/PanelLayout.h"

inline constexpr int kPanelTabs = 5;

// The panel's input for one frame; fieldLayout 1: the field inventory window.
void UpdateInventoryPanel(int fieldLayout);
// Draws the panel for one frame.
void DrawInventoryPanel(int fieldLayout);

// A click on a page tab below the page count selects it (not on the skill window).
void HandleInventoryPageTabs();
// The 30 cells of the page and the tooltip of the cell under the mouse.
void DrawInventoryPage(int page);
void DrawCardBox(int fieldLayout);
// The 12 character slots and the large card of the fighter being played.
void DrawCharacterSlots(int fieldLayout);
void DrawCharacterSlotTooltips(int fieldLayout);
// The held item or card at the mouse.
void DrawDraggedObject();

// What the panel's input runs this frame in a layout: the slot input of the
// inventory input, the sort buttons and the equipment part.
struct PanelInputs {
    bool equipment;       // the fighter, the stat tabs and the equipment cells
    bool sortButtons;
    bool inventorySlots;  // the page's cells and the card box
    bool characterSlots;
    bool pageTabs;
};
PanelInputs PanelInputsFor(int fieldLayout);

// The fighter and stat block are shown: the field layout or the skill window.
bool PanelShowsEquipment(int fieldLayout);
// The number lines of the stat block for equipTab (1 or 0); the right column
// has its fifth line only for an upgraded fighter.
struct StatBlockLines {
    int left[5];
    int right[6];
    bool rightShown[6];
};
StatBlockLines PanelStatLines(int equipTab);

// The inventory key of the key bindings (default I) opens the field inventory
// window (menu 20) while the interface is idle, and slides it out again when
// it is the top menu. The status bar's ITEM button does the same.
void HandleInventoryKey();
void ToggleInventoryPanel();
