#include "platform/Keyboard.h"

#include <SDL.h>

#include "platform/Window.h"

namespace plat {
namespace {
// Every scancode that maps to each virtual-key code (left and right variants
// share one code), built once from the window's key table.
struct ReverseTable {
    int first[256];
    int second[256];
    ReverseTable() {
        for (int i = 0; i < 256; ++i) first[i] = second[i] = -1;
        for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
            uint8_t vk = ScancodeToVirtualKey(sc);
            if (!vk) continue;
            if (first[vk] < 0)
                first[vk] = sc;
            else if (second[vk] < 0)
                second[vk] = sc;
        }
    }
};
}  // namespace

bool IsPhysicalKeyDown(uint8_t vk) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    static const ReverseTable table;
    int n = 0;
    const Uint8* state = SDL_GetKeyboardState(&n);
    if (!state) return false;
    for (int sc : {table.first[vk], table.second[vk]})
        if (sc >= 0 && sc < n && state[sc]) return true;
    return false;
}
}  // namespace plat
