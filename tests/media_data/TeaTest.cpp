/*
 * Checks the TEA block ciphers and the packet sealing built on them. The cipher tests compare with
 * fixed answers, then show that blocks are handled alone, in place, and only in whole multiples of
 * 8 bytes. A packet starts with a two-byte length that stays readable; sealing evens that length
 * out, puts a checksum in bytes 2 and 3 and enciphers everything from byte 2 on. Opening reverses
 * this in place and returns false when the checksum or the length does not fit.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "media/Tea.h"

namespace {

using Key = std::array<uint8_t, 16>;

// Lays each word out lowest byte first whatever the host's byte order, so 0x00112233 becomes 33 22
// 11 00.
Key KeyFromWords(uint32_t k0, uint32_t k1, uint32_t k2, uint32_t k3) {
    Key k{};
    uint32_t w[4] = {k0, k1, k2, k3};
    for (int i = 0; i < 16; ++i) k[i] = static_cast<uint8_t>(w[i / 4] >> (8 * (i % 4)));
    return k;
}

std::array<uint8_t, 8> Block(uint32_t y, uint32_t z) {
    std::array<uint8_t, 8> b{};
    for (int i = 0; i < 4; ++i) {
        b[i] = static_cast<uint8_t>(y >> (8 * i));
        b[4 + i] = static_cast<uint8_t>(z >> (8 * i));
    }
    return b;
}

using Cipher = int (*)(const void*, void*, int, const uint8_t*);

TEST(Tea, KnownAnswers) {
    struct Case {
        // Fixed answers catch a change made alike to both directions, which a round trip would
        // miss. EncipherDataBody shares its answer with TeaEncrypt32, so the two must stay the
        // same cipher, while TeaEncrypt4 gives another result for the same input.
        Cipher encrypt, decrypt;
        Key key;
        uint32_t y, z, ey, ez;
    } cases[] = {
        {TeaEncrypt32, TeaDecrypt32, KeyFromWords(0, 0, 0, 0), 0, 0, 0x41EA3A0A, 0x94BAA940},
        {EncipherDataBody, DecipherDataBody, KeyFromWords(0, 0, 0, 0), 0, 0, 0x41EA3A0A, 0x94BAA940},
        {TeaEncrypt4, TeaDecrypt4, KeyFromWords(0, 0, 0, 0), 0, 0, 0x420A1097, 0xBEC5A929},
        {TeaEncrypt32, TeaDecrypt32, KeyFromWords(0x00112233, 0x44556677, 0x8899AABB, 0xCCDDEEFF), 0x01234567,
         0x89ABCDEF, 0x126C6B92, 0xC0653A3E},
        {TeaEncrypt4, TeaDecrypt4, KeyFromWords(0x00112233, 0x44556677, 0x8899AABB, 0xCCDDEEFF), 0x01234567,
         0x89ABCDEF, 0x125E8983, 0x9FFE6453},
    };
    for (const Case& c : cases) {
        auto in = Block(c.y, c.z);
        std::array<uint8_t, 8> out{};
        ASSERT_EQ(c.encrypt(in.data(), out.data(), 8, c.key.data()), 8);
        EXPECT_EQ(out, Block(c.ey, c.ez));
        std::array<uint8_t, 8> back{};
        ASSERT_EQ(c.decrypt(out.data(), back.data(), 8, c.key.data()), 8);
        EXPECT_EQ(back, in);
    }
}

TEST(Tea, BuffersAreIndependentBlocksInPlace) {
    Key key = KeyFromWords(1, 2, 3, 4);
    std::vector<uint8_t> buf(64);
    // The values wrap at 256, but each of the eight blocks still starts with a different byte, so
    // blocks that were swapped or repeated would show.
    for (size_t i = 0; i < buf.size(); ++i) buf[i] = static_cast<uint8_t>(i * 7);
    std::vector<uint8_t> copy = buf;
    for (Cipher enc : {TeaEncrypt32, TeaEncrypt4}) {
        ASSERT_EQ(enc(buf.data(), buf.data(), 64, key.data()), 64);
        // electronic codebook: every block is enciphered alone
        std::array<uint8_t, 8> second{};
        // copy still holds the plain bytes, so its second block enciphered alone must equal the
        // second block of the whole run.
        enc(copy.data() + 8, second.data(), 8, key.data());
        EXPECT_EQ(0, std::memcmp(second.data(), buf.data() + 8, 8));
        // Puts the plain bytes back, so the next cipher starts from the same input and the round
        // trips below have something to compare with.
        buf = copy;
    }
    ASSERT_EQ(TeaEncrypt32(buf.data(), buf.data(), 64, key.data()), 64);
    ASSERT_EQ(TeaDecrypt32(buf.data(), buf.data(), 64, key.data()), 64);
    EXPECT_EQ(buf, copy);
    ASSERT_EQ(TeaEncrypt4(buf.data(), buf.data(), 64, key.data()), 64);
    ASSERT_EQ(TeaDecrypt4(buf.data(), buf.data(), 64, key.data()), 64);
    EXPECT_EQ(buf, copy);
}

TEST(Tea, RefusesLengthsThatAreNotWholeBlocks) {
    Key key{};
    uint8_t buf[16];
    std::memset(buf, 0xAB, sizeof buf);
    for (Cipher c : {TeaEncrypt32, TeaDecrypt32, EncipherDataBody, DecipherDataBody, TeaEncrypt4, TeaDecrypt4}) {
        // Zero is refused like a partial or negative length, so a caller with nothing to encipher
        // gets -1 and not 0. The fill value shows that the buffer was not touched.
        for (int len : {0, -8, 7, 9, 15}) {
            EXPECT_EQ(c(buf, buf, len, key.data()), -1) << len;
            for (uint8_t b : buf) ASSERT_EQ(b, 0xAB);
        }
    }
}

// A frame of the given length field, content bytes counting up from 1, in a
// buffer long enough for any evening out.
std::vector<uint8_t> Frame(uint16_t lengthField) {
    // The 16 spare bytes leave room for rounding up, which adds at most 7 to a length above 2.
    // Every byte after the length field holds the low byte of its own index, so later checks can
    // work out what should be there.
    std::vector<uint8_t> f(lengthField + 16, 0);
    f[0] = static_cast<uint8_t>(lengthField);
    f[1] = static_cast<uint8_t>(lengthField >> 8);
    for (size_t i = 2; i < f.size(); ++i) f[i] = static_cast<uint8_t>(i);
    return f;
}

uint16_t LengthField(const std::vector<uint8_t>& f) { return static_cast<uint16_t>(f[0] | (f[1] << 8)); }

TEST(SealPacket, EvensOutTheLengthField) {
    Key key = KeyFromWords(9, 8, 7, 6);
    // The part after the two length bytes is rounded up to a multiple of 8. For 11 that part is 9,
    // which becomes 16 and makes the length 18; for 10 it is already 8. Lengths of 2 or less have
    // no content: sealing returns false, but still sets the field to 2.
    struct Case {
        uint16_t field;
        bool sealed;
        uint16_t after;
    } cases[] = {
        {10, true, 10}, {11, true, 18}, {3, true, 10}, {2, false, 2}, {1, false, 2}, {0, false, 2}, {26, true, 26},
    };
    for (const Case& c : cases) {
        auto f = Frame(c.field);
        EXPECT_EQ(SealPacket(f.data(), f.size(), key.data()), c.sealed) << c.field;
        EXPECT_EQ(LengthField(f), c.after) << c.field;
        if (c.sealed) {
            // bytes past the new end are untouched
            for (size_t i = c.after; i < f.size(); ++i) ASSERT_EQ(f[i], static_cast<uint8_t>(i));
        }
    }
}

TEST(SealPacket, OpensWithTheSameKeyOnly) {
    Key key = KeyFromWords(9, 8, 7, 6), other = KeyFromWords(9, 8, 7, 7);
    auto frame = Frame(11);
    ASSERT_TRUE(SealPacket(frame.data(), frame.size(), key.data()));
    EXPECT_NE(frame[4], 4);  // enciphered
    auto opened = frame;
    // Opening works in place, so the sealed frame is kept for the try with the wrong key.
    ASSERT_TRUE(OpenPacket(opened.data(), opened.size(), key.data()));
    // content comes back; the checksum sits in bytes 2-3
    for (size_t i = 4; i < 11; ++i) EXPECT_EQ(opened[i], static_cast<uint8_t>(i));
    // Rounding 11 up to 18 takes in the seven bytes that happened to follow the content, and they
    // travel with the packet. A sender must not leave anything there that the receiver should not
    // see.
    for (size_t i = 11; i < 18; ++i) EXPECT_EQ(opened[i], static_cast<uint8_t>(i));  // sealed as it stood
    auto wrong = frame;
    EXPECT_FALSE(OpenPacket(wrong.data(), wrong.size(), other.data()));
}

TEST(SealPacket, FlippedBitIsRefused) {
    Key key = KeyFromWords(1, 1, 2, 3);
    // 34 is 2 + 32, so four blocks are sealed and no rounding changes the length.
    auto sealed = Frame(34);
    ASSERT_TRUE(SealPacket(sealed.data(), sealed.size(), key.data()));
    // Starts at 2 because the length field is not enciphered; a flip there would change the length
    // instead of the content.
    for (size_t byte = 2; byte < 34; ++byte) {
        for (int bit : {0, 5}) {
            auto f = sealed;
            f[byte] ^= static_cast<uint8_t>(1 << bit);
            EXPECT_FALSE(OpenPacket(f.data(), f.size(), key.data())) << byte << ":" << bit;
        }
    }
}

TEST(SealPacket, LengthPastTheBufferIsRefusedUntouched) {
    Key key = KeyFromWords(5, 4, 3, 2);
    // What has to fit is the rounded length, not the one in the field: 11 needs 18 bytes, so 12
    // and 17 are both too few. 40 needs 42 and 0xFFF0 needs 65522. A buffer of one byte cannot
    // even hold the length field.
    struct Case {
        uint16_t field;
        size_t buffer;
    } cases[] = {{11, 12}, {11, 17}, {40, 20}, {0xFFF0, 64}, {10, 1}};
    for (const Case& c : cases) {
        std::vector<uint8_t> f = Frame(c.field);
        f.resize(c.buffer);
        const std::vector<uint8_t> before = f;
        EXPECT_FALSE(SealPacket(f.data(), f.size(), key.data())) << c.field;
        // The length must be checked before it is rounded in place, or a refused frame would come
        // back with a changed field.
        EXPECT_EQ(f, before) << c.field;
        EXPECT_FALSE(OpenPacket(f.data(), f.size(), key.data())) << c.field;
        EXPECT_EQ(f, before) << c.field;
    }
    // exactly reaching the end is fine
    std::vector<uint8_t> f = Frame(11);
    f.resize(18);
    ASSERT_TRUE(SealPacket(f.data(), f.size(), key.data()));
    EXPECT_TRUE(OpenPacket(f.data(), f.size(), key.data()));
}

TEST(SealPacket, DefaultKeyPairRoundTrips) {
    auto f = Frame(20);
    auto orig = f;
    ASSERT_TRUE(SealPacketDefaultKey(f.data(), f.size()));
    EXPECT_NE(f, orig);
    ASSERT_TRUE(OpenPacketDefaultKey(f.data(), f.size()));
    // Bytes 0 to 3 are left out: the length has grown from 20 to 26, and the checksum has replaced
    // bytes 2 and 3.
    for (size_t i = 4; i < 20; ++i) EXPECT_EQ(f[i], orig[i]);
}

// The pair seals the peer datagrams under the UDP key, which is not the TCP one.
TEST(SealPacket, DefaultKeyPairUsesTheUdpKey) {
    // If the two keys were equal, the comparison below could not tell which one the default pair
    // uses.
    EXPECT_NE(std::memcmp(UdpPacketKey(), DefaultPacketKey(), 16), 0);
    auto f = Frame(20);
    auto sealed = f;
    ASSERT_TRUE(SealPacketDefaultKey(sealed.data(), sealed.size()));
    ASSERT_TRUE(SealPacket(f.data(), f.size(), UdpPacketKey()));
    // Equal buffers also show that sealing adds nothing random: the same frame and key give the
    // same bytes.
    EXPECT_EQ(f, sealed);
}

}  // namespace
