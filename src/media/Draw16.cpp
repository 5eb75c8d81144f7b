/*
 * Draws in software on 16-bit pixels: boxes, lines, tints and brightness go to the page behind
 * g_DrawPixels, span helpers work on memory the caller passes in, and copies reach page 1 through
 * GetPage. Shapes go either pixel by pixel through PutPixel, which drops whatever is off the page,
 * or are clipped first and written as whole rows. Tinting runs from TintBox through TintSpan and
 * TintSpanCopy to TintRun, where the display format picks the loop. DrawWaveEffect builds its
 * picture from one-row BltClipped calls and keeps its phase in g_WavePhase between calls.
 */
#include "media/Draw16.h"

#include <algorithm>
#include <cmath>
#include <cstring>

int g_SplitRed;
int g_SplitGreen;
int g_SplitBlue;
// Starting step of the wave for row 0, shared by all callers of DrawWaveEffect and kept within
// 0..period there.
int g_WavePhase;

namespace {

// The page rectangle intersected with an inclusive box; false when empty.
bool ClipInclusive(int& left, int& top, int& right, int& bottom) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, g_ScreenWidth - 1);
    bottom = std::min(bottom, g_ScreenHeight - 1);
    return left <= right && top <= bottom;
}

// Checks nothing: the caller must have clipped x and y and made sure g_DrawPixels is set.
inline uint16_t* PixelAt(int x, int y) { return g_DrawPixels + static_cast<size_t>(y) * g_ScreenWidth + x; }

inline int ClampInt(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// The span loops below keep out of their callers' analysis: with the weight's
// or factor's range known, GCC widens the 16-bit high multiplies to 32-bit lanes.
#if defined(__clang__)
#define SPAN_RUN_OUT_OF_LINE [[gnu::noinline]]
#else
#define SPAN_RUN_OUT_OF_LINE [[gnu::noipa]]
#endif

// Channel x factor >> 7, each channel in 16 bits and left where its result
// goes: red's product shifted up so the cut falls at its field, green's taken
// as the high half of (green in place) x 16 factor.
template <bool k565>
SPAN_RUN_OUT_OF_LINE void TintRun(uint16_t* dest, const uint16_t* source, int count, uint16_t rf, uint16_t gf,
                                  uint16_t bf) {
    constexpr unsigned redShift = k565 ? 11 : 10;
    constexpr uint16_t green = k565 ? 0x07E0 : 0x03E0, redField = k565 ? 0xF800 : 0x7C00;
    // With a factor of at most 128 the scales fit their fields: in 565, 128 << 4 is 2048, and 31 *
    // 2048 = 0xF800 still fits 16 bits.
    const auto redScale = static_cast<uint16_t>(rf << (redShift - 7)), greenScale = static_cast<uint16_t>(gf << 4);
    for (int i = 0; i < count; ++i) {
        const uint16_t c = source[i];
        // The mask cuts off the fraction below red's field. In 565, red 31 at factor 64 gives 31 *
        // 1024 = 31744, and masking leaves 15 << 11, the same as 31 * 64 >> 7.
        const auto r = static_cast<uint16_t>(static_cast<uint16_t>(((c >> redShift) & 31) * redScale) & redField);
        // Green is already 5 bits up and its factor 4 more, so dropping 16 bits equals a shift by
        // 7: 63 at factor 64 gives 2016 * 1024 >> 16 = 31.
        const auto g = static_cast<uint16_t>((static_cast<uint32_t>(c & green) * greenScale) >> 16);
        const auto b = static_cast<uint16_t>(static_cast<uint16_t>((c & 31) * bf) >> 7);
        dest[i] = static_cast<uint16_t>(r | g << 5 | b);
    }
}

}  // namespace

// Leaves its result in the three g_Split globals, so the next call overwrites it. Fields are only
// shifted up, not stretched: a full 5-bit channel reads 248 and a full 6-bit green 252, not 255.
void SplitColor16(uint16_t c) {
    if (g_Rgb565) {
        g_SplitRed = ((c >> 11) & 31) << 3;
        g_SplitGreen = ((c >> 5) & 63) << 2;
    } else {
        g_SplitRed = ((c >> 10) & 31) << 3;
        g_SplitGreen = ((c >> 5) & 31) << 3;
    }
    g_SplitBlue = (c & 31) << 3;
}

