// The physical keyboard as the system sees it, independent of the window's key
// messages (the game's asynchronous key test).
#pragma once
#include <cstdint>

namespace plat {
// True while the key of that virtual-key code is down. False before the video
// system runs and for codes without a key.
bool IsPhysicalKeyDown(uint8_t vk);
}  // namespace plat
