/*
 * Chooses fixed grid positions by layout number, where any nonzero value means the field panel,
 * and maps drawn cells to equipment slots.
 */
#include "app/items/PanelLayout.h"

#include "items/ItemScreen.h"

namespace {
const ItemGrid kEquipmentItemScreen{512, 59, 749, 237, 42};
const ItemGrid kEquipmentField{11, 59, 248, 237, 42};
const ItemGrid kCharactersField{151, 360, 235, 42, 42};

constexpr int kCellSlots[kPanelEquipmentCells] = {9, 10, 1, 2, 3, 4, 5, 6, 7, 8, 12, 11};
}  // namespace

const ItemGrid& PanelEquipmentGrid(int fieldLayout) { return fieldLayout ? kEquipmentField : kEquipmentItemScreen; }
const ItemGrid& PanelCharacterGrid(int fieldLayout) {
    return fieldLayout ? kCharactersField : g_ItemScreenLayout.characterCards;
}
// Cell 10 holds slot 12 and cell 11 holds slot 11.
int EquipmentSlotOfCell(int cell) { return cell >= 0 && cell < kPanelEquipmentCells ? kCellSlots[cell] : -1; }