void DrawBox(int left, int top, int right, int bottom, uint16_t colour) {
    if (right < left || bottom < top) return;
    // The loop bounds stop one pixel outside the page, so a huge box costs no more than a
    // page-sized one; PutPixel drops the extra rows.
    for (int y = std::max(top, -1); y <= std::min(bottom, g_ScreenHeight); ++y) {
        PutPixel(left, y, colour);
        PutPixel(right, y, colour);
    }
    // The corners belong to the vertical sides, so this loop runs strictly between them and is
    // empty for boxes one or two pixels wide.
    for (int x = std::max(left + 1, -1); x <= std::min(right - 1, g_ScreenWidth); ++x) {
        PutPixel(x, top, colour);
        PutPixel(x, bottom, colour);
    }
}

void FillBox(int left, int top, int right, int bottom, uint16_t colour) {
    if (right < left || bottom < top || !g_DrawPixels) return;
    if (left >= 0 && top >= 0 && right <= g_ScreenWidth - 1 && bottom <= g_ScreenHeight - 1) {
        // the whole box is on the page: rows written directly, two pixels a store
        const uint32_t pair = static_cast<uint32_t>(colour) << 16 | colour;
        const int length = right - left + 1;
        for (int y = top; y <= bottom; ++y) {
            uint16_t* row = PixelAt(left, y);
            int n = length;
            // An odd row writes one pixel first so that the rest divides into pairs: length 5 is
            // one single pixel and two stores.
            if (n & 1) {
                *row++ = colour;
                --n;
            }
            // memcpy because row may be aligned to two bytes only, which a direct 32-bit store
            // does not allow.
            for (int i = 0; i < n; i += 2) std::memcpy(row + i, &pair, 4);
        }
        return;
    }
    // partly off the page: only the pixels PutPixel would write
    if (!ClipInclusive(left, top, right, bottom)) return;
    for (int y = top; y <= bottom; ++y) std::fill_n(PixelAt(left, y), right - left + 1, colour);
}

void FillBoxHalfBlend(int left, int top, int right, int bottom, uint16_t colour) {
    if (right < 0 || bottom < 0 || left >= g_ScreenWidth || top >= g_ScreenHeight || !g_DrawPixels) return;
    if (!ClipInclusive(left, top, right, bottom)) return;
    const uint16_t m = HalfBlendMask();
    // Halving before adding keeps each sum inside its field, and the mask removes the bit shifted
    // in from the channel above. The lost low bits darken slightly: 0xFFFF over 0xFFFF in 565
    // gives 0x7BEF + 0x7BEF = 0xF7DE.
    const uint16_t half = static_cast<uint16_t>((colour >> 1) & m);
    for (int y = top; y <= bottom; ++y) {
        uint16_t* row = PixelAt(left, y);
        for (int i = 0, n = right - left + 1; i < n; ++i) row[i] = static_cast<uint16_t>(((row[i] >> 1) & m) + half);
    }
}

void FillBoxOutlined(int left, int top, int right, int bottom, uint16_t fill, uint16_t outline) {
    // The fill covers the edges too, so the outline has to come second.
    FillBox(left, top, right, bottom, fill);
    DrawBox(left, top, right, bottom, outline);
}

void DrawHorzLine(int x1, int x2, int y, uint16_t colour) {
    if (y < 0 || y >= g_ScreenHeight || !g_DrawPixels) return;
    x1 = std::max(x1, 0);
    // x2 is exclusive, so it is held to the width itself and not to the last column. Ends given in
    // reverse order draw nothing.
    x2 = std::min(x2, g_ScreenWidth);
    if (x2 <= x1) return;
    std::fill_n(PixelAt(x1, y), x2 - x1, colour);
}

void DrawVertLine(int y1, int y2, int x, uint16_t colour) {
    if (x < 0 || x >= g_ScreenWidth || !g_DrawPixels) return;
    y1 = std::max(y1, 0);
    y2 = std::min(y2, g_ScreenHeight - 1);
    for (int y = y1; y < y2; ++y) *PixelAt(x, y) = colour;
}

// Steps along the longer axis and lets e collect the shorter one, moving sideways as soon as e is
// positive. From (0,0) to (4,2) that plots (0,0), (1,1), (2,1), (3,2), (4,2). Equal ends plot a
// single pixel. The line is not clipped beforehand, so off-page parts are still walked and
// PutPixel drops them.
void DrawLine(int x1, int y1, int x2, int y2, uint16_t colour) {
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const int sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
    int e = 0, x = x1, y = y1;
    if (dx > dy) {
        for (int i = 0; i <= dx; ++i) {
            PutPixel(x, y, colour);
            x += sx;
            e += dy;
            if (e > 0) {
                // e stays above -dx and at or below 0 after each step, which is why the line
                // arrives exactly at y2 on its last pixel.
                e -= dx;
                y += sy;
            }
        }
    } else {
        for (int i = 0; i <= dy; ++i) {
            PutPixel(x, y, colour);
            y += sy;
            e += dx;
            if (e > 0) {
                e -= dy;
                x += sx;
            }
        }
    }
}

