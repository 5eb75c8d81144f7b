/*
 * Wraps the caller's page and frame memory in two SDL surfaces and lets SDL draw one onto the
 * other.
 */
#include "support/ReferenceBlit.h"

#include <SDL.h>

// Frees only the surface headers; the pixels stay the caller's and must outlive this object.
struct ReferenceBlit::Surfaces {
    SDL_Surface* page = nullptr;
    SDL_Surface* frame = nullptr;
    ~Surfaces() {
        if (frame) SDL_FreeSurface(frame);
        if (page) SDL_FreeSurface(page);
    }
};

ReferenceBlit::ReferenceBlit(uint16_t* page, int pageWidth, int pageHeight, int pagePitchBytes, uint16_t* frame,
                             int frameWidth, int frameHeight, uint16_t key, bool runLength)
    : s_(std::make_unique<Surfaces>()) {
    s_->page = SDL_CreateRGBSurfaceWithFormatFrom(page, pageWidth, pageHeight, 16, pagePitchBytes,
                                                  SDL_PIXELFORMAT_RGB565);
    // Frame rows are taken as tightly packed: 32 pixels make a pitch of 64 bytes.
    s_->frame = SDL_CreateRGBSurfaceWithFormatFrom(frame, frameWidth, frameHeight, 16, frameWidth * 2,
                                                   SDL_PIXELFORMAT_RGB565);
    if (!s_->page || !s_->frame) {
        error_ = SDL_GetError();
        return;
    }
    SDL_SetColorKey(s_->frame, SDL_TRUE, key);
    if (runLength) SDL_SetSurfaceRLE(s_->frame, 1);
}

ReferenceBlit::~ReferenceBlit() = default;

void ReferenceBlit::Blit(int x, int y) {
    if (!error_.empty()) return;
    SDL_Rect d{x, y, s_->frame->w, s_->frame->h};
    // SDL clips to the page and writes the clipped rectangle back into d, so d is built anew for
    // each call.
    SDL_BlitSurface(s_->frame, nullptr, s_->page, &d);
}
