/*
 * Asks before an inventory item is destroyed, sold or split. The slot is not stored when a menu
 * opens: the input and draw halves read page and selection from g_InventoryPanel again each frame,
 * so a change there shows at once. An input half first places the shared OK and Cancel buttons,
 * then tests them, sends its request and closes the menu. The draw half paints the panel, with the
 * buttons shown while its menu is on top.
 */
#include "app/items/ItemMenus.h"

#include <string_view>

#include "app/items/ItemUse.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "items/InventoryPanelState.h"
#include "items/Item.h"
#include "items/ItemInfo.h"
#include "items/ItemTables.h"
#include "media/ImageButton.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "online/items/ItemScreenRequests.h"
#include "platform/Clock.h"
#include "player/ItemQueries.h"
#include "ui/InputField.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "ui/UiResources.h"
#include "ui/UiState.h"

namespace {

constexpr int kMenuSellItem = 38;
// The destroy and sell menus share this panel and button row; the split menu has its own below.
constexpr int kPanelFrame = 2, kPanelX = 243, kPanelY = 182;  // of the interface sheet
constexpr int kOkX = 364, kCancelX = 452, kButtonY = 385;
constexpr int kDividePanelFrame = 55, kDividePanelX = 247, kDividePanelY = 220;  // of the world sheet
constexpr int kDivideOkX = 301, kDivideCancelX = 411, kDivideButtonY = 340;
constexpr int kQuantityX = 362, kQuantityY = 284, kQuantityWidth = 3;

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

const Item* SelectedItem() { return LocalInventoryItemAt(g_InventoryPanel.page, g_InventoryPanel.selection); }

// Null for a missing or empty item and while the item table is not loaded, so callers test one
// pointer instead of three conditions.
const ItemInfo* Definition(const Item* item) {
    const ItemInfoTable* items = GameItemTable();
    return item && !item->IsEmpty() && items ? items->Find(item->GetIndex()) : nullptr;
}

// The three menus use the same two button objects at different places, so the buttons are placed
// every frame before they are tested.
void PlaceButtons(int okX, int cancelX, int y) {
    DialogOkButton().Init(okX, y, 0, 1, 2, 0, 0);
    DialogCancelButton().Init(cancelX, y, 3, 4, 5, 0, 0);
}
// A completed click on OK, or the Enter edge (taken).
bool OkChosen() {
    if (DialogOkButton().CheckClick(kMouseClick, g_ButtonSprite)) return true;
    if (!g_KeyPressed[VK_RETURN]) return false;
    // Taken here so that whatever reads the Enter edge next does not answer to the same press.
    g_KeyPressed[VK_RETURN] = 0;
    return true;
}
bool CancelChosen() { return DialogCancelButton().CheckClick(kMouseClick, g_ButtonSprite); }
void DrawButtons() {
    DialogOkButton().Process(kMouseClick, g_ButtonSprite);
    DialogCancelButton().Process(kMouseClick, g_ButtonSprite);
}
void DrawPanel() { g_InterfaceSprite.Draw(kPanelX, kPanelY, kPanelFrame, kFacingRight); }

// An empty text passes as well; QuantityOf then makes it 0 and the split menu asks for at least
// one.
bool AllDigits(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}
// The decimal value of a digits-only text, held at a value the request's u16
// cannot mistake for a small one; an empty text is 0.
int QuantityOf(std::string_view text) {
    int value = 0;
    for (char c : text) {
        value = value * 10 + (c - '0');
        // Stopping here also keeps the product far below the int limit. "70000" grows 7, 70, 700,
        // 7000, 70000 and returns 65535; cut to 16 bits, 65537 would have become 1.
        if (value > 0xFFFF) return 0xFFFF;
    }
    return value;
}

}  // namespace

// ---- 30
void ProcessDestroyItemMenu(int slot) {
    if (!MenuOnTop(slot)) return;
    PlaceButtons(kOkX, kCancelX, kButtonY);
    const Item* item = SelectedItem();
    if (OkChosen()) {
        const ItemInfo* info = Definition(item);
        // An item whose definition forbids dropping sends nothing, yet the menu still closes.
        if (info && info->Base().enableDrop) SendItemDestroy(g_InventoryPanel.page, g_InventoryPanel.selection);
        CloseTopMenu();
    } else if (CancelChosen()) {
        CloseTopMenu();
    } else if (!item || item->IsEmpty() || !g_pUiState || item->GetIndex() != g_pUiState->itemToDestroy) {
        // used up, moved or replaced while the question was up
        CloseTopMenu();
    }
}

