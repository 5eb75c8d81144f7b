/*
 * Builds small BMP files in memory and checks that BitmapHeaderFits accepts only those whose size
 * and contents can match the picture described in their header.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Video.h"

namespace {

// Stores the low byte first, as BMP fields need. The caller must make sure that at + bytes stays
// inside the vector.
void Put(std::vector<uint8_t>& b, size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A 40-byte-header BMP whose pixel rows are `pixelBytes` long in the file.
std::vector<uint8_t> Bmp(int32_t width, int32_t height, int bits, uint32_t compression, size_t pixelBytes) {
    // 14 bytes of file header and 40 of info header come before the pixels; fields not set below
    // stay zero.
    std::vector<uint8_t> b(54 + pixelBytes);
    b[0] = 'B';
    b[1] = 'M';
    Put(b, 2, static_cast<uint32_t>(b.size()), 4);
    Put(b, 10, 54, 4);
    Put(b, 14, 40, 4);
    Put(b, 18, static_cast<uint32_t>(width), 4);
    // A negative height wraps to its two's complement bit pattern, which is how a BMP marks
    // top-down rows.
    Put(b, 22, static_cast<uint32_t>(height), 4);
    Put(b, 26, 1, 2);
    Put(b, 28, static_cast<uint32_t>(bits), 2);
    Put(b, 30, compression, 4);
    return b;
}

TEST(BitmapHeader, TheFileMustHoldThePictureItsHeaderPromises) {
    // Two 24-bit pixels take 6 bytes, padded to 8, so two rows need 16 bytes, or 14 without the
    // last padding; 13 cuts into a pixel. The 8193-wide file does hold its whole padded row of
    // 8196 bytes, so its width alone rules it out. For run-length data, 4096 pixels from 64 bytes
    // pass, while 67108864 from 64 do not.
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        bool fits;
    } cases[] = {
        {"2 x 2, 24 bits, padded rows", Bmp(2, 2, 24, 0, 16), true},
        {"last row without its padding", Bmp(2, 2, 24, 0, 14), true},
        {"one byte short", Bmp(2, 2, 24, 0, 13), false},
        {"top-down rows", Bmp(2, -2, 24, 0, 16), true},
        {"a huge picture in a tiny file", Bmp(8000, 8000, 32, 0, 16), false},
        {"wider than any page", Bmp(8193, 1, 8, 0, 8196), false},
        {"no width", Bmp(0, 2, 24, 0, 16), false},
        {"run-length rows may be short", Bmp(64, 64, 8, 1, 64), true},
        {"run-length past any ratio", Bmp(8192, 8192, 8, 1, 64), false},
        {"not a bitmap", std::vector<uint8_t>(60, 'x'), false},
        {"cut inside the header", std::vector<uint8_t>{'B', 'M', 0, 0}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(plat::BitmapHeaderFits(c.file), c.fits) << c.what;
}

}  // namespace
