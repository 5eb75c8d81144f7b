/*
 * Checks which addresses may start a browser and how the game learns that the player has come back
 * from the page. A fake launcher records each address instead of starting anything, and its return
 * value plays success or failure. OpenBrowserPage marks a page as open, and
 * NoteFocusForBrowserPage then follows the focus messages until a loss followed by a return closes
 * it. This state is global, so the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Browser.h"

namespace {

class BrowserPages : public ::testing::Test {
protected:
    void SetUp() override {
        plat::ResetBrowserPages();
        // The lambda captures the fixture, so it must not be called once the test object is gone.
        plat::SetBrowserLauncher([this](const std::string& a) {
            started.push_back(a);
            return launches;
        });
    }
    void TearDown() override { plat::ResetBrowserPages(); }

    std::vector<std::string> started;
    bool launches = true;
};

TEST_F(BrowserPages, OnlyHttpsAddressesAreStartedAsOneArgument) {
    struct Case {
        const char* address;
        bool starts;
    } cases[] = {
        {"https://cash.example.net/refill/cashFrameWin.asp", true},
        {"http://cash.example.net/refill", false},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"https://a.example/x y", false},  // no blanks: one argument, one address
        {"--help", false},
        {"https://a.example/\x01", false},
    };
    for (const Case& c : cases) {
        // An address accepted in an earlier row would otherwise leave its page open and spoil the
        // check for a refused one.
        plat::ResetBrowserPages();
        plat::SetBrowserLauncher([this](const std::string& a) {
            started.push_back(a);
            return true;
        });
        started.clear();
        EXPECT_EQ(plat::OpenBrowserPage(c.address), c.starts) << c.address;
        EXPECT_EQ(plat::BrowserPageOpen(), c.starts) << c.address;
        // A refused address must not even reach the launcher, so the list stays empty for it.
        EXPECT_EQ(started, c.starts ? std::vector<std::string>{c.address} : std::vector<std::string>{}) << c.address;
    }
}

TEST_F(BrowserPages, ABrowserThatDoesNotStartLeavesNoPageOpen) {
    launches = false;
    EXPECT_FALSE(plat::OpenBrowserPage("https://a.example/p"));
    EXPECT_FALSE(plat::BrowserPageOpen());
    // With no page open, a full loss and return of focus must not be reported as a page closing.
    EXPECT_FALSE(plat::NoteFocusForBrowserPage(false));
    EXPECT_FALSE(plat::NoteFocusForBrowserPage(true));
}

TEST_F(BrowserPages, ThePageClosesOnceWhenTheFocusComesBackAfterLeaving) {
    ASSERT_TRUE(plat::OpenBrowserPage("https://a.example/p"));
    // a focus message without a loss before it (a repeated activation) is no return
    EXPECT_FALSE(plat::NoteFocusForBrowserPage(true));
    EXPECT_TRUE(plat::BrowserPageOpen());
    EXPECT_FALSE(plat::NoteFocusForBrowserPage(false));
    // A second loss in a row changes nothing: the page stays open and the next return still
    // counts.
    EXPECT_FALSE(plat::NoteFocusForBrowserPage(false));
    EXPECT_TRUE(plat::BrowserPageOpen());
    EXPECT_TRUE(plat::NoteFocusForBrowserPage(true));
    EXPECT_FALSE(plat::BrowserPageOpen());
    // The return was already reported, so a repeated one gives false.
    EXPECT_FALSE(plat::NoteFocusForBrowserPage(true));
}

TEST_F(BrowserPages, ALossBeforeThePageOpenedDoesNotCount) {
    EXPECT_FALSE(plat::NoteFocusForBrowserPage(false));
    ASSERT_TRUE(plat::OpenBrowserPage("https://a.example/p"));
    // The loss came before the page opened and is not carried over, so this gain is no return.
    EXPECT_FALSE(plat::NoteFocusForBrowserPage(true));
    plat::CloseBrowserPage();
    EXPECT_FALSE(plat::BrowserPageOpen());
    EXPECT_FALSE(plat::NoteFocusForBrowserPage(false));
    EXPECT_FALSE(plat::NoteFocusForBrowserPage(true));
}

}  // namespace
