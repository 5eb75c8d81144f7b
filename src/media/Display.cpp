/*
 * Owns the 16-bit page buffers and the window's video output, and copies, stretches and presents
 * pixels between them. InitDisplay or OpenDisplayInMemory must run before CreatePage, which does
 * nothing on a closed display. Drawing code reaches a page through LockPage, which publishes its
 * memory in g_DrawPixels, g_PagePitch and g_PageDesc; dropping that page clears the pointer again.
 * The screen size and g_Rgb565 are shared state: they shape buffers and colours when these are
 * made, and existing pages are not converted when they change. Fatal failures go through
 * FatalDisplayError, which tears the display down before it shows its box.
 */
#include "media/Display.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "core/Hooks.h"
#include "media/MediaSeams.h"
#include "media/Draw16.h"
#include "media/TextTable.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/TextCodec.h"
#include "platform/Video.h"
#include "platform/Window.h"

uint16_t* g_DrawPixels = nullptr;
int g_PagePitch = 1600;
PageDesc g_PageDesc;
int g_ScreenWidth = 800;
int g_ScreenHeight = 600;
static int g_ScreenBpp = 16;
int g_Rgb565 = 1;
static int g_WindowX = 0;
static int g_WindowY = 0;
PageRect g_SourceRect{0, 0, 800, 600};
static PageRect g_WindowScreenRect{0, 0, 800, 600};
char g_WindowsVersion[256];
std::array<uint32_t, 256> g_Palette;

namespace {

// The slots own their buffers, so a pointer from GetPage or LockPage is valid until its slot is
// dropped or refilled.
std::array<std::unique_ptr<DrawPage>, kPageCount> g_Pages;
bool g_DisplayOpen = false;
// Pages larger than this on a side are refused like a failed allocation.
constexpr int kMaxPageSide = 8192;

const char* Text(const char* key, const char* defaultUtf8) {
    return TextTable::GetInstance()->GetText(key, defaultUtf8);
}

void FatalText(const char* key, const char* defaultUtf8) {
    FatalDisplayError(g_hWnd, Text(key, defaultUtf8), "Error");
}

// The pointer may not outlive the page it points into.
void ForgetPointerInto(const DrawPage& p) {
    const uint16_t* begin = p.pixels.get();
    // The range is half open: a pointer anywhere inside the buffer counts, one at its end does
    // not.
    if (g_DrawPixels >= begin && g_DrawPixels < begin + p.pixelCount) {
        g_DrawPixels = nullptr;
        g_PageDesc = PageDesc{};
    }
}

void DropPage(int page) {
    if (!g_Pages[page]) return;
    // Must come before the reset, because the test reads the buffer's address from the page that
    // is about to go.
    ForgetPointerInto(*g_Pages[page]);
    g_Pages[page].reset();
}

// A page buffer of at least the screen size, so the primitives (which index by
// the screen width) stay inside whatever page is locked.
std::unique_ptr<DrawPage> AllocatePage(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxPageSide || height > kMaxPageSide) return nullptr;
    auto p = std::make_unique<DrawPage>();
    p->width = width;
    p->height = height;
    // The page keeps its logical size while the buffer grows to the screen: a 100 x 50 page on an
    // 800 x 600 screen gets a stride of 800 and 600 rows, 480,000 words.
    p->stride = std::max(width, g_ScreenWidth);
    int rows = std::max(height, g_ScreenHeight);
    p->pixelCount = static_cast<size_t>(p->stride) * rows;
    // The words are left uninitialised, so a caller has to fill the whole buffer before the page
    // is used. A failed allocation gives null instead of an exception.
    p->pixels.reset(new (std::nothrow) uint16_t[p->pixelCount]);
    if (!p->pixels) return nullptr;
    return p;
}

bool ValidPage(int page) { return page >= 0 && page < kPageCount; }

bool RectOnPage(const DrawPage& p, int left, int top, int right, int bottom) {
    // Empty and reversed rectangles fail too, so callers that pass this test can rely on a width
    // and height of at least 1.
    return left >= 0 && top >= 0 && left < right && top < bottom && right <= p.width && bottom <= p.height;
}

