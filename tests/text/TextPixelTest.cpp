/*
 * Draws text into an 800 x 600 page of 16-bit pixels held in memory and judges the result by the
 * pixels alone. The fixture creates the fonts and points the global drawing state at its own page,
 * so the drawers under test write where the tests can read. Several tests draw in two ways and
 * compare: draw, copy the page, refill it with the background, draw again, expect equal pages. The
 * refill matters, since ink left from the first draw would hide a difference. The font cell test
 * needs no page, and the debug overlay test swaps in a display of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "media/DebugOverlay.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "media/TextDraw.h"
#include "platform/TextCodec.h"

namespace {

// Differs from every colour the tests look for, black and white included, so a pixel unequal to it
// is ink.
constexpr uint16_t kBg = 0x1234;

// Lends page_ to the global drawing state for one test and hands the old pixel pointer back
// afterwards. Fonts are made before each test and deleted after it, so no test inherits a warm
// font.
class TextPixels : public ::testing::Test {
protected:
    void SetUp() override {
        // A failure here skips the test body but not TearDown, which then restores the default
        // values of the two saved members.
        ASSERT_TRUE(CreateUiFonts()) << "Nanum fonts missing (fonts-nanum)";
        page_.assign(800 * 600, kBg);
        savedPixels_ = g_DrawPixels;
        savedRgb_ = g_Rgb565;
        g_DrawPixels = page_.data();
        // The pitch is in bytes: 800 pixels of 2 bytes each.
        g_PagePitch = 1600;
        g_Rgb565 = 1;
    }
    void TearDown() override {
        g_DrawPixels = savedPixels_;
        g_Rgb565 = savedRgb_;
        DeleteUiFonts();
    }
    // Has no bounds check: callers keep x within 0..799 and y within 0..599, counting the
    // neighbours they read.
    uint16_t At(int x, int y) const { return page_[y * 800 + x]; }

    std::vector<uint16_t> page_;
    uint16_t* savedPixels_ = nullptr;
    int savedRgb_ = 1;
};

}  // namespace

TEST_F(TextPixels, OutlineSurroundsTheGlyphs) {
    // COLORREF keeps red in its low byte, so the outline colour 0x0000FF passed below lands on the
    // page as 0xF800.
    const uint16_t white = 0xFFFF, red = 0xF800;
    ASSERT_EQ(DrawTextOutlined(100, 100, plat::Utf8ToCp949("Ag 한글").c_str(), 0xFFFFFF, 0x0000FF), 0);
    int text = 0, outline = 0;
    for (int y = 90; y < 130; ++y)
        for (int x = 90; x < 200; ++x) {
            const uint16_t p = At(x, y);
            ASSERT_TRUE(p == kBg || p == white || p == red) << x << "," << y;
            // Only the four direct neighbours count; a text pixel may meet the background at a
            // corner.
            const uint16_t n[4] = {At(x - 1, y), At(x + 1, y), At(x, y - 1), At(x, y + 1)};
            if (p == white) {
                ++text;
                for (uint16_t q : n) EXPECT_NE(q, kBg) << "text pixel touching background at " << x << "," << y;
            } else if (p == red) {
                ++outline;
                bool nearText = false;
                for (uint16_t q : n) nearText = nearText || q == white;
                EXPECT_TRUE(nearText) << "outline away from the text at " << x << "," << y;
            }
        }
    // The loop above would also pass on an empty page, so these counts prove that both text and
    // outline were drawn.
    EXPECT_GT(text, 30);
    EXPECT_GT(outline, text / 2);
}

TEST_F(TextPixels, HeightSixteenFitsASixteenPixelCell) {
    ASSERT_EQ(DrawTextPlain(50, 200, plat::Utf8ToCp949("Ágjy|한글").c_str(), 0xFFFFFF), 0);
    // With nothing drawn these start values give bottom - top = -601, so the last check fails
    // although the first two pass.
    int top = 600, bottom = -1;
    // The scan reaches well above and below the cell of rows 200 to 215, so ink that spills out of
    // it is found.
    for (int y = 150; y < 260; ++y)
        for (int x = 40; x < 200; ++x)
            if (At(x, y) != kBg) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_GE(top, 200);
    EXPECT_LT(bottom, 216);
    EXPECT_GT(bottom - top, 10);
}

TEST_F(TextPixels, ClipsAtThePageEdges) {
    // Two places cut the text at a corner and two lie wholly off the page; clipping counts as
    // success, so each returns 0.
    for (auto [x, y] : {std::pair{-20, -8}, {790, 595}, {-5000, 300}, {400, 5000}})
        EXPECT_EQ(DrawTextOutlined(x, y, "Clipped text", 0xFFFFFF, 0), 0);
    // Unclipped, x = -5000 on row 307 would give index 307 * 800 - 5000 = 240600, which is row
    // 300, column 600. A clean row 300 shows that the line did not wrap round into the page.
    for (int x = 0; x < 800; ++x) EXPECT_EQ(At(x, 300), kBg);
}

TEST_F(TextPixels, WarmLinesComeFromTheCache) {
    // Starts the count from zero, so the single entry below belongs to the five equal draws.
    ClearTextCache();
    for (int i = 0; i < 5; ++i) DrawTextF(10, 10, "%s %d", "step", 1);
    EXPECT_EQ(TextCacheSize(), 1u);
    const std::vector<uint16_t> first = page_;
    page_.assign(800 * 600, kBg);
    DrawTextF(10, 10, "%s %d", "step", 1);
    EXPECT_EQ(page_, first);
    // Cached lines go with the fonts that made them. TearDown deletes the fonts a second time
    // after this.
    DeleteUiFonts();
    EXPECT_EQ(TextCacheSize(), 0u);
}

TEST_F(TextPixels, NoPageOrNoFontDrawsNothing) {
    g_DrawPixels = nullptr;
    EXPECT_EQ(DrawTextOutlined(10, 10, "x", 0xFFFFFF, 0), E_FAIL);
    // The page is put back first, so the next E_FAIL can only come from the missing fonts.
    g_DrawPixels = page_.data();
    DeleteUiFonts();
    EXPECT_EQ(DrawTextF(10, 10, "x"), E_FAIL);
    for (uint16_t p : page_) ASSERT_EQ(p, kBg);
}

TEST_F(TextPixels, VeryLongTextDrawsItsVisiblePart) {
    std::string t;
    // The character takes two bytes in code page 949, which makes a string of 40000 bytes.
    for (int i = 0; i < 20000; ++i) t += plat::Utf8ToCp949("한");
    EXPECT_EQ(DrawTextOutlined(0, 100, t.c_str(), 0xFFFFFF, 0), 0);
    // Looks only at the last 100 columns, to show that the line is drawn right up to the page's
    // edge and not dropped for its length.
    int inked = 0;
    for (int x = 700; x < 800; ++x)
        for (int y = 100; y < 116; ++y) inked += At(x, y) != kBg;
    EXPECT_GT(inked, 50);
    // what cannot reach the page is not kept in the cache either
    ClearTextCache();
    // The two strings differ only in byte 3001, far beyond the right edge, so one entry for both
    // shows that the cache knows a line by its visible part.
    DrawTextOutlined(0, 200, (std::string(3000, 'a') + "x").c_str(), 0xFFFFFF, 0);
    DrawTextOutlined(0, 200, (std::string(3000, 'a') + "y").c_str(), 0xFFFFFF, 0);
    EXPECT_EQ(TextCacheSize(), 1u);
}

// The one-character drawers place each character as the layout rules say,
// so their page equals one outlined draw per character at those places.
TEST_F(TextPixels, CharacterDrawersPlaceEachCharacterByTheLayoutRules) {
    const std::string han = plat::Utf8ToCp949("가");
    // Takes the page as just drawn, redraws it run by run from the given places and compares. It
    // leaves a blank page, so each drawer call must come directly before its own expect.
    auto expect = [this](const std::vector<std::tuple<int, int, std::string, COLORREF, UiFont>>& places) {
        const std::vector<uint16_t> drawn = page_;
        page_.assign(800 * 600, kBg);
        for (const auto& [x, y, c, colour, font] : places) DrawTextRun(x, y, font, c, colour, true, 0);
        EXPECT_EQ(page_, drawn);
        page_.assign(800 * 600, kBg);
    };
    // 6 pixels a byte: "c" crosses the width of 12 and starts the next line; a line feed does too
    DrawTextChars(100, 100, 12, g_Font16, "abc\nd");
    // "a" ends at 6, "b" at 12, and "c" would end at 18, past the width of 12. Each new line lies
    // 14 lower: 100, 114, 128.
    expect({{100, 100, "a", 0xFFFFFF, g_Font16},
            {106, 100, "b", 0xFFFFFF, g_Font16},
            {100, 114, "c", 0xFFFFFF, g_Font16},
            {100, 128, "d", 0xFFFFFF, g_Font16}});
    // size 20: a double-byte character advances 20, a byte 10; "|" starts a line 24 lower
    DrawTextCharsSized(100, 100, 35, g_FontBold20, (han + "ab|c").c_str(), 0x00FF00, 20);
    // The double-byte character ends at 20 and "a" at 30; "b" would end at 40, past 35. That wrap
    // moves down 22, to 122, while the bar moves down 24, to 146.
    expect({{100, 100, han, 0x00FF00, g_FontBold20},
            {120, 100, "a", 0x00FF00, g_FontBold20},
            {100, 122, "b", 0x00FF00, g_FontBold20},
            {100, 146, "c", 0x00FF00, g_FontBold20}});

    ASSERT_EQ(DrawNumber(10, 10, -42, 0x00FFFF), 0);
    const std::vector<uint16_t> number = page_;
    page_.assign(800 * 600, kBg);
    DrawTextPlain(10, 10, "-42", 0x00FFFF);
    EXPECT_EQ(page_, number);
    page_.assign(800 * 600, kBg);
    // The input is three bytes but two characters, and the mask has one star for each character.
    ASSERT_EQ(DrawMaskedText(10, 10, (han + "b").c_str()), 0);
    const std::vector<uint16_t> masked = page_;
    page_.assign(800 * 600, kBg);
    DrawTextOutlined(10, 10, "**", 0xFFFFFF, 0);
    EXPECT_EQ(page_, masked);
}

// With the font the wide chat wrapping measures each glyph: narrow letters
// fill fewer lines than wide ones.
TEST_F(TextPixels, WideChatWrappingMeasuresTheGlyphs) {
    // Both strings have 60 units, so wrapping by count would give equal numbers of lines and fail
    // this strict comparison.
    EXPECT_LT(WrapChatTextW(std::u16string(60, u'i'), 100).size(), WrapChatTextW(std::u16string(60, u'W'), 100).size());
}

TEST_F(TextPixels, WideOutlinedTextDrawsAsItsAnsiForm) {
    ASSERT_EQ(DrawTextOutlined(100, 100, plat::Utf8ToCp949("Ag 한글").c_str(), 0xFFFFFF, 0x0000FF), 0);
    const std::vector<uint16_t> ansi = page_;
    page_.assign(800 * 600, kBg);
    ASSERT_EQ(DrawTextOutlinedW(100, 100, u"Ag 한글", 0xFFFFFF, 0x0000FF), 0);
    EXPECT_EQ(page_, ansi);
    page_.assign(800 * 600, kBg);
    // Null text is accepted and leaves the page as it was.
    DrawTextOutlinedW(100, 100, nullptr, 0xFFFFFF, 0);
    for (uint16_t p : page_) ASSERT_EQ(p, kBg);
}

// Each piece between bars is one line, one line height below the last; the
// vertical flags lift the block by (height - 1) x lines, halved for 0x10.
TEST_F(TextPixels, DrawLinesSplitsAtBarsAndPlacesTheBlock) {
    struct Case {
        int flags;
        int firstY;
    };
    // Two lines of height 20 are lifted by 19 * 2 = 38 for 0x20, to y = 262, and by half of that
    // for 0x10, to y = 281.
    const Case cases[] = {{0, 300}, {0x10, 300 - 19 * 2 / 2}, {0x20, 300 - 19 * 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        page_.assign(800 * 600, kBg);
        DrawTextPlain(100, c.firstY, "ab", 0x00FFFF);
        DrawTextPlain(100, c.firstY + 20, "cd", 0x00FFFF);
        const std::vector<uint16_t> expected = page_;
        page_.assign(800 * 600, kBg);
        // The empty pieces before, between and after the bars take no line, so "cd" comes directly
        // below "ab".
        GetTextDrawer()->DrawLines("|ab||cd|", 100, 300, 0xFFFF, 20, c.flags);
        EXPECT_EQ(page_, expected);
    }
    // flag 4 ends each line at x, flag 2 centres it there
    for (int flags : {2, 4}) {
        page_.assign(800 * 600, kBg);
        GetTextDrawer()->DrawLines("wide text|x", 400, 300, 0xFFFF, 20, flags);
        // The extremes are taken over both lines together, so the wider first line decides them.
        int left = 800, right = -1;
        for (int y = 300; y < 340; ++y)
            for (int x = 0; x < 800; ++x)
                if (At(x, y) != kBg) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        if (flags == 4) {
            EXPECT_LT(right, 400);
            EXPECT_GT(right, 390);
        } else {
            EXPECT_LT(left, 400);
            EXPECT_GT(right, 400);
            // The two halves may differ by up to 4 pixels, as glyphs need not fill their advance
            // evenly.
            EXPECT_LE(std::abs((400 - left) - (right - 400)), 4);
        }
    }
}

// The display colours go through the split channels on their way to the font.
TEST_F(TextPixels, SixteenBitColoursAreSplitIntoChannels) {
    // A split channel is not negative, so values left at -1 would show that no split took place.
    g_SplitRed = g_SplitGreen = g_SplitBlue = -1;
    ASSERT_EQ(DrawTextColor16(100, 100, 0xFFFF, 0xF800 | 0x001F, false, "x"), 0);
    // 0xF81F has red 31, green 0 and blue 31; a five-bit 31 becomes 31 * 8 = 248.
    EXPECT_EQ(g_SplitRed, 248);  // the outline, split last
    EXPECT_EQ(g_SplitGreen, 0);
    EXPECT_EQ(g_SplitBlue, 248);
    int text = 0, outline = 0;
    for (uint16_t p : page_) {
        text += p == 0xFFFF;
        outline += p == 0xF81F;
    }
    EXPECT_GT(text, 3);
    EXPECT_GT(outline, 3);
}

// The mask may be one row short of the requested height but never taller, in either weight, even
// with an accent above and a descender below.
TEST(FontCells, EveryHeightGivesACellOfThatHeight) {
    for (int h : {10, 11, 16, 20, 30, 60})
        for (bool bold : {false, true}) {
            auto f = plat::Font::Open(h, bold);
            ASSERT_NE(f, nullptr);
            plat::GlyphMask m;
            ASSERT_TRUE(f->RenderMask("Ág한", m));
            EXPECT_LE(m.height, h) << h << " bold " << bold;
            EXPECT_GE(m.height, h - 1) << h << " bold " << bold;
        }
}

TEST_F(TextPixels, DebugOverlayShowsItsText) {
    // the overlay fetches page 1 itself; give it an in-memory display
    OpenDisplayInMemory(5);
    CreatePage(1, 800, 600);
    FetchPagePointer(1);
    // Black is counted below, so the page must start in a colour that is neither black nor white.
    std::fill(g_DrawPixels, g_DrawPixels + 800 * 600, kBg);
    auto ctrlF11 = [](int vk) { return vk == VK_CONTROL || vk == VK_F11; };
    auto none = [](int) { return false; };
    SetDebugKeyTests(ctrlF11, ctrlF11);
    DrawDebugOverlay();  // switches it on
    // With no key reported down, the second call draws the overlay without switching it again.
    SetDebugKeyTests(none, none);
    DrawDebugOverlay();
    int white = 0, black = 0;
    for (int y = 600 - 165; y < 600 - 140; ++y)  // "FPS : ..." at (700, 440)
        for (int x = 700; x < 790; ++x) {
            white += g_DrawPixels[y * 800 + x] == 0xFFFF;
            black += g_DrawPixels[y * 800 + x] == 0x0000;
        }
    EXPECT_GT(white, 20);
    EXPECT_GT(black, 20);
    // The switch and the key tests are globals that outlive this test, so both are reset by hand.
    g_DebugOverlayOn = 0;
    SetDebugKeyTests(nullptr, nullptr);
    ReleaseDisplay();
}
