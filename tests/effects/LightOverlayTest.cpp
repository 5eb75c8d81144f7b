/*
 * Checks the light overlay, a buffer holding one light level per page pixel, by which the page's
 * 16-bit colours are multiplied. Most tests write levels through AddLightCircle, ResetLightSquare
 * or CreateLightBuffer on an 800 x 600 page in memory, then read the buffer back or run
 * ApplyLightMap and look at the page. Page 1 is fetched before each ApplyLightMap. The ambient
 * level and the pixel format are globals that the tests share and change.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "effects/LightOverlay.h"
#include "media/Display.h"

namespace {

// One pixel lit as the overlay defines it for any light value: each channel
// times the light, kept to 16 bits, over 32, and held within its field.
uint16_t LitPixel(uint16_t p, uint16_t l, bool rgb565) {
    const unsigned rs = rgb565 ? 11 : 10, gm = rgb565 ? 63 : 31;
    // The wrap comes before the cap, so more light can give less colour: 31 x 2114 = 65534 shifts
    // down to 2047 and is held at 31, while 31 x 2115 = 65565 wraps to 29 and ends at 0.
    auto lit = [l](unsigned c, unsigned max) { return std::min<unsigned>(((c * l) & 0xFFFF) >> 5, max); };
    return static_cast<uint16_t>(lit((p >> rs) & 31, 31) << rs | lit((p >> 5) & gm, gm) << 5 | lit(p & 31, 31));
}

struct Light : ::testing::Test {
    void SetUp() override {
        OpenDisplayInMemory();
        CreatePage(1, 800, 600);
        g_AmbientLight = kDefaultAmbientLight;
        CreateLightOverlay();
    }
    void TearDown() override {
        ReleaseLightOverlay();
        g_AmbientLight = kDefaultAmbientLight;
        // SetUp does not set the pixel format, so a 555 case would otherwise carry over into the
        // next test.
        g_Rgb565 = 1;
    }
    static int At(int x, int y) { return g_LightBuffer[static_cast<size_t>(y) * g_LightWidth + x]; }
};

// The zero lies at row and column 401, not at the middle entry, 800, so a lookup has to be offset
// from 401.
TEST_F(Light, DistanceTableDoublesTheDistanceFromItsOffCentrePoint) {
    ASSERT_EQ(g_DistanceTableSide, 1601);
    auto d = [](int i, int j) { return g_DistanceTable[static_cast<size_t>(i) * 1601 + j]; };
    EXPECT_EQ(d(401, 401), 0);
    EXPECT_EQ(d(401, 411), 20);
    EXPECT_EQ(d(404, 405), 10);  // 2 x 5
    EXPECT_EQ(d(402, 402), 2);   // 2.83 truncated
    EXPECT_EQ(d(0, 0), 1134);    // 2 x 401 x 1.414
}

// The values fit (strength - doubled distance) / 2, held between ambient and 32. At 168 px that is
// (400 - 336) / 2 = 32, the last full pixel along the axis; at 199 px it is 1, below the ambient
// 10, so ambient stays.
TEST_F(Light, CircleOfStrength400IsFullAtItsCentreAndAmbientAt200Pixels) {
    AddLightCircle(400, 300, 400);
    EXPECT_EQ(At(400, 300), 32);
    EXPECT_EQ(At(400 + 168, 300), 32);
    EXPECT_EQ(At(400, 300 - 168), 32);
    EXPECT_EQ(At(400 + 180, 300), (400 - 360) / 2);  // fading linearly
    EXPECT_EQ(At(400 + 200, 300), kDefaultAmbientLight);
    EXPECT_EQ(At(400, 300 + 199), kDefaultAmbientLight);
    EXPECT_EQ(At(400 + 150, 300 + 150), 10);  // 212 px off: a disc, not a box
}

// The first check needs a point where both circles are weak: a sum would give 40, cut to 32,
// instead of 20.
TEST_F(Light, OverlappingLightsTakeTheLargerValueNotTheSum) {
    AddLightCircle(300, 300, 400);
    AddLightCircle(660, 300, 400);
    // 180 px from each: 20 / 2 each
    EXPECT_EQ(At(480, 300), 20);
    AddLightCircle(480, 300, 100);
    EXPECT_EQ(At(480, 300), 32);
    AddLightCircle(480, 300, 400);
    EXPECT_EQ(At(480, 300), 32);
}

TEST_F(Light, CirclesAtTheEdgesAreClippedAndOffPageOnesIgnored) {
    AddLightCircle(0, 0, 400);
    EXPECT_EQ(At(0, 0), 32);
    AddLightCircle(799, 599, 400);
    EXPECT_EQ(At(798, 598), 32);
    EXPECT_EQ(At(799, 599), kDefaultAmbientLight);  // one short of the edge
    AddLightCircle(5000, 5000, 400);
    AddLightCircle(-1000, 300, 400);
    // With the strength held to 400, the pixel 200 px away gets (400 - 400) / 2 = 0 and stays
    // ambient; an uncapped 5000 would light it fully.
    AddLightCircle(400, 300, 5000);  // counts as 400
    EXPECT_EQ(At(400 + 200, 300), kDefaultAmbientLight);
}

// An ambient of 4 tells reset pixels from both the light's 32 and the default 10. A size of 10
// covers columns 390 to 409.
TEST_F(Light, ResetSquareReturnsToAmbient) {
    AddLightCircle(400, 300, 400);
    g_AmbientLight = 4;
    ResetLightSquare(400, 300, 10);
    EXPECT_EQ(At(400, 300), 4);
    EXPECT_EQ(At(390, 290), 4);
    EXPECT_EQ(At(410, 300), 32);  // right and bottom edges excluded
    ResetLightSquare(400, 300, 800);
    EXPECT_EQ(At(0, 0), 4);
    EXPECT_EQ(At(799, 599), 4);
}

// The untouched buffer multiplies by 10 / 32 and drops the fraction: 31 gives 9, 63 gives 19 and 4
// gives 1.
TEST_F(Light, WithNoLightEveryChannelEndsAtATenth) {
    struct Case {
        int rgb565;
        uint16_t in, out;
    };
    // 565: 31 -> 9, 63 -> 19; 555: 31 -> 9 in each field, the spare bit dropped
    for (const Case& c : {Case{1, 0xFFFF, uint16_t(9 << 11 | 19 << 5 | 9)}, Case{1, 0x0000, 0x0000},
                          Case{1, uint16_t(16 << 11 | 32 << 5 | 4), uint16_t(5 << 11 | 10 << 5 | 1)},
                          Case{0, 0xFFFF, uint16_t(9 << 10 | 9 << 5 | 9)}}) {
        g_Rgb565 = c.rgb565;
        ClearPage(1, c.in);
        FetchPagePointer(1);
        ApplyLightMap();
        for (int y : {0, 299, 599})
            for (int x : {0, 1, 2, 3, 401, 799}) ASSERT_EQ(GetPage(1)->Row(y)[x], c.out) << x << "," << y;
    }
}

TEST(LightRow, EveryPixelOfALongRowAsChannelTimesLightOver32) {
    // long enough for the packed body and a ragged tail, from odd starts
    std::vector<uint16_t> pixels(203), light(203);
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<uint16_t>(i * 2654435761u >> 7);
        // 7 and 33 share no factor, so the levels pass through all of 0 to 32 every 33 pixels.
        light[i] = static_cast<uint16_t>(i * 7 % 33);
    }
    for (int rgb565 : {1, 0}) {
        for (size_t start : {0u, 1u, 3u}) {
            std::vector<uint16_t> out = pixels;
            ApplyLightRow(out.data() + start, light.data() + start, static_cast<int>(out.size() - start), rgb565);
            for (size_t i = start; i < out.size(); ++i) {
                const unsigned p = pixels[i], l = light[i];
                const unsigned expected = rgb565 ? ((p >> 11) * l / 32) << 11 | ((p >> 5 & 63) * l / 32) << 5 | (p & 31) * l / 32
                                                 : ((p >> 10 & 31) * l / 32) << 10 | ((p >> 5 & 31) * l / 32) << 5 | (p & 31) * l / 32;
                ASSERT_EQ(out[i], expected) << i << " " << rgb565;
            }
        }
    }
}

// Rows with lights beyond full (brightening, then wrapping at 16 bits) among
// ordinary ones, from odd starts.
TEST(LightRow, LightsAboveFullBrightenUpToEachFieldsTop) {
    std::mt19937 random(63);
    // 2114 and 2115 lie on either side of the wrap for a channel of 31. With 32768 only bit 15 of
    // the product survives, so odd channels go to their top and even ones to 0.
    const uint16_t bright[] = {33, 40, 64, 2114, 2115, 5000, 32767, 32768, 65535};
    for (int rgb565 : {1, 0})
        for (uint16_t extra : bright)
            for (int start : {0, 1, 5}) {
                std::vector<uint16_t> pixels(150), light(150);
                for (auto& p : pixels) p = static_cast<uint16_t>(random());
                for (auto& l : light) l = static_cast<uint16_t>(random() % 33);
                light[start + random() % 100] = extra;
                std::vector<uint16_t> out = pixels;
                ApplyLightRow(out.data() + start, light.data() + start, static_cast<int>(out.size()) - start, rgb565);
                for (size_t i = start; i < out.size(); ++i)
                    ASSERT_EQ(out[i], LitPixel(pixels[i], light[i], rgb565)) << i << " light " << extra << " " << rgb565;
            }
}

// The page multiply over a random page after the buffer was written through
// each function, brighter-than-full levels included.
TEST_F(Light, PageMatchesThePixelRuleWhateverLevelsTheBufferHolds) {
    struct Case {
        const char* what;
        int rgb565;
        // A plain function pointer, so the lambdas cannot capture and act through the globals
        // alone.
        void (*write)();
    };
    const Case cases[] = {
        {"ambient and lights", 1, [] { AddLightCircle(200, 200, 400); }},
        {"ambient and lights", 0, [] { AddLightCircle(600, 400, 300); }},
        {"a square reset to 48", 1, [] { g_AmbientLight = 48; ResetLightSquare(300, 300, 150); }},
        {"a square reset to 48", 0, [] { g_AmbientLight = 48; ResetLightSquare(300, 300, 150); }},
        {"made at 40, then a light", 1, [] { CreateLightBuffer(40); AddLightCircle(400, 300, 400); }},
        {"made at -3", 0, [] { CreateLightBuffer(-3); }},
        {"made at 40, then at 20", 1, [] { CreateLightBuffer(40); CreateLightBuffer(20); }},
    };
    std::mt19937 random(5);
    for (const Case& c : cases) {
        g_Rgb565 = c.rgb565;
        g_AmbientLight = kDefaultAmbientLight;
        // Without a new buffer, levels written by the previous case would still be in it.
        CreateLightBuffer(kDefaultAmbientLight);
        c.write();
        FetchPagePointer(1);
        DrawPage* page = GetPage(1);
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) page->Row(y)[x] = static_cast<uint16_t>(random());
        // The multiply overwrites the page in place, so the colours are copied first. The index y
        // x 800 + x relies on rows lying end to end without padding.
        std::vector<uint16_t> before(page->pixels.get(), page->pixels.get() + page->pixelCount);
        ApplyLightMap();
        // The level is read back from the buffer, not predicted, so the check holds whatever a
        // start value such as -3 was stored as.
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                ASSERT_EQ(page->Row(y)[x], LitPixel(before[static_cast<size_t>(y) * 800 + x], At(x, y), c.rgb565 != 0))
                    << c.what << " " << c.rgb565 << " at " << x << "," << y;
    }
}

// Start-up makes no buffers: the first dark frame's calls make what they use.
TEST(LightBuffers, MadeByTheirFirstUseAndAgainAfterRelease) {
    OpenDisplayInMemory();
    CreatePage(1, 800, 600);
    g_AmbientLight = kDefaultAmbientLight;
    for (int round = 0; round < 2; ++round) {
        ReleaseLightOverlay();
        ASSERT_TRUE(g_LightBuffer.empty());
        ASSERT_TRUE(g_DistanceTable.empty());
        ClearPage(1, 0xFFFF);
        FetchPagePointer(1);
        ApplyLightMap();
        ASSERT_EQ(g_LightBuffer.size(), 800u * 600u);
        EXPECT_EQ(g_LightBuffer[12345], kDefaultAmbientLight);
        EXPECT_EQ(GetPage(1)->Row(300)[400], 9 << 11 | 19 << 5 | 9);
        EXPECT_TRUE(g_DistanceTable.empty());  // only lights need it
        AddLightCircle(400, 300, 400);
        EXPECT_EQ(g_DistanceTableSide, 1601);
        EXPECT_EQ(g_LightBuffer[300 * 800 + 400], kFullLight);
    }
    // Here the square reset is the first call after a release, and it has to make the buffer too.
    ReleaseLightOverlay();
    ResetLightSquare(10, 10, 5);
    EXPECT_EQ(g_LightWidth, 800);
    ReleaseLightOverlay();
    ReleaseDisplay();
}

}  // namespace
