/*
 * Copies the top left of the SDL window's surface, converted from whatever format the window has.
 */
#include "support/WindowPixels.h"

#include <SDL.h>

#include "platform/Window.h"

std::vector<uint16_t> WindowPixels565(int width, int height) {
    SDL_Surface* s = plat::GetSdlWindow() ? SDL_GetWindowSurface(plat::GetSdlWindow()) : nullptr;
    // A surface smaller than the request also gives an empty result.
    if (!s || s->w < width || s->h < height) return {};
    std::vector<uint16_t> out(static_cast<size_t>(width) * height);
    if (SDL_ConvertPixels(width, height, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_RGB565, out.data(),
                          width * 2) != 0)
        return {};
    return out;
}
