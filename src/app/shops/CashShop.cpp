#include "app/shops/CashShop.h"

#include <cctype>

#include "app/items/InventoryPanel.h"
#include "app/kit/ScreenReturns.h"
#include "app/shops/NpcShops.h"
#include "app/shops/ShopBuyMenu.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/Options.h"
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
#include "online/road/LoginState.h"
#include "platform/Browser.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"
#include "platform/SignOn.h"
#include "platform/Window.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "ui/UiResources.h"

namespace {

constexpr int kCloseLeft = 698, kCloseTop = 533, kCloseRight = 773, kCloseBottom = 569;
constexpr int kRefillLeft = 371, kRefillTop = 24, kRefillRight = 485, kRefillBottom = 70;
constexpr uint32_t kBlinkShownMs = 400, kBlinkCycleMs = 800;
constexpr const char* kRefillPath = "/refill/cashFrameWin.asp";


bool g_blinkStarted = false;
uint32_t g_blinkStart = 0;

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

bool ShopSwitchedOn() {
    const GameOptions* options = GameData::Instance()->GetGameOptions();
    return options && (*options)[GameOptions::kCashShopOpen] != 0;
}

bool MenusClosed() { return MenuDepth() == 0; }

Sprite& Sheet() { return g_SingleModeSprite; }

// A host name, optionally with a port: letters, digits, dots, hyphens and one colon.
bool IsHostName(const std::string& host) {
    if (host.empty() || host.front() == '-' || host.front() == '.') return false;
    for (unsigned char c : host)
        if (!std::isalnum(c) && c != '.' && c != '-' && c != ':') return false;
    return true;
}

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
        if (!RefillPageOpen()) OpenRefillPage();
    }
}

}  // namespace

void OpenCashShopOnItem(int32_t itemIndex) {
    CashShop::Open();
    g_InventoryPanel.selection = itemIndex;
}

void UpdateCashShop() {
    if (!ShopSwitchedOn()) return;
    if (RefillPageOpen() && KeyPressed(VK_ESCAPE)) {
        ConsumeKeyPress(VK_ESCAPE);
        CloseRefillPage();
    }
    const bool escape = MenusClosed() && KeyPressed(VK_ESCAPE);
    if (IsCloseButtonClicked(kCloseLeft, kCloseTop, kCloseRight, kCloseBottom) || escape) {
        if (escape) ConsumeKeyPress(VK_ESCAPE);
        if (!RefillPageOpen()) {
            LeaveShop();
            return;
        }
    }
    if (MenusClosed()) CashShop::UpdateTabs();
    UpdateRefillButton();
    ProcessMenuInput();
    if (RefillPageOpen()) return;
    HandleCashGoodsInput();
    UpdateInventoryPanel(kPanelItemScreenLayout);
}

void DrawCashShop() {
    if (!ShopSwitchedOn()) return;
    Sheet().Draw(0, 0, 0, kFacingRight);
    DrawTabs();
    DrawRefillButton();
    DrawCloseButton(kCloseLeft, kCloseTop, kCloseRight, kCloseBottom);
    DrawCashGoods();
    DrawMenus();
}

std::string RefillPageAddress() {
    const std::string host = plat::GetSetting("CashRefillHost", "");
    if (!IsHostName(host)) return std::string();
    return "https://" + host + kRefillPath;
}

namespace {

constexpr SsoRect kRefillPageRect{0, 0, 440, 570};
constexpr int kRefillPageControl = 102;
SsoWebBrowser g_RefillBrowser;

void ReleaseRefillBrowser() {
    g_RefillBrowser.Release();
    SsoWebUninitialize();
}

}  // namespace

void ResetRefillNavigatedCount() { g_RefillBrowser.ResetUserNavigatedCount(); }

bool OpenRefillPage() {
    const std::string address = RefillPageAddress();
    const HWND window = plat::GetGameWindow();
    if (!SsoWebInitialize(window, g_AuthCookie, g_LaunchDataText, g_Cpcookie) ||
        !g_RefillBrowser.Create(kSsoChildStyle | kSsoVisibleStyle, kRefillPageRect, window, kRefillPageControl) ||
        !g_RefillBrowser.NavigatePortal(address)) {
        ReleaseRefillBrowser();
        plat::SystemMessageBox(Text("_TEXT_MSGBOX_CANT_INIT_SSO_WEBBROWSER_MODULE__",
                                    "SSO WebBrowser 모듈을 초기화할 수 없습니다."),
                               "Error", MB_OK | MB_ICONERROR);
        return false;
    }
    ShowSystemCursor(true);
    return true;
}

void CloseRefillPage() {
    ReleaseRefillBrowser();
    ShowSystemCursor(false);
    CashShop::SendRefreshRequest();
}

bool RefillPageOpen() { return plat::BrowserPageOpen(); }

void NoteRefillPageFocus(bool active) {
    if (!plat::NoteFocusForBrowserPage(active)) return;
    ReleaseRefillBrowser();
    ShowSystemCursor(false);
    CashShop::SendRefreshRequest();
}

void UpdateRefillButton() {
    if (!IsMouseClicked(kRefillLeft, kRefillTop, kRefillRight, kRefillBottom)) return;
    if (!RefillPageOpen()) OpenRefillPage();
}

void DrawRefillButton() {
    g_PulseColors[2].DrawBox(kRefillLeft, kRefillTop, kRefillRight, kRefillBottom, 1, 10, false, true, true);
    const bool over = IsMouseOver(kRefillLeft, kRefillTop, kRefillRight, kRefillBottom);
    if (!(over && MouseDown())) Sheet().Draw(kRefillLeft, kRefillTop, 1, kFacingRight);
    const uint32_t now = timeGetTime();
    if (!g_blinkStarted || now - g_blinkStart > kBlinkCycleMs - 1) {
        g_blinkStarted = true;
        g_blinkStart = now;
    }
    if (over)
        Sheet().Draw(kRefillLeft, kRefillTop, MouseDown() ? 3 : 2, kFacingRight);
    else if (now - g_blinkStart < kBlinkShownMs)
        Sheet().Draw(kRefillLeft, kRefillTop, 2, kFacingRight);
}

void InstallCashShop() {
    RegisterScreen(kStateCashShop, &UpdateCashShop, &DrawCashShop);
    OfferButton().Init(446, 385, 0, 1, 2, 0, 0);
    RegisterMenu(kCashShortageMenu, &ProcessNoCashMenu, &DrawNoCashMenu);
}

void ResetCashShopScreen() {
    g_blinkStarted = false;
    g_blinkStart = 0;
    ReleaseRefillBrowser();
    plat::ResetBrowserPages();
}
