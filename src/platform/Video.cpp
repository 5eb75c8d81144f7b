/*
 * Shows 16-bit pages in the SDL window and loads bitmaps into the same pixel formats. The output
 * is a set of file-level globals: creation picks a renderer and makes the texture, and each
 * present settles the texture's format, compares the page with a copy of the last one, and uploads
 * and draws what is needed. A stale flag forces the next frame out whole; whatever invalidates the
 * screen or the texture must set it. One area calculation serves both drawing and pointer mapping,
 * so the two agree. Bitmaps are checked against their file size before SDL decodes them.
 */
#include "platform/Video.h"

#include <SDL.h>
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/Files.h"
#include "platform/Settings.h"
#include "platform/Window.h"

namespace plat {
namespace {

SDL_Renderer* g_renderer = nullptr;
SDL_Texture* g_texture = nullptr;
// Size of the live texture, 0 without one; PresentPixels compares it with the page to see when the
// texture must be rebuilt.
int g_texWidth = 0;
int g_texHeight = 0;
Uint32 g_pageFormat = SDL_PIXELFORMAT_RGB565;  // how the pages hold pixels
Uint32 g_texFormat = SDL_PIXELFORMAT_RGB565;   // the page's format, or the output's own
// The size given at creation, which sets the aspect on screen. A page of another size is stretched
// into the same area and does not change it.
int g_pictureWidth = 0;
int g_pictureHeight = 0;
bool g_accelerated = false;
// What the screen shows now, so an unchanged frame costs a comparison and no
// upload, scaling or present; stale when the screen may have lost it.
std::vector<uint16_t> g_shown;
// The source part and output size g_shown was presented with. A change in either moves the
// picture's pixels on screen, so the frame then counts as wholly changed.
SDL_Rect g_shownSource{};
int g_shownOutputW = 0, g_shownOutputH = 0;
bool g_stale = true;

// Bitmaps beyond this are refused rather than allocated.
constexpr int kMaxBitmapSide = 8192;

bool MakeTexture(int width, int height, Uint32 format) {
    if (g_texture) SDL_DestroyTexture(g_texture);
    g_texFormat = format;
    g_texture = SDL_CreateTexture(g_renderer, g_texFormat, SDL_TEXTUREACCESS_STREAMING, width, height);
    g_texWidth = g_texture ? width : 0;
    g_texHeight = g_texture ? height : 0;
    // a GPU scales smoothly for nothing; on the CPU that costs about three times the nearest pixel
    if (g_texture) SDL_SetTextureScaleMode(g_texture, g_accelerated ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    // A new texture holds nothing of the shown frame, so the next upload has to cover all of it.
    g_stale = true;
    return g_texture != nullptr;
}

// The part of the frame that differs from the one on screen (empty when none
// does; the whole page when the screen may not hold that one), and remembers
// the frame.
SDL_Rect ChangedPart(const uint16_t* pixels, int pitchBytes, int width, int height, const SDL_Rect& source, int outW,
                     int outH) {
    // g_shown keeps its rows packed, width pixels each, while the page's rows lie pitchBytes
    // apart; the two are therefore compared and copied row by row.
    const size_t row = static_cast<size_t>(width);
    // Only the pixel count is compared, not the width. A page of another width with the same count
    // is still caught, because PresentPixels rebuilds the texture before calling here and that
    // sets g_stale.
    const bool sameFrame = !g_stale && g_shown.size() == row * height && source.x == g_shownSource.x &&
                           source.y == g_shownSource.y && source.w == g_shownSource.w &&
                           source.h == g_shownSource.h && outW == g_shownOutputW && outH == g_shownOutputH;
    auto rowAt = [&](int y) {
        return reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(pixels) +
                                                 static_cast<size_t>(y) * pitchBytes);
    };
    auto differs = [&](int y) { return std::memcmp(&g_shown[row * y], rowAt(y), row * 2) != 0; };
    if (!sameFrame) {
        g_shown.resize(row * height);
        for (int y = 0; y < height; ++y) std::memcpy(&g_shown[row * y], rowAt(y), row * 2);
        g_shownSource = source;
        g_shownOutputW = outW;
        g_shownOutputH = outH;
        g_stale = false;
        return SDL_Rect{0, 0, width, height};
    }
    int top = 0;
    while (top < height && !differs(top)) ++top;
    if (top == height) return SDL_Rect{0, 0, 0, 0};
    // This search needs no lower bound: the row at top is known to differ, so it stops there at
    // the latest.
    int bottom = height - 1;
    while (!differs(bottom)) --bottom;
    // The bounds start crossed, so the first differing row sets both of them.
    int left = width, right = -1;
    for (int y = top; y <= bottom; ++y) {
        uint16_t* shown = &g_shown[row * y];
        const uint16_t* now = rowAt(y);
        int l = 0;
        while (l < width && shown[l] == now[l]) ++l;
        if (l == width) continue;
        // Column l differs, so this scan from the right cannot run past it.
        int r = width - 1;
        while (shown[r] == now[r]) --r;
        // The pixels outside l to r are equal already, so copying this span alone brings the
        // remembered row up to date.
        std::memcpy(shown + l, now + l, static_cast<size_t>(r - l + 1) * 2);
        left = std::min(left, l);
        right = std::max(right, r);
    }
    // Both ends are inclusive: changes in rows 5 to 7 and columns 10 to 20 give x 10, y 5, width
    // 11, height 3.
    return SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

bool SameLetter(char a, char b) {
    // Folds ASCII letters only, so the result does not depend on the locale.
    auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
    return lower(a) == lower(b);
}

bool ContainsNoCase(std::string_view text, std::string_view word) {
    return std::search(text.begin(), text.end(), word.begin(), word.end(), SameLetter) != text.end();
}

// Without a GPU device node a GL context could only be a software rasterizer;
// looking saves loading one (tens of megabytes that stay mapped).
bool HasGpuDevice() {
    // The NVIDIA driver's control node is enough by itself, whatever /dev/dri holds.
    if (access("/dev/nvidiactl", F_OK) == 0) return true;
    DIR* d = opendir("/dev/dri");
    if (!d) return false;
    bool found = false;
    while (dirent* e = readdir(d))
        if (std::strncmp(e->d_name, "card", 4) == 0 || std::strncmp(e->d_name, "renderD", 7) == 0) found = true;
    closedir(d);
    return found;
}

// A renderer SDL calls accelerated that really draws on the GPU.
bool ReallyAccelerated(SDL_Renderer* r) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0 || !(info.flags & SDL_RENDERER_ACCELERATED)) return false;
    // The prefix also takes in SDL's "opengles" and "opengles2". Other accelerated renderers are
    // believed without asking further.
    if (std::strncmp(info.name, "opengl", 6) != 0) return true;
    // the renderer's context is current: ask GL who draws
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    // When the function or the name cannot be had, the renderer counts as software.
    return name && !IsSoftwareRasterizerName(reinterpret_cast<const char*>(name));
}

// Draws on the window's own framebuffer (InitVideoSystem keeps SDL from
// backing it with a GL texture).
SDL_Renderer* MakeSoftwareRenderer(SDL_Window* window) {
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

SDL_Renderer* MakeRenderer(SDL_Window* window, RendererChoice choice) {
    SDL_Renderer* r = nullptr;
    // Only Auto looks for a device and questions the renderer it gets; an explicit Accelerated
    // keeps whatever SDL calls accelerated. When that yields nothing, both fall to the software
    // renderer and then to any driver SDL will open.
    if (choice == RendererChoice::Accelerated || (choice == RendererChoice::Auto && HasGpuDevice())) {
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (r && choice == RendererChoice::Auto && !ReallyAccelerated(r)) {
            // The window can carry one renderer at a time, so the rejected one must go before the
            // software one is made.
            SDL_DestroyRenderer(r);
            r = nullptr;
        }
    }
    if (!r) r = MakeSoftwareRenderer(window);
    if (!r) r = SDL_CreateRenderer(window, -1, 0);
    return r;
}

// The software renderer converts the page's pixels while copying them 1:1,
// but scales quickly only within one format: a scaled picture goes through a
// texture in the framebuffer's own format. A GPU converts for nothing.
Uint32 TextureFormatFor(bool scaled) {
    if (g_accelerated || !scaled) return g_pageFormat;
    Uint32 f = SDL_GetWindowPixelFormat(GetSdlWindow());
    // Palette formats and those without four bytes per pixel are passed over, and the texture
    // stays in the page's format.
    if (f == SDL_PIXELFORMAT_UNKNOWN || SDL_ISPIXELFORMAT_INDEXED(f) || SDL_BYTESPERPIXEL(f) != 4) return g_pageFormat;
    return f;
}

bool Upload(const uint16_t* pixels, int pitchBytes, int width, int height) {
    if (g_texFormat == g_pageFormat) return SDL_UpdateTexture(g_texture, nullptr, pixels, pitchBytes) == 0;
    void* out = nullptr;
    int outPitch = 0;
    // Converts straight into the texture's own memory, which saves a buffer between. Locked memory
    // need not hold the old picture, so the whole page is written each time.
    if (SDL_LockTexture(g_texture, nullptr, &out, &outPitch) != 0) return false;
    int rc = SDL_ConvertPixels(width, height, g_pageFormat, pixels, pitchBytes, g_texFormat, out, outPitch);
    SDL_UnlockTexture(g_texture);
    return rc == 0;
}

// Black where the picture does not reach.
void FillBars(const VideoRect& area, int outW, int outH) {
    // The picture fills the output in at least one direction, so two bars are enough. The second
    // takes what is left, including an odd pixel. Their black is the draw colour set in
    // CreateVideoOutput.
    SDL_Rect bars[2];
    int n = 0;
    if (area.x > 0) {
        bars[n++] = SDL_Rect{0, 0, area.x, outH};
        bars[n++] = SDL_Rect{area.x + area.w, 0, outW - area.x - area.w, outH};
    } else if (area.y > 0) {
        bars[n++] = SDL_Rect{0, 0, outW, area.y};
        bars[n++] = SDL_Rect{0, area.y + area.h, outW, outH - area.y - area.h};
    }
    if (n) SDL_RenderFillRects(g_renderer, bars, n);
}

}  // namespace

RendererChoice ParseRendererChoice(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    auto is = [&](std::string_view word) {
        // With both ends given, the lengths must match too, so "soft" is not taken for "software".
        return std::equal(text.begin(), text.end(), word.begin(), word.end(), SameLetter);
    };
    if (is("accelerated")) return RendererChoice::Accelerated;
    if (is("software")) return RendererChoice::Software;
    return RendererChoice::Auto;
}

bool IsSoftwareRasterizerName(std::string_view glRenderer) {
    for (std::string_view word : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe"})
        if (ContainsNoCase(glRenderer, word)) return true;
    return false;
}

VideoResult CreateVideoOutput(int width, int height, bool rgb565) {
    return CreateVideoOutput(width, height, rgb565, ParseRendererChoice(GetSetting(kRendererSetting, "auto")));
}

VideoResult CreateVideoOutput(int width, int height, bool rgb565, RendererChoice choice) {
    // SDL allows one renderer per window, so the old output has to go before a new one is made.
    DestroyVideoOutput();
    SDL_Window* window = GetSdlWindow();
    if (!window) return VideoResult::NoWindow;
    g_renderer = MakeRenderer(window, choice);
    if (!g_renderer) return VideoResult::RendererFailed;
    SDL_RendererInfo info;
    // Must be settled before MakeTexture, which chooses the scale mode by it.
    g_accelerated = SDL_GetRendererInfo(g_renderer, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) &&
                    !(info.flags & SDL_RENDERER_SOFTWARE);
    g_pictureWidth = width;
    g_pictureHeight = height;
    g_pageFormat = rgb565 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB555;
    // The first texture takes the page's format; PresentPixels replaces it when a scaled picture
    // calls for the framebuffer's format.
    if (!MakeTexture(width, height, g_pageFormat)) {
        DestroyVideoOutput();
        return VideoResult::TextureFailed;
    }
    SDL_SetRenderDrawColor(g_renderer, 0, 0, 0, 255);
    return VideoResult::Ok;
}

std::string VideoRendererName() {
    SDL_RendererInfo info;
    if (!g_renderer || SDL_GetRendererInfo(g_renderer, &info) != 0 || !info.name) return {};
    return info.name;
}

bool VideoIsAccelerated() { return g_renderer && g_accelerated; }

bool VideoOutputIsVisible() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return !driver || std::strcmp(driver, "dummy") != 0;
}

void DestroyVideoOutput() {
    // Destroying a renderer frees its textures as well, so the texture goes first; the other way
    // round it would be freed twice.
    if (g_texture) SDL_DestroyTexture(g_texture);
    if (g_renderer) SDL_DestroyRenderer(g_renderer);
    g_texture = nullptr;
    g_renderer = nullptr;
    g_texWidth = g_texHeight = 0;
    g_pictureWidth = g_pictureHeight = 0;
    g_accelerated = false;
    // Assigning a new vector gives the memory back, which clear() would not.
    g_shown = std::vector<uint16_t>();
    g_stale = true;
}

void RefreshVideoOutput() { g_stale = true; }

bool HasVideoOutput() { return g_renderer && g_texture; }

uint16_t VideoWhitePixel() {
    if (!HasVideoOutput()) return 0;
    // Uses the page's format, not the texture's, which can be the 32-bit one of the framebuffer.
    SDL_PixelFormat* f = SDL_AllocFormat(g_pageFormat);
    if (!f) return 0;
    Uint32 white = SDL_MapRGB(f, 255, 255, 255);
    SDL_FreeFormat(f);
    return static_cast<uint16_t>(white);
}

bool PresentPixels(const uint16_t* pixels, int pitchBytes, int width, int height, const VideoRect* source) {
    if (!HasVideoOutput() || !pixels || width <= 0 || height <= 0) return false;
    SDL_Rect src{0, 0, width, height};
    if (source) {
        // only a part inside the picture can be shown
        SDL_Rect want{source->x, source->y, source->w, source->h};
        SDL_Rect whole{0, 0, width, height};
        // The clipped part is still stretched over the whole area: a source at x -10 and 100 wide
        // shows columns 0 to 89.
        if (!SDL_IntersectRect(&want, &whole, &src)) return false;
    }
    // the output as it really is, whatever a window manager did to the window
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(g_renderer, &outW, &outH) != 0 || outW <= 0 || outH <= 0) return false;
    const VideoRect area = PictureArea(g_pictureWidth, g_pictureHeight, outW, outH);
    // The source part is what counts, not the page: a 400 x 300 part in an 800 x 600 area is
    // scaled even when the page itself is 800 x 600.
    const bool scaled = area.w != src.w || area.h != src.h;
    const Uint32 format = TextureFormatFor(scaled);
    // Has to come before ChangedPart, since a rebuilt texture makes the frame stale and the
    // comparison must see that.
    if ((width != g_texWidth || height != g_texHeight || format != g_texFormat) && !MakeTexture(width, height, format))
        return false;
    // From here g_shown already holds this frame although nothing is drawn yet, so a failed upload
    // below has to set g_stale or the same frame would be skipped next time.
    const SDL_Rect changed = ChangedPart(pixels, pitchBytes, width, height, src, outW, outH);
    if (SDL_RectEmpty(&changed)) return true;
    // Shown pixel for pixel by the software renderer, the picture is drawn on
    // the window's framebuffer, which keeps what did not change: only the
    // changed part is uploaded, drawn and sent to the screen.
    if (!g_accelerated && !scaled && (changed.w < width || changed.h < height)) {
        SDL_Rect part;
        // The change lies outside the shown part. The texture misses it, but a later move of the
        // source uploads the whole page again.
        if (!SDL_IntersectRect(&changed, &src, &part)) return true;
        const uint8_t* at = reinterpret_cast<const uint8_t*>(pixels) + static_cast<size_t>(part.y) * pitchBytes +
                            static_cast<size_t>(part.x) * 2;
        // From page to output coordinates: with the area at x 100 and the source at x 20, a change
        // at x 30 is drawn at x 110.
        SDL_Rect dst{area.x + part.x - src.x, area.y + part.y - src.y, part.w, part.h};
        // The flush makes SDL carry out the queued copy, so the framebuffer holds the new pixels
        // before that rectangle is sent to the screen.
        if (SDL_UpdateTexture(g_texture, &part, at, pitchBytes) == 0 &&
            SDL_RenderCopy(g_renderer, g_texture, &part, &dst) == 0 && SDL_RenderFlush(g_renderer) == 0 &&
            SDL_UpdateWindowSurfaceRects(GetSdlWindow(), &dst, 1) == 0)
            return true;
        // the framebuffer went (resized): the whole frame again
    }
    if (!Upload(pixels, pitchBytes, width, height)) {
        g_stale = true;
        return false;
    }
    // The whole output is drawn before a present, bars included, because the back buffer need not
    // keep the last frame.
    FillBars(area, outW, outH);
    SDL_Rect dst{area.x, area.y, area.w, area.h};
    SDL_RenderCopy(g_renderer, g_texture, &src, &dst);
    SDL_RenderPresent(g_renderer);
    return true;
}

