#include "effects/LightOverlay.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "media/Display.h"

std::vector<uint16_t> g_LightBuffer;
int g_LightWidth = 0;
int g_LightHeight = 0;
int32_t g_AmbientLight = kDefaultAmbientLight;
std::vector<uint16_t> g_DistanceTable;
int g_DistanceTableSide = 0;

namespace {
// The centre of the table that lies on the light's centre.
int TableCentre() { return kDistanceTableRadius / 2 + 1; }

// True while every value the functions here wrote lies in 0..32, so the page
// multiply can skip the per-row check for brighter values.
bool g_LightAtMostFull = true;

bool IsUpToFull(int level) { return level >= 0 && level <= kFullLight; }

// Made at start-up; remade on first use when released since.
bool HaveLightBuffer() {
    if (g_LightBuffer.empty()) CreateLightBuffer(g_AmbientLight);
    return !g_LightBuffer.empty();
}

bool HaveDistanceTable() {
    if (g_DistanceTable.empty()) CreateDistanceTable(kDistanceTableRadius);
    return !g_DistanceTable.empty();
}
}  // namespace

void CreateLightOverlay() {
    CreateLightBuffer(g_AmbientLight);
    CreateDistanceTable(kDistanceTableRadius);
}

void ReleaseLightOverlay() {
    std::vector<uint16_t>().swap(g_LightBuffer);
    std::vector<uint16_t>().swap(g_DistanceTable);
    g_LightWidth = g_LightHeight = 0;
    g_DistanceTableSide = 0;
    g_LightAtMostFull = true;
}

bool CreateLightBuffer(int level) {
    try {
        g_LightBuffer.assign(static_cast<size_t>(g_ScreenWidth) * static_cast<size_t>(g_ScreenHeight),
                             static_cast<uint16_t>(level));
    } catch (const std::bad_alloc&) {
        std::vector<uint16_t>().swap(g_LightBuffer);
        g_LightWidth = g_LightHeight = 0;
        return false;
    }
    g_LightWidth = g_ScreenWidth;
    g_LightHeight = g_ScreenHeight;
    g_LightAtMostFull = IsUpToFull(level);
    return true;
}

bool CreateDistanceTable(int radius) {
    const int side = 2 * radius + 1;
    const int centre = radius / 2 + 1;
    try {
        g_DistanceTable.assign(static_cast<size_t>(side) * static_cast<size_t>(side), 0);
    } catch (const std::bad_alloc&) {
        std::vector<uint16_t>().swap(g_DistanceTable);
        g_DistanceTableSide = 0;
        return false;
    }
    g_DistanceTableSide = side;
    for (int i = 0; i < side; ++i) {
        for (int j = 0; j < side; ++j) {
            const int64_t di = 2 * (i - centre), dj = 2 * (j - centre);
            g_DistanceTable[static_cast<size_t>(i) * side + j] =
                static_cast<uint16_t>(std::sqrt(static_cast<double>(di * di + dj * dj)));
        }
    }
    return true;
}

namespace {
// Any light value: a channel's product wraps at 16 bits and is then cut to its
// field. 16-bit lanes throughout.
template <unsigned RedShift, unsigned GreenMask>
void LightRowAnyLevel(uint16_t* __restrict pixels, const uint16_t* __restrict light, int count) {
    for (int i = 0; i < count; ++i) {
        const uint16_t p = pixels[i], l = light[i];
        const uint16_t r = std::min<uint16_t>(uint16_t(((p >> RedShift) & 31u) * l) >> 5, 31);
        const uint16_t g = std::min<uint16_t>(uint16_t(((p >> 5) & GreenMask) * l) >> 5, GreenMask);
        const uint16_t b = std::min<uint16_t>(uint16_t((p & 31u) * l) >> 5, 31);
        pixels[i] = uint16_t(r << RedShift | g << 5 | b);
    }
}

// Lights of at most 32, where no channel's product reaches past its own
// field: red and blue go through one multiply, red from the high half of
// (red, blue) x light and blue from its low bits, so a pixel costs three
// multiplies and no clamps. 555 doubles the light so both formats cut at the
// same bits.
template <bool k565>
void LightRowUpToFull(uint16_t* __restrict pixels, const uint16_t* __restrict light, int count) {
    constexpr unsigned redShift = k565 ? 11 : 10, scale = k565 ? 0 : 1;
    constexpr uint16_t redBlue = k565 ? 0xF81F : 0x7C1F, green = k565 ? 0x07E0 : 0x03E0;
    // where blue's and green's light-scaled values sit before the last shift
    constexpr uint16_t blueKept = uint16_t(0x03E0u << scale), greenKept = uint16_t(0xFC00u << scale);
#pragma GCC unroll 2
    for (int i = 0; i < count; ++i) {
        const uint16_t p = pixels[i], l = uint16_t(light[i] << scale);
        const uint16_t rb = p & redBlue, g = p & green;
        const uint16_t red = uint16_t((uint32_t(rb) * l) >> 16);
        const uint16_t blue = uint16_t(rb * l) & blueKept, greenBits = uint16_t(g * l) & greenKept;
        pixels[i] = uint16_t(uint16_t(red << redShift) | uint16_t(uint16_t(blue | greenBits) >> (5 + scale)));
    }
}

bool AllAtMostFull(const uint16_t* light, int count) {
    int16_t lowest = 0, highest = 0;  // signed, so values from 32768 show as negative
    for (int i = 0; i < count; ++i) {
        lowest = std::min(lowest, static_cast<int16_t>(light[i]));
        highest = std::max(highest, static_cast<int16_t>(light[i]));
    }
    return lowest >= 0 && highest <= kFullLight;
}
}  // namespace