// Nearest-pixel stretch of a source rectangle over a destination rectangle.
void StretchPixels(const uint16_t* src, int srcStride, PageRect s, uint16_t* dst, int dstStride, PageRect d) {
    const int sw = s.right - s.left, sh = s.bottom - s.top;
    const int dw = d.right - d.left, dh = d.bottom - d.top;
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
    // the source may be the destination itself: read from a copy
    std::vector<uint16_t> copy(static_cast<size_t>(sw) * sh);
    for (int y = 0; y < sh; ++y)
        std::memcpy(&copy[static_cast<size_t>(y) * sw], src + static_cast<size_t>(s.top + y) * srcStride + s.left,
                    static_cast<size_t>(sw) * 2);
    std::vector<int> xs(dw);
    // The source column for each output column is worked out once and reused for all rows. With
    // 400 source and 800 output pixels, column 799 reads 799 * 400 / 800 = 399, the last one;
    // since x stays below dw the result stays below sw.
    for (int x = 0; x < dw; ++x) xs[x] = static_cast<int>(static_cast<int64_t>(x) * sw / dw);
    for (int y = 0; y < dh; ++y) {
        const uint16_t* in = &copy[static_cast<size_t>(static_cast<int64_t>(y) * sh / dh) * sw];
        uint16_t* out = dst + static_cast<size_t>(d.top + y) * dstStride + d.left;
        for (int x = 0; x < dw; ++x) out[x] = in[xs[x]];
    }
}

std::string PageFailureText(int page) {
    std::string t = Text("_TEXT_FAIL_CREATE_A_NUMBER_PAGE__", "%1% 번 페이지 생성 실패");
    // the table's text is data: the number replaces the placeholder, nothing is parsed as a format
    const std::string number = std::to_string(page);
    // The search resumes behind the inserted digits, so each placeholder is replaced once and the
    // loop ends.
    for (size_t at = t.find("%1%"); at != std::string::npos; at = t.find("%1%", at + number.size()))
        t.replace(at, 3, number);
    char bounded[256];
    plat::CopyTextBounded(bounded, sizeof bounded, t);
    return bounded;
}

void FillDefaultPalette() {
    for (int i = 0; i < 256; ++i) {
        // Reads the index as three bits of red, three of green and two of blue, each spread over
        // 0..255. Index 73 (binary 010 010 01) gives 72, 72 and 85.
        uint32_t r = ((i >> 5) & 7) * 255 / 7, g = ((i >> 2) & 7) * 255 / 7, b = (i & 3) * 85;
        g_Palette[i] = r << 16 | g << 8 | b;
    }
}

void ApplyPalette(const plat::Bitmap16* bmp) {
    // The defaults go in first so that entries beyond a short bitmap palette still hold a defined
    // colour.
    FillDefaultPalette();
    if (!bmp) return;
    for (size_t i = 0; i < bmp->palette.size() && i < g_Palette.size(); ++i) g_Palette[i] = bmp->palette[i];
}

bool LoadBitmapByName(const char* name, plat::Bitmap16& out) {
    if (!name || !*name) return false;
    // The pixel format is passed in at load time, so g_Rgb565 has to be settled before a bitmap is
    // loaded.
    return plat::LoadBitmapFile(plat::ResolvePath(name), g_Rgb565 != 0, out);
}

// The output's failures map onto the set-up's boxes; 0 when it is up.
int OpenVideoOutput() {
    switch (plat::CreateVideoOutput(g_ScreenWidth, g_ScreenHeight, g_Rgb565 != 0)) {
    case plat::VideoResult::Ok:
        return 0;
    case plat::VideoResult::TextureFailed:
        // FatalText has released the display and destroyed the window by the time E_FAIL is
        // returned, so callers have nothing left to undo.
        FatalText("_TEXT_INVISIBLE_PAGE_CREATE_FAIL__", "안보이는 페이지 생성 실패");
        return E_FAIL;
    default:
        FatalText("_TEXT_VISIBLE_PAGE_CREATE_FAIL__", "보이는 페이지 생성 실패");
        return E_FAIL;
    }
}

}  // namespace

