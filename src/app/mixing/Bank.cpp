/*
 * Runs the screen on which items and cards are dragged between the bank's two grids, the inventory
 * page and the card box. A drag takes two clicks: the first stores the cell in
 * g_InventoryPanel.selection and sets itemDrag or cardDrag, the second clears the flag and turns
 * the cell under the mouse into a request. Moves out of the bank and inside it start in the two
 * input handlers, moves into it in the drop handlers registered at the end. Requests pass a key
 * test before they reach Bank. Grid input and grid drawing wait for contentsReady.
 */
#include "app/mixing/Bank.h"

#include <ctime>
#include <tuple>
#include <utility>

#include "app/items/InventoryPanel.h"
#include "app/items/ScreenDrops.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "items/InventoryPanelState.h"
#include "items/ItemListStrip.h"
#include "items/ItemPictures.h"
#include "items/ItemScreen.h"
#include "items/ItemTooltip.h"
#include "items/PersonalShopListing.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "player/InventorySort.h"
#include "player/ItemQueries.h"
#include "player/ItemTooltipDraw.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/UiResources.h"

namespace {

constexpr int kItemListBank = 9;
constexpr int kItemListX = 317, kItemListY = 37;
constexpr int kExpiryX = 319, kExpiryY = 90;
// Passed to SetClickDelay at a pick-up and at a withdrawal. A click that comes before the delay is
// over is consumed without a move.
constexpr int kDragLockSteps = 5;
constexpr int kShopListedFrames = 50;
constexpr int kItemSortMode = 3, kCardSortMode = 4;
constexpr int kSortHoverFrame = 110, kSortPressedFrame = 111;
constexpr int kCardBoxCells = 30;

struct Rect {
    int left, top, right, bottom;
    bool Over() const { return IsMouseOver(left, top, right, bottom); }
};
constexpr Rect kItemSortButton = {195, 84, 251, 108};
constexpr Rect kCardSortButton = {421, 367, 477, 391};
// One rectangle serves both directions: rearranging bank cards and taking cards in from the card
// box. Being inside it is not enough, a cell must still be found under the mouse.
constexpr Rect kBankCardArea = {20, 403, 470, 565};
constexpr Rect kCardBoxArea = {522, 323, 773, 527};

// Holding one of these is enough for OwnsBankKey. The expiry text tests with IsBankKey instead, so
// a change to this list has to agree with what that function accepts.
constexpr int32_t kBankKeys[] = {8295, 8296, 8297, 8298, 20011, 20228, 20229};

Sprite& Sheet() { return g_SingleModeSprite; }

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

User* Me() { return FighterRow(g_localUserIndex); }

bool OverCell(int x, int y) { return IsMouseOver(x, y, x + 40, y + 40); }

// The cell of a grid under the mouse, -1 none.
int CellUnderMouse(const ItemGrid& grid, int cells) {
    for (int i = 0; i < cells; ++i) {
        int x = 0, y = 0;
        grid.Cell(i, x, y);
        if (OverCell(x, y)) return i;
    }
    return -1;
}

// Both drags share one selection field, so the caller passes the cell count of the grid it is
// about to index. Cell 50 is valid among the 66 items but not among the 44 cards, and -1 fails for
// both.
bool HeldSlotValid(int cells) {
    return g_InventoryPanel.selection >= 0 && g_InventoryPanel.selection < cells;
}

void ShopListedMessage() {
    ShowSystemMessage(Text("_TEXT_NO_BANK_MYSHOP_ITEM__", ""),
                      kShopListedFrames);
}

void NoKeyBox() { ShowMessageBox(Text("_TEXT_NO_BANK_MASTER__", "")); }

void LeaveBank() {
    // Uses up the Escape press so that the next screen does not read it as its own. The drag flags
    // are cleared below so that a half-finished drag does not outlive the screen.
    ConsumeKeyPress(VK_ESCAPE);
    CloseAllMenus();
    GAME_SUN = kStateZone;
    g_BankStore.itemDrag = g_BankStore.cardDrag = 0;
}

// A bank item dropped on the inventory page on show: only onto an empty slot.
void DropItemOnInventory(int from) {
    // The drag has already ended when this runs, so a drop that is turned away leaves the item in
    // the bank. Of the refusals here, only a slot listed in the personal shop shows a message; the
    // others are silent.
    const int slot = CellUnderMouse(g_ItemScreenLayout.inventory, kInventoryPageSize);
    if (slot < 0) return;
    const int page = g_InventoryPanel.page;
    if (page == g_FoundItemPage && slot == g_FoundItemSlot) return;
    if (g_PersonalShopListing.IsRegistered(false, page, slot)) {
        ShopListedMessage();
        return;
    }
    const Item* target = LocalInventoryItemAt(page, slot);
    if (!target || !target->IsEmpty()) return;
    g_InventoryPanel.dropSlot = static_cast<int16_t>(slot);
    SetClickDelay(kDragLockSteps);
    RequestBankItemMove(kBankWithdrawItem, 0, from, page, slot);
}

void DrawSortButton(const Rect& r) {
    // Nothing is drawn while the mouse is elsewhere, so the idle look of the button has to come
    // from what lies beneath.
    if (!r.Over()) return;
    g_InterfaceSprite.Draw(r.left, r.top, MouseDown() ? kSortPressedFrame : kSortHoverFrame, kFacingRight);
}

void DrawCount(int x, int y, int32_t count) { DrawTextCenteredF(x + 20, y + 26, "%d", count); }

}  // namespace

