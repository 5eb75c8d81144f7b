// The display and its drawing pages. Pages are 16-bit buffers in memory; page 1
// is the 800 x 600 drawing page, whose rows lie exactly g_ScreenWidth pixels
// apart (pitch 1,600 bytes), so primitives that index by the width and those
// that go through the lock's pitch address the same word. Page 0 is never a
// buffer: the window shows page 1 through the platform's video output.
#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "core/GameState.h"
#include "platform/WinTypes.h"

inline constexpr int E_FAIL = static_cast<int>(0x80004005);
inline constexpr int kPageCount = 10;

// Edges as in a window rectangle: right and bottom are one past the last pixel.
struct PageRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const PageRect&) const = default;
};

struct DrawPage {
    int width = 0;
    int height = 0;
    int stride = 0;  // pixels from one row to the next
    std::unique_ptr<uint16_t[]> pixels;
    size_t pixelCount = 0;  // words allocated
    bool colorKeyed = false;  // keyed copies skip source pixels of the key
    uint16_t colorKey = 0;
    uint16_t* Row(int y) { return pixels.get() + static_cast<size_t>(y) * stride; }
    const uint16_t* Row(int y) const { return pixels.get() + static_cast<size_t>(y) * stride; }
};

// What the last lock described.
struct PageDesc {
    int width = 0;
    int height = 0;
    int pitch = 0;  // bytes
    uint16_t* pixels = nullptr;
};

extern uint16_t* g_DrawPixels;  // pixel memory of the page locked last, normally page 1
extern int g_PagePitch;         // row pitch in bytes of the page locked last
extern PageDesc g_PageDesc;
extern int g_ScreenWidth;
extern int g_ScreenHeight;
extern int g_Rgb565;            // 1: pages hold RGB565, 0: RGB555
// A colour of 8-bit channels in the page's 16-bit format.
inline uint16_t MakeColor16(int red, int green, int blue) {
    const unsigned r = static_cast<uint16_t>(red), g = static_cast<uint16_t>(green), b = static_cast<uint16_t>(blue);
    if (g_Rgb565) return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
    return static_cast<uint16_t>((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
}
extern PageRect g_SourceRect;       // the part of the page the windowed present shows
extern char g_WindowsVersion[256];
// Set by the bitmap-page operations; no display here runs on a palette.
extern std::array<uint32_t, 256> g_Palette;

// 0 on success, E_FAIL on every failure. Creates the window and its video output.
int InitDisplay(HWND hwnd, void* instance, int showCommand, int mode, int bitsPerPixel, const char* titleCp949,
                int windowed);
// A display without window or output: pages live in memory and presents show
// nothing (tests, tools).
void OpenDisplayInMemory(int mode = 5);

// The mode table of the set-up: 0 320x200 ... 5 800x600, 6 1024x768. False for
// another mode, leaving the sizes alone.
bool LookUpDisplayMode(int mode, int& width, int& height);

void CreatePage(int page, int width, int height);
void ClearPage(int page, uint16_t colour);
// Null for an empty slot or a number outside 0..9.
DrawPage* GetPage(int page);
int LockPage(int page);
void UnlockPage(int page);
void FetchPagePointer(int page);

// Sets g_Rgb565 from the way the output stores white; leaves it when there is no output.
void ProbePixelFormat();
// 1 when a display that stores white this way holds RGB565.
int Rgb565FromWhite(uint16_t white);

// The windowed present's rectangles after the window moved: the whole page, and
// the client area where it now lies.
void ResetPresentRects();
void PresentZoomed(int centreX, int centreY);
// Sets the zoom amount and shows the page enlarged around the centre.
void PresentZoomAmount(int amount, int centreX, int centreY);
// The rectangle of w x h around the centre, moved to lie on a width x height page.
PageRect PlaceRectOnPage(int centreX, int centreY, int w, int h, int width, int height);
// The source rectangle of the zoomed present for a zoom amount.
PageRect ZoomSourceRect(int centreX, int centreY, int zoomAmount, int width, int height);

// Memory pages are never lost; kept for the callers' retry paths.
int RestoreSurfaces();
// 0 on success; E_FAIL when a page is missing or a rectangle does not fit.
int CopyPageRect(int sourcePage, int left, int top, int right, int bottom, int destPage, int x, int y);
int CopyPage(int sourcePage, int destPage);
// As CopyPageRect, skipping source pixels of the source page's colour key.
int CopyPageRectKeyed(int sourcePage, int left, int top, int right, int bottom, int destPage, int x, int y);
// The source rectangle stretched over (screen - shrink) pixels around the
// centre, kept on the destination page.
int StretchPageRect(int sourcePage, int left, int top, int right, int bottom, int destPage, int centreX, int centreY,
                    int shrinkX, int shrinkY);

void ReleaseDisplay();
void FatalDisplayError(HWND hwnd, const char* textCp949, const char* captionCp949);
void DetectWindowsVersion();

void ReloadBitmapPage(const char* bitmapName, int page);
// A new page of the bitmap's own size; without the bitmap the slot stays empty
// and the bitmap failure box shows.
void LoadBitmapPage(const char* bitmapName, int page);
void LoadPalettePage(const char* bitmapName);
// Keys the page's copies on cyan as the page stores it.
void SetPageColorKey(int page);
// Re-applies a mode on the existing window. 1 on success, E_FAIL on failure.
int ResetDisplayMode(int width, int height, int bitsPerPixel, int windowed);
