/*
 * Tests the page store behind the 16-bit display: creating, fetching and releasing pages, copying
 * and stretching between them, zoomed presenting, and loading bitmaps and palettes. The drawing
 * primitives write through g_DrawPixels, which FetchPagePointer aims at a page, so tests fetch the
 * page they mean to draw on or read. Copies name their pages by number and report 0 or E_FAIL.
 * Most results are checked by reading single pixels back.
 */
#include <cstring>
#include <string>

#include "support/MessageBoxRecorder.h"
#include "DisplayFixture.h"
#include "media/Present.h"
#include "platform/MessageBox.h"
#include "platform/TextCodec.h"
#include "support/TempDir.h"

using Pages = PageTest;

TEST_F(Pages, DrawingPageRowsAreOneScreenWidthApart) {
    DrawPage* p = GetPage(1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(g_DrawPixels, p->pixels.get());
    // The pitch is in bytes, 800 pixels of 2 bytes, while Row steps in pixels.
    EXPECT_EQ(g_PagePitch, 1600);
    EXPECT_EQ(g_PageDesc.pitch, 1600);
    EXPECT_EQ(p->Row(1) - p->Row(0), g_ScreenWidth);
    EXPECT_EQ(p->pixelCount, 800u * 600u);
}

TEST_F(Pages, FetchOnAnEmptySlotChangesNothing) {
    uint16_t* before = g_DrawPixels;
    // An empty slot and numbers outside the slots are all ignored, and the earlier pointer stays
    // in use.
    FetchPagePointer(5);
    FetchPagePointer(-1);
    FetchPagePointer(10);
    EXPECT_EQ(g_DrawPixels, before);
    EXPECT_EQ(LockPage(5), 0);
    FetchPagePointer(2);
    EXPECT_EQ(g_DrawPixels, GetPage(2)->pixels.get());
}

TEST_F(Pages, RecreatedPageIsBlackAndTheOldPointerIsDropped) {
    FillBox(0, 0, 799, 599, 0xFFFF);
    CreatePage(1, 800, 600);
    EXPECT_EQ(g_DrawPixels, nullptr);  // pointed into the old page
    FetchPagePointer(1);
    EXPECT_EQ(CountColour(0), 800 * 600);
    PutPixel(5, 5, 0xFFFF);  // with no pointer the primitives draw nothing
    // No check follows: the calls pass by not writing through the null pointer.
    g_DrawPixels = nullptr;
    PutPixel(5, 5, 0xFFFF);
    FillBox(0, 0, 10, 10, 0xFFFF);
    DrawHorzLine(0, 10, 0, 0xFFFF);
}

TEST_F(Pages, ReleaseTwiceAndCreateWithoutDisplay) {
    ReleaseDisplay();
    EXPECT_EQ(GetPage(1), nullptr);
    EXPECT_EQ(g_DrawPixels, nullptr);
    // A second release must find nothing left to free.
    ReleaseDisplay();
    CreatePage(1, 800, 600);  // no display: nothing
    EXPECT_EQ(GetPage(1), nullptr);
    PresentFrame();
    PresentZoomed(10, 10);
}

TEST_F(Pages, PageThatCannotBeMadeShowsItsNumberAndRequestsTheEnd) {
    MessageBoxRecorder boxes;
    // A width of 0 makes the creation fail.
    CreatePage(3, 0, 600);
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, plat::Utf8ToCp949("3 번 페이지 생성 실패"));
    EXPECT_EQ(boxes.calls[0].caption, "Error");
    EXPECT_TRUE(g_bGameExit);
    EXPECT_EQ(GetPage(3), nullptr);
    // the fatal path released the display: no page can be made now
    CreatePage(1, 800, 600);
    EXPECT_EQ(GetPage(1), nullptr);
}

TEST(DisplayModes, TableAndUnknownModes) {
    int w = 1, h = 1;
    EXPECT_TRUE(LookUpDisplayMode(4, w, h));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    EXPECT_FALSE(LookUpDisplayMode(7, w, h));
    EXPECT_FALSE(LookUpDisplayMode(-1, w, h));
    // A failed lookup leaves both outputs alone, so the 640 from mode 4 is still there.
    EXPECT_EQ(w, 640);
    OpenDisplayInMemory(0);
    EXPECT_EQ(g_ScreenWidth, 320);
    OpenDisplayInMemory(9);  // keeps the previous size
    EXPECT_EQ(g_ScreenWidth, 320);
    EXPECT_EQ(g_ScreenHeight, 200);
    OpenDisplayInMemory(5);
    EXPECT_EQ(g_ScreenWidth, 800);
    ReleaseDisplay();
}

