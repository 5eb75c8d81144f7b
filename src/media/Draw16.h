// CPU drawing on the locked page (normally page 1) through g_DrawPixels: pixel
// (x, y) is word y * g_ScreenWidth + x, and the page rectangle is
// 0 <= x < g_ScreenWidth, 0 <= y < g_ScreenHeight. Colours are 16-bit words in
// the display's format, RGB565 or RGB555 after g_Rgb565.
#pragma once
#include <cstdint>

#include "media/Display.h"

extern int g_SplitRed;
extern int g_SplitGreen;
extern int g_SplitBlue;
extern int g_WavePhase;

void SplitColor16(uint16_t colour);

inline bool IsOnPage(int x, int y) {
    return static_cast<unsigned>(x) < static_cast<unsigned>(g_ScreenWidth) &&
           static_cast<unsigned>(y) < static_cast<unsigned>(g_ScreenHeight);
}

inline void PutPixel(int x, int y, uint16_t colour) {
    if (IsOnPage(x, y) && g_DrawPixels) g_DrawPixels[y * g_ScreenWidth + x] = colour;
}

// 0 outside the page (callers are meant to stay inside).
inline uint16_t ReadPixel(int x, int y) {
    return IsOnPage(x, y) && g_DrawPixels ? g_DrawPixels[y * g_ScreenWidth + x] : 0;
}

// Each channel moves from dst towards src by (256 - t) / 256, rounding towards
// minus infinity: d + ((w * (s - d)) >> 8). The product lies within +-2^14, so
// it is kept in 16 bits (which lets the span loops run eight pixels a vector).
template <bool k565>
inline uint16_t BlendAlpha16As(uint16_t dst, uint16_t src, unsigned w) {
    constexpr unsigned rs = k565 ? 11 : 10, gm = k565 ? 63 : 31;
    const int16_t w16 = static_cast<int16_t>(w);
    auto mix = [w16](int s, int d) {
        return d + (static_cast<int16_t>(w16 * static_cast<int16_t>(s - d)) >> 8);
    };
    const int r = mix((src >> rs) & 31, (dst >> rs) & 31);
    const int g = mix((src >> 5) & gm, (dst >> 5) & gm);
    const int b = mix(src & 31, dst & 31);
    return static_cast<uint16_t>(r << rs | g << 5 | b);
}

inline unsigned AlphaWeight(int t) { return static_cast<unsigned>(256 - (t < 0 ? 0 : t > 256 ? 256 : t)); }

inline uint16_t BlendAlpha16(uint16_t dst, uint16_t src, int t) {
    return g_Rgb565 ? BlendAlpha16As<true>(dst, src, AlphaWeight(t)) : BlendAlpha16As<false>(dst, src, AlphaWeight(t));
}

// Transparency t: 0 writes the colour, 256 leaves the pixel; outside 0..256 it is clamped.
inline void PutPixelAlpha(int x, int y, uint16_t colour, int t) {
    if (!IsOnPage(x, y) || !g_DrawPixels) return;
    uint16_t& p = g_DrawPixels[y * g_ScreenWidth + x];
    p = BlendAlpha16(p, colour, t);
}

inline uint16_t HalfBlendMask() { return g_Rgb565 ? 0x7BEF : 0x3DEF; }

inline void PutPixelHalfBlend(int x, int y, uint16_t colour) {
    if (!IsOnPage(x, y) || !g_DrawPixels) return;
    const uint16_t m = HalfBlendMask();
    uint16_t& p = g_DrawPixels[y * g_ScreenWidth + x];
    p = static_cast<uint16_t>(((p >> 1) & m) + ((colour >> 1) & m));
}

// Rectangles are inclusive of both edges unless said otherwise.
void DrawBox(int left, int top, int right, int bottom, uint16_t colour);
void FillBox(int left, int top, int right, int bottom, uint16_t colour);
void FillBoxHalfBlend(int left, int top, int right, int bottom, uint16_t colour);
void FillBoxOutlined(int left, int top, int right, int bottom, uint16_t fill, uint16_t outline);
// Pixels x1 up to but not including x2.
void DrawHorzLine(int x1, int x2, int y, uint16_t colour);
// Rows y1 up to but not including y2; the last page row is never reached.
void DrawVertLine(int y1, int y2, int x, uint16_t colour);
// Both ends drawn.
void DrawLine(int x1, int y1, int x2, int y2, uint16_t colour);
void DrawCornerBrackets(int left, int top, int right, int bottom, uint16_t colour);

// Scales the channels of [left, right) x [top, bottom) by percentages (clamped to 0..100).
void TintBox(int left, int top, int right, int bottom, int redPercent, int greenPercent, int bluePercent);
// Factors 0..128 (128 keeps a channel); outside that they are clamped.
void TintSpan(uint16_t* pixels, int count, int redFactor, int greenFactor, int blueFactor);
void TintSpanCopy(uint16_t* dest, const uint16_t* source, int count, int redFactor, int greenFactor, int blueFactor);
void CopySpan(uint16_t* dest, const uint16_t* source, int count);
void FillSpan(uint16_t* dest, uint16_t colour, int count);
void FillSpan32(uint16_t* dest, uint16_t colour, int count);
void ConvertSpan565To555(uint16_t* pixels, int count);
// Every channel of the page times percent / 100, kept within its field.
void ScaleBrightness(int percent);

// Copies a rectangle of a page into page 1 at (x, y), trimmed to page 1.
void BltClipped(PageRect source, int x, int y, int sourcePage);
// Rows of the source page copied into page 1 shifted by a sine wave that moves one step per call.
void DrawWaveEffect(int sourcePage, int period, int amplitude);
