#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/Jpeg.h"

namespace {

// A smooth picture with every colour channel moving, as a screen mostly is.
plat::JpegPicture Gradient(int width, int height) {
    plat::JpegPicture p;
    p.width = width;
    p.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            p.bgr.push_back(static_cast<uint8_t>(x * 255 / width));
            p.bgr.push_back(static_cast<uint8_t>(y * 255 / height));
            p.bgr.push_back(static_cast<uint8_t>(128));
        }
    return p;
}

TEST(Jpeg, APictureComesBackWithItsSizeAndItsColoursWithinJpegError) {
    const plat::JpegPicture original = Gradient(80, 60);
    std::vector<uint8_t> file;
    ASSERT_TRUE(plat::EncodeJpeg(original, 100, file));
    ASSERT_GT(file.size(), 4u);
    EXPECT_EQ(file[0], 0xFF);  // a JPEG starts with its start-of-image marker
    EXPECT_EQ(file[1], 0xD8);
    plat::JpegPicture back;
    ASSERT_TRUE(plat::DecodeJpeg(file.data(), file.size(), back));
    EXPECT_EQ(back.width, 80);
    EXPECT_EQ(back.height, 60);
    ASSERT_EQ(back.bgr.size(), original.bgr.size());
    int worst = 0;
    for (size_t i = 0; i < back.bgr.size(); ++i) worst = std::max(worst, std::abs(back.bgr[i] - original.bgr[i]));
    EXPECT_LE(worst, 12);
}

TEST(Jpeg, WhatIsNoWholePictureIsRefusedAndLeavesTheOutputAlone) {
    std::vector<uint8_t> file;
    ASSERT_TRUE(plat::EncodeJpeg(Gradient(16, 16), 90, file));
    const std::vector<uint8_t> junk{'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g'};
    const std::vector<uint8_t> headOnly(file.begin(), file.begin() + 20);
    for (const std::vector<uint8_t>* bytes : {&junk, &headOnly}) {
        plat::JpegPicture out;
        out.width = 7;
        EXPECT_FALSE(plat::DecodeJpeg(bytes->data(), bytes->size(), out));
        EXPECT_EQ(out.width, 7);
    }
    plat::JpegPicture out;
    EXPECT_FALSE(plat::DecodeJpeg(nullptr, 0, out));
    plat::JpegPicture empty;
    EXPECT_FALSE(plat::EncodeJpeg(empty, 100, file));
}

// The decoder fills rows it has no data for with grey and calls that a
// warning; a page cut off in its scan must not pass for a picture.
TEST(Jpeg, AFileCutInsideItsImageDataIsRefused) {
    plat::JpegPicture page = Gradient(640, 480);
    uint32_t noise = 12345;
    for (uint8_t& b : page.bgr) {
        noise = noise * 1103515245u + 12345u;
        b = static_cast<uint8_t>(b / 2 + (noise >> 25));
    }
    std::vector<uint8_t> file;
    ASSERT_TRUE(plat::EncodeJpeg(page, 90, file));
    plat::JpegPicture whole;
    ASSERT_TRUE(plat::DecodeJpeg(file.data(), file.size(), whole));
    // half way through, and a few bytes short of the last rows' data
    for (size_t keep : {file.size() / 2, file.size() - 10}) {
        plat::JpegPicture out;
        out.width = 7;
        EXPECT_FALSE(plat::DecodeJpeg(file.data(), keep, out)) << keep << " of " << file.size() << " bytes";
        EXPECT_EQ(out.width, 7);
        EXPECT_TRUE(out.bgr.empty());
    }
}

}  // namespace
