// The video output on SDL's dummy driver: which renderer presents, the
// full-screen window over the whole desktop, pointer positions through the
// output's real size, what reaches the window's framebuffer, and the wait
// for window messages.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Video.h"
#include "platform/Window.h"
#include "support/WindowPixels.h"

namespace {

// Each test makes its own window and output, so the fixture only has to take down whatever a test
// left behind, also after an ASSERT ended it early.
class Present : public ::testing::Test {
protected:
    void TearDown() override {
        // The output goes before the window it presents to, and the message queue is emptied last
        // so that messages from one test cannot reach the next.
        plat::DestroyVideoOutput();
        if (HWND w = plat::GetGameWindow()) plat::DestroyGameWindow(w);
        plat::ClearMessageQueue();
    }
};

TEST(RendererChoice, SettingTextsAndRasterizerNames) {
    struct {
        const char* text;
        plat::RendererChoice choice;
    } texts[] = {
        {"auto", plat::RendererChoice::Auto},            {"Accelerated", plat::RendererChoice::Accelerated},
        {" software\r", plat::RendererChoice::Software}, {"", plat::RendererChoice::Auto},
        {"soft", plat::RendererChoice::Auto},            {"opengl", plat::RendererChoice::Auto},
    };
    // Case and surrounding white space do not matter: " software\r" still gives Software. The word
    // must be complete, so "soft" falls back to Auto just as an unknown or empty text does.
    for (const auto& t : texts) EXPECT_EQ(plat::ParseRendererChoice(t.text), t.choice) << '"' << t.text << '"';

    for (const char* cpu : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Mesa X11 swrast", "Software Rasterizer"})
        EXPECT_TRUE(plat::IsSoftwareRasterizerName(cpu)) << cpu;
    // The third name contains "LLVM" although it belongs to a GPU, so a match on that word alone
    // would wrongly class it with llvmpipe.
    for (const char* gpu : {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "NVIDIA GeForce GTX 1060/PCIe/SSE2",
                            "AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0)"})
        EXPECT_FALSE(plat::IsSoftwareRasterizerName(gpu)) << gpu;
}

TEST_F(Present, EveryChoiceEndsInAWorkingRendererOnADriverWithoutGl) {
    ASSERT_NE(plat::CreateGameWindow("choice", 800, 600, true, nullptr), nullptr);
    std::vector<uint16_t> page(800 * 600, 0x1234);
    using plat::RendererChoice;
    // Each pass creates the output again without destroying the one before, so CreateVideoOutput
    // has to cope with an output that already exists.
    for (auto choice : {RendererChoice::Auto, RendererChoice::Accelerated, RendererChoice::Software}) {
        ASSERT_EQ(plat::CreateVideoOutput(800, 600, true, choice), plat::VideoResult::Ok);
        EXPECT_EQ(plat::VideoRendererName(), "software");
        EXPECT_FALSE(plat::VideoIsAccelerated());
        // The second argument is the row pitch in bytes: 800 pixels of 2 bytes make 1600. A null
        // source rectangle shows the whole page.
        EXPECT_TRUE(plat::PresentPixels(page.data(), 1600, 800, 600, nullptr));
        // the same frame again, and a changed one
        EXPECT_TRUE(plat::PresentPixels(page.data(), 1600, 800, 600, nullptr));
        // Flipping all bits is certain to change the pixel: 0x1234 becomes 0xEDCB, and the next
        // pass flips it back.
        page[1234] ^= 0xFFFF;
        EXPECT_TRUE(plat::PresentPixels(page.data(), 1600, 800, 600, nullptr));
    }
    EXPECT_FALSE(plat::VideoOutputIsVisible());
}

TEST_F(Present, FullScreenWindowCoversTheDesktopAndPointerFollowsItsOutput) {
    int dw, dh;
    ASSERT_NE(plat::CreateGameWindow("full", 800, 600, false, nullptr), nullptr);
    plat::GetDesktopSize(dw, dh);
    int l, t, r, b;
    plat::GetClientScreenRect(l, t, r, b);
    // Right and bottom of the client rectangle are exclusive, so plain differences give its size.
    EXPECT_EQ(r - l, dw);
    EXPECT_EQ(b - t, dh);
    ASSERT_EQ(plat::CreateVideoOutput(800, 600, true, plat::RendererChoice::Software), plat::VideoResult::Ok);
    std::vector<uint16_t> page(800 * 600, 0xFFFF);
    EXPECT_TRUE(plat::PresentPixels(page.data(), 1600, 800, 600, nullptr));

    const plat::VideoRect area = plat::PictureArea(800, 600, dw, dh);
    // The centre of the picture's area on the desktop must map to the centre of the 800x600 page.
    // One pixel of tolerance covers the rounding of the scaling.
    int x = area.x + area.w / 2, y = area.y + area.h / 2;
    plat::MapPointerToPicture(x, y);
    EXPECT_NEAR(x, 400, 1);
    EXPECT_NEAR(y, 300, 1);
    // The last desktop pixel has to land on the last page pixel, never beyond it, whether or not
    // the picture's area reaches that corner.
    x = dw - 1;
    y = dh - 1;
    plat::MapPointerToPicture(x, y);
    EXPECT_EQ(x, 799);
    EXPECT_EQ(y, 599);
}

TEST_F(Present, InAWindowOfThePictureSizePointerPositionsAreThePicturesOwn) {
    std::vector<uint16_t> page(800 * 600, 0xFFFF);
    ASSERT_NE(plat::CreateGameWindow("window", 800, 600, true, nullptr), nullptr);
    ASSERT_EQ(plat::CreateVideoOutput(800, 600, true, plat::RendererChoice::Software), plat::VideoResult::Ok);
    int l, t, r, b;
    plat::GetClientScreenRect(l, t, r, b);
    EXPECT_EQ(r - l, 800);
    EXPECT_EQ(b - t, 600);
    EXPECT_TRUE(plat::PresentPixels(page.data(), 1600, 800, 600, nullptr));
    // With window and picture the same size the mapping must be the identity, with no rounding
    // error.
    int x = 123, y = 456;
    plat::MapPointerToPicture(x, y);
    EXPECT_EQ(x, 123);
    EXPECT_EQ(y, 456);
}

// After a frame shown whole, a frame that changes only in places (only those
// are sent again) reaches the window exactly as the whole frame would, also
// when the window shows a part of a larger page.
TEST_F(Present, AFrameChangedInPlacesReachesTheWindowWhole) {
    struct Case {
        const char* what;
        int pageW, pageH;
        plat::VideoRect source;
        // These are page coordinates, not window coordinates. With the source at (100, 50), page
        // point (150, 100) appears at window point (50, 50), while (5, 5) and (1000, 700) lie
        // outside the part shown and must leave the window as it was.
        std::vector<std::pair<int, int>> changed;  // page points
    } cases[] = {
        {"one pixel", 800, 600, {0, 0, 800, 600}, {{400, 300}}},
        {"the corners", 800, 600, {0, 0, 800, 600}, {{0, 0}, {799, 599}}},
        {"two far spots", 800, 600, {0, 0, 800, 600}, {{10, 590}, {790, 5}, {400, 300}}},
        {"a part of a larger page", 1024, 768, {100, 50, 800, 600}, {{150, 100}, {700, 500}}},
        {"beside the part shown", 1024, 768, {100, 50, 800, 600}, {{5, 5}, {1000, 700}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(plat::CreateGameWindow("parts", 800, 600, true, nullptr), nullptr);
        ASSERT_EQ(plat::CreateVideoOutput(800, 600, true, plat::RendererChoice::Software), plat::VideoResult::Ok);
        std::vector<uint16_t> page(static_cast<size_t>(c.pageW) * c.pageH);
        // The multiplication is done before the shift, and the cast keeps the low 16 bits. The
        // varied pattern makes a block copied to the wrong place show up in the comparison.
        for (size_t i = 0; i < page.size(); ++i) page[i] = static_cast<uint16_t>(i * 2654435761u >> 7);
        ASSERT_TRUE(plat::PresentPixels(page.data(), c.pageW * 2, c.pageW, c.pageH, &c.source));
        for (int frame = 0; frame < 3; ++frame) {
            // The sum wraps at 16 bits, but the step is never zero (0x0841, 0x1082, 0x18C3), so
            // each listed pixel really changes in every frame.
            for (auto [x, y] : c.changed) page[static_cast<size_t>(y) * c.pageW + x] += 0x0841 * (frame + 1);
            ASSERT_TRUE(plat::PresentPixels(page.data(), c.pageW * 2, c.pageW, c.pageH, &c.source));
            // The expected window is cut straight from the page at the source offset, so a changed
            // spot that was not sent again fails the comparison.
            std::vector<uint16_t> want;
            for (int y = 0; y < 600; ++y)
                for (int x = 0; x < 800; ++x)
                    want.push_back(page[static_cast<size_t>(y + c.source.y) * c.pageW + x + c.source.x]);
            EXPECT_EQ(WindowPixels565(800, 600), want) << "frame " << frame;
        }
        // The next case creates its own window, so both are destroyed here, in the same order as
        // in TearDown.
        plat::DestroyVideoOutput();
        plat::DestroyGameWindow(plat::GetGameWindow());
    }
}

TEST_F(Present, WaitForWindowMessageReturnsAtOnceForAQueuedMessage) {
    ASSERT_TRUE(plat::InitVideoSystem());
    // The message is queued before the wait begins, so the long timeout should not be used up.
    plat::PostWindowMessage({WM_USER, 1, 2});
    EXPECT_TRUE(plat::WaitForWindowMessage(10000));
    WinMsg m;
    // Passing true takes the message off the queue. That is why the second wait finds nothing and
    // reports false after its short timeout.
    ASSERT_TRUE(plat::PeekWindowMessage(m, true));
    EXPECT_EQ(m.message, static_cast<uint32_t>(WM_USER));
    EXPECT_FALSE(plat::WaitForWindowMessage(1));
}

}  // namespace
