/*
 * Compares what Sprite's blitters leave on an in-memory page with a slow per-pixel model or with
 * values worked out by hand. A test builds a TestPage, puts pixels into a slot with SetFrame,
 * draws, and reads the page back. Building another page turns later draws towards it, so a draw
 * has to follow the page it is meant for. The page also fixes the pixel format that SetFrame and
 * the blend tables follow, so it comes first where RGB555 is tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "SpriteTestUtil.h"
#include "media/Sprite.h"

namespace {

// A pixel that still holds this value counts as untouched, so a frame pixel of the same value
// would look undrawn.
const uint16_t kFill = 0x1234;

Sprite& SheetWith(Sprite& s, const SpriteImage& img, int frame = 0) {
    s.SetFrame(frame, img.width, img.height, img.pixels.data());
    return s;
}

// The plain algorithm: every pixel tested against the key and put at its
// place, mirrored for facing 2.
void ReferenceBlit(std::vector<uint16_t>& page, const SpriteImage& img, int x, int y, int facing,
                   const std::function<uint16_t(uint16_t, uint16_t)>& op) {
    for (int r = 0; r < img.height; ++r)
        for (int c = 0; c < img.width; ++c) {
            uint16_t p = img.pixels[size_t(r) * img.width + c];
            if (p == 0x07FF) continue;
            // With x = -10 and width 30, column 0 lands at page column -10 facing right but at -10
            // + 29 = 19 mirrored. Any facing other than 1 mirrors here, so callers pass only 1 or
            // 2.
            int px = facing == 1 ? x + c : x + img.width - 1 - c, py = y + r;
            // Clipping is per pixel, and the index below uses g_ScreenWidth as the row length, so
            // the page vector must have exactly the current screen size.
            if (px < 0 || py < 0 || px >= g_ScreenWidth || py >= g_ScreenHeight) continue;
            uint16_t& d = page[size_t(py) * g_ScreenWidth + px];
            // The old page pixel goes in first and the frame pixel second; blending operations
            // need both, plain ones ignore the first.
            d = op(d, p);
        }
}

// Mixes two RGB565 pixels channel by channel: t is the weight of b out of 256, so 0 gives a and
// 256 gives b.
uint16_t RefMix(uint16_t a, uint16_t b, int t) {
    auto f = [&](int shift, int mask) {
        int x = (a >> shift) & mask, y = (b >> shift) & mask;
        // The shift rounds a negative difference down, not towards zero: from 31 to 0 with t = 77,
        // -2387 >> 8 is -10 and the result 21, where a division would give 22. The comparison is
        // exact, so this rounding matters.
        return (x + (((y - x) * t) >> 8)) << shift;
    };
    return uint16_t(f(11, 31) | f(5, 63) | f(0, 31));
}

SpriteImage RandomFrame(std::mt19937& rng, int w, int h) {
    SpriteImage img{w, h, std::vector<uint16_t>(size_t(w) * h)};
    // The share of key pixels is keyChance / 4, from none to three quarters; a random colour can
    // also happen to be the key.
    int keyChance = int(rng() % 4);  // from nearly opaque to mostly key
    for (auto& p : img.pixels) p = int(rng() % 4) < keyChance ? 0x07FF : uint16_t(rng());
    return img;
}

}  // namespace

TEST(SpriteBlit, RunLengthDrawsMatchThePlainAlgorithm) {
    std::mt19937 rng(7);
    // Pairs a blitter with its effect on one pixel, so the model supplies position, key and
    // clipping for all four. The transparent ones pass the page pixel as RefMix's b, because a
    // higher transparency keeps more of the page.
    struct Blitter {
        const char* name;
        std::function<void(const Sprite&, int, int, int)> draw;
        std::function<uint16_t(uint16_t, uint16_t)> op;
    } blitters[] = {
        {"Draw", [](const Sprite& s, int x, int y, int f) { s.Draw(x, y, 0, f); },
         [](uint16_t, uint16_t p) { return p; }},
        {"Silhouette", [](const Sprite& s, int x, int y, int f) { s.DrawSilhouette(x, y, 0, f, 0xF00F); },
         [](uint16_t, uint16_t) { return uint16_t(0xF00F); }},
        {"Alpha 77", [](const Sprite& s, int x, int y, int f) { s.DrawAlpha(x, y, 0, f, 77); },
         [](uint16_t d, uint16_t p) { return RefMix(p, d, 77); }},
        {"Tinted 200", [](const Sprite& s, int x, int y, int f) { s.DrawTintedAlpha(x, y, 0, f, 200, 0x8410); },
         [](uint16_t d, uint16_t) { return RefMix(0x8410, d, 200); }},
    };
    // a small screen keeps the many comparisons quick
    const int positions[][2] = {{0, 0}, {-10, 5}, {190, 140}, {-50, -50}, {100, 70}, {199, 0}, {-95, 149}};
    std::vector<uint16_t> background(size_t(200) * 150);
    for (auto& p : background) p = uint16_t(rng());
    for (int round = 0; round < 40; ++round) {
        // Sides run from 1 to 96, so at x = -95 only a frame of the full 96 columns still shows
        // one of them, and at (-50, -50) many frames lie wholly outside.
        SpriteImage img = RandomFrame(rng, 1 + int(rng() % 96), 1 + int(rng() % 96));
        Sprite s;
        SheetWith(s, img);
        for (const auto& b : blitters)
            for (const auto& pos : positions)
                for (int facing : {1, 2}) {
                    TestPage page(kFill, 1, 200, 150);
                    page.pixels = background;
                    // Set again after the assignment, since replacing a vector's contents may move
                    // its storage.
                    g_DrawPixels = page.pixels.data();
                    // Copied before the draw, so the model and the blitter start from the same
                    // background and blends can be compared.
                    std::vector<uint16_t> expected = page.pixels;
                    ReferenceBlit(expected, img, pos[0], pos[1], facing, b.op);
                    b.draw(s, pos[0], pos[1], facing);
                    // Comparing inside ASSERT_TRUE keeps 30,000 pixels out of the failure message,
                    // and the first mismatch ends the test.
                    ASSERT_TRUE(page.pixels == expected) << b.name << " at " << pos[0] << "," << pos[1] << " facing "
                                                         << facing << " size " << img.width << "x" << img.height;
                }
    }
}

TEST(SpriteBlit, LightenTakesTheLargerChannelInBothFormats) {
    for (int rgb : {1, 0}) {
        TestPage page(0, rgb);
        // The tables hold channels already shifted for the current format, so they are built after
        // the page has chosen it.
        Sprite::BuildMaxBlendTables();
        // page: red high, blue low; frame: red low, blue high
        uint16_t pagePx = rgb ? uint16_t(30 << 11 | 10 << 5 | 1) : uint16_t(30 << 10 | 10 << 5 | 1);
        // Red is max(30, 2) and blue max(1, 29). Green is 40 against 10 in RGB565, but the frame's
        // six-bit 40 becomes 20 in five bits.
        uint16_t want = rgb ? uint16_t(30 << 11 | 40 << 5 | 29) : uint16_t(30 << 10 | 20 << 5 | 29);
        std::fill(page.pixels.begin(), page.pixels.end(), pagePx);
        Sprite s;
        const uint16_t frame565 = 2 << 11 | 40 << 5 | 29;  // stored as 2, 20, 29 on RGB555
        // The slot is filled while this page is current, because the conversion to the display
        // format happens on the way in.
        s.SetFrame(0, 1, 1, &frame565);
        s.DrawLighten(5, 5, 0);
        EXPECT_EQ(page.At(5, 5), want) << rgb;
    }
}

TEST(SpriteBlit, ClippingAndMirroringAtTheEdges) {
    TestPage page(kFill);
    const int w = 30, h = 4;
    SpriteImage img = PatternFrame(w, h, [](int, int) { return false; });
    Sprite s;
    SheetWith(s, img);

    // Ten columns fall off the left, so page column 0 shows frame column 10 and page column 20 is
    // the first one past the frame.
    s.Draw(-10, 0, 0, 1);
    for (int c = 0; c < w - 10; ++c) EXPECT_EQ(page.At(c, 0), img.pixels[size_t(c + 10)]) << c;
    EXPECT_EQ(page.At(w - 10, 0), kFill);

    std::fill(page.pixels.begin(), page.pixels.end(), kFill);
    s.Draw(-10, 0, 0, 2);  // columns W - 11 down to 0
    for (int c = 0; c < w - 10; ++c) EXPECT_EQ(page.At(c, 0), img.pixels[size_t(w - 11 - c)]) << c;
    EXPECT_EQ(page.At(w - 10, 0), kFill);

    std::fill(page.pixels.begin(), page.pixels.end(), kFill);
    // Five columns and two rows remain. Mirrored, page column 795 shows frame column 29 and 799
    // shows column 25, which in row 1 is index 30 + 25 = 55.
    s.Draw(795, 598, 0, 2);  // right and bottom cut
    EXPECT_EQ(page.At(795, 598), img.pixels[size_t(w - 1)]);
    EXPECT_EQ(page.At(799, 599), img.pixels[size_t(w + w - 5)]);

    struct Off {
        // The cases touch each screen edge from outside (a 30-wide frame at x = -30 ends at column
        // -1), then try frame numbers out of range or never set, and facings that are neither 1
        // nor 2. The extreme coordinates matter because INT32_MAX plus the width does not fit in
        // an int.
        int x, y, frame, facing;
    } nothing[] = {
        {800, 0, 0, 1},   {800, 0, 0, 2},   {0, 600, 0, 1}, {-30, 0, 0, 1}, {0, -4, 0, 2},
        {0, 0, -1, 1},    {0, 0, 1500, 1},  {0, 0, 0, 0},   {0, 0, 0, 3},   {0, 0, 1, 1},
        {INT32_MAX, 0, 0, 1}, {INT32_MIN, INT32_MIN, 0, 2},
    };
    for (const auto& o : nothing) {
        // Refilled for each case, so a stray pixel is reported against the case that drew it.
        std::fill(page.pixels.begin(), page.pixels.end(), kFill);
        s.Draw(o.x, o.y, o.frame, o.facing);
        s.DrawAlpha(o.x, o.y, o.frame, o.facing, 100);
        s.DrawScaled(o.x, o.y, o.frame, 100, 100, o.facing);
        s.DrawPalette14(o.x, o.y, o.frame, o.facing, 0, 0);
        EXPECT_TRUE(std::all_of(page.pixels.begin(), page.pixels.end(), [](uint16_t p) { return p == kFill; }))
            << o.x << "," << o.y << " frame " << o.frame << " facing " << o.facing;
    }
}

TEST(SpriteBlit, AlphaIsClampedToItsRange) {
    SpriteImage img = PatternFrame(8, 8, [](int c, int r) { return (c + r) % 3 == 0; });
    Sprite s;
    SheetWith(s, img);
    struct Case {
        // Values above 256 must act as 256, which leaves the page alone, and negative ones as 0,
        // which equals the plain draw.
        int transparency;
        bool pageUnchanged;
    } cases[] = {{300, true}, {256, true}, {-5, false}, {0, false}};
    for (const auto& c : cases) {
        TestPage page(kFill);
        s.DrawAlpha(3, 3, 0, 1, c.transparency);
        // Built only after the alpha draw, because from here on drawing goes to this page.
        TestPage plain(kFill);
        s.Draw(3, 3, 0, 1);
        if (c.pageUnchanged)
            EXPECT_TRUE(std::all_of(page.pixels.begin(), page.pixels.end(), [](uint16_t p) { return p == kFill; }));
        else
            EXPECT_EQ(page.pixels, plain.pixels) << c.transparency;
    }
}

TEST(SpriteBlit, ScaledAtFullSizeEqualsThePlainDraw) {
    std::mt19937 rng(3);
    SpriteImage img = RandomFrame(rng, 37, 23);
    Sprite s;
    SheetWith(s, img);
    // The second position cuts the top and left, the third the right and bottom: 780 + 37 and 590
    // + 23 both pass the 800 x 600 edge. At 100 per cent the centring offset is 0, so both draws
    // must agree.
    for (auto pos : {std::pair{10, 10}, std::pair{-10, -5}, std::pair{780, 590}}) {
        TestPage scaled(kFill);
        s.DrawScaled(pos.first, pos.second, 0, 100, 100, 1);
        TestPage plain(kFill);
        s.Draw(pos.first, pos.second, 0, 1);
        EXPECT_EQ(scaled.pixels, plain.pixels);
    }
}

TEST(SpriteBlit, ScaledHalfSizeTakesEverySecondPixelCentred) {
    TestPage page(kFill);
    SpriteImage img = PatternFrame(4, 4, [](int, int) { return false; });
    Sprite s;
    SheetWith(s, img);
    s.DrawScaled(100, 100, 0, 50, 50, 1);
    // 2 x 2 output, centred by (4 - 2) / 2 = 1
    EXPECT_EQ(page.At(101, 101), img.pixels[0]);
    // Output column 1 takes source column 2; in the next check output row 1 takes source row 2,
    // which starts at index 8.
    EXPECT_EQ(page.At(102, 101), img.pixels[2]);
    EXPECT_EQ(page.At(101, 102), img.pixels[8]);
    EXPECT_EQ(page.At(100, 100), kFill);
    EXPECT_EQ(page.At(103, 101), kFill);
    // mirrored: output column j goes to x + (n - j) + (W - n) / 2
    std::fill(page.pixels.begin(), page.pixels.end(), kFill);
    // With n = 2 and W = 4, column 0 goes to 100 + 2 + 1 = 103 and column 1 to 102. The mirrored
    // image therefore covers 102 to 103, one column right of the unmirrored one.
    s.DrawScaled(100, 100, 0, 50, 50, 2);
    EXPECT_EQ(page.At(103, 101), img.pixels[0]);
    EXPECT_EQ(page.At(102, 101), img.pixels[2]);
    EXPECT_EQ(page.At(101, 101), kFill);
}

TEST(SpriteBlit, StretchedAndCornerScaledDrawsKeepTheirTopLeftCorner) {
    // The key sits at column 2, row 2, because halving the width keeps columns 0 and 2; in column
    // 1 or 3 it would be dropped and never tested.
    SpriteImage img = PatternFrame(4, 4, [](int c, int r) { return c == 2 && r == 2; });
    Sprite s;
    SheetWith(s, img);
    // Both blitters must give the same two columns by four rows, starting at the given corner with
    // no centring.
    for (int stretched = 0; stretched < 2; ++stretched) {
        TestPage page(kFill);
        if (stretched) s.DrawStretched(100, 100, 0, 50, 100);
        else s.DrawScaledPixels(100, 100, 0, 50, 100);
        EXPECT_EQ(page.At(100, 100), img.pixels[0]);
        EXPECT_EQ(page.At(101, 100), img.pixels[2]);
        EXPECT_EQ(page.At(102, 100), kFill);
        EXPECT_EQ(page.At(100, 103), img.pixels[12]);
        EXPECT_EQ(page.At(101, 102), kFill) << "the key colour is skipped";
    }
    // the half blend scales from the corner facing right, mirrored and centred facing left
    const uint16_t fill = 0x0842;
    // Halving shifts each channel's lowest bit into its neighbour, and the mask removes those
    // bits: 0x0842 >> 1 is 0x0421, and without bit 10 it is 0x0021.
    auto half = [&](uint16_t p) { return uint16_t(((fill >> 1) & 0x7BEF) + ((p >> 1) & 0x7BEF)); };
    TestPage page(fill);
    s.DrawScaledHalfBlend(100, 100, 0, 50, 50, 1);
    EXPECT_EQ(page.At(100, 100), half(img.pixels[0]));
    EXPECT_EQ(page.At(101, 100), half(img.pixels[2]));
    EXPECT_EQ(page.At(102, 100), fill);
    // Facing left adds the centring offset of 1 in both directions, so the first pixel lands at
    // 200 + 2 + 1 = 203 in row 201.
    s.DrawScaledHalfBlend(200, 200, 0, 50, 50, 2);
    EXPECT_EQ(page.At(203, 201), half(img.pixels[0]));
    EXPECT_EQ(page.At(202, 201), half(img.pixels[2]));
    EXPECT_EQ(page.At(201, 201), fill);
}

TEST(SpriteBlit, PixelBlendsAndTheWhiteShape) {
    SpriteImage img = PatternFrame(3, 2, [](int c, int r) { return c == 1 && r == 0; });
    Sprite s;
    SheetWith(s, img);
    {
        TestPage page(kFill);
        s.DrawHalfBlend(10, 10, 0);
        EXPECT_EQ(page.At(12, 11), ((kFill >> 1) & 0x7BEF) + ((img.pixels[5] >> 1) & 0x7BEF));
        EXPECT_EQ(page.At(11, 10), kFill);
    }
    {
        // no facing: the alpha blitter draws as stored, 0 opaque and 256 nothing
        TestPage page(kFill);
        s.DrawAlphaPixels(10, 10, 0, 0);
        s.DrawAlphaPixels(20, 10, 0, 256);
        EXPECT_EQ(page.At(12, 10), img.pixels[2]);
        EXPECT_EQ(page.At(11, 10), kFill);
        EXPECT_EQ(page.At(22, 10), kFill);
    }
    {
        TestPage page(kFill);
        s.DrawWhite(10, 10, 0, 2);
        EXPECT_EQ(page.At(10, 10), 0xFFFF);
        EXPECT_EQ(page.At(11, 10), kFill) << "the key pixel, mirrored in place";
        EXPECT_EQ(page.At(12, 11), 0xFFFF);
        // Facing 3 draws nothing. Row 1 holds no key pixel, so an unchanged page pixel there
        // cannot come from the key.
        s.DrawWhite(50, 10, 0, 3);
        EXPECT_EQ(page.At(50, 11), kFill);
    }
}

TEST(SpriteBlit, PartialDrawsCountTheirColumns) {
    SpriteImage img = PatternFrame(20, 2, [](int, int) { return false; });
    // This pixel is in row 0 only, so the columns are counted in row 1, where nothing is left out.
    img.pixels[3] = 0x7280;  // gauge background colours are left out
    Sprite s;
    SheetWith(s, img);
    struct Case {
        // The last column drawn is the one numbered visible, so 5 gives six columns and 19 all
        // twenty; zero and below give none, and larger values stop at the frame's width.
        int visible;
        int columns;
    } cases[] = {{0, 0}, {-3, 0}, {5, 6}, {19, 20}, {50, 20}};
    for (const auto& c : cases) {
        TestPage page(kFill);
        s.DrawLeftPart(0, 0, 0, c.visible);
        int drawn = 0;
        // Looks five columns past the frame, so drawing too far would raise the count.
        for (int x = 0; x < 25; ++x) drawn += page.At(x, 1) != kFill;
        EXPECT_EQ(drawn, c.columns) << c.visible;
        EXPECT_EQ(page.At(3, 0), kFill);
    }
    TestPage page(kFill);
    // The right part stays at its place in the frame and is not moved to x: column 15 appears at
    // page column 115.
    s.DrawRightPart(100, 0, 0, 5, 20);  // columns 15 .. 19
    EXPECT_EQ(page.At(114, 0), kFill);
    EXPECT_EQ(page.At(115, 0), img.pixels[15]);
    EXPECT_EQ(page.At(119, 0), img.pixels[19]);
    // The end column is included here too, so 2 reaches page column 202.
    s.FillLeftPart(200, 0, 0, 2, 0xAAAA);
    EXPECT_EQ(page.At(202, 0), 0xAAAA);
    EXPECT_EQ(page.At(203, 0), kFill);
}

TEST(SpriteBlit, PaletteSwapsRecolourTheSamePixelsInBothFacings) {
    TestPage page(kFill);
    // Drops the low bits of each 8-bit channel to form RGB565, as matching against the frame's
    // pixels needs the exact 16-bit value.
    auto c16 = [](const PaletteRgb& c) { return uint16_t((c.r >> 3) << 11 | (c.g >> 2) << 5 | (c.b >> 3)); };
    const uint16_t magenta = c16({255, 0, 255});
    // columns: reference colour 0, reference colour 7, an ordinary colour, magenta, key
    SpriteImage img{5, 1, {c16(g_Palette52Ref[0]), c16(g_Palette52Ref[7]), 0x0841, magenta, 0x07FF}};
    Sprite s;
    SheetWith(s, img);
    s.DrawPalette52(0, 0, 0, 1, 1);
    s.DrawPalette52(0, 1, 0, 2, 1);
    // Palette rows are 52 colours long, so row 1 starts at index 52 and keeps the reference
    // colour's position. The unmatched colour is drawn as it is, while magenta and the key leave
    // the page alone.
    const uint16_t right[5] = {c16(g_Palette52Rows[52 + 0]), c16(g_Palette52Rows[52 + 7]), 0x0841, kFill, kFill};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(page.At(c, 0), right[c]) << c;
        EXPECT_EQ(page.At(4 - c, 1), right[c]) << c;
    }
    // a negative row draws nothing
    std::fill(page.pixels.begin(), page.pixels.end(), kFill);
    // Column 2 holds the ordinary colour, which a valid row would draw unchanged, so finding the
    // fill there shows that the whole draw is skipped.
    s.DrawPalette52(0, 0, 0, 1, -1);
    EXPECT_EQ(page.At(2, 0), kFill);

    // the five-colour swap draws only the matched pixels
    SpriteImage five{3, 1, {c16(g_Palette5Ref[1]), 0x0841, c16({255, 171, 72})}};
    SheetWith(s, five);
    // Unlike the 52-colour swap, an unmatched pixel is left out here, so 0x0841 never reaches page
    // column 11.
    s.DrawPalette5(10, 0, 0, 1, 0, 0);
    EXPECT_EQ(page.At(10, 0), c16(g_Palette5Rows[1]));
    EXPECT_EQ(page.At(11, 0), kFill);
    EXPECT_EQ(page.At(12, 0), c16({97, 161, 149}));
}

TEST(SpriteBlit, EmptyFrameDrawsNothing) {
    TestPage page(kFill);
    Sprite s;
    // One side of 0 means there are no pixels to copy, which is why null is accepted; both ways of
    // being empty are tried.
    s.SetFrame(0, 0, 5, nullptr);
    s.SetFrame(1, 5, 0, nullptr);
    for (int f : {0, 1}) {
        s.Draw(10, 10, f, 1);
        s.DrawScaled(10, 10, f, 100, 100, 2);
        s.DrawPalette14(10, 10, f, 1, 0, 0);
    }
    EXPECT_TRUE(std::all_of(page.pixels.begin(), page.pixels.end(), [](uint16_t p) { return p == kFill; }));
}
