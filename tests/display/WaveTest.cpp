#include "DisplayFixture.h"

using Wave = PageTest;

TEST_F(Wave, ZeroAmplitudeCopiesTheSourceRows) {
    FetchPagePointer(2);
    for (int y = 0; y < 600; ++y) FillBox(0, y, 799, y, static_cast<uint16_t>(y));
    FetchPagePointer(1);
    DrawWaveEffect(2, 8, 0);
    for (int y = 0; y < 600; y += 37) EXPECT_EQ(At(400, y), y);
}

TEST_F(Wave, ShiftedRowsLeaveABlackEdge) {
    FetchPagePointer(2);
    FillBox(0, 0, 799, 599, 0xFFFF);
    FetchPagePointer(1);
    ClearPage(1, 0x1234);
    g_WavePhase = 0;
    DrawWaveEffect(2, 4, 10);  // phase 1: row 0 at sin(90 degrees) = +10
    EXPECT_EQ(At(9, 0), 0);
    EXPECT_EQ(At(10, 0), 0xFFFF);
    EXPECT_EQ(At(799, 0), 0xFFFF);
    // row 2 is at 270 degrees: shifted left, the last pixels black
    EXPECT_EQ(At(789, 2), 0xFFFF);
    EXPECT_EQ(At(790, 2), 0);
    EXPECT_EQ(CountColour(0x1234), 0);  // every row written
    DrawWaveEffect(2, 0, 10);           // no period: nothing
    DrawWaveEffect(7, 4, 10);           // no source page: nothing
}

TEST_F(Wave, ClippedBlitTrimsEverySide) {
    FetchPagePointer(2);
    FillBox(0, 0, 799, 599, 0xFFFF);
    FetchPagePointer(1);
    BltClipped(PageRect{0, 0, 20, 20}, 790, 590, 2);
    BltClipped(PageRect{0, 0, 20, 20}, -15, -15, 2);
    BltClipped(PageRect{0, 0, 20, 20}, 5000, 0, 2);
    EXPECT_EQ(CountColour(0xFFFF), 100 + 25);
}
