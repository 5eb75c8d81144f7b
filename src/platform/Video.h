// Showing the drawing page in the game window, and reading Windows bitmaps.
// The page is uploaded into a streaming 16-bit texture each frame and drawn
// over the whole logical screen; the renderer's logical size keeps the picture's
// aspect in a full-screen window of any size and brings mouse coordinates back
// into picture space.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

struct VideoRect {
    int x = 0, y = 0, w = 0, h = 0;
};

enum class VideoResult { Ok, NoWindow, RendererFailed, TextureFailed };

// Makes the renderer on the game window and a streaming texture of the picture
// size in RGB565 (or RGB555).
VideoResult CreateVideoOutput(int width, int height, bool rgb565);
// Drops texture and renderer (before the window goes). Safe to repeat.
void DestroyVideoOutput();
bool HasVideoOutput();
// White as the output stores it (0xFFFF in RGB565, 0x7FFF in RGB555); 0 without an output.
uint16_t VideoWhitePixel();

// Uploads the pixels and shows them: the source part (all of it when null) is
// stretched over the whole picture area. False when nothing could be shown.
bool PresentPixels(const uint16_t* pixels, int pitchBytes, int width, int height, const VideoRect* source);

// Puts the window in or out of full screen at the picture size.
void ApplyWindowMode(int width, int height, bool windowed);
// The size of the desktop the window is on (800 x 600 when unknown).
void GetDesktopSize(int& width, int& height);
// The window's client area in screen coordinates.
void GetClientScreenRect(int& left, int& top, int& right, int& bottom);

// A Windows bitmap in 16-bit pixels, with the colour table of a palette bitmap.
struct Bitmap16 {
    int width = 0;
    int height = 0;
    std::vector<uint16_t> pixels;   // width x height, rows packed
    std::vector<uint32_t> palette;  // 0x00RRGGBB entries; empty for true-colour bitmaps
};

// Reads a BMP file from a disk path. False when it is missing or not a bitmap.
bool LoadBitmapFile(const std::string& diskPath, bool rgb565, Bitmap16& out);

}  // namespace plat
