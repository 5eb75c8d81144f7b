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
// 16-bit lanes throughout (a channel of at most 63 times a light of at most
// 32 fits), so the compiler packs eight pixels per multiply.
template <unsigned RedShift, unsigned GreenMask>
void LightRow(uint16_t* __restrict pixels, const uint16_t* __restrict light, int count) {
    for (int i = 0; i < count; ++i) {
        const uint16_t p = pixels[i], l = light[i];
        const uint16_t r = std::min<uint16_t>(uint16_t(((p >> RedShift) & 31u) * l) >> 5, 31);
        const uint16_t g = std::min<uint16_t>(uint16_t(((p >> 5) & GreenMask) * l) >> 5, GreenMask);
        const uint16_t b = std::min<uint16_t>(uint16_t((p & 31u) * l) >> 5, 31);
        pixels[i] = uint16_t(r << RedShift | g << 5 | b);
    }
}
}  // namespace

void ApplyLightRow(uint16_t* pixels, const uint16_t* light, int count, bool rgb565) {
    if (rgb565)
        LightRow<11, 63>(pixels, light, count);
    else
        LightRow<10, 31>(pixels, light, count);
}

void ApplyLightMap() {
    if (!g_DrawPixels || g_LightBuffer.empty()) return;
    const int width = std::min(g_PageDesc.width > 0 ? g_PageDesc.width : g_ScreenWidth, g_LightWidth);
    const int height = std::min(g_PageDesc.height > 0 ? g_PageDesc.height : g_ScreenHeight, g_LightHeight);
    const int stride = g_PagePitch / 2;
    for (int y = 0; y < height; ++y)
        ApplyLightRow(g_DrawPixels + static_cast<size_t>(y) * stride,
                      g_LightBuffer.data() + static_cast<size_t>(y) * g_LightWidth, width, g_Rgb565 != 0);
}

void ResetLightSquare(int cx, int cy, int h) {
    if (g_LightBuffer.empty()) return;
    const int left = std::max(cx - h, 0), right = std::min(cx + h, g_LightWidth);
    const int top = std::max(cy - h, 0), bottom = std::min(cy + h, g_LightHeight);
    for (int y = top; y < bottom; ++y)
        std::fill_n(g_LightBuffer.begin() + static_cast<ptrdiff_t>(y) * g_LightWidth + left, std::max(right - left, 0),
                    static_cast<uint16_t>(g_AmbientLight));
}

void AddLightCircle(int cx, int cy, int strength) {
    if (g_LightBuffer.empty() || g_DistanceTable.empty()) return;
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
    if (x1 < x0) return;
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