void ResetPresentRects() {
    // Reads the current screen size, so it has to run after a mode change.
    g_SourceRect = PageRect{0, 0, g_ScreenWidth, g_ScreenHeight};
    int l, t, r, b;
    plat::GetClientScreenRect(l, t, r, b);
    g_WindowScreenRect = PageRect{l, t, r, b};
}

bool LookUpDisplayMode(int mode, int& width, int& height) {
    static constexpr int kModes[7][2] = {{320, 200}, {320, 240}, {400, 300}, {640, 400},
                                         {640, 480}, {800, 600}, {1024, 768}};
    if (mode < 0 || mode > 6) return false;
    width = kModes[mode][0];
    height = kModes[mode][1];
    return true;
}

namespace {
LRESULT DispatchWindowMessage(HWND hwnd, uint32_t message, WPARAM wParam, LPARAM lParam) {
    // The handler is looked up for each message, so it can be replaced while the window exists.
    return g_MediaSeams.WindowMessage(hwnd, message, wParam, lParam);
}

void ApplyMode(int mode, int bitsPerPixel) {
    int w, h;
    // An unknown mode keeps the previous size and also the previous bit depth.
    if (!LookUpDisplayMode(mode, w, h)) return;
    g_ScreenWidth = w;
    g_ScreenHeight = h;
    g_ScreenBpp = bitsPerPixel;
}
}  // namespace

void PresentZoomAmount(int amount, int centreX, int centreY) {
    g_ZoomAmount = amount;
    PresentZoomed(centreX, centreY);
}

int InitDisplay(HWND, void*, int, int mode, int bitsPerPixel, const char* titleCp949, int windowed) {
    ApplyMode(mode, bitsPerPixel);
    HWND hwnd = plat::CreateGameWindow(titleCp949 ? titleCp949 : "", g_ScreenWidth, g_ScreenHeight, windowed != 0,
                                       &DispatchWindowMessage);
    if (!hwnd) return E_FAIL;
    g_hWnd = hwnd;
    if (windowed) {
        int dw, dh;
        plat::GetDesktopSize(dw, dh);
        // Centres the window: an 800 x 600 screen on a 1920 x 1080 desktop goes to (560, 240).
        g_WindowX = (dw - g_ScreenWidth) / 2;
        g_WindowY = (dh - g_ScreenHeight) / 2;
        plat::MoveGameWindow(g_WindowX, g_WindowY);
    }
    plat::ShowGameWindow(hwnd);
    // Set before the output is opened, because ReleaseDisplay does nothing while this is false and
    // a failure below relies on it to clean up.
    g_DisplayOpen = true;
    ResetPresentRects();
    if (OpenVideoOutput() != 0) return E_FAIL;
    // Needs the output that was just opened, since the format is read from its white pixel.
    ProbePixelFormat();
    DetectWindowsVersion();
    g_Windowed = windowed;
    return 0;
}

void OpenDisplayInMemory(int mode) {
    // Drops the pages and output of an earlier display, so a repeated call starts with empty
    // slots.
    ReleaseDisplay();
    ApplyMode(mode, 16);
    g_DisplayOpen = true;
    g_SourceRect = PageRect{0, 0, g_ScreenWidth, g_ScreenHeight};
    g_WindowScreenRect = g_SourceRect;
}

void CreatePage(int page, int width, int height) {
    if (!g_DisplayOpen || !ValidPage(page)) return;
    // The old buffer is freed before the new one is requested, so both are not held at once; if
    // the allocation fails the slot stays empty.
    DropPage(page);
    g_Pages[page] = AllocatePage(width, height);
    if (!g_Pages[page]) {
        FatalDisplayError(g_hWnd, PageFailureText(page).c_str(), "Error");
        SetQuitFlag(true);
        return;
    }
    ClearPage(page, MakeColor16(0, 0, 0));
}

void ClearPage(int page, uint16_t colour) {
    DrawPage* p = GetPage(page);
    // Fills the whole buffer, including the padding beyond the page's own width and height.
    if (p) std::fill_n(p->pixels.get(), p->pixelCount, colour);
}