bool OwnsBankKey() {
    for (int32_t key : kBankKeys)
        if (HasItemCount(key, 1, false)) return true;
    return false;
}

bool RequestBankItemMove(int sub, int pageA, int slotA, int pageB, int slotB) {
    if (sub == kBankDepositItem && !OwnsBankKey()) {
        NoKeyBox();
        return false;
    }
    if (sub == kBankWithdrawItem) {
        // For a withdrawal the B pair is the inventory slot; for a deposit it is the A pair. A
        // null slot counts as free and goes on to the request, as an empty one does, which is how
        // items can be taken out without a key.
        const Item* target = LocalInventoryItemAt(pageB, slotB);
        if (target && !target->IsEmpty() && !OwnsBankKey()) return false;
    }
    return Bank::RequestItemMove(sub, pageA, slotA, pageB, slotB);
}

bool RequestBankCardMove(int sub, int indexA, int indexB) {
    if (sub == kBankDepositCard && !OwnsBankKey()) {
        NoKeyBox();
        return false;
    }
    if (sub == kBankWithdrawCard) {
        const User* me = Me();
        // The bounds test comes before the array access. A missing user or an index outside the
        // card slots counts as free, so such a request is passed on without a key test.
        const bool occupied = me && indexB >= 0 && indexB < kCardSlotCount && !me->cards[indexB].IsEmpty();
        if (occupied && !OwnsBankKey()) return false;
    }
    return Bank::RequestCardMove(sub, indexA, indexB);
}

std::string BankKeyExpiryText() {
    const User* me = Me();
    if (!me) return {};
    // Caps the user's page count at the array's size so that the loop cannot run past the
    // inventory.
    const int pages = me->inventoryPages < kInventoryPages ? me->inventoryPages : kInventoryPages;
    bool found = false;
    std::tm latest{};
    for (int p = 0; p < pages; ++p) {
        for (const Item& it : me->inventory[p]) {
            if (!IsBankKey(it.GetIndex())) continue;
            const std::time_t end = static_cast<std::time_t>(it.GetEndTime());
            std::tm t{};
            if (!localtime_r(&end, &t)) continue;
            // minutes are not compared: of keys ending in the same hour the first found stays
            const auto order = [](const std::tm& v) {
                // Tuples compare from left to right, so the year decides first: tm_year 125 with
                // tm_mon 0 beats tm_year 124 with tm_mon 11.
                return std::make_tuple(v.tm_year, v.tm_mon, v.tm_mday, v.tm_hour);
            };
            if (!found || order(t) > order(latest)) latest = t;
            found = true;
        }
    }
    if (!found) return {};
    // tm counts years from 1900 and months from 0, so 125 and 0 print as 2025/1. Minutes are
    // padded and hours are not, as in 9:05.
    return FormatText("%d/%d/%d by %d:%02d", latest.tm_year + 1900, latest.tm_mon + 1, latest.tm_mday,
                      latest.tm_hour, latest.tm_min);
}

