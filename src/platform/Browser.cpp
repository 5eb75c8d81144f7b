/*
 * Starts https pages in an outside browser and infers their closing from focus changes:
 * OpenBrowserPage sets the open flag, and NoteFocusForBrowserPage clears it after a loss and a
 * return.
 */
#include "platform/Browser.h"

#include <string_view>

#include "platform/Window.h"

namespace plat {
namespace {

bool g_open = false;
bool g_focusLeft = false;
BrowserLauncher g_launcher;

bool IsHttpsAddress(std::string_view a) {
    constexpr std::string_view kScheme = "https://";
    if (a.size() <= kScheme.size() || a.substr(0, kScheme.size()) != kScheme) return false;
    // Spaces, control characters and non-ASCII bytes refuse the whole address.
    for (unsigned char c : a)
        if (c <= 0x20 || c >= 0x7F) return false;
    return true;
}

}  // namespace

bool OpenBrowserPage(const std::string& httpsAddress) {
    if (!IsHttpsAddress(httpsAddress)) return false;
    const bool started = g_launcher ? g_launcher(httpsAddress) : OpenUrl(httpsAddress);
    if (!started) return false;
    g_open = true;
    // A focus loss noted for an earlier page must not count for this one.
    g_focusLeft = false;
    return true;
}

bool BrowserPageOpen() { return g_open; }

void CloseBrowserPage() {
    g_open = false;
    g_focusLeft = false;
}

bool NoteFocusForBrowserPage(bool active) {
    if (!g_open) return false;
    if (!active) {
        g_focusLeft = true;
        return false;
    }
    // Gaining focus without a loss first does not close the page.
    if (!g_focusLeft) return false;
    CloseBrowserPage();
    return true;
}

void SetBrowserLauncher(BrowserLauncher launcher) { g_launcher = std::move(launcher); }

void ResetBrowserPages() {
    CloseBrowserPage();
    g_launcher = nullptr;
}

}  // namespace plat
