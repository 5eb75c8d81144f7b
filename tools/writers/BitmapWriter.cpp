/*
 * Builds a bitmap file in memory: a 54-byte header, then rows of three-byte pixels. The buffer
 * starts zeroed, so header fields that are not set and the padding after each row stay zero.
 */
#include "writers/BitmapWriter.h"

#include <cstddef>

namespace {
// Low byte first, whatever the byte order of the machine.
void Put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}
}  // namespace

std::vector<uint8_t> BuildBitmapFile(int width, int height, const std::vector<uint32_t>& pixels) {
    // Rows are padded to a multiple of four bytes: a width of 3 needs 9 bytes and takes 12.
    const size_t rowBytes = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    const size_t headerBytes = 54;
    std::vector<uint8_t> b(headerBytes + rowBytes * static_cast<size_t>(height), 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<uint32_t>(b.size()));
    Put32(b, 10, headerBytes);
    Put32(b, 14, 40);
    Put32(b, 18, static_cast<uint32_t>(width));
    Put32(b, 22, static_cast<uint32_t>(height));
    Put16(b, 26, 1);
    Put16(b, 28, 24);
    Put32(b, 34, static_cast<uint32_t>(rowBytes * static_cast<size_t>(height)));
    // rows are stored bottom row first, each pixel blue, green, red
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
            // A pixel list that is too short leaves the rest black.
            const uint32_t c = i < pixels.size() ? pixels[i] : 0;
            // With a height of 4, row 0 lands in stored row 3.
            uint8_t* p = &b[headerBytes + static_cast<size_t>(height - 1 - y) * rowBytes + static_cast<size_t>(x) * 3];
            p[0] = static_cast<uint8_t>(c);
            p[1] = static_cast<uint8_t>(c >> 8);
            p[2] = static_cast<uint8_t>(c >> 16);
        }
    return b;
}