void OpenBank() {
    g_BankStore.expiryText.clear();
    // The mixing screens use the same sprite object, so its old picture is released before this
    // sheet is loaded.
    Sheet().Release();
    Sheet().Load(".\\Data\\Bank.spr", "Bank.spr", ".\\Data\\", "Sprite0010.ark");
    if (!g_BankStore.requested) {
        g_BankStore.requested = 1;
        Bank::SendRequest(kBankContents);
    }
    CloseAllMenus();
    GAME_SUN = kStateBank;
    g_BankStore.itemDrag = g_BankStore.cardDrag = 0;
    // Worked out on entry and merely printed by DrawBank, which spares a walk over the inventory
    // pages on each frame.
    g_BankStore.expiryText = BankKeyExpiryText();
}

void UpdateBank() {
    ProcessMenuInput();
    UpdateInventoryPanel(kPanelItemScreenLayout);
    const ItemScreenLayout& l = g_ItemScreenLayout;
    // Leaving returns at once, so that no grid or sort click is handled after the state has
    // changed.
    if (IsCloseButtonClicked(l.closeLeft, l.closeTop, l.closeRight, l.closeBottom) || KeyPressed(VK_ESCAPE)) {
        LeaveBank();
        return;
    }
    if (g_BankStore.contentsReady) {
        HandleBankItemInput();
        HandleBankCardInput();
    }
    if (IsMouseClicked(kItemSortButton.left, kItemSortButton.top, kItemSortButton.right, kItemSortButton.bottom))
        RequestInventorySort(kItemSortMode);
    else if (IsMouseClicked(kCardSortButton.left, kCardSortButton.top, kCardSortButton.right, kCardSortButton.bottom))
        RequestInventorySort(kCardSortMode);
}

void HandleBankItemInput() {
    const ItemGrid& grid = g_ItemScreenLayout.upperBank;
    // This loop just picks up; with a drag running it passes over the cells. The click is consumed
    // before the delay and menu tests, so one that comes too early or with a menu open is lost.
    // The return after a pick-up keeps the same click from reaching the drop below.
    for (int i = 0; i < kBankItemSlots; ++i) {
        int x = 0, y = 0;
        grid.Cell(i, x, y);
        if (g_BankStore.items[i].IsEmpty() || !OverCell(x, y) || g_BankStore.itemDrag || g_BankStore.cardDrag || !MouseClicked())
            continue;
        ConsumeMouseClick();
        if (!IsClickDelayOver() || MenuDepth() > 0) return;
        g_BankStore.itemDrag = 1;
        g_InventoryPanel.selection = i;
        SetClickDelay(kDragLockSteps);
        return;
    }
    if (!g_BankStore.itemDrag || !MouseClicked() || g_InventoryPanel.selection == -1) return;
    ConsumeMouseClick();
    // A click during the delay leaves the item in hand, unlike in the card handler, where it ends
    // the drag.
    if (!IsClickDelayOver()) return;
    g_BankStore.itemDrag = 0;
    if (!HeldSlotValid(kBankItemSlots)) return;
    const int from = g_InventoryPanel.selection;
    if (!g_BankStore.items[from].GetDefinition()) return;
    const int to = CellUnderMouse(grid, kBankItemSlots);
    if (to >= 0) {
        // The two cells trade places in the local grid at once, so an empty target ends up where
        // the item was. Moves inside the bank need no key, so no key box comes up here.
        RequestBankItemMove(kBankMoveItem, 0, from, 0, to);
        std::swap(g_BankStore.items[from], g_BankStore.items[to]);
        return;
    }
    DropItemOnInventory(from);
}

