/*
 * Drives the sign-on web module through its free functions and its browser holder, with a launcher
 * that records addresses instead of opening pages. The fixture resets the module and the browser
 * pages before and after a test, so each test starts uninitialised. A holder's calls depend on
 * order: SsoWebInitialize first, then Create, then NavigatePortal, and Release ends the page and
 * frees the holder for another Create.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Browser.h"
#include "platform/SignOn.h"

namespace {

class SignOn : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSsoWeb();
        plat::ResetBrowserPages();
        // The lambda captures this, so it writes to the running test's own vector; returning true
        // reports the launch as done.
        plat::SetBrowserLauncher([this](const std::string& a) {
            started.push_back(a);
            return true;
        });
    }
    void TearDown() override {
        ResetSsoWeb();
        plat::ResetBrowserPages();
    }
    std::vector<std::string> started;
};

TEST_F(SignOn, InitialisingTwiceSucceedsAndUninitialisingTellsWhetherItWas) {
    EXPECT_FALSE(SsoWebUninitialize());
    EXPECT_TRUE(SsoWebInitialize(nullptr, "auth", "data", "cookie"));
    EXPECT_TRUE(SsoWebInitialize(nullptr, "auth", "data", "cookie"));
    EXPECT_TRUE(SsoWebInitialized());
    // Two initialisations need one uninitialise: this call answers true and the next answers
    // false, so the module keeps a state and not a count.
    EXPECT_TRUE(SsoWebUninitialize());
    EXPECT_FALSE(SsoWebUninitialize());
    EXPECT_FALSE(SsoWebInitialized());
}

TEST_F(SignOn, TheModulesOtherCallsAnswerAsWithoutTheirExports) {
    EXPECT_EQ(SsoWebSetSiteName("site"), 5);
    // The answer is one more than the characters counted: 4 + 1 for "site", and the limit plus one
    // for a name of 80.
    EXPECT_EQ(SsoWebSetSiteName(std::string(80, 's')), kSsoSiteNameChars + 1);
    SsoWebUseSharedDll();
    EXPECT_TRUE(SsoWebUsesSharedDll());
    SsoWebSetModuleFolder(std::string(300, 'f'));
    ASSERT_TRUE(SsoWebInitialize(nullptr, "auth", "data", "cookie"));
    EXPECT_EQ(SsoWebGetActCookieUrl(), "");
    EXPECT_EQ(SsoWebGetRefreshCookieUrl(), "");
    EXPECT_FALSE(SsoWebPutMainWebCookie("a", "b", "c"));

    SsoWebBrowser browser;
    ASSERT_TRUE(browser.Create(kSsoChildStyle | kSsoVisibleStyle, SsoRect{0, 0, 440, 570}, nullptr, 102));
    // The first buffer starts with text, so a refused call that still wrote to its outputs would
    // show.
    char a[8] = "kept", b[8] = "", c[8] = "";
    EXPECT_FALSE(browser.GetPortalCookie(a, b, c));
    EXPECT_STREQ(a, "kept");
    EXPECT_EQ(browser.SetOption(1), 0);
    EXPECT_EQ(browser.PutCharSet("euc-kr"), 0);
    EXPECT_EQ(browser.InsertHtml("<p>"), 0);
    EXPECT_EQ(browser.ExecJavascript("x()"), 0);
    // Counts callback runs. The setters answer 0, and neither the navigation nor Release below may
    // run what was handed over.
    int called = 0;
    EXPECT_EQ(browser.SetOnBeforeNavigate([&] { ++called; }), 0);
    EXPECT_EQ(browser.SetOnNavigateComplete([&] { ++called; }), 0);
    EXPECT_EQ(browser.SetOnQuit([&] { ++called; }), 0);
    EXPECT_TRUE(browser.NavigatePortal("https://guide.example.net/"));
    browser.Release();
    EXPECT_EQ(called, 0);
}

TEST_F(SignOn, AHolderKeepsItsOneBrowserAndOpensHttpsPagesOnly) {
    SsoWebBrowser browser;
    const SsoRect rect{0, 0, 800, 600};
    const uint32_t style = kSsoChildStyle | kSsoVisibleStyle;
    EXPECT_FALSE(browser.Create(style, rect, nullptr, 103)) << "not initialised";
    EXPECT_FALSE(browser.NavigatePortal("https://guide.example.net/")) << "no browser yet";
    ASSERT_TRUE(SsoWebInitialize(nullptr, "auth", "data", "cookie"));
    ASSERT_TRUE(browser.Create(style, rect, nullptr, 103));
    const uintptr_t handle = browser.GetHandle();
    EXPECT_NE(handle, 0u);
    EXPECT_FALSE(browser.Create(style, rect, nullptr, 103));
    EXPECT_EQ(browser.GetHandle(), handle) << "the first browser stays";

    EXPECT_FALSE(browser.NavigatePortal("http://guide.example.net/"));
    EXPECT_TRUE(browser.NavigatePortal("https://guide.example.net/"));
    // One entry exactly, so the refused http address never reached the launcher.
    ASSERT_EQ(started, std::vector<std::string>{"https://guide.example.net/"}) << "the address alone, no cookie";
    EXPECT_TRUE(plat::BrowserPageOpen());
    EXPECT_EQ(browser.SetUserNavigatedCount(3), 1);
    EXPECT_EQ(browser.GetUserNavigatedCount(), 3);

    browser.Release();
    EXPECT_EQ(browser.GetHandle(), 0u);
    EXPECT_FALSE(plat::BrowserPageOpen()) << "releasing closes the page";
    EXPECT_EQ(browser.GetUserNavigatedCount(), 0);
    EXPECT_EQ(browser.ResetUserNavigatedCount(), 0) << "no browser, nothing done";
    EXPECT_TRUE(browser.Create(style, rect, nullptr, 103)) << "a released holder takes a new one";
}

}  // namespace