VideoRect PictureArea(int pictureWidth, int pictureHeight, int outputWidth, int outputHeight) {
    outputWidth = std::max(outputWidth, 0);
    outputHeight = std::max(outputHeight, 0);
    if (pictureWidth <= 0 || pictureHeight <= 0) return VideoRect{0, 0, outputWidth, outputHeight};
    // 64 bits keep the products below from overflowing for large sizes.
    const int64_t pw = pictureWidth, ph = pictureHeight, ow = outputWidth, oh = outputHeight;
    VideoRect r;
    // Compares the aspects by cross-multiplying, without fractions. A 640 x 480 picture on 1920 x
    // 1080 gives 921600 >= 691200, so the height is filled, the width is (691200 + 240) / 480 =
    // 1440 and x is 240. On 1080 x 1920 the width is filled, the height is 810 and y is 555. Equal
    // aspects come here as well and leave no bars.
    if (ow * ph >= oh * pw) {
        // bars left and right
        r.h = outputHeight;
        r.w = static_cast<int>((oh * pw + ph / 2) / ph);
    } else {
        r.w = outputWidth;
        r.h = static_cast<int>((ow * ph + pw / 2) / pw);
    }
    r.x = (outputWidth - r.w) / 2;
    r.y = (outputHeight - r.h) / 2;
    return r;
}

