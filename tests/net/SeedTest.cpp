/*
 * Enciphers known 16-byte blocks with the SEED block cipher, compares them with the expected text,
 * then deciphers them back to the plain block. Keys and blocks are kept as hex and converted by
 * two small helpers.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "net/Seed.h"

namespace {

// Digits are lower case to match the vectors, since the comparison is on text.
std::string Hex(const uint8_t* b, int n) {
    std::string s;
    char two[3];
    for (int i = 0; i < n; ++i) {
        std::snprintf(two, sizeof two, "%02x", b[i]);
        s += two;
    }
    return s;
}

// Reads exactly 16 bytes, so hex must hold at least 32 digits.
void FromHex(const char* hex, uint8_t* out) {
    for (int i = 0; i < 16; ++i) {
        unsigned v = 0;
        std::sscanf(hex + 2 * i, "%2x", &v);
        out[i] = static_cast<uint8_t>(v);
    }
}

// The reference vectors of the cipher's standard.
TEST(Seed, TheStandardVectorsEncipherAndComeBack) {
    const struct {
        const char *key, *plain, *cipher;
    } vectors[] = {
        {"00000000000000000000000000000000", "000102030405060708090a0b0c0d0e0f", "5ebac6e0054e166819aff1cc6d346cdb"},
        {"000102030405060708090a0b0c0d0e0f", "00000000000000000000000000000000", "c11f22f20140505084483597e4370f43"},
        {"4706480851e61be85d74bfb3fd956185", "83a2f8a288641fb9a4e9a5cc2f131c7d", "ee54d13ebcae706d226bc3142cd40d4a"},
        {"28dbc3bc49ffd87dcfa509b11d422be7", "b41e6be2eba84a148e2eed84593c5ec7", "9b9b7bfcd1813cb95d0b3618f40f5122"},
    };
    for (const auto& v : vectors) {
        uint8_t key[16], block[16];
        FromHex(v.key, key);
        FromHex(v.plain, block);
        const seed::RoundKeys keys = seed::SeedMakeRoundKeys(key);
        seed::SeedEncipherBlock(block, keys);
        EXPECT_EQ(Hex(block, 16), v.cipher) << v.key;
        // Works in place on the cipher text just made, with the same round keys as the
        // enciphering.
        seed::SeedDecipherBlock(block, keys);
        EXPECT_EQ(Hex(block, 16), v.plain) << v.key;
    }
}

}  // namespace