DrawPage* GetPage(int page) { return ValidPage(page) ? g_Pages[page].get() : nullptr; }

int LockPage(int page) {
    DrawPage* p = GetPage(page);
    // a page too small for the screen-wide primitives is never handed out
    if (!p || p->stride < g_ScreenWidth || p->pixelCount < static_cast<size_t>(p->stride) * g_ScreenHeight) return 0;
    g_DrawPixels = p->pixels.get();
    g_PagePitch = p->stride * 2;
    g_PageDesc = PageDesc{p->width, p->height, g_PagePitch, g_DrawPixels};
    return 1;
}

// Unlocking keeps the published pointer, and FetchPagePointer depends on that: it locks and
// unlocks just to set the globals.
void UnlockPage(int) {}

void FetchPagePointer(int page) {
    if (!GetPage(page)) return;
    if (LockPage(page)) UnlockPage(page);
}

int Rgb565FromWhite(uint16_t white) { return white == 0xFFFF ? 1 : 0; }

void ProbePixelFormat() {
    // without an output the pixel cannot be read: the format stays as it was
    if (uint16_t white = plat::VideoWhitePixel()) g_Rgb565 = Rgb565FromWhite(white);
}

// Slides the rectangle back inside without shrinking it, so w and h must not exceed the page; the
// callers here clamp them first. A 400 x 300 rectangle centred on (790, 300) of an 800 x 600 page
// starts at left 590, would end at 990, and is moved to 400..800.
PageRect PlaceRectOnPage(int centreX, int centreY, int w, int h, int width, int height) {
    PageRect r;
    r.left = std::max(0, centreX - w / 2);
    r.top = std::max(0, centreY - h / 2);
    r.right = r.left + w;
    r.bottom = r.top + h;
    if (r.right > width) {
        r.left = width - w;
        r.right = width;
    }
    if (r.bottom > height) {
        r.top = height - h;
        r.bottom = height;
    }
    return r;
}

PageRect ZoomSourceRect(int centreX, int centreY, int zoomAmount, int width, int height) {
    int w = width - zoomAmount;
    // Taking three quarters of the amount off the height keeps a 4:3 shape: an amount of 200 on
    // 800 x 600 leaves 600 x 450.
    int h = height - static_cast<int>(zoomAmount * 0.75);
    // an amount outside the page would give a rectangle off the page
    w = std::clamp(w, 1, std::max(1, width));
    h = std::clamp(h, 1, std::max(1, height));
    return PlaceRectOnPage(centreX, centreY, w, h, width, height);
}

void PresentZoomed(int centreX, int centreY) {
    g_SourceRect = ZoomSourceRect(centreX, centreY, g_ZoomAmount, g_ScreenWidth, g_ScreenHeight);
    DrawPage* p = GetPage(1);
    if (!p) return;
    if (g_Windowed) {
        // PageRect holds edges, while this rectangle takes a position with a width and height.
        plat::VideoRect src{g_SourceRect.left, g_SourceRect.top, g_SourceRect.right - g_SourceRect.left,
                            g_SourceRect.bottom - g_SourceRect.top};
        if (plat::VideoOutputIsVisible())
            plat::PresentPixels(p->pixels.get(), p->stride * 2, p->width, p->height, &src);
        return;
    }
    const PageRect whole{0, 0, std::min(p->width, g_ScreenWidth), std::min(p->height, g_ScreenHeight)};
    // Full screen enlarges page 1 in place and sends nothing to the output here, so a second call
    // without a redraw enlarges the enlarged picture again. A source equal to the whole page is
    // skipped because it would change nothing.
    if (g_SourceRect != whole && g_SourceRect.right <= p->width && g_SourceRect.bottom <= p->height)
        StretchPixels(p->pixels.get(), p->stride, g_SourceRect, p->pixels.get(), p->stride, whole);
}

int RestoreSurfaces() { return 0; }

