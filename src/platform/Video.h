// Showing the drawing page in the game window, and reading Windows bitmaps.
// The page (on the software renderer, the part that changed) is uploaded into a streaming texture and drawn over the
// picture's area: the largest rectangle of the picture's aspect that fits the
// renderer's real output, centred. Pointer positions come back into picture
// space through the same area.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct VideoRect {
    int x = 0, y = 0, w = 0, h = 0;
};

enum class VideoResult { Ok, NoWindow, RendererFailed, TextureFailed };

// How the picture reaches the screen. Auto takes a hardware renderer where
// there is one and SDL's software renderer where the "accelerated" one would
// only be a software rasterizer (presenting through it costs many times more).
enum class RendererChoice { Auto, Accelerated, Software };
// The setting naming the choice: auto / accelerated / software.
inline constexpr const char* kRendererSetting = "Renderer";
// Any other text is Auto.
RendererChoice ParseRendererChoice(std::string_view text);
// True for the name a GL driver gives for rendering on the CPU (llvmpipe,
// softpipe, swrast, ...).
bool IsSoftwareRasterizerName(std::string_view glRenderer);

// Makes the renderer on the game window and a streaming texture of the picture
// size; the pages hold RGB565 (or RGB555). The choice comes from the setting.
VideoResult CreateVideoOutput(int width, int height, bool rgb565);
VideoResult CreateVideoOutput(int width, int height, bool rgb565, RendererChoice choice);
// SDL's name of the renderer in use ("software", "opengl", ...); empty without an output.
// Tests and benchmarks read which renderer they got.
std::string VideoRendererName();
bool VideoIsAccelerated();
// False on SDL's dummy driver, whose frames nobody sees: the game need not present there.
bool VideoOutputIsVisible();
// Drops texture and renderer (before the window goes). Safe to repeat.
void DestroyVideoOutput();
bool HasVideoOutput();
// White as the output stores it (0xFFFF in RGB565, 0x7FFF in RGB555); 0 without an output.
uint16_t VideoWhitePixel();

// Uploads the pixels and shows them: the source part (all of it when null) is
// stretched over the whole picture area. A frame equal to the one on screen is
// not presented again. False when nothing could be shown.
bool PresentPixels(const uint16_t* pixels, int pitchBytes, int width, int height, const VideoRect* source);
// The screen may have lost the picture (uncovered, resized, device reset): the
// next frame is presented whatever it holds.
void RefreshVideoOutput();

// Where a picture lies on an output: as large as fits with its aspect kept,
// centred, the rest left as black bars.
VideoRect PictureArea(int pictureWidth, int pictureHeight, int outputWidth, int outputHeight);

struct PresentGeometry {
    int pictureWidth = 0, pictureHeight = 0;
    int outputWidth = 0, outputHeight = 0;  // the renderer's output in pixels
    int windowWidth = 0, windowHeight = 0;  // the window in pointer units (fewer than pixels on a dense screen)
};
// A pointer position in the window to the picture point shown under it,
// kept inside the picture (a press on a bar lands on the nearest edge).
void WindowPointToPicture(const PresentGeometry& g, int& x, int& y);
// The same for the live window and output; positions stay as they are without an output.
void MapPointerToPicture(int& x, int& y);

// Puts the window in full screen over its desktop, or back to a window of the
// picture size.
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
// Whether a BMP file's header describes a picture of at most 8192 x 8192 that
// the file is long enough to hold.
bool BitmapHeaderFits(const std::vector<uint8_t>& file);

}  // namespace plat
