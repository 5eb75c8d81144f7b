// JPEG pictures from arbitrary bytes, as the comic viewer reads them: what
// decodes has the size it says and is written back out.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/Jpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plat::JpegPicture picture;
    if (!plat::DecodeJpeg(data, size, picture)) return 0;
    if (picture.bgr.size() != static_cast<size_t>(picture.width) * picture.height * 3) std::abort();
    std::vector<uint8_t> out;
    if (!plat::EncodeJpeg(picture, 75, out)) std::abort();
    return 0;
}
