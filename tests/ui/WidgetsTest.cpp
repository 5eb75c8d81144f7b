/*
 * Checks the shared page buttons, the hover highlight and the quick menu by placing the mouse,
 * calling one process or draw function and reading the result. Results are the shop list's global
 * row, the click flag, the stack of open menus or pixels whose colour names the frame drawn. A
 * handled click is expected to clear g_MouseClicked, while a menu that must not act leaves it set.
 * The quick menu's actions are replaced through g_UiSeams with counters.
 */
#include <vector>

#include "OverlayFixture.h"
#include "support/SeamOverride.h"
#include "ui/UiSeams.h"

namespace {

// ---- page buttons

using ScrollButtons = OverlayTest;

constexpr int kPrevX = 100, kNextX = 200, kButtonsY = 100;

// The first row moves by rows and is held between 0 and last * rows, here 3 * 10 = 30. From 5,
// previous would give -5 and stops at 0; from 30, next would give 40 and stays at 30. With no rows
// per page the upper end is 0, so next cannot move.
TEST_F(ScrollButtons, MovePageWiseWithinTheList) {
    enum Button { kPrev, kNext };
    struct Case {
        int first, rows, last;
        Button button;
        int want;
    } cases[] = {
        {0, 10, 3, kPrev, 0},    // the first page ignores previous
        {5, 10, 3, kPrev, 0},    // not below 0
        {20, 10, 3, kPrev, 10},
        {0, 10, 3, kNext, 10},
        {20, 10, 3, kNext, 30},
        {30, 10, 3, kNext, 30},  // stops at the last page index times the rows per page
        {0, 10, 0, kNext, 0},    // a single page
        {0, 0, 3, kNext, 0},     // no page size: no further page
        {0, 0, 3, kPrev, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first * 1000 + c.rows * 10 + c.button);
        g_ShopFirstRow = static_cast<int16_t>(c.first);
        g_ShopRowsPerPage = static_cast<int16_t>(c.rows);
        g_ShopLastPage = static_cast<int16_t>(c.last);
        const int x = c.button == kPrev ? kPrevX : kNextX;
        ClickIn(x, kButtonsY, x + 24, kButtonsY + 24);
        ProcessScrollButtons(kPrevX, kButtonsY, kNextX, kButtonsY);
        EXPECT_EQ(g_ShopFirstRow, c.want);
        // A click on a button is used up even when the list cannot move.
        EXPECT_EQ(g_MouseClicked, 0);
    }
    // a click beside the buttons moves nothing
    g_ShopFirstRow = 10;
    g_ShopRowsPerPage = 10;
    g_ShopLastPage = 3;
    // The buttons are 24 pixels wide, so this area starts right where the next button ends.
    ClickIn(kNextX + 24, kButtonsY, kNextX + 40, kButtonsY + 24);
    ProcessScrollButtons(kPrevX, kButtonsY, kNextX, kButtonsY);
    EXPECT_EQ(g_ShopFirstRow, 10);
}

TEST_F(ScrollButtons, APlaceholderDrawsNothing) {
    const std::vector<uint16_t> before = page_;
    const int object = 0;
    DrawPlaceholder(&object, 10, 10, 5);
    DrawPlaceholder(nullptr, -5, 900, 0);
    EXPECT_EQ(page_, before);
}

// Frame 0 is 24 x 24 and frames 1 and 2 only 12 x 12. Point (20, 20) therefore shows whether frame
// 0 lies beneath: it does under the hover frame, but a pressed button draws frame 2 alone and
// leaves the background there.
TEST_F(ScrollButtons, PreviousIsMirroredAndTheMouseLightsOrPressesAButton) {
    // frame 0 with a marked left column, so a mirrored draw shows it on the right
    std::vector<uint16_t> face(24 * 24, kPublicInk);
    for (int y = 0; y < 24; ++y) face[y * 24] = kPublicInk + 9;
    PublicInterfaceSheet().SetFrame(0, 24, 24, face.data());
    Solid(PublicInterfaceSheet(), kPublicInk, 1, 12, 12);
    Solid(PublicInterfaceSheet(), kPublicInk, 2, 12, 12);

    // Away from both buttons, so both are drawn plain.
    Mouse(10, 10);
    DrawScrollButtons(kPrevX, kButtonsY, kNextX, kButtonsY);
    EXPECT_EQ(At(kPrevX + 23, kButtonsY), kPublicInk + 9);
    EXPECT_EQ(At(kNextX, kButtonsY), kPublicInk + 9);

    struct Case {
        int down;
        uint16_t corner, farCorner;  // at the top-left and at (20, 20) inside the button
    } cases[] = {
        {0, static_cast<uint16_t>(kPublicInk + 1), kPublicInk},  // frame 0, then frame 1 over it
        {1, static_cast<uint16_t>(kPublicInk + 2), kBackground}, // frame 2 alone
    };
    for (const Case& c : cases) {
        ClearPage();
        Mouse(kNextX + 12, kButtonsY + 12, c.down);
        DrawScrollButtons(kPrevX, kButtonsY, kNextX, kButtonsY);
        EXPECT_EQ(At(kNextX, kButtonsY), c.corner) << c.down;
        EXPECT_EQ(At(kNextX + 20, kButtonsY + 20), c.farCorner) << c.down;
        EXPECT_EQ(At(kPrevX + 23, kButtonsY), kPublicInk + 9) << c.down;  // the other stays plain
    }
}

// The user panels light their buttons over 35 x 20 hit areas.
TEST_F(ScrollButtons, AWiderHitAreaLightsTheButtonBesideItsPicture) {
    Solid(PublicInterfaceSheet(), kPublicInk, 1, 12, 12);
    // Each mouse offset lies inside one of the two areas only: (30, 10) is beyond 24 pixels of
    // width but within 35, and (12, 22) is within 24 pixels of height but beyond 20. The picture
    // stays where it was, so its corner is sampled in all cases.
    struct Case {
        int dx, dy, width, height;
        bool lit;
    } cases[] = {
        {30, 10, kScrollButtonSize, kScrollButtonSize, false},
        {30, 10, 35, 20, true},
        {12, 22, kScrollButtonSize, kScrollButtonSize, true},
        {12, 22, 35, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx * 100 + c.dy + c.width * 10000);
        ClearPage();
        Mouse(kNextX + c.dx, kButtonsY + c.dy);
        DrawScrollButtons(kPrevX, kButtonsY, kNextX, kButtonsY, c.width, c.height);
        EXPECT_EQ(At(kNextX, kButtonsY), c.lit ? kPublicInk + 1 : kPublicInk);
    }
}

// ---- hover highlight

using HoverButton = OverlayTest;

// The pressed frame is 5 x 5 over a 10 x 10 hover frame, so while the button is down (100, 100)
// shows frame 6 and (107, 107) still shows frame 5. Points on the rectangle's edge, such as x =
// 100 or y = 150, count as outside.
TEST_F(HoverButton, HoverFrameInsideAndPressedFrameOverItWhileDown) {
    Solid(g_ButtonSprite, kInterfaceInk, 5, 10, 10);
    Solid(g_ButtonSprite, kInterfaceInk, 6, 5, 5);
    struct Case {
        int x, y, down;
        uint16_t corner, inner;  // at (100, 100) and (107, 107)
    } cases[] = {
        {150, 120, 0, kInterfaceInk + 5, kInterfaceInk + 5},
        {150, 120, 1, kInterfaceInk + 6, kInterfaceInk + 5},
        {100, 120, 1, kBackground, kBackground},  // the edge is outside
        {150, 150, 0, kBackground, kBackground},
        {250, 120, 1, kBackground, kBackground},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x * 1000 + c.y * 10 + c.down);
        ClearPage();
        Mouse(c.x, c.y, c.down);
        DrawButtonHover(100, 100, 200, 150, 5, 6, g_ButtonSprite);
        EXPECT_EQ(At(100, 100), c.corner);
        EXPECT_EQ(At(107, 107), c.inner);
    }
    // The sheet is global, so its test frames are dropped before another test uses it.
    g_ButtonSprite.Release();
}

