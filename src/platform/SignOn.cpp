#include "platform/SignOn.h"

#include <algorithm>

#include "platform/Browser.h"

namespace {

struct SsoModule {
    bool initialised = false;
    uintptr_t lastHandle = 0;
};
SsoModule g_sso;

}  // namespace

bool SsoWebInitialize(HWND, std::string_view, std::string_view, std::string_view) {
    // the launcher's texts are secrets and the system browser gets none of them
    g_sso.initialised = true;
    return true;
}

bool SsoWebUninitialize() {
    if (!g_sso.initialised) return false;
    g_sso.initialised = false;
    return true;
}

void ResetSsoWeb() { g_sso = SsoModule{}; }

SsoWebBrowser::~SsoWebBrowser() { Release(); }

bool SsoWebBrowser::Create(uint32_t, const SsoRect&, HWND, int) {
    if (handle_ != 0 || !g_sso.initialised) return false;
    handle_ = ++g_sso.lastHandle;
    if (handle_ == 0) handle_ = ++g_sso.lastHandle;
    return true;
}

void SsoWebBrowser::Release() {
    if (handle_ == 0) return;
    handle_ = 0;
    navigatedCount_ = 0;
    // the page counts as closed; the browser window itself stays the user's
    plat::CloseBrowserPage();
}

bool SsoWebBrowser::NavigatePortal(const std::string& address) {
    return handle_ != 0 && plat::OpenBrowserPage(address);
}

int SsoWebBrowser::GetUserNavigatedCount() const { return handle_ ? navigatedCount_ : 0; }

int SsoWebBrowser::SetUserNavigatedCount(int count) {
    if (!handle_) return 0;
    navigatedCount_ = std::max(count, 0);
    return 1;
}

int SsoWebBrowser::ResetUserNavigatedCount() { return SetUserNavigatedCount(0); }