struct ZoomCase {
    int cx, cy, zoom;
    PageRect expect;
};

TEST_F(Pages, ZoomedSourceRectangleStaysOnThePage) {
    // The width shrinks by the zoom and the height by three quarters of it, rounded down: 80 gives
    // 720 x 540, and 3 gives 797 x 598. The rectangle is centred on the point, then pushed back
    // onto the page, so 799, 599 at zoom 80 starts at 80, 60. Zoom below 0 counts as 0, and very
    // large zoom leaves one pixel.
    const ZoomCase cases[] = {
        {400, 300, 0, {0, 0, 800, 600}},     {0, 0, 0, {0, 0, 800, 600}},
        {799, 599, 0, {0, 0, 800, 600}},     {400, 300, 80, {40, 30, 760, 570}},
        {0, 0, 80, {0, 0, 720, 540}},        {799, 599, 80, {80, 60, 800, 600}},
        {800, 0, 80, {80, 0, 800, 540}},     {0, 599, 80, {0, 60, 720, 600}},
        {-500, -500, 3, {0, 0, 797, 598}},   {400, 300, 799, {400, 300, 401, 301}},
        {400, 300, 5000, {400, 300, 401, 301}}, {400, 300, -100, {0, 0, 800, 600}},
    };
    for (const ZoomCase& c : cases) {
        g_ZoomAmount = c.zoom;
        PresentZoomed(c.cx, c.cy);
        EXPECT_EQ(g_SourceRect, c.expect) << c.cx << "," << c.cy << " zoom " << c.zoom;
    }
}

TEST_F(Pages, FullScreenZoomStretchesThePageItself) {
    // Outside windowed mode the result is written back into the page, so the white quarter comes
    // to fill all of it.
    g_Windowed = 0;
    FillBox(0, 0, 399, 299, 0xFFFF);  // top-left quarter white
    g_ZoomAmount = 400;                // source 400 x 300 at the top left
    PresentZoomed(0, 0);
    EXPECT_EQ(g_SourceRect, (PageRect{0, 0, 400, 300}));
    EXPECT_EQ(CountColour(0xFFFF), 800 * 600);
    g_ZoomAmount = 0;
    PresentZoomed(0, 0);
    EXPECT_EQ(CountColour(0xFFFF), 800 * 600);
}

TEST_F(Pages, CopyRectangleBetweenPagesAndKeyedCopy) {
    FetchPagePointer(2);
    FillBox(0, 0, 9, 9, 0x1234);
    PutPixel(5, 5, MakeColor16(0, 255, 255));
    FetchPagePointer(1);
    // The right and bottom edges are not part of the rectangle: 0 to 10 copies ten columns to 100
    // to 109, and column 110 stays black.
    EXPECT_EQ(CopyPageRect(2, 0, 0, 10, 10, 1, 100, 200), 0);
    EXPECT_EQ(At(100, 200), 0x1234);
    EXPECT_EQ(At(105, 205), 0x07FF);
    EXPECT_EQ(At(110, 200), 0);

    ClearPage(1, 0xFFFF);
    // an unkeyed page copies its key colour like any other
    EXPECT_EQ(CopyPageRectKeyed(2, 0, 0, 10, 10, 1, 0, 0), 0);
    EXPECT_EQ(At(5, 5), 0x07FF);
    ClearPage(1, 0xFFFF);
    // The key has to be set on the source page; it is the same cyan that was put at 5, 5.
    SetPageColorKey(2);
    EXPECT_EQ(GetPage(2)->colorKey, 0x07FF);
    EXPECT_EQ(CopyPageRectKeyed(2, 0, 0, 10, 10, 1, 0, 0), 0);
    EXPECT_EQ(At(5, 5), 0xFFFF);  // the key pixel stayed out
    EXPECT_EQ(At(4, 5), 0x1234);
    // 795 + 10 goes past column 800, and the keyed copy does not clip either.
    EXPECT_EQ(CopyPageRectKeyed(2, 0, 0, 10, 10, 1, 795, 0), E_FAIL);
    EXPECT_EQ(RestoreSurfaces(), 0);
}

