// JPEG pictures on libjpeg: the screenshots are written with it and the comic
// pages read. Both work on memory so that the callers keep their own file
// handling; the desktop folder is where screenshots go.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// Rows of 3-byte blue, green, red pixels, one after the other without padding.
struct JpegPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bgr;
};

// A baseline JPEG of the picture, YCbCr with the colour halved both ways, at
// the quality given (1..100). False when the sizes are not positive.
bool EncodeJpeg(const JpegPicture& picture, int quality, std::vector<uint8_t>& out);

// Decodes a JPEG of 1, 3 or 4 channels (grey, colour, CMYK) into 3-byte
// pixels. False for anything that is not a whole readable JPEG, or a picture
// larger than kMaxJpegPixels; the output is then left as it was.
inline constexpr int64_t kMaxJpegPixels = 4096 * 4096;
bool DecodeJpeg(const uint8_t* data, size_t size, JpegPicture& out);

// The user's desktop: $XDG_DESKTOP_DIR, else ~/Desktop when it is a folder,
// else the home folder, else the working folder. Never created.
std::string DesktopFolder();

}  // namespace plat
