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
    EXPECT_TRUE(SsoWebUninitialize());
    EXPECT_FALSE(SsoWebUninitialize());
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