void HandleBankCardInput() {
    const ItemGrid& grid = g_ItemScreenLayout.lowerBank;
    for (int i = 0; i < kBankCardSlots; ++i) {
        int x = 0, y = 0;
        grid.Cell(i, x, y);
        if (g_BankStore.cards[i].GetKind() < 0 || !OverCell(x, y) || g_BankStore.itemDrag || g_BankStore.cardDrag || !MouseClicked())
            continue;
        ConsumeMouseClick();
        if (!IsClickDelayOver() || MenuDepth() > 0) return;
        g_BankStore.cardDrag = 1;
        g_InventoryPanel.selection = i;
        SetClickDelay(kDragLockSteps);
        return;
    }
    if (!g_BankStore.cardDrag || !MouseClicked() || g_InventoryPanel.selection == -1) return;
    ConsumeMouseClick();
    // a release during the lock ends the drag without a move
    g_BankStore.cardDrag = 0;
    if (!IsClickDelayOver() || !HeldSlotValid(kBankCardSlots)) return;
    const int from = g_InventoryPanel.selection;
    // The area is tested before the cells: a release inside it that misses a cell ends here and is
    // not tried against the card box.
    if (kBankCardArea.Over()) {
        const int to = CellUnderMouse(grid, kBankCardSlots);
        if (to < 0) return;
        RequestBankCardMove(kBankMoveCard, from, to);
        std::swap(g_BankStore.cards[from], g_BankStore.cards[to]);
        return;
    }
    if (!kCardBoxArea.Over()) return;
    const int cell = CellUnderMouse(g_ItemScreenLayout.cardBox, kCardBoxCells);
    if (cell < 0) return;
    if (g_PersonalShopListing.IsRegistered(true, 0, cell)) {
        ShopListedMessage();
        return;
    }
    // An occupied cell is not turned away at this point, as it would be for items;
    // RequestBankCardMove lets it through when a key is held.
    g_InventoryPanel.dropSlot = static_cast<int16_t>(cell);
    SetClickDelay(kDragLockSteps);
    RequestBankCardMove(kBankWithdrawCard, from, cell);
}

void DrawBankItems(const ItemGrid& grid) {
    const bool key = OwnsBankKey();
    const User* me = Me();
    const int level = me ? me->level : 0;
    // The cell under the mouse is remembered and its tooltip drawn after the loop, so that later
    // cells do not paint over it.
    int under = -1;
    for (int i = 0; i < kBankItemSlots; ++i) {
        int x = 0, y = 0;
        grid.Cell(i, x, y);
        const Item& it = g_BankStore.items[i];
        if (OverCell(x, y)) under = i;
        if (it.IsEmpty()) {
            // Greys the empty cells when no key is held, since nothing can be deposited in them
            // then.
            if (!key) TintBox(x, y, x + 40, y + 40, 50, 50, 50);
            continue;
        }
        if (g_BankStore.itemDrag && g_InventoryPanel.selection == i) continue;
        DrawItemIcon(x, y, it.GetSpriteIndex(), it.GetUseType(), it.GetType(), it.GetIndex());
        if (it.GetCount() > 1) DrawCount(x, y, it.GetCount());
        // The tint goes over the finished icon. Without a local user the level counts as 0, so an
        // item that needs level 1 or more is tinted.
        if (it.GetRequiredLevel() > level) TintBox(x, y, x + 40, y + 40, 80, 20, 20);
    }
    if (under >= 0 && !g_BankStore.items[under].IsEmpty())
        DrawItemTooltip(g_BankStore.items[under], MouseX() < 271 ? 560 : 256, 180);
}

