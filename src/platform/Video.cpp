#include "platform/Video.h"

#include <SDL.h>

#include <cstring>

#include "platform/Window.h"

namespace plat {
namespace {

SDL_Renderer* g_renderer = nullptr;
SDL_Texture* g_texture = nullptr;
int g_texWidth = 0;
int g_texHeight = 0;
Uint32 g_texFormat = SDL_PIXELFORMAT_RGB565;

// Bitmaps beyond this are refused rather than allocated.
constexpr int kMaxBitmapSide = 8192;

bool MakeTexture(int width, int height) {
    if (g_texture) SDL_DestroyTexture(g_texture);
    g_texture = SDL_CreateTexture(g_renderer, g_texFormat, SDL_TEXTUREACCESS_STREAMING, width, height);
    g_texWidth = g_texture ? width : 0;
    g_texHeight = g_texture ? height : 0;
    return g_texture != nullptr;
}

}  // namespace

VideoResult CreateVideoOutput(int width, int height, bool rgb565) {
    DestroyVideoOutput();
    SDL_Window* window = GetSdlWindow();
    if (!window) return VideoResult::NoWindow;
    // a full-screen picture is scaled up smoothly; 1:1 stays exact either way
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    g_renderer = SDL_CreateRenderer(window, -1, 0);
    if (!g_renderer) g_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!g_renderer) return VideoResult::RendererFailed;
    SDL_RenderSetLogicalSize(g_renderer, width, height);
    g_texFormat = rgb565 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB555;
    if (!MakeTexture(width, height)) {
        DestroyVideoOutput();
        return VideoResult::TextureFailed;
    }
    SDL_SetRenderDrawColor(g_renderer, 0, 0, 0, 255);
    return VideoResult::Ok;
}

void DestroyVideoOutput() {
    if (g_texture) SDL_DestroyTexture(g_texture);
    if (g_renderer) SDL_DestroyRenderer(g_renderer);
    g_texture = nullptr;
    g_renderer = nullptr;
    g_texWidth = g_texHeight = 0;
}

bool HasVideoOutput() { return g_renderer && g_texture; }

uint16_t VideoWhitePixel() {
    if (!HasVideoOutput()) return 0;
    SDL_PixelFormat* f = SDL_AllocFormat(g_texFormat);
    if (!f) return 0;
    Uint32 white = SDL_MapRGB(f, 255, 255, 255);
    SDL_FreeFormat(f);
    return static_cast<uint16_t>(white);
}

bool PresentPixels(const uint16_t* pixels, int pitchBytes, int width, int height, const VideoRect* source) {
    if (!HasVideoOutput() || !pixels || width <= 0 || height <= 0) return false;
    if ((width != g_texWidth || height != g_texHeight) && !MakeTexture(width, height)) return false;
    if (SDL_UpdateTexture(g_texture, nullptr, pixels, pitchBytes) != 0) return false;
    SDL_Rect src{0, 0, width, height};
    if (source) {
        // only a part inside the picture can be shown
        SDL_Rect want{source->x, source->y, source->w, source->h};
        SDL_Rect whole{0, 0, width, height};
        if (!SDL_IntersectRect(&want, &whole, &src)) return false;
    }
    SDL_RenderClear(g_renderer);
    SDL_RenderCopy(g_renderer, g_texture, &src, nullptr);
    SDL_RenderPresent(g_renderer);
    return true;
}

void ApplyWindowMode(int width, int height, bool windowed) {
    SDL_Window* w = GetSdlWindow();
    if (!w) return;
    SDL_SetWindowFullscreen(w, windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (windowed) SDL_SetWindowSize(w, width, height);
}

void GetDesktopSize(int& width, int& height) {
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
    right = x + cw;
    bottom = y + ch;
}

bool LoadBitmapFile(const std::string& diskPath, bool rgb565, Bitmap16& out) {
    out = Bitmap16{};
    SDL_Surface* s = SDL_LoadBMP(diskPath.c_str());
    if (!s) return false;
    bool ok = false;
    if (s->w > 0 && s->h > 0 && s->w <= kMaxBitmapSide && s->h <= kMaxBitmapSide) {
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
    if (!ok) out = Bitmap16{};
    return ok;
}

}  // namespace plat