void DrawCornerBrackets(int left, int top, int right, int bottom, uint16_t colour) {
    for (int y = top; y <= top + 10; ++y) {
        PutPixel(left, y, colour);
        PutPixel(right, y, colour);
    }
    for (int y = bottom - 10; y <= bottom; ++y) {
        PutPixel(left, y, colour);
        PutPixel(right, y, colour);
    }
    for (int x = left + 1; x <= left + 9; ++x) {
        PutPixel(x, top, colour);
        PutPixel(x, bottom, colour);
    }
    for (int x = right - 10; x <= right - 1; ++x) {
        PutPixel(x, top, colour);
        PutPixel(x, bottom, colour);
    }
    // Every corner gets two bars, four pixels thick counting the box's own edge, that reach three
    // pixels outward and ten pixels along the edge. FillBox includes both ends, so left - 3 to
    // left + 10 is 14 pixels.
    FillBox(left - 3, top - 3, left + 10, top, colour);
    FillBox(left - 3, top - 3, left, top + 10, colour);
    FillBox(right - 10, top - 3, right + 3, top, colour);
    FillBox(right, top - 3, right + 3, top + 10, colour);
    FillBox(left - 3, bottom - 10, left, bottom, colour);
    FillBox(left - 3, bottom, left + 10, bottom + 3, colour);
    FillBox(right, bottom - 10, right + 3, bottom, colour);
    FillBox(right - 10, bottom, right + 3, bottom + 3, colour);
}

void TintBox(int left, int top, int right, int bottom, int redPercent, int greenPercent, int bluePercent) {
    if (!g_DrawPixels) return;
    int w = right - left, h = bottom - top;
    if (right < 0 || bottom < 0 || left >= g_ScreenWidth || top >= g_ScreenHeight) return;
    if (left < 0) {
        // left is negative here, so adding it shortens the width by the part cut off. A box ending
        // exactly at column 0 comes out with width 0 and is caught by the test below.
        w += left;
        left = 0;
    }
    if (top < 0) {
        h += top;
        top = 0;
    }
    if (left + w >= g_ScreenWidth) w = g_ScreenWidth - left;
    if (top + h >= g_ScreenHeight) h = g_ScreenHeight - top;
    if (w < 1 || h < 1) return;
    // Percent becomes 128ths, the unit of the span functions, rounded down: 50 gives 64, 99 gives
    // 126, and 100 gives 128, which leaves the channel unchanged.
    const int rf = ClampInt(redPercent, 0, 100) * 128 / 100;
    const int gf = ClampInt(greenPercent, 0, 100) * 128 / 100;
    const int bf = ClampInt(bluePercent, 0, 100) * 128 / 100;
    for (int y = top; y < top + h; ++y) TintSpan(PixelAt(left, y), w, rf, gf, bf);
}

void TintSpan(uint16_t* pixels, int count, int redFactor, int greenFactor, int blueFactor) {
    TintSpanCopy(pixels, pixels, count, redFactor, greenFactor, blueFactor);
}

// dest may be the same span as source, as TintSpan uses it, because each pixel is read before it
// is written.
void TintSpanCopy(uint16_t* dest, const uint16_t* source, int count, int redFactor, int greenFactor, int blueFactor) {
    if (!dest || !source || count < 1) return;
    // a factor above 128 would carry a channel into its neighbour
    const auto rf = static_cast<uint16_t>(ClampInt(redFactor, 0, 128)), gf = static_cast<uint16_t>(ClampInt(greenFactor, 0, 128)),
               bf = static_cast<uint16_t>(ClampInt(blueFactor, 0, 128));
    // The format is chosen once per span, which keeps the test out of the pixel loop.
    if (g_Rgb565)
        TintRun<true>(dest, source, count, rf, gf, bf);
    else
        TintRun<false>(dest, source, count, rf, gf, bf);
}

void CopySpan(uint16_t* dest, const uint16_t* source, int count) {
    // count is in pixels, hence the doubling to bytes; memmove lets the two spans overlap.
    if (dest && source && count > 0) std::memmove(dest, source, static_cast<size_t>(count) * 2);
}

void FillSpan(uint16_t* dest, uint16_t colour, int count) {
    if (dest && count > 0) std::fill_n(dest, count, colour);
}

void FillSpan32(uint16_t* dest, uint16_t colour, int count) { FillSpan(dest, colour, count); }

