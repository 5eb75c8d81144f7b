/*
 * Runs the cash shop's screen and the menu that offers a top-up when cash runs short.
 * InstallCashShop registers the update and draw handlers for the shop's state, and both do nothing
 * while the option is off. A frame's input goes to the refill page, leaving, tabs, refill button
 * and menus in that order, and reaches the goods and the inventory panel last. The goods grid is
 * shared code: HandleCashGoodsInput and DrawCashGoods work on the goods list and selection that
 * the other shops use too.
 */
#include "app/shops/CashShop.h"

#include "app/items/InventoryPanel.h"
#include "app/kit/ScreenReturns.h"
#include "app/shops/NpcShops.h"
#include "app/shops/ShopBuyMenu.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/Options.h"
#include "items/CashRefillPage.h"
#include "items/CashShopState.h"
#include "items/InventoryPanelState.h"
#include "items/ItemScreen.h"
#include "items/ShopGoods.h"
#include "media/ImageButton.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "net/SessionRequests.h"
#include "online/items/ItemMessages.h"
#include "online/items/ItemScreenRequests.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "ui/UiResources.h"

namespace {

constexpr int kCloseLeft = 698, kCloseTop = 533, kCloseRight = 773, kCloseBottom = 569;

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

// Missing options count as switched off, so the screen stays idle until they exist.
bool ShopSwitchedOn() {
    const GameOptions* options = GameData::Instance()->GetGameOptions();
    return options && (*options)[GameOptions::kCashShopOpen] != 0;
}

bool MenusClosed() { return MenuDepth() == 0; }

Sprite& Sheet() { return g_SingleModeSprite; }

// Back to the screen the shop was opened over, kept in SAVE_SUN, when that
// screen has a way back (the lobby); any other gives the field, which is then
// the screen to come back to.
void LeaveShop() {
    CloseAllMenus();
    if (ScreenHandler comeBack = GetScreenReturn(SAVE_SUN)) {
        comeBack();
        return;
    }
    GAME_SUN = kStateZone;
    SAVE_SUN = kStateZone;
}

void DrawTabs() {
    for (const CashShopTab& t : kCashShopTabs)
        if (g_ShopGoods.tab == t.value) Sheet().Draw(t.left, kCashShopTabTop, t.chosenFrame, kFacingRight);
    if (!MenusClosed()) return;
    for (const CashShopTab& t : kCashShopTabs)
        DrawButtonHover(t.left, kCashShopTabTop, t.right, kCashShopTabBottom, t.hoverFrame, t.hoverFrame, Sheet());
}

// ---- menu 61: the offer to top up

ImageButton& OfferButton() {
    static ImageButton button;
    return button;
}

// Its draw handler takes the button's click.
void ProcessNoCashMenu(int) {}

void DrawNoCashMenu(int) {
    g_InterfaceSprite.Draw(243, 182, 2, kFacingRight);
    DrawTextCenteredF(400, 280, "%s", Text("_TEXT_LACK_HAVING_CHSH__", "보유 캐쉬가 부족합니다."));
    // its one button answers whatever menu lies on top
    if (OfferButton().Process(kMouseClick, g_ButtonSprite)) {
        CloseTopMenu();
        if (!RefillPageOpen()) CashShop::OpenRefillPage();
    }
}

}  // namespace

// The selection is written after Open, so nothing Open does to the panel can replace it.
void OpenCashShopOnItem(int32_t itemIndex) {
    CashShop::Open();
    g_InventoryPanel.selection = itemIndex;
}

void UpdateCashShop() {
    if (!ShopSwitchedOn()) return;
    if (RefillPageOpen() && KeyPressed(VK_ESCAPE)) {
        // The press is used up here because the escape test below runs in the same frame; with the
        // page just closed, it would leave the shop as well.
        ConsumeKeyPress(VK_ESCAPE);
        CashShop::CloseRefillPage();
    }
    // Escape leaves only with no menu open, while the close button is also heeded over a menu.
    const bool escape = MenusClosed() && KeyPressed(VK_ESCAPE);
    if (IsCloseButtonClicked(kCloseLeft, kCloseTop, kCloseRight, kCloseBottom) || escape) {
        if (escape) ConsumeKeyPress(VK_ESCAPE);
        if (!RefillPageOpen()) {
            LeaveShop();
            return;
        }
    }
    if (MenusClosed()) CashShop::UpdateTabs();
    CashShop::UpdateRefillButton();
    ProcessMenuInput();
    // With the refill page up, the goods and the inventory panel beneath it get no input.
    if (RefillPageOpen()) return;
    HandleCashGoodsInput();
    UpdateInventoryPanel(kPanelItemScreenLayout);
}

void DrawCashShop() {
    if (!ShopSwitchedOn()) return;
    Sheet().Draw(0, 0, 0, kFacingRight);
    DrawTabs();
    CashShop::DrawRefillButton();
    DrawCloseButton(kCloseLeft, kCloseTop, kCloseRight, kCloseBottom);
    DrawCashGoods();
    DrawMenus();
}

void InstallCashShop() {
    RegisterScreen(kStateCashShop, &UpdateCashShop, &DrawCashShop);
    // DrawNoCashMenu relies on this placement having been made before the menu first opens.
    OfferButton().Init(446, 385, 0, 1, 2, 0, 0);
    RegisterMenu(kCashShortageMenu, &ProcessNoCashMenu, &DrawNoCashMenu);
}

void ResetCashShopScreen() { ResetRefillPage(); }