void DrawDestroyItemMenu(int slot) {
    DrawPanel();
    DrawTextCenteredF(400, 270, "%s", Text("_TEXT_DO_YOU_DESTROY_ITEM__", "아이템을 파괴하시겠습니까?"));
    if (MenuOnTop(slot)) DrawButtons();
}

// ---- 38
void ProcessSellItemMenu(int slot) {
    if (!MenuOnTop(slot)) return;
    PlaceButtons(kOkX, kCancelX, kButtonY);
    // the double click that opened the menu must not also answer it
    const bool settled = timeGetTime() - MenuChangeTime() >= kSellMenuGuardMs;
    // OK is tested before the guard time, so an early Enter or click is used up and dropped
    // instead of answering once the 300 ms are over.
    if (OkChosen()) {
        if (!settled) return;
        // Both answers release the held item lock before the menu closes; an exit added here has
        // to do the same.
        g_InventoryPanel.heldItemLock = false;
        SendItemSell(g_InventoryPanel.page, g_InventoryPanel.selection);
        CloseTopMenu();
    } else if (CancelChosen() && settled) {
        g_InventoryPanel.heldItemLock = false;
        CloseTopMenu();
    }
}

void DrawSellItemMenu(int slot) {
    const Item* item = SelectedItem();
    // A definition is found only for an item that exists and is not empty, which makes the *item
    // below valid.
    if (!Definition(item)) return;
    DrawPanel();
    DrawTextCenteredF(400, 270, "%s", Text("_TEXT_DO_YOU_SELL_THIS_ITEM__", "이 아이템을 판매하시겠습니까?"));
    DrawTextCenteredF(400, 290, "%s",
                      FormatText(Text("_TEXT_SELL_PRICE_IS_A_TUBO__", "판매가격은 %1%투보입니다"),
                                 GetItemResellPrice(*item)));
    if (MenuOnTop(slot)) DrawButtons();
}

// ---- 41
void ProcessItemDivideMenu(int slot) {
    if (!MenuOnTop(slot)) return;
    PlaceButtons(kDivideOkX, kDivideCancelX, kDivideButtonY);
    if (OkChosen()) {
        // Only a view of the typed text, so it is read before ClearTextInput runs.
        const std::string_view typed = TypedText();
        if (!AllDigits(typed)) {
            ShowMessageBox(Text("_TEXT_MSGBOX_INPUT_ONLY_NUMBER__", "숫자만 입력해 주세요"));
        } else if (const int quantity = QuantityOf(typed); quantity < 1) {
            ShowMessageBox(Text("_TEXT_MSGBOX_INPUT_MORETHEN_QUANTITY_1__", "수량은 한개 이상 입력해 주세요"));
        } else {
            // The quantity is 1 to 65535 here; the stack is split from the selected slot towards
            // dropSlot.
            SendItemDivide(g_InventoryPanel.page, g_InventoryPanel.selection, g_InventoryPanel.dropSlot, quantity);
        }
        // A refused text also ends the menu: the message box tells why, and the player has to
        // start the split again.
        ClearTextInput();
        CloseTopMenu();
    } else if (CancelChosen()) {
        ClearTextInput();
        CloseTopMenu();
    }
}

void DrawItemDivideMenu(int slot) {
    WorldSheet().Draw(kDividePanelX, kDividePanelY, kDividePanelFrame, kFacingRight);
    // Under another menu the panel stays visible, but without the input field and buttons.
    if (!MenuOnTop(slot)) return;
    DrawInputField(kQuantityX, kQuantityY, kQuantityWidth, 0xFFFFFF);
    DrawButtons();
}

void RegisterItemMenus() {
    RegisterMenu(kMenuDestroyItem, &ProcessDestroyItemMenu, &DrawDestroyItemMenu);
    RegisterMenu(kMenuSellItem, &ProcessSellItemMenu, &DrawSellItemMenu);
    RegisterMenu(kMenuItemDivide, &ProcessItemDivideMenu, &DrawItemDivideMenu);
}
