/*
 * Checks how colour channels are packed into 16-bit pixels and split again in the 565 and 555
 * layouts. g_Rgb565 chooses the layout for both directions and outlives a test, so tests that
 * change it set it back to 1.
 */
#include "DisplayFixture.h"

struct ColourCase {
    int rgb565;
    int r, g, b;
    uint16_t made;
};

TEST(Colour, MakeColor16InBothFormats) {
    // Low bits are cut off, not rounded: 7 >> 3 is 0, so 7, 7, 7 becomes black.
    const ColourCase cases[] = {
        {1, 255, 255, 255, 0xFFFF}, {1, 0, 255, 0, 0x07E0}, {1, 0, 255, 255, 0x07FF}, {1, 0, 0, 0, 0x0000},
        {0, 255, 255, 255, 0x7FFF}, {0, 0, 255, 0, 0x03E0}, {0, 0, 255, 255, 0x03FF}, {0, 7, 7, 7, 0x0000},
    };
    for (const auto& c : cases) {
        g_Rgb565 = c.rgb565;
        EXPECT_EQ(MakeColor16(c.r, c.g, c.b), c.made) << c.rgb565 << " " << c.r << "," << c.g << "," << c.b;
    }
    g_Rgb565 = 1;
}

struct SplitCase {
    int rgb565;
    uint16_t colour;
    int r, g, b;
};

TEST(Colour, SplitColor16WidensEachChannel) {
    // The last case reads 0x07FF as 555: red is 1, widened to 8, and green and blue are 31,
    // widened to 248.
    const SplitCase cases[] = {
        {1, 0xFFFF, 248, 252, 248}, {1, 0x07E0, 0, 252, 0}, {1, 0x07FF, 0, 252, 248},
        {0, 0x7FFF, 248, 248, 248}, {0, 0x03E0, 0, 248, 0}, {0, 0x07FF, 8, 248, 248},
    };
    for (const auto& c : cases) {
        g_Rgb565 = c.rgb565;
        SplitColor16(c.colour);
        EXPECT_EQ(g_SplitRed, c.r) << std::hex << c.colour;
        EXPECT_EQ(g_SplitGreen, c.g) << std::hex << c.colour;
        EXPECT_EQ(g_SplitBlue, c.b) << std::hex << c.colour;
    }
    g_Rgb565 = 1;
}

TEST(Colour, WhiteAsStoredTellsTheFormat) {
    EXPECT_EQ(Rgb565FromWhite(0xFFFF), 1);
    EXPECT_EQ(Rgb565FromWhite(0x7FFF), 0);
}

TEST(Colour, SpanConversionFrom565To555) {
    uint16_t px[] = {0xFFFF, 0x07E0, 0xF800, 0x001F, 0x0000};
    ConvertSpan565To555(px, 5);
    EXPECT_EQ(px[0], 0x7FFF);
    EXPECT_EQ(px[1], 0x03E0);
    EXPECT_EQ(px[2], 0x7C00);
    EXPECT_EQ(px[3], 0x001F);
    EXPECT_EQ(px[4], 0x0000);
}
