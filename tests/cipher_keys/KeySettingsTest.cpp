// The cipher keys are read once per process, so this binary holds one test
// that sets them before anything else asks for them.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "media/DataFile.h"
#include "media/Tea.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include "support/TempDir.h"
#include "writers/DataFileWriter.h"

namespace {

std::array<uint8_t, 16> Bytes(const uint8_t* p) {
    std::array<uint8_t, 16> a{};
    std::memcpy(a.data(), p, 16);
    return a;
}

TEST(CipherKeys, ComeFromTheSettingsFileWithDefaults) {
    TempGameDir dir;
    dir.Write("Settings.ini",
              "FileBodyKey = 000102030405060708090a0b0c0d0e0f\n"
              "PacketKey = f0e0d0c0b0a090807060504030201000\n"
              "NameHeaderKey = not a key\n"
              "UdpPacketKey = 0f0e0d0c0b0a09080706050403020100\n");
    plat::ReloadSettings();
    const std::array<uint8_t, 16> body = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    const std::array<uint8_t, 16> packet = {0xF0, 0xE0, 0xD0, 0xC0, 0xB0, 0xA0, 0x90, 0x80,
                                            0x70, 0x60, 0x50, 0x40, 0x30, 0x20, 0x10, 0x00};
    EXPECT_EQ(Bytes(DataBodyKey()), body);
    EXPECT_EQ(Bytes(DefaultPacketKey()), packet);
    const std::array<uint8_t, 16> udp = {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    EXPECT_EQ(Bytes(UdpPacketKey()), udp);
    // a malformed value keeps the built-in key
    const std::array<uint8_t, 16> zero{};
    EXPECT_NE(Bytes(NameHeaderKey()), zero);
    EXPECT_NE(Bytes(NameHeaderKey()), body);

    // the writer enciphers under the configured body key, and the reader agrees
    ASSERT_TRUE(WriteEncipheredAnsiFile("data\\t.dat", "1\t2"));
    std::vector<uint8_t> file;
    ASSERT_TRUE(plat::ReadWholeFile("data/t.dat", file));
    ASSERT_EQ(file.size(), 51u + 8u);
    std::vector<uint8_t> plain(file.begin() + 51, file.end());
    ASSERT_EQ(TeaDecrypt32(plain.data(), plain.data(), 8, body.data()), 8);
    EXPECT_EQ(std::string(plain.begin(), plain.begin() + 3), "1\t2");
    std::string text;
    EXPECT_TRUE(LoadGameDataText("data\\t.dat", text));
    EXPECT_EQ(text, "1\t2");
    plat::ReloadSettings();
}

}  // namespace
