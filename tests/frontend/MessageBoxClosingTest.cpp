/*
 * Drives the shared message box through the real window procedure and steps it by hand, to pin
 * what happens when several closings meet or when the closing action opens another box. The
 * fixture swaps the server-leave and web-request seams for counters and gives OK a fixed place.
 * Input is sent first and takes effect in the next UpdateMessageBox, so the order of the two
 * matters.
 */
#include <gtest/gtest.h>

#include "support/app/GameReset.h"
#include "app/frame/WindowProc.h"
#include "core/Hooks.h"
#include "media/ImageButton.h"
#include "support/ManualClock.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "support/SeamOverride.h"
#include "ui/UiSeams.h"

namespace {

// At namespace scope because the seam lambdas capture nothing.
int g_leaves, g_webRequests;

class MessageBoxClosingTest : public ::testing::Test {
protected:
    ManualClock clock;
    void SetUp() override {
        ResetGameState();
        g_leaves = g_webRequests = 0;
        seams.Put(g_UiSeams.LeaveGameServer, [](bool) { ++g_leaves; });
        seams.Put(g_UiSeams.SendWebItemRequest, [] { ++g_webRequests; });
        // ClickOk's point (460, 400) lies 14 right of and 15 below this corner, so the two must
        // move together.
        MessageBoxOkButton().Init(446, 385, -1, -1, -1, 80, 30);
    }
    void TearDown() override { ResetGameState(); }
    SeamOverrides seams;
    // A click on the OK button, past the shared click gate.
    void ClickOk() {
        clock.Advance(1000);
        const LPARAM at = MakeLParam(460, 400);
        WindowProc(nullptr, WM_MOUSEMOVE, 0, at);
        WindowProc(nullptr, WM_LBUTTONDOWN, 1, at);
        WindowProc(nullptr, WM_LBUTTONUP, 0, at);
    }
};

// Escape, OK and the time-out may all fall on one step; the box closes once.
TEST_F(MessageBoxClosingTest, TheClosingActionRunsOnceWhenClosingsMeet) {
    struct Case {
        const char* what;
        int mode;
        bool escape, ok, atTimeOut;
        int leaves, webRequests, clickDelay;
    } cases[] = {
        {"escape and time-out", kMessageBoxLeaveGameServer, true, false, true, 1, 0, 0},
        {"ok and time-out", kMessageBoxLeaveGameServer, false, true, true, 1, 0, 0},
        {"all three", kMessageBoxLeaveGameServer, true, true, true, 1, 0, 0},
        {"escape and ok", kMessageBoxLeaveGameServer, true, true, false, 1, 0, 0},
        {"ok and time-out, mode 4", kMessageBoxWebItemRequest, false, true, true, 0, 1, 0},
        // Escape closed it first, and Escape runs no action for mode 4
        {"escape and time-out, mode 4", kMessageBoxWebItemRequest, true, false, true, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Run again for each row so that the counts start from zero and are not a running total.
        SetUp();
        ShowMessageBox("bye");
        g_MessageBox.mode = static_cast<uint8_t>(c.mode);
        // The default countdown closes on step 142. After 141 steps the box is still open, and the
        // next update meets the key, the click and the time-out together.
        for (int i = 0; i < (c.atTimeOut ? 141 : 10); ++i) UpdateMessageBox();
        ASSERT_TRUE(g_MessageBox.open) << c.what;
        if (c.escape) WindowProc(nullptr, WM_KEYDOWN, VK_ESCAPE, 0);
        if (c.ok) ClickOk();
        UpdateMessageBox();
        EXPECT_FALSE(g_MessageBox.open) << c.what;
        EXPECT_EQ(g_leaves, c.leaves) << c.what;
        EXPECT_EQ(g_webRequests, c.webRequests) << c.what;
        // Closing by OK sets a delay of ten, so zero shows that OK did not do the closing in these
        // rows.
        EXPECT_EQ(ClickDelay(), c.clickDelay) << c.what;
        UpdateMessageBox();
        EXPECT_EQ(g_leaves, c.leaves) << c.what;
        TearDown();
    }
}

// The action may open a box of its own (a reconnect's waiting or failure
// box): closing the first box leaves that one open, whatever closed it.
TEST_F(MessageBoxClosingTest, ABoxTheClosingActionOpensStays) {
    seams.Put(g_UiSeams.LeaveGameServer, [](bool) { ShowMessageBox("next"); });
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "ok" : "time-out");
        ShowMessageBox("bye");
        g_MessageBox.mode = kMessageBoxLeaveGameServer;
        // Zero times out within the ten steps below, while "next" has most of its own countdown
        // left; 1000 leaves the closing to OK.
        g_MessageBox.MessageBoxCountdown = ok ? 1000 : 0;
        for (int i = 0; i < 10; ++i) UpdateMessageBox();
        if (ok) {
            ClickOk();
            UpdateMessageBox();
        }
        EXPECT_TRUE(g_MessageBox.open);
        EXPECT_STREQ(g_MessageBox.lines[0], "next");
        // Drops "next" so that the second pass starts without a box.
        g_MessageBox = MessageBoxState{};
    }
}

TEST_F(MessageBoxClosingTest, OkSetsTheClickDelayOfTen) {
    ShowMessageBox("fine");
    ClickOk();
    UpdateMessageBox();
    EXPECT_FALSE(g_MessageBox.open);
    EXPECT_EQ(ClickDelay(), 10);
}

}  // namespace
