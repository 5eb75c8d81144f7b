#include "platform/Browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <string_view>

extern char** environ;

namespace plat {
namespace {

bool g_open = false;
bool g_focusLeft = false;
BrowserLauncher g_launcher;

pid_t g_child = 0;

// Collects the last launcher once it has ended; never waits, since xdg-open
// may run the browser itself until the user closes it.
void ReapChild() {
    if (g_child > 0 && waitpid(g_child, nullptr, WNOHANG) == g_child) g_child = 0;
}

bool SpawnXdgOpen(const std::string& address) {
    ReapChild();
    std::string program = "xdg-open";
    std::string arg = address;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    g_child = pid;
    return true;
}

bool IsHttpsAddress(std::string_view a) {
    constexpr std::string_view kScheme = "https://";
    if (a.size() <= kScheme.size() || a.substr(0, kScheme.size()) != kScheme) return false;
    for (unsigned char c : a)
        if (c <= 0x20 || c >= 0x7F) return false;
    return true;
}

}  // namespace

bool OpenBrowserPage(const std::string& httpsAddress) {
    if (!IsHttpsAddress(httpsAddress)) return false;
    const bool started = g_launcher ? g_launcher(httpsAddress) : SpawnXdgOpen(httpsAddress);
    if (!started) return false;
    g_open = true;
    g_focusLeft = false;
    return true;
}

bool BrowserPageOpen() { return g_open; }

void CloseBrowserPage() {
    g_open = false;
    g_focusLeft = false;
}

bool NoteFocusForBrowserPage(bool active) {
    ReapChild();
    if (!g_open) return false;
    if (!active) {
        g_focusLeft = true;
        return false;
    }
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
