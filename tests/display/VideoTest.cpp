// The display on SDL's dummy video driver: a window and renderer in memory.
#include <gtest/gtest.h>

#include "support/MessageBoxRecorder.h"
#include "core/Hooks.h"
#include "core/GameState.h"
#include "media/Display.h"
#include "media/Present.h"
#include "media/Draw16.h"
#include "media/TextTable.h"
#include "platform/MessageBox.h"
#include "platform/Video.h"
#include "platform/Window.h"

namespace {

// Resets the globals that the tests and the display code share, so that no test depends on the one
// before it.
class Video : public ::testing::Test {
protected:
    void SetUp() override {
        {
            // The recorder lives only in this block, to take message boxes raised while the text
            // table is first fetched. It is gone again before the hooks are cleared.
            MessageBoxRecorder quiet;
            TextTable::GetInstance();
        }
        ClearHooks();
        g_Rgb565 = 1;
    }
    void TearDown() override {
        // The display is released while its window still exists. After that, the window mode and
        // zoom changed by the tests return to their defaults.
        ReleaseDisplay();
        if (HWND w = plat::GetGameWindow()) plat::DestroyGameWindow(w);
        plat::ClearMessageQueue();
        ClearHooks();
        g_Rgb565 = 1;
        g_Windowed = 1;
        g_ZoomAmount = 0;
    }
};

TEST_F(Video, DisplayPresentsPageOneAndReleasesBeforeTheWindow) {
    MessageBoxRecorder boxes;
    ASSERT_EQ(InitDisplay(nullptr, nullptr, 1, 5, 16, "Tumblebrawl", 1), 0);
    EXPECT_TRUE(boxes.calls.empty());
    EXPECT_NE(plat::GetGameWindow(), nullptr);
    EXPECT_TRUE(plat::HasVideoOutput());
    EXPECT_EQ(g_Rgb565, 1);  // the output stores white as 0xFFFF
    EXPECT_EQ(g_SourceRect, (PageRect{0, 0, 800, 600}));

    CreatePage(1, 800, 600);
    FetchPagePointer(1);
    FillBox(0, 0, 799, 599, MakeColor16(0, 0, 255));
    PresentFrame();
    g_ZoomAmount = 80;
    PresentZoomed(790, 590);
    // A PageRect holds left, top, right and bottom. Zoom 80 cuts 80 columns and 80 * 600 / 800 =
    // 60 rows, and a focus near the lower right corner leaves the view against that corner.
    EXPECT_EQ(g_SourceRect, (PageRect{80, 60, 800, 600}));
    g_ZoomAmount = 0;
    PresentZoomed(790, 590);
    EXPECT_EQ(g_SourceRect, (PageRect{0, 0, 800, 600}));

    ReleaseDisplay();
    EXPECT_FALSE(plat::HasVideoOutput());
    // Releasing the display drops the pages as well as the output, so GetPage has nothing to
    // return.
    EXPECT_EQ(GetPage(1), nullptr);
    PresentFrame();  // nothing left to show
}

TEST_F(Video, AModeResetOnTheWindowRebuildsTheOutputFullScreenOrWindowed) {
    EXPECT_EQ(ResetDisplayMode(800, 600, 16, 1), E_FAIL) << "no window to reset";
    ASSERT_EQ(InitDisplay(nullptr, nullptr, 1, 5, 16, "Tumblebrawl", 1), 0);
    // A zero width is refused while a window exists, and the display stays usable for the resets
    // that follow.
    EXPECT_EQ(ResetDisplayMode(0, 600, 16, 1), E_FAIL);
    // Success is 1 here, whereas InitDisplay reports it as 0.
    ASSERT_EQ(ResetDisplayMode(800, 600, 16, 0), 1);
    EXPECT_EQ(g_Windowed, 0);
    EXPECT_TRUE(plat::HasVideoOutput());
    int dw, dh, l, t, r, b;
    plat::GetDesktopSize(dw, dh);
    plat::GetClientScreenRect(l, t, r, b);
    EXPECT_EQ(r - l, dw);
    EXPECT_EQ(b - t, dh);
    ASSERT_EQ(ResetDisplayMode(800, 600, 16, 1), 1);
    plat::GetClientScreenRect(l, t, r, b);
    EXPECT_EQ(r - l, 800);
    EXPECT_EQ(b - t, 600);
    EXPECT_EQ(g_SourceRect, (PageRect{0, 0, 800, 600}));
    CreatePage(1, 800, 600);
    PresentFrame();
}

TEST_F(Video, OutputFormatDecidesTheProbe) {
    ASSERT_NE(plat::CreateGameWindow("probe", 800, 600, true, nullptr), nullptr);
    ASSERT_EQ(plat::CreateVideoOutput(800, 600, false), plat::VideoResult::Ok);
    EXPECT_EQ(plat::VideoWhitePixel(), 0x7FFF);
    // The probe goes by the white pixel of the output: 0x7FFF means 555 and clears g_Rgb565, while
    // a 565 output sets it.
    ProbePixelFormat();
    EXPECT_EQ(g_Rgb565, 0);
    ASSERT_EQ(plat::CreateVideoOutput(800, 600, true), plat::VideoResult::Ok);
    ProbePixelFormat();
    EXPECT_EQ(g_Rgb565, 1);

    std::vector<uint16_t> page(800 * 600, 0xFFFF);
    // A VideoRect is position and size, so the first ends exactly at 800x600. The second starts at
    // column 900, beyond the page, and is refused.
    plat::VideoRect inside{80, 60, 720, 540}, outside{900, 0, 10, 10};
    EXPECT_TRUE(plat::PresentPixels(page.data(), 1600, 800, 600, &inside));
    EXPECT_FALSE(plat::PresentPixels(page.data(), 1600, 800, 600, &outside));
    EXPECT_TRUE(plat::PresentPixels(page.data(), 1600, 800, 600, nullptr));
    plat::DestroyVideoOutput();
    EXPECT_EQ(plat::VideoWhitePixel(), 0);
    ProbePixelFormat();  // no output: the format stays
    EXPECT_EQ(g_Rgb565, 1);
}

}  // namespace
