/*
 * Pushes a key-down and then a key-up event for one key onto SDL's event queue.
 */
#include "support/SdlInput.h"

#include <SDL.h>

void QueueKeyPress(int keyCode) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = keyCode;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(keyCode);
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}
