// The light overlay of the dark screens: one light value per drawing-page
// pixel (32 leaves the pixel as it is, 0 makes it black) multiplied into the
// page each frame, then reset to the ambient level and raised in circles
// around the lights for the next frame.
#pragma once
#include <cstdint>
#include <vector>

inline constexpr int kFullLight = 32;
inline constexpr int kDefaultAmbientLight = 10;
inline constexpr int kDistanceTableRadius = 800;
inline constexpr int kMaxLightStrength = 400;

// g_LightWidth x g_LightHeight, row by row; written only through the
// functions below (the multiply relies on knowing when a value exceeds 32).
extern std::vector<uint16_t> g_LightBuffer;
extern int g_LightWidth;
extern int g_LightHeight;
extern int32_t g_AmbientLight;                 // what the buffer is reset to
extern std::vector<uint16_t> g_DistanceTable;  // g_DistanceTableSide squared, row by row
extern int g_DistanceTableSide;

// The buffer at the ambient level and the distance table (start-up). The
// functions below remake whichever they need on first use after a release.
void CreateLightOverlay();
// Frees both buffers (shut-down); a later use makes them again.
void ReleaseLightOverlay();
// (Re)makes the buffer at the display size with every value = level; false
// when memory runs out (the buffer then stays empty).
bool CreateLightBuffer(int level);
// The table of side 2 radius + 1: the doubled distance from the point
// (radius / 2 + 1, radius / 2 + 1), truncated.
bool CreateDistanceTable(int radius);
// Multiplies every pixel of the page locked last by its light value, channel
// by channel, rounding down.
void ApplyLightMap();
// The values of the square of columns cx - h .. cx + h - 1 and rows
// cy - h .. cy + h - 1 that lie on the page go back to the ambient level.
void ResetLightSquare(int cx, int cy, int halfSize);
// Raises the values around the point to at most 32: a value becomes the
// larger of itself and min(s - D, 64) / 2 (D the doubled distance). Lights
// overlap by their maximum, not their sum. Strengths above 400 count as 400.
void AddLightCircle(int cx, int cy, int strength);

// The light multiply of one row (pixels in the display's 16-bit format).
void ApplyLightRow(uint16_t* pixels, const uint16_t* light, int count, bool rgb565);