TEST_F(HoverButton, MirroredDrawsWithTheLeftFacing) {
    std::vector<uint16_t> face(10 * 10, kInterfaceInk);
    // Marks the left column, which a mirrored draw at x = 100 moves to 100 + 9 = 109.
    for (int y = 0; y < 10; ++y) face[y * 10] = kInterfaceInk + 9;
    g_ButtonSprite.SetFrame(5, 10, 10, face.data());
    Mouse(150, 120);
    DrawButtonHoverMirrored(100, 100, 200, 150, 5, 6, g_ButtonSprite);
    EXPECT_EQ(At(109, 100), kInterfaceInk + 9);
    EXPECT_EQ(At(100, 100), kInterfaceInk);
    g_ButtonSprite.Release();
}

// ---- quick menu

class QuickMenu : public OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        // The counters are static so that the captureless lambdas below can reach them, and so
        // they keep the last test's counts until cleared.
        runs = {};
        seams.Put(g_UiSeams.LocalStandingStill, [] { return standing; });
        seams.Put(g_UiSeams.OpenSkillWindow, [] { ++runs.skill; });
        seams.Put(g_UiSeams.OpenGuildWindow, [] { ++runs.guild; });
        seams.Put(g_UiSeams.OpenRankingList, [] { ++runs.ranking; });
        seams.Put(g_UiSeams.OpenKeyConfig, [] { ++runs.keys; });
        standing = true;
    }
    SeamOverrides seams;
    void ClickRow(int row) {
        const int top = QuickMenuRowTop(row);
        ClickIn(kQuickMenuRowLeft, top, kQuickMenuRowRight, top + kQuickMenuRowHeight);
    }
    static std::vector<int> OpenIds() {
        std::vector<int> ids;
        for (int slot = 1; slot <= MenuDepth(); ++slot) ids.push_back(MenuIdAt(slot));
        return ids;
    }
    // Counts the calls to each replaced action. Comparing the whole struct also catches a row that
    // runs another row's action.
    struct Runs {
        int skill, guild, ranking, keys;
        bool operator==(const Runs&) const = default;
    };
    static inline Runs runs{};
    static inline bool standing = true;
};

