/*
 * Checks the 16-bit drawing routines on an 800x600 page: pixels, boxes, lines, tints, blends and
 * spans. A test draws through the routines, which write to the page behind g_DrawPixels, and reads
 * the result back with At, Snapshot or CountColour. The channel layout comes from the global
 * g_Rgb565, so tests that need a given layout set it before they draw. ClearPage between cases
 * keeps earlier pixels out of the counts. Where a routine has a fast path or packed arithmetic,
 * the result is compared with a plain pixel by pixel reference.
 */
#include <algorithm>
#include <random>
#include <vector>

#include "DisplayFixture.h"

using Primitives = PageTest;

TEST_F(Primitives, PutPixelOutsideThePageWritesNothing) {
    const auto before = Snapshot();
    // In a page stored row by row, (800, 0) would fall on (0, 1) and (-1, 0) would lie before the
    // first pixel. Comparing the whole page catches a stray write wherever it lands.
    const int outside[][2] = {{800, 0}, {-1, 0}, {0, -1}, {0, 600}, {799, 600}, {800, 599}, {-1, -1}};
    for (auto& p : outside) PutPixel(p[0], p[1], 0xFFFF);
    EXPECT_EQ(Snapshot(), before);
    PutPixel(799, 599, 0x1234);
    EXPECT_EQ(At(799, 599), 0x1234);
    EXPECT_EQ(ReadPixel(799, 599), 0x1234);
    EXPECT_EQ(ReadPixel(800, 0), 0);
}

TEST_F(Primitives, FillBoxFastAndClippedPathsAgree) {
    struct Box {
        int l, t, r, b;
    };
    // on-page boxes of odd and even length take the fast fill; the others clip
    const Box boxes[] = {{0, 0, 0, 0},     {3, 4, 8, 9},       {3, 4, 9, 4},     {0, 0, 799, 599},
                         {790, 10, 800, 20}, {-5, -5, 2, 2},   {795, 595, 900, 700}, {-10, 100, -1, 200}};
    for (const Box& b : boxes) {
        // FillBox includes its right and bottom edges, so {0, 0, 0, 0} is one pixel. The reference
        // loop runs to the same inclusive limits and leaves the clipping to PutPixel.
        FillBox(b.l, b.t, b.r, b.b, 0xABCD);
        // The result must be saved before the page is cleared for the reference drawing.
        const auto fast = Snapshot();
        ClearPage(1, 0);
        for (int y = b.t; y <= b.b; ++y)
            for (int x = b.l; x <= b.r; ++x) PutPixel(x, y, 0xABCD);
        EXPECT_EQ(Snapshot(), fast) << b.l << "," << b.t << "," << b.r << "," << b.b;
        ClearPage(1, 0);
    }
}

TEST_F(Primitives, FillBoxNeverTouchesColumn800) {
    // column 800 of a row would be column 0 of the next
    FillBox(790, 10, 799, 20, 0xFFFF);
    FillBox(790, 30, 800, 40, 0xFFFF);
    for (int y = 0; y < 600; ++y) EXPECT_EQ(At(0, y), 0) << y;
    EXPECT_EQ(At(799, 40), 0xFFFF);
    // Both boxes cover columns 790 to 799 and 11 rows. The second one loses its column 800 to
    // clipping, so each adds 110 pixels.
    EXPECT_EQ(CountColour(0xFFFF), 10 * 11 + 10 * 11);
    FillBox(5, 5, 4, 9, 0xFFFF);  // right < left
    FillBox(5, 9, 6, 5, 0xFFFF);  // bottom < top
    EXPECT_EQ(CountColour(0xFFFF), 220);
}