void WindowPointToPicture(const PresentGeometry& g, int& x, int& y) {
    if (g.pictureWidth <= 0 || g.pictureHeight <= 0 || g.outputWidth <= 0 || g.outputHeight <= 0) return;
    const VideoRect area = PictureArea(g.pictureWidth, g.pictureHeight, g.outputWidth, g.outputHeight);
    // A very flat picture can round to nothing: 1000 x 1 on an output 400 wide gets height (400 +
    // 500) / 1000 = 0, which would be a divisor below.
    if (area.w <= 0 || area.h <= 0) return;
    // the centre of the pointer's unit, in output pixels
    const double sx = g.windowWidth > 0 ? double(g.outputWidth) / g.windowWidth : 1.0;
    const double sy = g.windowHeight > 0 ? double(g.outputHeight) / g.windowHeight : 1.0;
    // A 640 x 480 picture on a 1920 x 1080 output in a window of 960 x 540 units: pointer x 480
    // becomes 480.5 * 2 = 961, less the bar of 240 is 721, times 640 / 1440 is 320.4, so column
    // 320. Pointer x 10 falls on the left bar, comes out negative and is clamped to 0.
    const double ox = (x + 0.5) * sx, oy = (y + 0.5) * sy;
    const double px = std::floor((ox - area.x) * g.pictureWidth / area.w);
    const double py = std::floor((oy - area.y) * g.pictureHeight / area.h);
    x = static_cast<int>(std::clamp(px, 0.0, double(g.pictureWidth - 1)));
    y = static_cast<int>(std::clamp(py, 0.0, double(g.pictureHeight - 1)));
}

