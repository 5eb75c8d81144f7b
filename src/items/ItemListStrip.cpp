/*
 * Draws the icon strip and, in a separate call, handles hovering and clicking on the same cells.
 * Both functions look the group up by its id on each call and place cells through CellX, so they
 * line up when given the same x and y. A click stores the item in g_InventoryPanel.selection
 * before the purchase menu opens.
 */
#include "items/ItemListStrip.h"

#include "core/GameData.h"
#include "core/Input.h"
#include "items/InventoryPanelState.h"
#include "items/ItemInfo.h"
#include "items/ItemPictures.h"
#include "items/ItemTables.h"
#include "items/ItemTooltip.h"
#include "items/ShopItemList.h"
#include "ui/PopupMenu.h"
#include "ui/UiOverlays.h"

namespace {
const ShopItemGroup* FindList(int listId) {
    const ShopItemList* list = GameData::Instance()->GetShopItemList();
    return list ? list->FindGroup(listId) : nullptr;
}

// The pitch is two pixels wider than a cell: with x = 100 the cells start at 100, 142, 184 and
// 226.
int CellX(int x, int i) { return x + kItemListCellPitch * i; }
}  // namespace

void DrawItemListIcons(int x, int y, int listId) {
    const ShopItemGroup* group = FindList(listId);
    const ItemInfoTable* items = GameItemTable();
    if (!group || !items) return;
    for (int i = 0; i < kItemListStripCells; ++i) {
        const int32_t item = group->GetItemAt(i);
        const ItemInfo* info = items->Find(item);
        // An undefined item leaves its cell blank; the later items keep their places.
        if (!info) continue;
        DrawItemIcon(CellX(x, i), y, info->spriteIndex, info->Base().useType, info->Base().type, item);
    }
}

void ShowItemListTooltips(int x, int y, int listId) {
    const ShopItemGroup* group = FindList(listId);
    if (!group) return;
    for (int i = 0; i < kItemListStripCells; ++i) {
        const int32_t item = group->GetItemAt(i);
        const int left = CellX(x, i);
        // an undefined item draws no panel (the panel looks it up), but its click still selects it
        if (item < 0 || !IsMouseOver(left, y, left + kItemListCellSize, y + kItemListCellSize)) continue;
        DrawItemInfoPanel(item, MouseX(), MouseY(), 0, 1);
        // the click stays for the screen: the purchase menu opens over it
        if (MouseClicked()) {
            g_InventoryPanel.selection = item;
            OpenMenuIfClosed(kShopBuyMenu);
        }
    }
}