TEST_F(Primitives, DrawBoxOutlineAndDegenerateWidth) {
    // Left equals right, so the outline shrinks to a single column of 10 rows.
    DrawBox(10, 20, 10, 29, 0xFFFF);
    EXPECT_EQ(CountColour(0xFFFF), 10);
    for (int y = 20; y <= 29; ++y) EXPECT_EQ(At(10, y), 0xFFFF);
    ClearPage(1, 0);
    DrawBox(10, 10, 14, 13, 0xFFFF);
    // The box is 5 wide and 4 high with inclusive edges. Its outline is 2 * (5 - 1) + 2 * (4 - 1)
    // = 14 pixels, since each corner counts once.
    EXPECT_EQ(CountColour(0xFFFF), 2 * 4 + 2 * 3);
    EXPECT_EQ(At(12, 11), 0);
    ClearPage(1, 0);
    // The top edge at row -5 and both sides are off the page, which leaves only the bottom edge:
    // 800 pixels on row 3.
    DrawBox(-100000000, -5, 100000000, 3, 0xFFFF);  // clipped, not walked
    EXPECT_EQ(CountColour(0xFFFF), 800);
}

TEST_F(Primitives, DrawLineReachesBothEnds) {
    const int lines[][4] = {{0, 0, 10, 1}, {5, 5, 5, 5}, {10, 1, 0, 0}, {0, 0, 3, 9},
                            {9, 3, 0, 0},  {2, 7, 9, 7}, {100, 50, 40, 90}, {0, 0, 7, 7}};
    for (auto& l : lines) {
        ClearPage(1, 0);
        DrawLine(l[0], l[1], l[2], l[3], 0xFFFF);
        EXPECT_EQ(At(l[0], l[1]), 0xFFFF) << l[0] << "," << l[1];
        EXPECT_EQ(At(l[2], l[3]), 0xFFFF) << l[2] << "," << l[3];
        // A line has one pixel for each step along its longer axis, without gaps. From (100, 50)
        // to (40, 90) that is max(60, 40) + 1 = 61.
        EXPECT_EQ(CountColour(0xFFFF), std::max(std::abs(l[2] - l[0]), std::abs(l[3] - l[1])) + 1);
    }
    ClearPage(1, 0);
    DrawLine(0, 0, 10, 1, 0xFFFF);
    EXPECT_EQ(At(1, 1), 0xFFFF);  // the error steps at once
    EXPECT_EQ(At(1, 0), 0);
}

TEST_F(Primitives, FullWidthAndHeightLines) {
    DrawHorzLine(0, 800, 7, 0xFFFF);
    EXPECT_EQ(CountColour(0xFFFF), 800);
    EXPECT_EQ(At(0, 8), 0);
    ClearPage(1, 0);
    // Of these three calls only the first draws: it is clipped to the full row. Row 600 is off the
    // page, and equal ends are an empty run because the right end is exclusive.
    DrawHorzLine(-50, 5000, 599, 0xFFFF);
    DrawHorzLine(0, 800, 600, 0xFFFF);
    DrawHorzLine(10, 10, 3, 0xFFFF);
    EXPECT_EQ(CountColour(0xFFFF), 800);
    ClearPage(1, 0);
    // Vertical lines also exclude their end, but the clipping stops one row short of the page, so
    // 0 to 600 gives 599 pixels.
    DrawVertLine(0, 600, 799, 0xFFFF);
    EXPECT_EQ(CountColour(0xFFFF), 599);
    EXPECT_EQ(At(799, 598), 0xFFFF);
    EXPECT_EQ(At(799, 599), 0);  // the last row is never reached
    ClearPage(1, 0);
    DrawVertLine(-9, 5000, 800, 0xFFFF);
    DrawVertLine(5, 5, 3, 0xFFFF);
    EXPECT_EQ(CountColour(0xFFFF), 0);
}

TEST_F(Primitives, TintBoxClampsPercentages) {
    struct Case {
        int r, g, b;
        uint16_t expect;
    };
    // white under each tint
    const Case cases[] = {{100, 100, 100, 0xFFFF}, {150, 1000, 101, 0xFFFF}, {0, 0, 0, 0x0000},
                          {-20, -1, -300, 0x0000}, {50, 50, 50, (15 << 11) | (31 << 5) | 15},
                          {100, 0, 0, 0xF800}};
    for (const Case& c : cases) {
        ClearPage(1, 0xFFFF);
        TintBox(0, 0, 800, 600, c.r, c.g, c.b);
        EXPECT_EQ(At(0, 0), c.expect) << c.r;
        EXPECT_EQ(At(799, 599), c.expect) << c.r;
    }
}