void ApplyLightRow(uint16_t* pixels, const uint16_t* light, int count, bool rgb565) {
    if (count < 1) return;
    if (AllAtMostFull(light, count)) {
        if (rgb565)
            LightRowUpToFull<true>(pixels, light, count);
        else
            LightRowUpToFull<false>(pixels, light, count);
    } else if (rgb565) {
        LightRowAnyLevel<11, 63>(pixels, light, count);
    } else {
        LightRowAnyLevel<10, 31>(pixels, light, count);
    }
}

void ApplyLightMap() {
    if (!g_DrawPixels || !HaveLightBuffer()) return;
    const int width = std::min(g_PageDesc.width > 0 ? g_PageDesc.width : g_ScreenWidth, g_LightWidth);
    const int height = std::min(g_PageDesc.height > 0 ? g_PageDesc.height : g_ScreenHeight, g_LightHeight);
    const int stride = g_PagePitch / 2;
    for (int y = 0; y < height; ++y) {
        uint16_t* pixels = g_DrawPixels + static_cast<size_t>(y) * stride;
        const uint16_t* light = g_LightBuffer.data() + static_cast<size_t>(y) * g_LightWidth;
        if (!g_LightAtMostFull)
            ApplyLightRow(pixels, light, width, g_Rgb565 != 0);
        else if (g_Rgb565)
            LightRowUpToFull<true>(pixels, light, width);
        else
            LightRowUpToFull<false>(pixels, light, width);
    }
}

void ResetLightSquare(int cx, int cy, int h) {
    if (!HaveLightBuffer()) return;
    if (!IsUpToFull(g_AmbientLight)) g_LightAtMostFull = false;
    const int left = std::max(cx - h, 0), right = std::min(cx + h, g_LightWidth);
    const int top = std::max(cy - h, 0), bottom = std::min(cy + h, g_LightHeight);
    for (int y = top; y < bottom; ++y)
        std::fill_n(g_LightBuffer.begin() + static_cast<ptrdiff_t>(y) * g_LightWidth + left, std::max(right - left, 0),
                    static_cast<uint16_t>(g_AmbientLight));
}

void AddLightCircle(int cx, int cy, int strength) {
    if (!HaveLightBuffer()) return;
    const int s = std::min(strength, kMaxLightStrength);
    if (s <= 0) return;
    const int c = TableCentre();
    int x0 = cx - s, x1 = cx + s, y0 = cy - s / 2, y1 = cy + s / 2;
    int tx = c - s, ty = c - s / 2;
    if (x1 < 0 || y1 < 0 || x0 >= g_LightWidth || y0 >= g_LightHeight) return;
    if (x0 < 0) {
        tx -= x0;
        x0 = 0;
    }
    if (y0 < 0) {
        ty -= y0;
        y0 = 0;
    }
    // the window stops one pixel short of the right and bottom edges
    x1 = std::min(x1, g_LightWidth - 2);
    y1 = std::min(y1, g_LightHeight - 2);
    // D is at least twice the column distance, so columns further than s / 2
    // from the centre raise nothing: skip them
    const int skip = std::max(0, cx - s / 2 - x0);
    tx += skip;
    x0 += skip;
    x1 = std::min(x1, cx + s / 2);
    if (x1 < x0 || !HaveDistanceTable()) return;
    const int16_t strength16 = static_cast<int16_t>(s);
    for (int y = y0, row = ty; y <= y1; ++y, ++row) {
        uint16_t* __restrict light = g_LightBuffer.data() + static_cast<size_t>(y) * g_LightWidth + x0;
        const uint16_t* __restrict dist = g_DistanceTable.data() + static_cast<size_t>(row) * g_DistanceTableSide + tx;
        for (int i = 0; i <= x1 - x0; ++i) {
            const int16_t left = static_cast<int16_t>(strength16 - static_cast<int16_t>(std::min<uint16_t>(dist[i], 0x7FFF)));
            const uint16_t raised = static_cast<uint16_t>(std::min<int16_t>(std::max<int16_t>(left, 0), 64) >> 1);
            light[i] = std::max(light[i], raised);
        }
    }
}
