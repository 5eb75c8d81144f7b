// Where the inventory panel's equipment cells and character slots lie in
// each layout: the panel draws them, the equipment cells and the inventory
// input hit-test them.
#pragma once

struct ItemGrid;

inline constexpr int kPanelItemScreenLayout = 0, kPanelFieldLayout = 1;
inline constexpr int kPanelEquipmentCells = 12, kPanelCharacterSlots = 12;

// The equipment cells' grid and the character slots' grid of a layout.
const ItemGrid& PanelEquipmentGrid(int fieldLayout);
const ItemGrid& PanelCharacterGrid(int fieldLayout);
// The equipment slot that cell 0..11 holds: rows 9 | 10, 1 | 2, 3 | 4, 5 | 6, 7 | 8, 12 | 11.
int EquipmentSlotOfCell(int cell);