TEST_F(Primitives, TintBoxRightAndBottomAreExclusiveAndClipped) {
    ClearPage(1, 0xFFFF);
    // Unlike FillBox, TintBox leaves out its right and bottom edges: columns 10 to 19 by rows 10
    // to 14.
    TintBox(10, 10, 20, 15, 0, 0, 0);
    EXPECT_EQ(CountColour(0), 10 * 5);
    EXPECT_EQ(At(19, 14), 0);
    EXPECT_EQ(At(20, 14), 0xFFFF);
    ClearPage(1, 0xFFFF);
    TintBox(-10, -10, 5, 5, 0, 0, 0);
    TintBox(795, 595, 900, 900, 0, 0, 0);
    // Each box keeps a 5x5 corner after clipping: columns and rows 0 to 4, then columns 795 to 799
    // and rows 595 to 599.
    EXPECT_EQ(CountColour(0), 25 + 25);
    TintBox(800, 0, 900, 10, 0, 0, 0);
    EXPECT_EQ(CountColour(0), 50);
    // The page pointer is shared by the drawing routines, so it is put back once the call without
    // a page is done.
    uint16_t* saved = g_DrawPixels;
    g_DrawPixels = nullptr;
    TintBox(0, 0, 800, 600, 0, 0, 0);  // no page: nothing
    g_DrawPixels = saved;
}

TEST_F(Primitives, TintSpanFactorsIn555) {
    g_Rgb565 = 0;
    uint16_t px[3] = {0x7FFF, 0x7FFF, 0x7FFF};
    // Span factors count in 128ths, not percent: 128 keeps 31, 64 gives 31 * 64 / 128 = 15, and 0
    // clears the channel. With a count of 2 the third pixel stays untouched.
    TintSpan(px, 2, 128, 64, 0);
    EXPECT_EQ(px[0], (31 << 10) | (15 << 5));
    EXPECT_EQ(px[2], 0x7FFF);
    uint16_t out[1];
    TintSpanCopy(out, &px[2], 1, 200, -4, 128);  // clamped to 128, 0, 128
    EXPECT_EQ(out[0], (31 << 10) | 31);
}