// Rows 1 to 8 close the quick menu first and then act. Rows 2, 4 and 5 do nothing more unless the
// player stands still. Row 8 toggles menu 17: from an empty stack it opens it, but with 17 below,
// closing the quick menu leaves 17 on top and the toggle closes that too.
TEST_F(QuickMenu, RowsCloseTheMenuAndOpenTheirFeature) {
    struct Case {
        int row;
        bool standing;
        bool systemMenuBelow;
        std::vector<int> open;  // menu ids after the click, bottom first
        Runs runs;
    } cases[] = {
        {0, true, false, {kMenuQuick}, {}},  // swallows the click only
        {1, true, false, {}, {}},
        {2, true, false, {}, {1, 0, 0, 0}},
        {2, false, false, {}, {}},
        {3, true, false, {52}, {}},
        {4, true, false, {}, {0, 1, 0, 0}},
        {4, false, false, {}, {}},
        {5, true, false, {}, {0, 0, 1, 0}},
        {5, false, false, {}, {}},
        {6, true, false, {3}, {}},
        {7, true, false, {}, {0, 0, 0, 1}},
        {8, true, false, {17}, {}},
        {8, true, true, {}, {}},  // the system menu toggles off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row * 10 + c.systemMenuBelow);
        ResetPopupMenus();
        runs = {};
        standing = c.standing;
        // Opened before the quick menu so that it lies beneath it; only the top menu handles
        // clicks.
        if (c.systemMenuBelow) OpenMenu(17);
        OpenMenu(kMenuQuick);
        ClickRow(c.row);
        ProcessMenuInput();
        EXPECT_EQ(OpenIds(), c.open);
        EXPECT_TRUE(runs == c.runs);
        EXPECT_EQ(g_MouseClicked, 0);
    }
}