int CopyPageRect(int sourcePage, int left, int top, int right, int bottom, int destPage, int x, int y) {
    DrawPage* src = GetPage(sourcePage);
    DrawPage* dst = GetPage(destPage);
    // Nothing is clipped: a rectangle that is partly off either page fails before a pixel is
    // written.
    if (!src || !dst || !RectOnPage(*src, left, top, right, bottom)) return E_FAIL;
    const int w = right - left, h = bottom - top;
    if (!RectOnPage(*dst, x, y, x + w, y + h)) return E_FAIL;
    // rows in an order that survives an overlapping copy within one page
    const bool upward = src == dst && y > top;
    for (int i = 0; i < h; ++i) {
        int row = upward ? h - 1 - i : i;
        std::memmove(dst->Row(y + row) + x, src->Row(top + row) + left, static_cast<size_t>(w) * 2);
    }
    return 0;
}

int CopyPage(int sourcePage, int destPage) {
    DrawPage* src = GetPage(sourcePage);
    if (!src) return E_FAIL;
    // The whole source has to fit, so a destination smaller than the source gives E_FAIL.
    return CopyPageRect(sourcePage, 0, 0, src->width, src->height, destPage, 0, 0);
}

int CopyPageRectKeyed(int sourcePage, int left, int top, int right, int bottom, int destPage, int x, int y) {
    DrawPage* src = GetPage(sourcePage);
    DrawPage* dst = GetPage(destPage);
    if (!src || !dst || !RectOnPage(*src, left, top, right, bottom)) return E_FAIL;
    // Without a key there is nothing to skip, and the plain copy moves whole rows at once.
    if (!src->colorKeyed) return CopyPageRect(sourcePage, left, top, right, bottom, destPage, x, y);
    const int w = right - left, h = bottom - top;
    if (!RectOnPage(*dst, x, y, x + w, y + h)) return E_FAIL;
    // a row is read whole before it is written, so a copy within one page holds
    const bool upward = src == dst && y > top;
    std::vector<uint16_t> row(w);
    for (int i = 0; i < h; ++i) {
        const int r = upward ? h - 1 - i : i;
        std::memcpy(row.data(), src->Row(top + r) + left, static_cast<size_t>(w) * 2);
        uint16_t* out = dst->Row(y + r) + x;
        for (int j = 0; j < w; ++j)
            if (row[j] != src->colorKey) out[j] = row[j];
    }
    return 0;
}

int StretchPageRect(int sourcePage, int left, int top, int right, int bottom, int destPage, int centreX, int centreY,
                    int shrinkX, int shrinkY) {
    DrawPage* src = GetPage(sourcePage);
    DrawPage* dst = GetPage(destPage);
    if (!src || !dst || !RectOnPage(*src, left, top, right, bottom)) return E_FAIL;
    const int width = std::min(g_ScreenWidth, dst->width), height = std::min(g_ScreenHeight, dst->height);
    // The clamp keeps at least one pixel and at most the page. On an 800 x 600 page, shrinking by
    // 200 and 150 leaves 600 x 450, which a centre of (400, 300) places at (100, 75). The source's
    // colour key is not applied.
    const int w = std::clamp(width - shrinkX, 1, width), h = std::clamp(height - shrinkY, 1, height);
    StretchPixels(src->pixels.get(), src->stride, PageRect{left, top, right, bottom}, dst->pixels.get(), dst->stride,
                  PlaceRectOnPage(centreX, centreY, w, h, width, height));
    return 0;
}

void ReleaseDisplay() {
    // Makes a repeated call harmless, which matters because FatalDisplayError calls this whatever
    // state the display is in. The window itself is left standing.
    if (!g_DisplayOpen) return;
    plat::DestroyVideoOutput();
    for (int i = 0; i < kPageCount; ++i) DropPage(i);
    FillDefaultPalette();
    g_DisplayOpen = false;
}

void FatalDisplayError(HWND hwnd, const char* textCp949, const char* captionCp949) {
    // The pages and output go before the box opens, so page pointers held by a caller are dead
    // when this returns.
    ReleaseDisplay();
    plat::SystemMessageBox(textCp949 ? textCp949 : "", captionCp949 ? captionCp949 : "", MB_OK);
    if (hwnd) plat::DestroyGameWindow(hwnd);
}

