// A drawing page in memory for the blitter tests, and small fixtures.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "media/Display.h"
#include "writers/SpriteWriter.h"
#include "media/TextTable.h"

struct TestPage {
    std::vector<uint16_t> pixels;
    uint16_t* oldPixels;
    int oldPitch, oldRgb;
    int width;
    explicit TestPage(uint16_t fill = 0x1234, int rgb565 = 1, int w = 800, int h = 600)
        : pixels(size_t(w) * h, fill), oldPixels(g_DrawPixels), oldPitch(g_PagePitch), oldRgb(g_Rgb565), width(w) {
        TextTable::GetInstance();  // its own load must not show among the recorded boxes
        g_DrawPixels = pixels.data();
        g_PagePitch = w * 2;
        g_ScreenWidth = w;
        g_ScreenHeight = h;
        g_Rgb565 = rgb565;
        g_bGameExit = false;
    }
    ~TestPage() {
        g_DrawPixels = oldPixels;
        g_PagePitch = oldPitch;
        g_Rgb565 = oldRgb;
        g_ScreenWidth = 800;
        g_ScreenHeight = 600;
        g_bGameExit = false;
    }
    uint16_t& At(int x, int y) { return pixels[size_t(y) * width + x]; }
};

// A frame whose pixel (c, r) is 0x0100 * r + c, with the key colour wherever
// keyAt says so.
template <class KeyAt>
SpriteImage PatternFrame(int w, int h, KeyAt keyAt) {
    SpriteImage img{w, h, std::vector<uint16_t>(size_t(w) * h)};
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) img.pixels[size_t(r) * w + c] = keyAt(c, r) ? 0x07FF : uint16_t(0x0100 * r + c);
    return img;
}

inline std::string AsString(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }
