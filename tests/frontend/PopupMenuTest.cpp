/*
 * Runs the popup menu stack through opening, closing, Escape, input and drawing. The fixture puts
 * recording handlers on a few menu ids, so a test opens menus, runs ProcessMenuInput or DrawMenus,
 * and compares the (slot, id) pairs left in the file-level lists with the order it expects. Those
 * lists are shared by the tests and cleared in SetUp. Tests with a case table call SetUp and
 * TearDown again for each case, so both must stand being run several times on one fixture object.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "support/app/GameReset.h"
#include "app/frame/WindowProc.h"
#include "core/Game.h"
#include "core/Hooks.h"
#include "core/Input.h"
#include "support/ManualClock.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "core/CoreSeams.h"
#include "support/SeamOverride.h"

namespace {

// Every pass a test handler gets: (slot, id).
std::vector<std::pair<int, int>> g_inputs, g_draws;
// Counts runs of the escape action that SetUp gives to menu 20.
int g_slideOut;

// The id is a template parameter, so each menu gets a function of its own and the record shows
// which menu ran; only the slot comes from the caller.
template <int Id>
void RecordInput(int slot) {
    g_inputs.emplace_back(slot, Id);
}
template <int Id>
void RecordDraw(int slot) {
    g_draws.emplace_back(slot, Id);
}

class PopupMenuTest : public ::testing::Test {
protected:
    ManualClock clock;
    // Entries as they were before each change, in order of change. An id can be in here more than
    // once, for example 17 from SetUp and again from Replace.
    std::vector<std::pair<int, MenuEntry>> saved;

    void SetUp() override {
        ResetGameState();
        g_inputs.clear();
        g_draws.clear();
        g_slideOut = 0;
        SetTypedText("typed");
        Register<3>();
        Register<7>();
        Register<17>();
        Register<18>();
        Register<23>();
        Register<50>();
        Register<20>([] { ++g_slideOut; });
    }
    void TearDown() override {
        // Undone newest first. An id changed twice has its real entry saved first and a recorder
        // saved second, so the real one must be written back last.
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) RegisterMenu(it->first, it->second);
        // Without this, the TearDown that the framework runs after a case table would restore the
        // entries a second time.
        saved.clear();
        ResetGameState();
    }
    // The entry is put back as it was after the test.
    template <int Id>
    void Register(MenuAction escape = nullptr) {
        saved.emplace_back(Id, GetMenuEntry(Id));
        MenuEntry entry;
        entry.input = &RecordInput<Id>;
        entry.draw = &RecordDraw<Id>;
        entry.escape = escape;
        RegisterMenu(Id, entry);
    }
    // Swaps only the input handler; the draw handler and the escape action stay as the present
    // entry has them.
    void Replace(int id, MenuHandler input) {
        saved.emplace_back(id, GetMenuEntry(id));
        MenuEntry entry = GetMenuEntry(id);
        entry.input = input;
        RegisterMenu(id, entry);
    }
    // Ids from bottom to top. Slots count from 1, so MenuDepth() is also the slot of the top menu.
    static std::vector<int> Stack() {
        std::vector<int> ids;
        for (int slot = 1; slot <= MenuDepth(); ++slot) ids.push_back(MenuIdAt(slot));
        return ids;
    }
    // A fresh press: a key still held would only repeat.
    static void PressKey(uint8_t vk) {
        WindowProc(nullptr, WM_KEYUP, vk, 0);
        WindowProc(nullptr, WM_KEYDOWN, vk, 0);
    }
};

// The fixture registers 3, 17, 23 and 50 without an escape action, yet 3 and 17 close, 23 stays
// open and 50 also holds back all input, so the outcome depends on the id. Menu 14 has no recorder
// and leaves no entry in the list even where menus get their pass.
TEST_F(PopupMenuTest, EscapeActsByTheTopMenu) {
    struct Case {
        std::vector<int> open;
        std::vector<int> after;
        std::vector<int> inputIds;  // handlers that got their pass in that step
        int slideOuts;
    } cases[] = {
        {{17, 3}, {17}, {17}, 0},       // only the top closes
        {{17}, {}, {}, 0},
        {{17, 50}, {17, 50}, {}, 0},    // ignored, and no menu gets input
        {{17, 20}, {17, 20}, {}, 1},    // the panel slides out; no menu gets input
        {{17, 14}, {17, 14}, {17}, 0},  // kept open; the others get their pass
        {{17, 23}, {17, 23}, {17, 23}, 0},
    };
    for (const auto& c : cases) {
        SetUp();
        for (int id : c.open) OpenMenu(id);
        PressKey(VK_ESCAPE);
        // The closing comes before the handlers run: with {17, 3} open, 3 is gone before its turn
        // and only 17 is recorded.
        ProcessMenuInput();
        const std::string name = "top " + std::to_string(c.open.back());
        EXPECT_EQ(Stack(), c.after) << name;
        std::vector<int> ran;
        for (const auto& [slot, id] : g_inputs) ran.push_back(id);
        EXPECT_EQ(ran, c.inputIds) << name;
        EXPECT_EQ(g_slideOut, c.slideOuts) << name;
        EXPECT_STREQ(TypedText(), "") << name;  // the typed text goes whatever the top
        EXPECT_FALSE(KeyPressed(VK_ESCAPE)) << name;
        TearDown();
    }
}

TEST_F(PopupMenuTest, EscapeClosesOneMenuAPress) {
    OpenMenu(17);
    OpenMenu(3);
    PressKey(VK_ESCAPE);
    ProcessMenuInput();
    // The first pass used up the key press, so a second pass without a new press must leave 17
    // open.
    ProcessMenuInput();
    EXPECT_EQ(Stack(), (std::vector<int>{17}));
    PressKey(VK_ESCAPE);
    ProcessMenuInput();
    EXPECT_EQ(Stack(), (std::vector<int>{}));
}

// Nine menus fill the stack. A tenth open adds nothing, but its side effects still happen: the
// message box closes, input is enabled again, the pressed key is dropped and both times are
// stamped.
TEST_F(PopupMenuTest, TheTenthMenuIsRefusedButTheOpenStillTakesEffect) {
    for (int id = 1; id <= 9; ++id) OpenMenu(id);
    ASSERT_EQ(MenuDepth(), 9);
    const std::vector<int> nine = Stack();
    ShowMessageBox("box");
    g_pGame->inputDisabled = 1;
    PressKey(VK_RETURN);
    // Moves time past the nine successful opens, so the stamps checked below can only come from
    // the refused one.
    clock.Advance(500);
    OpenMenu(12);
    EXPECT_EQ(Stack(), nine);
    EXPECT_FALSE(IsMenuOpen(12));
    EXPECT_FALSE(g_MessageBox.open);
    EXPECT_EQ(g_pGame->inputDisabled, 0);
    EXPECT_FALSE(KeyPressed(VK_RETURN));
    EXPECT_EQ(MenuChangeTime(), clock.now);
    EXPECT_EQ(g_ItemActionTime, clock.now);
}

// One input pass walks the menus in a fixed order that is not numeric: 17 comes before both 7 and
// 18. A menu opened during the pass gets its turn only if the walk has not gone past its place
// yet.
TEST_F(PopupMenuTest, AMenuTakingItsOpenersSlotRunsInTheSamePassOnlyWhenLaterInTheOrder) {
    struct Case {
        int opener, opened;
        bool samePass;
    } cases[] = {
        {17, 18, true},   // the system menu hands its slot to the channel change question
        {17, 7, true},
        {18, 17, false},  // 17 comes before 18 in the walk: next step
        {3, 17, false},
    };
    // Static, so that the handler below can read it without a capture.
    static int s_opened;
    for (const auto& c : cases) {
        SetUp();
        s_opened = c.opened;
        Replace(c.opener, [](int slot) {
            if (!MenuOnTop(slot)) return;
            // The -1 marks the opener's pass and can't be mistaken for a recorder's id.
            g_inputs.emplace_back(slot, -1);
            CloseTopMenu();
            OpenMenu(s_opened);
        });
        OpenMenu(c.opener);
        ProcessMenuInput();
        // For 17 to 18 this is {1, -1}, {1, 18}, both in slot 1. For 18 to 17 only {1, -1} is
        // left, although 17 is already on the stack.
        const std::vector<std::pair<int, int>> expected =
            c.samePass ? std::vector<std::pair<int, int>>{{1, -1}, {1, c.opened}}
                       : std::vector<std::pair<int, int>>{{1, -1}};
        EXPECT_EQ(g_inputs, expected) << c.opener << " -> " << c.opened;
        EXPECT_EQ(Stack(), (std::vector<int>{c.opened}));
        TearDown();
    }
}

TEST_F(PopupMenuTest, AMenuPushedOverItsOpenerRunsInTheSamePass) {
    Replace(18, [](int slot) {
        g_inputs.emplace_back(slot, 18);
        if (MenuOnTop(slot)) OpenMenu(3);
    });
    OpenMenu(18);
    ProcessMenuInput();
    EXPECT_EQ(g_inputs, (std::vector<std::pair<int, int>>{{1, 18}, {2, 3}}));
}

// Drawing follows the slots, not the input walk, which would reach 17 before 23.
TEST_F(PopupMenuTest, DrawingGoesBottomSlotFirst) {
    OpenMenu(23);
    OpenMenu(3);
    OpenMenu(17);
    OpenMenu(13);  // no handlers: opens and closes without drawing
    DrawMenus();
    EXPECT_EQ(g_draws, (std::vector<std::pair<int, int>>{{1, 23}, {2, 3}, {3, 17}}));
    EXPECT_EQ(MenuDepth(), 4);
    CloseTopMenu();
    EXPECT_EQ(MenuDepth(), 3);
}

TEST_F(PopupMenuTest, OnlyCloseTopMenuSetsTheClickDelay) {
    struct Case {
        const char* what;
        void (*run)();
        int clickDelay;
        bool stamps;
    } cases[] = {
        {"open", [] { OpenMenu(3); }, 0, true},
        {"open if closed", [] { OpenMenuIfClosed(3); }, 0, true},
        {"close top", [] { CloseTopMenu(); }, 15, true},
        {"close all", [] { CloseAllMenus(); }, 0, false},
        {"escape", [] {
             WindowProc(nullptr, WM_KEYDOWN, VK_ESCAPE, 0);
             ProcessMenuInput();
         }, 15, true},
    };
    for (const auto& c : cases) {
        SetUp();
        OpenMenu(17);
        OpenMenu(7);
        const uint32_t opened = clock.now;
        // With no time between the opens and the action, a new stamp would look the same as the
        // old one.
        clock.Advance(700);
        c.run();
        EXPECT_EQ(ClickDelay(), c.clickDelay) << c.what;
        EXPECT_EQ(MenuChangeTime(), c.stamps ? clock.now : opened) << c.what;
        TearDown();
    }
}

TEST_F(PopupMenuTest, ClosingKeepsTheTopAtZeroAndEndsTheSharedEdits) {
    g_pGame->userSearch = 1;
    g_MacroEditIndex = 3;
    // Closing with nothing open must not take the depth below zero, but it still ends the user
    // search and the macro edit.
    CloseTopMenu();
    EXPECT_EQ(MenuDepth(), 0);
    EXPECT_EQ(g_pGame->userSearch, 0);
    EXPECT_EQ(g_MacroEditIndex, 0);
    OpenMenu(17);
    g_pGame->userSearch = 1;
    CloseAllMenus();
    EXPECT_EQ(MenuDepth(), 0);
    EXPECT_EQ(g_pGame->userSearch, 0);
}

TEST_F(PopupMenuTest, OpeningAndFindingMenus) {
    OpenMenu(30);
    OpenMenu(17);
    EXPECT_TRUE(IsMenuOpen(30));  // at any depth
    // Menu 30 lies beneath 17 and still counts as open, so nothing is pushed.
    OpenMenuIfClosed(30);
    EXPECT_EQ(MenuDepth(), 2);
    OpenMenu(17);                 // a plain open pushes a second copy
    EXPECT_EQ(Stack(), (std::vector<int>{30, 17, 17}));
    OpenMenu(75);                 // the price menu empties the stack while 30 is open
    EXPECT_EQ(Stack(), (std::vector<int>{75}));
    EXPECT_FALSE(IsMenuOpen(0));
}

TEST_F(PopupMenuTest, AnEntrysOpenedActionRunsWithTheMenuOnTop) {
    static int s_topAtOpen;
    // Saved by hand because Register can't set an opened action; TearDown restores it with the
    // rest.
    saved.emplace_back(kMenuUserAction, GetMenuEntry(kMenuUserAction));
    MenuEntry entry;
    entry.opened = [] { s_topAtOpen = MenuIdAt(MenuDepth()); };
    RegisterMenu(kMenuUserAction, entry);
    s_topAtOpen = 0;
    OpenMenu(kMenuUserAction);
    EXPECT_EQ(s_topAtOpen, kMenuUserAction);
}

TEST_F(PopupMenuTest, TheInterfaceIsIdleOnlyWithoutMenusOrAMacroEdit) {
    SeamOverride stack(g_CoreSeams.MenusIdle, &MenusIdle);  // the Game object asks the stack through its seam
    EXPECT_TRUE(g_pGame->IsUiIdle());
    OpenMenu(kMenuShout);
    EXPECT_FALSE(g_pGame->IsUiIdle());
    CloseAllMenus();
    // Set after the menus are closed, so the macro edit alone must keep the interface from being
    // idle.
    g_MacroEditIndex = 2;
    EXPECT_FALSE(g_pGame->IsUiIdle());
    g_MacroEditIndex = 0;
    EXPECT_TRUE(g_pGame->IsUiIdle());
}

}  // namespace
