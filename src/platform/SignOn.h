// The sign-on browser module's calls, with nothing to load: the publisher's
// module is a Windows library with an embedded browser, neither of which
// exists here. Initialising always succeeds, a browser holder gets a handle of
// its own, and navigating opens the https address in the system browser
// (Browser.h). The launcher's texts are taken and dropped: the pages get their
// address only, never a cookie.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/WinTypes.h"

inline constexpr uint32_t kSsoChildStyle = 0x40000000u;    // WS_CHILD
inline constexpr uint32_t kSsoVisibleStyle = 0x10000000u;  // WS_VISIBLE

// True; a second call while initialised changes nothing.
bool SsoWebInitialize(HWND window, std::string_view authText, std::string_view dataText, std::string_view cookie);
// True when it was initialised.
bool SsoWebUninitialize();
// Back to the start (tests).
void ResetSsoWeb();

struct SsoRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// One browser page of a screen. Without a handle every call returns 0 or does nothing.
class SsoWebBrowser {
public:
    SsoWebBrowser() = default;
    SsoWebBrowser(const SsoWebBrowser&) = delete;
    SsoWebBrowser& operator=(const SsoWebBrowser&) = delete;
    virtual ~SsoWebBrowser();

    // 0 when this holder already has a browser (it keeps it) or the module is
    // not initialised.
    bool Create(uint32_t style, const SsoRect& rect, HWND parent, int controlId);
    void Release();
    // Opens the https address in the system browser; false for any other
    // address or when the browser does not start.
    bool NavigatePortal(const std::string& address);
    uintptr_t GetHandle() const { return handle_; }

    int GetUserNavigatedCount() const;
    int SetUserNavigatedCount(int count);
    int ResetUserNavigatedCount();

private:
    uintptr_t handle_ = 0;
    int navigatedCount_ = 0;
};