void DrawBankCards(const ItemGrid& grid) {
    const bool key = OwnsBankKey();
    int under = -1;
    for (int i = 0; i < kBankCardSlots; ++i) {
        int x = 0, y = 0;
        grid.Cell(i, x, y);
        const Card& c = g_BankStore.cards[i];
        if (OverCell(x, y)) under = i;
        if (c.IsEmpty()) {
            if (!key) TintBox(x, y, x + 40, y + 40, 50, 50, 50);
            continue;
        }
        if (g_BankStore.cardDrag && g_InventoryPanel.selection == i) continue;
        DrawCardIcon(x, y, c);
    }
    if (under >= 0 && !g_BankStore.cards[under].IsEmpty()) DrawCardTooltip(g_BankStore.cards[under], false, 0, 0);
}

void DrawBank() {
    Sheet().Draw(0, 0, 0, kFacingRight);
    DrawItemListIcons(kItemListX, kItemListY, kItemListBank);
    DrawSortButton(kItemSortButton);
    DrawSortButton(kCardSortButton);
    DrawTextF(kExpiryX, kExpiryY, "%s", g_BankStore.expiryText);
    // the bank's cells, which lie left of the panel, once the contents are there
    if (g_BankStore.contentsReady) {
        DrawBankItems(g_ItemScreenLayout.upperBank);
        DrawBankCards(g_ItemScreenLayout.lowerBank);
    }
    DrawInventoryPanel(kPanelItemScreenLayout);
    // Drawn after the panel so that the held picture passes over both halves of the screen.
    // Subtracting 20 centres a 40-pixel cell on the mouse: at 300, 200 the item icon starts at
    // 280, 180.
    if (g_BankStore.itemDrag && HeldSlotValid(kBankItemSlots)) {
        const Item& it = g_BankStore.items[g_InventoryPanel.selection];
        DrawItemIcon(MouseX() - 20, MouseY() - 20, it.GetSpriteIndex(), it.GetUseType(), it.GetType(), it.GetIndex());
    } else if (g_BankStore.cardDrag && HeldSlotValid(kBankCardSlots)) {
        DrawCardIcon(MouseX() - 20, MouseY() - 25, g_BankStore.cards[g_InventoryPanel.selection]);
    }
    ShowItemListTooltips(kItemListX, kItemListY, kItemListBank);
    DrawMenus();
}

namespace {

// An inventory item let go over the bank's upper grid goes into an empty cell.
bool DropItemOnBank(int page, int slot) {
    // False means the release was outside this rectangle. Inside it a drop that moves nothing also
    // returns true, because the place belonged to the bank.
    if (!IsMouseOver(20, 111, 479, 355)) return false;
    if (!g_BankStore.contentsReady) return true;
    const int cell = GridCellUnderMouse(g_ItemScreenLayout.upperBank, kBankItemSlots);
    if (cell < 0) return true;
    g_InventoryPanel.dropSlot = static_cast<int16_t>(cell);
    if (g_PersonalShopListing.IsRegistered(false, page, slot)) return true;
    if (g_BankStore.items[cell].IsEmpty()) RequestBankItemMove(kBankDepositItem, page, slot, 0, cell);
    return true;
}

// A card of the card box let go over the bank's lower grid.
bool DropCardOnBank(int cardSlot) {
    if (!kBankCardArea.Over()) return false;
    if (!g_BankStore.contentsReady) return true;
    const int cell = GridCellUnderMouse(g_ItemScreenLayout.lowerBank, kBankCardSlots);
    if (cell < 0) return true;
    g_InventoryPanel.dropSlot = static_cast<int16_t>(cell);
    if (g_PersonalShopListing.IsRegistered(true, 0, cardSlot)) return true;
    // The cell may be occupied: unlike the item handler, this one does not test for that before
    // asking. Without a key the request function shows the key box and sends nothing.
    RequestBankCardMove(kBankDepositCard, cardSlot, cell);
    return true;
}

}  // namespace

void InstallBank() {
    RegisterScreen(kStateBank, &UpdateBank, &DrawBank);
    RegisterScreenDrops(kStateBank, {.itemDrop = &DropItemOnBank, .cardDrop = &DropCardOnBank});
}