void ConvertSpan565To555(uint16_t* pixels, int count) {
    if (!pixels) return;
    for (int i = 0; i < count; ++i) {
        const uint16_t c = pixels[i];
        // Green loses its lowest bit (63 becomes 31), so 0xFFFF turns into 0x7FFF. Run it once per
        // span: a second pass would read the 555 result as 565 and mix up the channels.
        pixels[i] = static_cast<uint16_t>((c >> 11) << 10 | (((c >> 5) & 63) >> 1) << 5 | (c & 31));
    }
}

void ScaleBrightness(int percent) {
    if (!g_DrawPixels) return;
    const bool is565 = g_Rgb565 != 0;
    const int redShift = is565 ? 11 : 10, greenMax = is565 ? 63 : 31;
    // a channel may not spill into its neighbour, above 100 % or below 0
    uint16_t five[32], green[64];
    // Tables spare a division per channel and pixel. At 150 percent, 16 becomes 24, while 31 would
    // be 46 and is held at 31.
    for (int v = 0; v < 32; ++v) five[v] = static_cast<uint16_t>(ClampInt(v * percent / 100, 0, 31));
    // In 555 only the first 32 entries are filled; the lookup masks with greenMax, so it stays
    // within them.
    for (int v = 0; v <= greenMax; ++v) green[v] = static_cast<uint16_t>(ClampInt(v * percent / 100, 0, greenMax));
    uint16_t* p = g_DrawPixels;
    for (size_t i = 0, n = static_cast<size_t>(g_ScreenWidth) * g_ScreenHeight; i < n; ++i) {
        const uint16_t c = p[i];
        p[i] = static_cast<uint16_t>(five[(c >> redShift) & 31] << redShift | green[(c >> 5) & greenMax] << 5 |
                                     five[c & 31]);
    }
}

void BltClipped(PageRect source, int x, int y, int sourcePage) {
    DrawPage* src = GetPage(sourcePage);
    DrawPage* dst = GetPage(1);
    if (!src || !dst) return;
    // the source rectangle itself must lie on its page
    source.left = std::max(source.left, 0);
    source.top = std::max(source.top, 0);
    source.right = std::min(source.right, src->width);
    source.bottom = std::min(source.bottom, src->height);
    int w = source.right - source.left, h = source.bottom - source.top;
    // Must come after trimming, which can leave nothing or a negative size for a rectangle off its
    // page.
    if (w <= 0 || h <= 0) return;
    if (x >= dst->width || y >= dst->height || x + w <= 0 || y + h <= 0) return;
    if (x < 0) {
        // x is negative, so the source starts further right by the hidden columns: x = -5 skips 5
        // and narrows w by 5. The test above guarantees that some width remains.
        source.left -= x;
        w += x;
        x = 0;
    }
    if (y < 0) {
        source.top -= y;
        h += y;
        y = 0;
    }
    w = std::min(w, dst->width - x);
    h = std::min(h, dst->height - y);
    for (int i = 0; i < h; ++i) {
        // When a page is copied onto itself further down, rows go from the bottom up, otherwise a
        // row could be overwritten before it is read. memmove handles overlap within a row.
        int row = (src == dst && y > source.top) ? h - 1 - i : i;
        std::memmove(dst->Row(y + row) + x, src->Row(source.top + row) + source.left, static_cast<size_t>(w) * 2);
    }
}

void DrawWaveEffect(int sourcePage, int period, int amplitude) {
    DrawPage* page = GetPage(1);
    if (!page || !GetPage(sourcePage) || period <= 0) return;
    if (++g_WavePhase > period) g_WavePhase = 0;
    const int width = page->width;
    const uint16_t black = MakeColor16(0, 0, 0);
    int d = g_WavePhase;
    for (int i = 0; i < page->height; ++i) {
        // 360 / period is a whole number of degrees per step, and the small constant turns degrees
        // into radians. With period 36 and amplitude 8, d = 9 is 90 degrees and shifts the row 8
        // pixels right.
        const int offset = static_cast<int>(std::sin(360 / period * d * 0.0174532925) * amplitude);
        BltClipped(PageRect{0, i, width, i + 1}, offset, i, sourcePage);
        if (offset < 0) {
            // A row shifted left leaves a gap at its right end that would still show old pixels.
            // The max covers a shift wider than the page, where the whole row turns black.
            const int from = std::max(0, width + offset);
            std::fill(page->Row(i) + from, page->Row(i) + width, black);
        } else if (offset > 0) {
            std::fill_n(page->Row(i), std::min(offset, width), black);
        }
        // Wraps like g_WavePhase, so successive rows continue the wave.
        if (++d > period) d = 0;
    }
}
