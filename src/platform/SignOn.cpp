/*
 * Keeps the state of a sign-on module in one global record and hands out browser handles from a
 * counter in it. SsoWebInitialize has to come before SsoWebBrowser::Create, which refuses
 * otherwise. A holder with a handle can open pages through plat::OpenBrowserPage, and Release
 * gives the handle up and closes the page. The record has no lock.
 */
#include "platform/SignOn.h"

#include <algorithm>

#include "platform/Browser.h"

namespace {

struct SsoModule {
    bool initialised = false;
    bool shared = false;
    std::string siteName;
    std::string folder;
    uintptr_t lastHandle = 0;
};
SsoModule g_sso;

}  // namespace

void SsoWebUseSharedDll() { g_sso.shared = true; }
bool SsoWebUsesSharedDll() { return g_sso.shared; }

// A longer name is cut, not refused: 70 characters are stored as 63 and the result is 64.
int SsoWebSetSiteName(std::string_view name) {
    g_sso.siteName.assign(name.substr(0, kSsoSiteNameChars));
    return static_cast<int>(g_sso.siteName.size()) + 1;
}

void SsoWebSetModuleFolder(std::string_view folder) { g_sso.folder.assign(folder.substr(0, kSsoFolderChars)); }

bool SsoWebInitialize(HWND, std::string_view, std::string_view, std::string_view) {
    // the launcher's texts are secrets and the system browser gets none of them
    g_sso.initialised = true;
    return true;
}

bool SsoWebInitialized() { return g_sso.initialised; }

// Handles already given out stay valid in their holders; only a new Create is refused afterwards.
bool SsoWebUninitialize() {
    if (!g_sso.initialised) return false;
    g_sso.initialised = false;
    return true;
}

std::string SsoWebGetActCookieUrl() { return std::string(); }
std::string SsoWebGetRefreshCookieUrl() { return std::string(); }
bool SsoWebPutMainWebCookie(const char*, const char*, const char*) { return false; }

void ResetSsoWeb() { g_sso = SsoModule{}; }

SsoWebBrowser::~SsoWebBrowser() { Release(); }

bool SsoWebBrowser::Create(uint32_t, const SsoRect&, HWND, int) {
    if (handle_ != 0 || !g_sso.initialised) return false;
    handle_ = ++g_sso.lastHandle;
    // 0 means "no browser", so a counter that wraps round to it is stepped once more.
    if (handle_ == 0) handle_ = ++g_sso.lastHandle;
    return true;
}

void SsoWebBrowser::Release() {
    // Makes a second Release harmless, such as the destructor's after an explicit one, and keeps a
    // holder that never had a browser from closing another's page.
    if (handle_ == 0) return;
    handle_ = 0;
    navigatedCount_ = 0;
    // the page counts as closed; the browser window itself stays the user's
    plat::CloseBrowserPage();
}

bool SsoWebBrowser::NavigatePortal(const std::string& address) {
    return handle_ != 0 && plat::OpenBrowserPage(address);
}

int SsoWebBrowser::SetOption(int) { return 0; }
int SsoWebBrowser::PutCharSet(const char*) { return 0; }
int SsoWebBrowser::InsertHtml(const char*) { return 0; }
int SsoWebBrowser::ExecJavascript(const char*) { return 0; }
bool SsoWebBrowser::GetPortalCookie(char*, char*, char*) { return false; }

int SsoWebBrowser::GetUserNavigatedCount() const { return handle_ ? navigatedCount_ : 0; }

int SsoWebBrowser::SetUserNavigatedCount(int count) {
    if (!handle_) return 0;
    // A negative count is stored as 0.
    navigatedCount_ = std::max(count, 0);
    return 1;
}

int SsoWebBrowser::ResetUserNavigatedCount() { return SetUserNavigatedCount(0); }

// the system browser reports nothing back, so no callback is ever called
int SsoWebBrowser::SetOnBeforeNavigate(Callback) { return 0; }
int SsoWebBrowser::SetOnNavigateComplete(Callback) { return 0; }
int SsoWebBrowser::SetOnQuit(Callback) { return 0; }