// With menu 3 on top the quick menu ignores the click and leaves it set for others to handle. Once
// menu 3 is closed, an open message box blocks the quick menu in the same way.
TEST_F(QuickMenu, ActsOnlyOnTopAndWithoutAMessageBox) {
    OpenMenu(kMenuQuick);
    OpenMenu(3);
    ClickRow(6);
    ProcessMenuInput();
    EXPECT_EQ(OpenIds(), (std::vector<int>{kMenuQuick, 3}));
    EXPECT_EQ(g_MouseClicked, 1);

    CloseTopMenu();
    g_MessageBox.open = true;
    ClickRow(7);
    ProcessMenuInput();
    EXPECT_EQ(OpenIds(), (std::vector<int>{kMenuQuick}));
    EXPECT_EQ(runs.keys, 0);

    // a click beside the rows does nothing
    g_MessageBox.open = false;
    ClickIn(kQuickMenuRowRight, QuickMenuRowTop(7), kQuickMenuRowRight + 10, QuickMenuRowTop(7) + 20);
    ProcessMenuInput();
    EXPECT_EQ(OpenIds(), (std::vector<int>{kMenuQuick}));
}

TEST_F(QuickMenu, DrawsThePanelAndTheRowUnderTheMouse) {
    OpenMenu(kMenuQuick);
    for (int row = 0; row < kQuickMenuRows; ++row) {
        SCOPED_TRACE(row);
        ClearPage();
        Mouse(750, QuickMenuRowTop(row) + 10);
        DrawMenus();
        EXPECT_EQ(At(kQuickMenuPanelX, kQuickMenuPanelY), kInterfaceInk + kQuickMenuPanelFrame);
        // Checks all the rows each time, so a highlight on a second row would fail as well as a
        // missing one.
        for (int other = 0; other < kQuickMenuRows; ++other)
            EXPECT_EQ(At(kQuickMenuRowLeft, QuickMenuRowTop(other)),
                      other == row ? kInterfaceInk + kQuickMenuRowFrames[row] : kBackground);
    }
    // the row edges are outside
    ClearPage();
    Mouse(kQuickMenuRowLeft, QuickMenuRowTop(4) + 10);
    DrawMenus();
    EXPECT_EQ(At(kQuickMenuRowLeft, QuickMenuRowTop(4)), kBackground);
}

// The row is lit while at most 300 ms have passed since the stamp. The draws come at 0, 300, 301,
// 600, 601 and 900 ms; the one at 600 is dark and moves the stamp, so 601 and 900 count as 1 and
// 300 and are lit again.
TEST_F(QuickMenu, SkillRowBlinksWhilePointsAreFree) {
    static int points;
    SeamOverride freePoints(g_UiSeams.LocalFreeSkillPoints, [] { return points; });
    // Keeps the mouse off the rows, so that only the blink can light one.
    Mouse(10, 10);
    const uint16_t lit = kInterfaceInk + kQuickMenuRowFrames[kQuickMenuSkillRow];
    auto drawnAt = [&](uint32_t advance) {
        clock.Advance(advance);
        ClearPage();
        DrawQuickMenu(1);
        return At(kQuickMenuRowLeft, QuickMenuRowTop(kQuickMenuSkillRow)) == lit;
    };
    points = 1;
    EXPECT_TRUE(drawnAt(0));  // the first draw stamps the blink
    EXPECT_TRUE(drawnAt(300));
    EXPECT_FALSE(drawnAt(1));
    EXPECT_FALSE(drawnAt(299));  // 600 ms: dark, and the stamp restarts
    EXPECT_TRUE(drawnAt(1));
    EXPECT_TRUE(drawnAt(299));
    points = 0;
    // Still 300 ms after the stamp, where the row would be lit if points were free.
    EXPECT_FALSE(drawnAt(0));
    EXPECT_FALSE(drawnAt(1000));
}

}  // namespace
