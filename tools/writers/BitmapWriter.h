// A writer of uncompressed 24-bit bitmaps (the key-colour pictures the game
// loads into a drawing page).
#pragma once
#include <cstdint>
#include <vector>

// pixels: width x height colours 0xRRGGBB, top row first.
std::vector<uint8_t> BuildBitmapFile(int width, int height, const std::vector<uint32_t>& pixels);
