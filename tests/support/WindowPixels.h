// What the game window's framebuffer shows, for tests of the present.
#pragma once
#include <cstdint>
#include <vector>

// The framebuffer's top-left width x height pixels as RGB565; empty when the
// window has no framebuffer.
std::vector<uint16_t> WindowPixels565(int width, int height);