void MapPointerToPicture(int& x, int& y) {
    SDL_Window* w = GetSdlWindow();
    if (!w || !g_renderer) return;
    PresentGeometry g;
    g.pictureWidth = g_pictureWidth;
    g.pictureHeight = g_pictureHeight;
    // Both sizes are asked for on each call, since the window may have been resized since the last
    // one.
    SDL_GetWindowSize(w, &g.windowWidth, &g.windowHeight);
    if (SDL_GetRendererOutputSize(g_renderer, &g.outputWidth, &g.outputHeight) != 0) return;
    WindowPointToPicture(g, x, y);
}

void ApplyWindowMode(int width, int height, bool windowed) {
    SDL_Window* w = GetSdlWindow();
    if (!w) return;
    // SDL answers a negative number when it cannot tell the display; the first one is used then.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(w));
    SDL_Rect bounds;
    if (!windowed && SDL_GetDisplayBounds(display, &bounds) == 0) {
        // without a window manager nobody enlarges a full-screen window: cover the desktop ourselves
        SDL_SetWindowPosition(w, bounds.x, bounds.y);
        SDL_SetWindowSize(w, bounds.w, bounds.h);
    }
    // Full screen is left before the size and position below are set, so they act on a plain
    // window, centred on the display it was on.
    SDL_SetWindowFullscreen(w, windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (windowed) {
        SDL_SetWindowSize(w, width, height);
        SDL_SetWindowPosition(w, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    }
}

void GetDesktopSize(int& width, int& height) {
    // The fallback is written first, so a failure at any later step leaves it in place.
    width = 800;
    height = 600;
    SDL_DisplayMode mode;
    int index = 0;
    if (SDL_Window* w = GetSdlWindow()) index = SDL_GetWindowDisplayIndex(w);
    if (index >= 0 && SDL_GetDesktopDisplayMode(index, &mode) == 0 && mode.w > 0 && mode.h > 0) {
        width = mode.w;
        height = mode.h;
    }
}

void GetClientScreenRect(int& left, int& top, int& right, int& bottom) {
    left = top = right = bottom = 0;
    SDL_Window* w = GetSdlWindow();
    if (!w) return;
    int x = 0, y = 0, cw = 0, ch = 0;
    SDL_GetWindowPosition(w, &x, &y);
    SDL_GetWindowSize(w, &cw, &ch);
    left = x;
    top = y;
    // Right and bottom lie one past the last pixel: a window at 100, 50 of 800 x 600 ends at 900,
    // 650.
    right = x + cw;
    bottom = y + ch;
}

namespace {
// Reads a little-endian number of up to four bytes, from the highest byte down: 36 00 00 00 in hex
// gives 54. There is no bounds check, so the caller must have made sure of the file's length.
uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + i];
    return v;
}
}  // namespace

