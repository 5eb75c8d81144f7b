// The sign-on browser module's calls, with nothing to load: the publisher's
// module is a Windows library with an embedded browser, neither of which
// exists here. Initialising always succeeds, a browser holder gets a handle of
// its own, and navigating opens the https address in the system browser
// (Browser.h). The launcher's texts are taken and dropped: the pages get their
// address only, never a cookie. The module's other calls answer as a module
// without them would: 0, false or an empty text.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/WinTypes.h"

inline constexpr int kSsoSiteNameChars = 63;
inline constexpr int kSsoFolderChars = 259;
inline constexpr uint32_t kSsoChildStyle = 0x40000000u;    // WS_CHILD
inline constexpr uint32_t kSsoVisibleStyle = 0x10000000u;  // WS_VISIBLE

// Kept for the callers; the stand-in loads no module, shared or not.
void SsoWebUseSharedDll();
bool SsoWebUsesSharedDll();
// The site name (at most 63 characters); its length + 1.
int SsoWebSetSiteName(std::string_view name);
// The folder to look in instead of the registry's (at most 259 characters).
void SsoWebSetModuleFolder(std::string_view folder);
// True; a second call while initialised changes nothing.
bool SsoWebInitialize(HWND window, std::string_view authText, std::string_view dataText, std::string_view cookie);
bool SsoWebInitialized();
// True when it was initialised.
bool SsoWebUninitialize();
std::string SsoWebGetActCookieUrl();
std::string SsoWebGetRefreshCookieUrl();
bool SsoWebPutMainWebCookie(const char* a, const char* b, const char* c);
// Back to the start (tests).
void ResetSsoWeb();

struct SsoRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// One browser page of a screen. Without a handle every call returns 0 or does nothing.
class SsoWebBrowser {
public:
    using Callback = std::function<void()>;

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

    int SetOption(int value);
    int PutCharSet(const char* charSet);
    int InsertHtml(const char* html);
    int ExecJavascript(const char* script);
    bool GetPortalCookie(char* a, char* b, char* c);
    int GetUserNavigatedCount() const;
    int SetUserNavigatedCount(int count);
    int ResetUserNavigatedCount();
    // The same under the name the window procedure calls it by.
    int ResetNavigatedCount() { return ResetUserNavigatedCount(); }
    int SetOnBeforeNavigate(Callback callback);
    int SetOnNavigateComplete(Callback callback);
    int SetOnQuit(Callback callback);

private:
    uintptr_t handle_ = 0;
    int navigatedCount_ = 0;
};