TEST_F(Primitives, AlphaBlendAtItsEnds) {
    struct Case {
        int rgb565;
        int t;
        uint16_t expect;  // white drawn over black
    };
    // The last argument is transparency: 0 puts the new colour down whole, 256 leaves the page as
    // it was, and values outside that range are clamped to its ends.
    const Case cases[] = {{1, 0, 0xFFFF},  {1, 256, 0x0000}, {1, 128, (15 << 11) | (31 << 5) | 15},
                          {1, -7, 0xFFFF}, {1, 999, 0x0000}, {0, 0, 0x7FFF},
                          {0, 256, 0x0000}, {0, 128, (15 << 10) | (15 << 5) | 15}};
    for (const Case& c : cases) {
        g_Rgb565 = c.rgb565;
        ClearPage(1, 0);
        PutPixelAlpha(3, 3, g_Rgb565 ? 0xFFFF : 0x7FFF, c.t);
        EXPECT_EQ(At(3, 3), c.expect) << c.rgb565 << " t=" << c.t;
    }
    // black over white rounds towards minus infinity
    g_Rgb565 = 1;
    ClearPage(1, 0xFFFF);
    // For red this is 31 + ((128 * -31) >> 8) = 31 - 16 = 15. Rounding towards zero would give 16,
    // so the signed shift decides the expected value.
    PutPixelAlpha(3, 3, 0, 128);
    EXPECT_EQ(At(3, 3), (15 << 11) | (31 << 5) | 15);
    const auto before = Snapshot();
    PutPixelAlpha(800, 3, 0, 0);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(Primitives, HalfBlendsInBothFormats) {
    PutPixelHalfBlend(0, 0, 0xFFFF);
    // Each channel is halved within its own field: 31, 63 and 31 become 15, 31 and 15.
    EXPECT_EQ(At(0, 0), 0x7BEF);
    g_Rgb565 = 0;
    ClearPage(1, 0x7FFF);
    FillBoxHalfBlend(-3, -3, 1, 1, 0x7FFF);
    // Both colours are halved before they are added, so white over white loses its lowest bit: 15
    // + 15 = 30 per channel, not 31.
    EXPECT_EQ(At(1, 1), 0x3DEF + 0x3DEF);
    EXPECT_EQ(At(2, 1), 0x7FFF);
    ClearPage(1, 0);
    FillBoxHalfBlend(790, 590, 900, 900, 0x7FFF);
    EXPECT_EQ(CountColour(0x3DEF), 100);
}

TEST_F(Primitives, ScaleBrightnessKeepsChannelsInTheirFields) {
    ClearPage(1, 0xFFFF);
    ScaleBrightness(50);
    EXPECT_EQ(At(400, 300), (15 << 11) | (31 << 5) | 15);
    // 0x8410 holds 16, 32 and 16. Three times that is 48, 96 and 48, beyond the fields, so each
    // channel must stop at its maximum and not carry into its neighbour.
    ClearPage(1, 0x8410);
    ScaleBrightness(300);
    EXPECT_EQ(At(0, 0), 0xFFFF);
    ScaleBrightness(-40);
    EXPECT_EQ(At(0, 0), 0);
}

TEST_F(Primitives, SpanHelpers) {
    uint16_t a[7] = {1, 2, 3, 4, 5, 6, 7}, b[7] = {};
    CopySpan(b, a, 7);
    EXPECT_EQ(b[6], 7);
    // Only five entries are filled, so b[5] keeps the 6 copied before.
    FillSpan(b, 9, 5);
    EXPECT_EQ(b[4], 9);
    EXPECT_EQ(b[5], 6);
    FillSpan(b, 1, 0);
    // Zero and negative counts write nothing.
    FillSpan32(b, 3, -2);
    EXPECT_EQ(b[0], 9);
    // The count of FillSpan32 is in 16-bit pixels too: three are written and b[3] keeps its 9.
    FillSpan32(b, 3, 3);
    EXPECT_EQ(b[2], 3);
    EXPECT_EQ(b[3], 9);
}

TEST_F(Primitives, CornerBracketsNearTheEdgeStayOnThePage) {
    DrawCornerBrackets(0, 0, 799, 599, 0xFFFF);
    // Each arm reaches 10 pixels from its corner, corner included. From the right that ends at 799
    // - 10 = 789.
    EXPECT_EQ(At(0, 10), 0xFFFF);
    EXPECT_EQ(At(0, 11), 0);
    EXPECT_EQ(At(789, 599), 0xFFFF);
    EXPECT_EQ(At(400, 300), 0);
    ClearPage(1, 0);
    DrawCornerBrackets(100, 100, 200, 200, 0xFFFF);
    // The outer bar lies 3 pixels outside the box. For the full-page box above, that bar is off
    // the page and has to be clipped.
    EXPECT_EQ(At(97, 97), 0xFFFF);   // outer bar
    EXPECT_EQ(At(203, 203), 0xFFFF);
    EXPECT_EQ(At(150, 100), 0);      // the middle of an edge stays open
    EXPECT_EQ(At(110, 100), 0xFFFF);
    EXPECT_EQ(At(111, 100), 0);
}

TEST_F(Primitives, FillBoxOutlinedDrawsOutlineOverFill) {
    FillBoxOutlined(10, 10, 20, 20, 0x1111, 0x2222);
    EXPECT_EQ(At(10, 10), 0x2222);
    EXPECT_EQ(At(15, 15), 0x1111);
    EXPECT_EQ(At(20, 15), 0x2222);
}

// The blend as written for one channel: dst + ((w * (src - dst)) >> 8), signed.
static int ChannelBlend(int d, int s, int w) { return d + ((w * (s - d)) >> 8); }

TEST_F(Primitives, PixelBlendAgreesWithTheSignedChannelFormula) {
    const uint16_t colours[] = {0x0000, 0xFFFF, 0x7FFF, 0xF81F, 0x07E0, 0x1234, 0xA5A5, 0x0841};
    const int ts[] = {0, 1, 64, 127, 128, 200, 255, 256};
    for (int fmt = 0; fmt <= 1; ++fmt) {
        g_Rgb565 = fmt;
        // Green has 6 bits in 565 and 5 bits in 555, and red starts one bit lower in 555. Blue is
        // in the same place in both.
        const int rs = fmt ? 11 : 10, gm = fmt ? 63 : 31;
        for (int t : ts)
            for (uint16_t d : colours)
                for (uint16_t s : colours) {
                    const int w = 256 - t;
                    // The expected value is built from the three fields alone, so in 555 bit 15
                    // must come out clear, even at t = 256: a page pixel of 0xFFFF becomes 0x7FFF.
                    const int expect = ChannelBlend((d >> rs) & 31, (s >> rs) & 31, w) << rs |
                                       ChannelBlend((d >> 5) & gm, (s >> 5) & gm, w) << 5 |
                                       ChannelBlend(d & 31, s & 31, w);
                    g_DrawPixels[0] = d;
                    PutPixelAlpha(0, 0, s, t);
                    EXPECT_EQ(g_DrawPixels[0], expect) << fmt << " t=" << t << " " << d << " " << s;
                }
    }
}

// Tint runs, in place and copied, against channel x factor >> 7 pixel by pixel
// (factors clamped to 0..128), over random pixels from odd starts.
TEST_F(Primitives, TintSpansMatchThePixelRuleOverRandomRuns) {
    struct Case {
        int rgb565;
        int red, green, blue;
        bool inPlace;
    };
    const Case cases[] = {{1, 115, 121, 128, true}, {1, 0, 64, 127, false}, {1, 200, -9, 1, true},
                          {0, 115, 121, 128, false}, {0, 128, 3, 77, true}, {0, 129, 128, 0, false}};
    // The fixed seed gives the same pixels on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (const Case& c : cases) {
        g_Rgb565 = c.rgb565;
        const int rs = c.rgb565 ? 11 : 10, gm = c.rgb565 ? 63 : 31;
        const int rf = std::clamp(c.red, 0, 128), gf = std::clamp(c.green, 0, 128), bf = std::clamp(c.blue, 0, 128);
        // The starts shift the run against wider memory alignment, and the lengths become 173, 172
        // and 170, so odd and even runs are both covered.
        for (int start : {0, 1, 3}) {
            std::vector<uint16_t> source(173), out(173, 0x5555);
            for (auto& p : source) p = static_cast<uint16_t>(random());
            const int count = static_cast<int>(source.size()) - start;
            // Entries before the start keep the 0x5555 filler, which shows any write ahead of the
            // run.
            std::vector<uint16_t> expect = out;
            for (int i = start; i < start + count; ++i) {
                const int p = source[i];
                // Multiplication and division come before the shift: red 31 with factor 115 is
                // 3565 / 128 = 27, and only then moves to its field.
                expect[i] = static_cast<uint16_t>(((p >> rs) & 31) * rf / 128 << rs | ((p >> 5) & gm) * gf / 128 << 5 |
                                                  (p & 31) * bf / 128);
            }
            if (c.inPlace) {
                out = source;
                TintSpan(out.data() + start, count, c.red, c.green, c.blue);
                // In place, the entries before the start hold the source pixels and not the
                // filler, so the expectation takes them over.
                std::copy_n(source.begin(), start, expect.begin());
            } else {
                TintSpanCopy(out.data() + start, source.data() + start, count, c.red, c.green, c.blue);
            }
            ASSERT_EQ(out, expect) << c.rgb565 << " " << c.red << "," << c.green << "," << c.blue << " from " << start;
        }
    }
}