TEST_F(Pages, CopyThatDoesNotFitCopiesNothing) {
    // The snapshot shows that a refused copy writes no part of its rectangle. The cases are a
    // target past the edge, a source left of the page, a source too wide, an empty width, an empty
    // slot and a page number out of range.
    const auto before = Snapshot();
    EXPECT_EQ(CopyPageRect(2, 0, 0, 10, 10, 1, 795, 0), E_FAIL);
    EXPECT_EQ(CopyPageRect(2, -1, 0, 10, 10, 1, 0, 0), E_FAIL);
    EXPECT_EQ(CopyPageRect(2, 0, 0, 801, 10, 1, 0, 0), E_FAIL);
    EXPECT_EQ(CopyPageRect(2, 5, 5, 5, 10, 1, 0, 0), E_FAIL);
    EXPECT_EQ(CopyPageRect(4, 0, 0, 10, 10, 1, 0, 0), E_FAIL);
    EXPECT_EQ(CopyPageRect(2, 0, 0, 10, 10, 11, 0, 0), E_FAIL);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(Pages, OverlappingCopyWithinOnePage) {
    // Row y holds the value y + 1, so each row can be told apart after a move.
    for (int y = 0; y < 20; ++y) FillBox(0, y, 9, y, static_cast<uint16_t>(y + 1));
    // Source and target share rows 5 to 14. Copying from the top down would overwrite row 5 before
    // it was read; done right, row 5 gets the 1 of row 0, which is y - 4.
    EXPECT_EQ(CopyPageRect(1, 0, 0, 10, 15, 1, 0, 5), 0);
    for (int y = 5; y < 20; ++y) EXPECT_EQ(At(3, y), y - 4) << y;
    EXPECT_EQ(CopyPageRect(1, 0, 5, 10, 20, 1, 0, 0), 0);
    for (int y = 0; y < 15; ++y) EXPECT_EQ(At(3, y), y + 1) << y;
    // Page 2 was never drawn on, so a full copy of it turns page 1 black.
    EXPECT_EQ(CopyPage(2, 1), 0);
    EXPECT_EQ(CountColour(0), 800 * 600);
    EXPECT_EQ(CopyPage(5, 1), E_FAIL);
}

TEST_F(Pages, StretchPlacesTheShrunkRectangleOnThePage) {
    FetchPagePointer(2);
    FillBox(0, 0, 799, 599, 0xFFFF);
    FetchPagePointer(1);
    EXPECT_EQ(StretchPageRect(2, 0, 0, 10, 10, 1, 0, 0, 400, 300), 0);
    EXPECT_EQ(CountColour(0xFFFF), 400 * 300);
    EXPECT_EQ(At(399, 299), 0xFFFF);
    EXPECT_EQ(At(400, 299), 0);
    // around a centre near the far corner it still lies wholly on the page
    ClearPage(1, 0);
    // Centred on 790, 590 the area would run off the page, so it is pushed back to start at 400,
    // 300.
    EXPECT_EQ(StretchPageRect(2, 0, 0, 10, 10, 1, 790, 590, 400, 300), 0);
    EXPECT_EQ(At(400, 300), 0xFFFF);
    EXPECT_EQ(At(799, 599), 0xFFFF);
    EXPECT_EQ(At(399, 300), 0);
    EXPECT_EQ(StretchPageRect(2, 0, 0, 900, 10, 1, 0, 0, 400, 300), E_FAIL);
}

// A 24-bit bottom-up Windows bitmap, the layout the picture files use.
static std::string Bmp24(int w, int h, const uint32_t* rgbTopDown) {
    // Bitmap rows are padded to a multiple of 4 bytes: 2 pixels take 6 bytes and fill 8, 3 pixels
    // take 9 and fill 12.
    const int rowBytes = (w * 3 + 3) & ~3;
    const uint32_t size = 54 + rowBytes * h;
    std::string b(size, '\0');
    auto put32 = [&](int at, uint32_t v) { std::memcpy(&b[at], &v, 4); };
    auto put16 = [&](int at, uint16_t v) { std::memcpy(&b[at], &v, 2); };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, w);
    // A positive height means the rows are stored from the bottom up, which is why the loop places
    // row y at h - 1 - y.
    put32(22, h);
    put16(26, 1);
    put16(28, 24);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t c = rgbTopDown[y * w + x];
            char* px = &b[54 + (h - 1 - y) * rowBytes + x * 3];
            // The bytes of a pixel are stored blue, green, red.
            px[0] = static_cast<char>(c & 0xFF);
            px[1] = static_cast<char>((c >> 8) & 0xFF);
            px[2] = static_cast<char>((c >> 16) & 0xFF);
        }
    return b;
}

