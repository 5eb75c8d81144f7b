/*
 * Opens the cash refill page from a blinking shop button and tidies up once the player is back. A
 * click leads to OpenRefillPage, which builds the address, starts the sign-on browser, creates the
 * page and navigates. A focus change that ends the page, or an explicit close, releases the
 * browser, hides the system cursor and requests the balance again.
 */
#include "items/CashRefillPage.h"

#include <cctype>
#include <cstdint>

#include "core/Input.h"
#include "items/CashShopState.h"
#include "items/ItemsSeams.h"
#include "media/Sprite.h"
#include "media/TextTable.h"
#include "platform/Browser.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"
#include "platform/SignOn.h"
#include "platform/Window.h"
#include "ui/UiResources.h"

namespace {

constexpr int kRefillLeft = 371, kRefillTop = 24, kRefillRight = 485, kRefillBottom = 70;
constexpr uint32_t kBlinkShownMs = 400, kBlinkCycleMs = 800;
constexpr const char* kRefillPath = "/refill/cashFrameWin.asp";
constexpr SsoRect kRefillPageRect{0, 0, 440, 570};
constexpr int kRefillPageControl = 102;

bool g_blinkStarted = false;
uint32_t g_blinkStart = 0;
SsoWebBrowser g_RefillBrowser;

// The shop screen's sheet ("CashShop.spr").
Sprite& Sheet() { return g_SingleModeSprite; }

// A host name, optionally with a port: letters, digits, dots, hyphens and one colon.
bool IsHostName(const std::string& host) {
    if (host.empty() || host.front() == '-' || host.front() == '.') return false;
    // The unsigned type matters: std::isalnum is undefined for negative values, which bytes above
    // 127 would give as plain char. Slashes, spaces and at signs are refused, so the setting
    // cannot add a path of its own.
    for (unsigned char c : host)
        if (!std::isalnum(c) && c != '.' && c != '-' && c != ':') return false;
    return true;
}

void ReleaseRefillBrowser() {
    g_RefillBrowser.Release();
    SsoWebUninitialize();
}

}  // namespace

std::string RefillPageAddress() {
    const std::string host = plat::GetSetting("CashRefillHost", "");
    if (!IsHostName(host)) return std::string();
    return "https://" + host + kRefillPath;
}

void ResetRefillNavigatedCount() { g_RefillBrowser.ResetNavigatedCount(); }

bool CashShop::OpenRefillPage() {
    const std::string address = RefillPageAddress();
    const HWND window = plat::GetGameWindow();
    // The steps run in this order and stop at the first failure. One cleanup serves all three, so
    // ReleaseRefillBrowser also runs when the browser was never created.
    if (!g_ItemsSeams.StartSignOnBrowser(window) ||
        !g_RefillBrowser.Create(kSsoChildStyle | kSsoVisibleStyle, kRefillPageRect, window, kRefillPageControl) ||
        !g_RefillBrowser.NavigatePortal(address)) {
        ReleaseRefillBrowser();
        plat::SystemMessageBox(TextTable::GetInstance()->GetText("_TEXT_MSGBOX_CANT_INIT_SSO_WEBBROWSER_MODULE__",
                                                                 "SSO WebBrowser 모듈을 초기화할 수 없습니다."),
                               "Error", MB_OK | MB_ICONERROR);
        return false;
    }
    ShowSystemCursor(true);
    return true;
}

void CashShop::CloseRefillPage() {
    ReleaseRefillBrowser();
    ShowSystemCursor(false);
    SendRefreshRequest();
}

bool RefillPageOpen() { return plat::BrowserPageOpen(); }

void NoteRefillPageFocus(bool active) {
    // Other focus changes end here, so they neither touch the cursor nor send a request.
    if (!plat::NoteFocusForBrowserPage(active)) return;
    ReleaseRefillBrowser();
    ShowSystemCursor(false);
    CashShop::SendRefreshRequest();
}

void CashShop::UpdateRefillButton() {
    if (!IsMouseClicked(kRefillLeft, kRefillTop, kRefillRight, kRefillBottom)) return;
    // Clicks are ignored while a page counts as open, which prevents a second one.
    if (!RefillPageOpen()) OpenRefillPage();
}

void CashShop::DrawRefillButton() {
    g_PulseColors[2].DrawBox(kRefillLeft, kRefillTop, kRefillRight, kRefillBottom, 1, 10, false, true, true);
    const bool over = IsMouseOver(kRefillLeft, kRefillTop, kRefillRight, kRefillBottom);
    // Frame 1 is the base picture, left out only while the button is held down, when frame 3 is
    // drawn alone.
    if (!(over && MouseDown())) Sheet().Draw(kRefillLeft, kRefillTop, 1, kFacingRight);
    const uint32_t now = timeGetTime();
    // A new cycle begins once 800 ms have passed. Frame 2 shows for 0 to 399 ms and is left out
    // for 400 to 799 ms; the unsigned difference stays right when the clock wraps.
    if (!g_blinkStarted || now - g_blinkStart > kBlinkCycleMs - 1) {
        g_blinkStarted = true;
        g_blinkStart = now;
    }
    if (over)
        Sheet().Draw(kRefillLeft, kRefillTop, MouseDown() ? 3 : 2, kFacingRight);
    else if (now - g_blinkStart < kBlinkShownMs)
        Sheet().Draw(kRefillLeft, kRefillTop, 2, kFacingRight);
}

bool CashShop::IsReusePromptOpen() { return g_ItemsSeams.ReusePromptOpen(); }

void ResetRefillPage() {
    g_blinkStarted = false;
    g_blinkStart = 0;
    ReleaseRefillBrowser();
    plat::ResetBrowserPages();
}