void DetectWindowsVersion() {
    // no Windows version to name on this system
    g_WindowsVersion[0] = '\0';
}

void LoadPalettePage(const char* bitmapName) {
    plat::Bitmap16 bmp;
    // A bitmap that cannot be loaded resets the palette to the defaults.
    ApplyPalette(LoadBitmapByName(bitmapName, bmp) ? &bmp : nullptr);
}

void ReloadBitmapPage(const char* bitmapName, int page) {
    LoadPalettePage(bitmapName);
    plat::Bitmap16 bmp;
    const bool loaded = LoadBitmapByName(bitmapName, bmp);
    // Unlike LoadBitmapPage this needs an existing page, keeps its size and stretches the bitmap
    // over it. A missing page is fatal; a missing bitmap leaves the pixels as they were, although
    // the palette has already been reset.
    DrawPage* p = GetPage(page);
    if (!p) {
        FatalDisplayError(g_hWnd, Text("_TEXT_BITMAP_LOAD_FAIL__", "비트맵 로딩 실패 !!!"), bitmapName ? bitmapName : "");
        return;
    }
    if (!loaded) return;
    StretchPixels(bmp.pixels.data(), bmp.width, PageRect{0, 0, bmp.width, bmp.height}, p->pixels.get(), p->stride,
                  PageRect{0, 0, p->width, p->height});
}

void LoadBitmapPage(const char* bitmapName, int page) {
    plat::Bitmap16 bmp;
    const bool loaded = LoadBitmapByName(bitmapName, bmp);
    ApplyPalette(loaded ? &bmp : nullptr);
    // The palette is set even when the page number is out of range; nothing else happens then.
    if (!ValidPage(page)) return;
    // The old page goes even if the bitmap failed to load, so the empty slot below stands for both
    // a failed load and a failed allocation.
    DropPage(page);
    if (loaded) g_Pages[page] = AllocatePage(bmp.width, bmp.height);
    if (!g_Pages[page]) {
        FatalDisplayError(g_hWnd, Text("_TEXT_BITMAP_LOAD_FAIL__", "비트맵 로딩 실패 !!!"), bitmapName ? bitmapName : "");
        return;
    }
    DrawPage& p = *g_Pages[page];
    // The buffer may be larger than the bitmap, and the part outside it would otherwise hold
    // undefined words.
    std::fill_n(p.pixels.get(), p.pixelCount, uint16_t{0});
    // Copied row by row because the page's stride can be wider than the bitmap: a 64-pixel row on
    // an 800-pixel screen is followed by 736 words of padding.
    for (int y = 0; y < bmp.height; ++y)
        std::memcpy(p.Row(y), &bmp.pixels[static_cast<size_t>(y) * bmp.width], static_cast<size_t>(bmp.width) * 2);
}

void SetPageColorKey(int page) {
    DrawPage* p = GetPage(page);
    if (!p) return;
    // cyan as this page stores it
    p->colorKey = MakeColor16(0, 255, 255);
    p->colorKeyed = true;
}

int ResetDisplayMode(int width, int height, int bitsPerPixel, int windowed) {
    if (width <= 0 || height <= 0 || width > kMaxPageSide || height > kMaxPageSide) return E_FAIL;
    // The new size is stored before anything can fail, so it stays in force even when E_FAIL is
    // returned further down.
    g_ScreenWidth = width;
    g_ScreenHeight = height;
    g_ScreenBpp = bitsPerPixel;
    g_Windowed = windowed;
    // The output is built for one size and format, so the old one goes before the window changes.
    // Pages are not reallocated here; LockPage refuses those that are now too small.
    plat::DestroyVideoOutput();
    if (!plat::GetGameWindow()) return E_FAIL;
    plat::ApplyWindowMode(width, height, windowed != 0);
    ResetPresentRects();
    if (OpenVideoOutput() != 0) return E_FAIL;
    ProbePixelFormat();
    return 1;
}