TEST_F(Pages, BitmapIsStretchedOverTheWholePage) {
    TempGameDir dir;
    // Each of the four pixels covers 400 x 300 on the page, so the colours change at column 400
    // and row 300.
    const uint32_t px[] = {0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF};
    dir.Write("data/Create.arg", Bmp24(2, 2, px));
    MessageBoxRecorder boxes;
    ReloadBitmapPage(".\\data\\Create.arg", 2);
    EXPECT_TRUE(boxes.calls.empty());
    DrawPage* p = GetPage(2);
    EXPECT_EQ(p->Row(0)[0], 0xFFFF);
    EXPECT_EQ(p->Row(299)[399], 0xFFFF);
    EXPECT_EQ(p->Row(0)[400], 0xF800);
    EXPECT_EQ(p->Row(300)[0], 0x07E0);
    EXPECT_EQ(p->Row(599)[799], 0x001F);
}

TEST_F(Pages, BitmapFailures) {
    TempGameDir dir;
    dir.Write("data/Bad.arg", "BM not really a bitmap");
    MessageBoxRecorder boxes;
    const auto before = Snapshot(2);
    ReloadBitmapPage(".\\data\\Missing.arg", 2);
    ReloadBitmapPage(".\\data\\Bad.arg", 2);
    EXPECT_TRUE(boxes.calls.empty());  // the page stays as it was, silently
    EXPECT_EQ(Snapshot(2), before);
    // The same bad file does raise a box when the page itself does not exist.
    ReloadBitmapPage(".\\data\\Bad.arg", 6);  // no such page
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, plat::Utf8ToCp949("비트맵 로딩 실패 !!!"));
    EXPECT_EQ(boxes.calls[0].caption, ".\\data\\Bad.arg");
}

TEST_F(Pages, PaletteDefaultsToARampAndTakesABitmapsColourTable) {
    LoadPalettePage(".\\data\\none.bmp");
    EXPECT_EQ(g_Palette[0], 0x000000u);
    EXPECT_EQ(g_Palette[255], 0xFFFFFFu);
    // The index is split into 3 bits red, 3 green and 2 blue: 0xE0 has all red bits set, 0x03 both
    // blue ones.
    EXPECT_EQ(g_Palette[0xE0], 0xFF0000u);
    EXPECT_EQ(g_Palette[0x03], 0x0000FFu);

    // reloading a page sets the palette the same way, found or not
    g_Palette.fill(0x123456);
    ReloadBitmapPage(".\\data\\none.bmp", 2);
    EXPECT_EQ(g_Palette[0xE0], 0xFF0000u);
    EXPECT_EQ(g_Palette[0x03], 0x0000FFu);
}

TEST_F(Pages, LoadedBitmapPageTakesTheBitmapsSize) {
    TempGameDir dir;
    // Three pixels a row need padding in the file, and the second row is white, black, white, so a
    // wrong row length would show in the checks.
    const uint32_t px[] = {0xFFFFFF, 0x000000, 0x000000, 0xFFFFFF, 0x000000, 0xFFFFFF};
    dir.Write("pic.bmp", Bmp24(3, 2, px));
    LoadBitmapPage("pic.bmp", 4);
    DrawPage* p = GetPage(4);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->width, 3);
    EXPECT_EQ(p->height, 2);
    EXPECT_EQ(p->Row(0)[0], 0xFFFF);
    EXPECT_EQ(p->Row(1)[2], 0xFFFF);
    EXPECT_EQ(p->Row(1)[1], 0x0000);
    // locking it still hands out memory wide enough for the screen-wide primitives
    ASSERT_EQ(LockPage(4), 1);
    FillBox(0, 0, 799, 599, 0x1111);
    // The page still counts as 3 x 2 for copying after it was locked.
    EXPECT_EQ(CopyPageRect(4, 0, 0, 3, 2, 1, 0, 0), 0);

    // a missing bitmap leaves the slot empty and says so
    MessageBoxRecorder boxes;
    LoadBitmapPage("missing.bmp", 4);
    EXPECT_EQ(GetPage(4), nullptr);
    ASSERT_EQ(boxes.calls.size(), 1u);
}