bool BitmapHeaderFits(const std::vector<uint8_t>& file) {
    // 26 bytes are the 14 of the file header and the 12 of the smallest picture header, enough for
    // each read in the short branch.
    if (file.size() < 26 || file[0] != 'B' || file[1] != 'M') return false;
    const uint64_t pixelOffset = Le(file, 10, 4);
    const uint32_t headerSize = Le(file, 14, 4);
    int64_t width, height;
    uint32_t bits, compression = 0;
    // The 12-byte header stores unsigned 16-bit sizes; the longer ones store signed 32-bit sizes,
    // where a negative height means the rows run from the top down.
    if (headerSize == 12) {
        width = Le(file, 18, 2);
        height = Le(file, 20, 2);
        bits = Le(file, 24, 2);
    } else {
        // The compression field ends at byte 34, the furthest this branch reads.
        if (file.size() < 34) return false;
        width = static_cast<int32_t>(Le(file, 18, 4));
        height = static_cast<int32_t>(Le(file, 22, 4));
        bits = Le(file, 28, 2);
        compression = Le(file, 30, 4);
    }
    // Negated in 64 bits, where even the lowest 32-bit height has a positive counterpart.
    height = height < 0 ? -height : height;
    if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) return false;
    if (bits == 0 || bits > 32) return false;
    const uint64_t size = file.size();
    // Two bytes for 255 pixels is just under 128 a byte, so a picture of 8192 x 8192 needs a file
    // of at least 524288 bytes.
    if (compression == 1 || compression == 2) {
        // run-length rows: a pair of bytes draws at most 255 pixels
        return static_cast<uint64_t>(width) * static_cast<uint64_t>(height) <= size * 128;
    }
    // the rows the header promises, the last one without its padding
    const uint64_t rowBytes = (static_cast<uint64_t>(width) * bits + 7) / 8;
    // Rows are padded to four bytes: 3 pixels of 24 bits take 9 bytes but lie 12 apart. Two such
    // rows at offset 54 need 54 + 12 + 9 = 75 bytes.
    const uint64_t stride = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
    return pixelOffset + stride * static_cast<uint64_t>(height - 1) + rowBytes <= size;
}

