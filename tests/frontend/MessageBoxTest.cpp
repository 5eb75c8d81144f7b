/*
 * Checks which action each message box mode runs for each way of closing, and how the countdown,
 * the input delay, a held Escape and an unclosable box change that. Tests open a box, inject input
 * and count calls to UpdateMessageBox, since closings are measured in steps. The last two tests
 * work on a SystemMessageList alone, without the fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/app/GameReset.h"
#include "support/ManualClock.h"
#include "app/frame/Frame.h"
#include "core/Hooks.h"
#include "core/Game.h"
#include "app/frame/GameMain.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "ui/UiResources.h"
#include "app/frame/WindowProc.h"
#include "media/ImageButton.h"
#include "platform/Clock.h"
#include "support/SeamOverride.h"
#include "ui/UiSeams.h"

namespace {

// Indexed by mode, 2 to 6; mode 1 is read from g_bGameExit instead.
int g_modeRuns[7];

class MessageBoxTest : public ::testing::Test {
protected:
    ManualClock clock;
    void SetUp() override {
        ResetGameState();
        for (int& r : g_modeRuns) r = 0;
        // A wrong argument adds 100 rather than 1, so a check for one run also checks what was
        // passed. The zone change below does the same: only zone 322 with start point 0 counts as
        // 1.
        seams.Put(g_UiSeams.LeaveGameServer, [](bool channelChange) { g_modeRuns[2] += channelChange ? 100 : 1; });
        seams.Put(g_UiSeams.BackToServerList, [] { ++g_modeRuns[3]; });
        seams.Put(g_UiSeams.SendWebItemRequest, [] { ++g_modeRuns[4]; });
        seams.Put(g_UiSeams.SendItemOffer, [] { ++g_modeRuns[5]; });
        seams.Put(g_UiSeams.ChangeZone, [](int zone, int startPoint) {
            g_modeRuns[6] += zone == 322 && startPoint == 0 ? 1 : 100;
        });
        MessageBoxOkButton().Init(446, 385, -1, -1, -1, 80, 30);
    }
    void TearDown() override { ResetGameState(); }
    SeamOverrides seams;
    int Runs(int mode) { return mode == 1 ? (g_bGameExit ? 1 : 0) : g_modeRuns[mode]; }
    // The mode is written after ShowMessageBox, so the caller's value is the one in force when the
    // box closes.
    void Open(int mode) {
        ShowMessageBox("hello");
        g_MessageBox.mode = static_cast<uint8_t>(mode);
    }
    void PressEscape() { WindowProc(nullptr, WM_KEYDOWN, 0x1B, 0); }
    void ReleaseEscape() { WindowProc(nullptr, WM_KEYUP, 0x1B, 0); }
    // Writes the input globals directly instead of sending window messages. The point lies inside
    // the button that SetUp places.
    void ClickOk() {
        clock.Advance(1000);
        g_MouseX = 460;
        g_MouseY = 400;
        g_MouseClicked = 1;
    }
};

TEST_F(MessageBoxTest, DefaultCountdownClosesOnStep142) {
    Open(0);
    for (int step = 1; step <= 141; ++step) {
        UpdateMessageBox();
        ASSERT_TRUE(g_MessageBox.open) << step;
    }
    UpdateMessageBox();
    EXPECT_FALSE(g_MessageBox.open);
}

// Each mode is closed three times, each from a fresh SetUp, so the expected count is 0 or 1. Mode
// 6 shows the difference best: OK changes the zone, but Escape and the time-out just close the
// box.
TEST_F(MessageBoxTest, ModesOnEscapeOkAndTimeOut) {
    // which closings run the mode's action: Escape runs 1 and 2, the time-out 1 to 5, OK all
    struct Case {
        int mode;
        bool onEscape, onOk, onTimeOut;
    } cases[] = {
        {1, true, true, true},   {2, true, true, true},   {3, false, true, true},
        {4, false, true, true},  {5, false, true, true},  {6, false, true, false},
    };
    for (const auto& c : cases) {
        SetUp();
        Open(c.mode);
        PressEscape();
        UpdateMessageBox();
        EXPECT_FALSE(g_MessageBox.open);
        EXPECT_EQ(Runs(c.mode), c.onEscape ? 1 : 0) << "escape, mode " << c.mode;
        ReleaseEscape();
        UpdateMessageBox();

        SetUp();
        Open(c.mode);
        ClickOk();
        UpdateMessageBox();
        EXPECT_FALSE(g_MessageBox.open);
        EXPECT_EQ(Runs(c.mode), c.onOk ? 1 : 0) << "ok, mode " << c.mode;

        SetUp();
        Open(c.mode);
        // No input at all: 142 steps use up the default countdown.
        for (int i = 0; i < 142; ++i) UpdateMessageBox();
        EXPECT_FALSE(g_MessageBox.open);
        EXPECT_EQ(Runs(c.mode), c.onTimeOut ? 1 : 0) << "time-out, mode " << c.mode;
    }
}

TEST_F(MessageBoxTest, Mode6AlsoEmptiesTheTypedLineAndClosesTheMenus) {
    SetTypedText("half a line");
    OpenMenu(kMenuQuick);
    // Two menus are opened so that a depth of zero proves the whole stack was closed, not just its
    // top.
    OpenMenu(kMenuUserAction);
    Open(6);
    ClickOk();
    UpdateMessageBox();
    EXPECT_EQ(Runs(6), 1);
    EXPECT_STREQ(TypedText(), "");
    EXPECT_EQ(MenuDepth(), 0);
}

TEST_F(MessageBoxTest, HeldEscapeClosesOneBoxOnly) {
    Open(0);
    PressEscape();
    UpdateMessageBox();
    EXPECT_FALSE(g_MessageBox.open);
    Open(0);
    // Bit 30 of the key message's lParam means the key was already down. PressEscape sends 0
    // there, which makes a fresh press.
    WindowProc(nullptr, WM_KEYDOWN, 0x1B, 1 << 30);  // auto-repeat while held
    UpdateMessageBox();
    EXPECT_TRUE(g_MessageBox.open);
    ReleaseEscape();
    // Gives the box one step with the key up before the next press.
    UpdateMessageBox();
    PressEscape();
    UpdateMessageBox();
    EXPECT_FALSE(g_MessageBox.open);
}

// The delay falls by one per update: 10 to 9 before the box opens, then nine more steps to 0 with
// the box still open. The key and click injected at the start are not lost, and the step after
// that closes it.
TEST_F(MessageBoxTest, TheInputDelayHoldsOffEscapeAndOkForItsSteps) {
    g_MessageBox.g_MessageBoxDelay = 10;
    UpdateMessageBox();  // counted down with no box open as well
    Open(0);
    PressEscape();
    ClickOk();
    for (int i = 0; i < 9; ++i) {
        UpdateMessageBox();
        ASSERT_TRUE(g_MessageBox.open) << i;
    }
    EXPECT_EQ(g_MessageBox.g_MessageBoxDelay, 0);
    UpdateMessageBox();
    EXPECT_FALSE(g_MessageBox.open);
}

TEST_F(MessageBoxTest, BoxThatCannotBeClosedIgnoresEscapeAndOk) {
    // Mode 1 normally acts on Escape, OK and the time-out alike, so an unset g_bGameExit shows
    // that none of them ran it.
    Open(1);
    g_MessageBox.closable = false;
    // Set to 3, the box stays open for four steps and closes on the fifth.
    g_MessageBox.MessageBoxCountdown = 3;
    PressEscape();
    ClickOk();
    for (int i = 0; i < 4; ++i) {
        UpdateMessageBox();
        EXPECT_TRUE(g_MessageBox.open);
    }
    UpdateMessageBox();
    EXPECT_FALSE(g_MessageBox.open);
    EXPECT_FALSE(g_bGameExit);  // vanishes without its action
}

// A message leaves the list some steps after its frames run out: one update takes it below zero,
// and another removes it. With 2 frames "first" is gone after five updates; with 0 frames "second"
// needs no more than three once it is in front.
TEST(SystemMessages, ShowOneAfterTheOther) {
    SystemMessageList list;
    auto add = [&](const char* text, int frames) {
        auto m = std::make_unique<SystemMessage>();
        m->Set(text, frames);
        list.Add(std::move(m));
    };
    add("first", 2);
    add("second", 0);
    EXPECT_EQ(list.First()->text, "first");
    for (int i = 0; i < 3; ++i) list.Update();  // frames 2, 1, 0
    EXPECT_EQ(list.First()->text, "first");
    list.Update();  // below zero: inactive
    list.Update();  // removed
    ASSERT_NE(list.First(), nullptr);
    EXPECT_EQ(list.First()->text, "second");
    list.Update();
    list.Update();
    list.Update();
    EXPECT_EQ(list.Count(), 0u);
}

TEST(SystemMessages, RemoveTakesOutThatMessageOnly) {
    SystemMessageList list;
    // The list owns the messages; these raw pointers only identify them for Remove and are not
    // read through.
    std::vector<const SystemMessage*> added;
    for (const char* text : {"a", "b", "c"}) {
        auto m = std::make_unique<SystemMessage>();
        m->Set(text, 5);
        added.push_back(m.get());
        list.Add(std::move(m));
    }
    list.Remove(added[1]);
    EXPECT_EQ(list.Count(), 2u);
    list.Remove(nullptr);  // not in the list: nothing
    EXPECT_EQ(list.Count(), 2u);
    // The middle message is already out, so taking the front one must bring "c" forward.
    list.Remove(added[0]);
    ASSERT_NE(list.First(), nullptr);
    EXPECT_EQ(list.First()->text, "c");
}

}  // namespace