bool LoadBitmapFile(const std::string& diskPath, bool rgb565, Bitmap16& out) {
    out = Bitmap16{};
    // SDL allocates the whole surface before it reads a row: a header whose
    // size the file cannot hold would take gigabytes for nothing
    std::vector<uint8_t> file;
    if (!ReadDiskFile(diskPath, file) || !BitmapHeaderFits(file)) return false;
    SDL_Surface* s = SDL_LoadBMP(diskPath.c_str());
    if (!s) return false;
    bool ok = false;
    // SDL reads the file from disk a second time, so the limits are applied again to the surface
    // it made.
    if (s->w > 0 && s->h > 0 && s->w <= kMaxBitmapSide && s->h <= kMaxBitmapSide) {
        // The colours are taken from the loaded surface, because the converted 16-bit one has no
        // palette.
        if (SDL_Palette* pal = s->format->palette) {
            for (int i = 0; i < pal->ncolors && i < 256; ++i) {
                const SDL_Color& c = pal->colors[i];
                out.palette.push_back(static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b);
            }
        }
        SDL_Surface* c =
            SDL_ConvertSurfaceFormat(s, rgb565 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB555, 0);
        if (c) {
            out.width = c->w;
            out.height = c->h;
            out.pixels.resize(static_cast<size_t>(c->w) * c->h);
            SDL_LockSurface(c);
            // Rows are copied singly because the surface may pad them, while out.pixels keeps them
            // packed.
            for (int y = 0; y < c->h; ++y)
                std::memcpy(&out.pixels[static_cast<size_t>(y) * c->w],
                            static_cast<const uint8_t*>(c->pixels) + static_cast<size_t>(y) * c->pitch,
                            static_cast<size_t>(c->w) * 2);
            SDL_UnlockSurface(c);
            SDL_FreeSurface(c);
            ok = true;
        }
    }
    SDL_FreeSurface(s);
    // The palette may be filled already when the conversion fails; a failed load hands back an
    // empty bitmap.
    if (!ok) out = Bitmap16{};
    return ok;
}

}  // namespace plat
