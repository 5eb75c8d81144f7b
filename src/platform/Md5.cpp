/*
 * Computes MD5 digests of a buffer or a whole file as raw bytes or hex text. A context goes
 * through Md5Init, any number of Md5Update calls, then Md5Final; it carries the running state, the
 * byte count and the bytes of an unfinished block between them. Md5Update gathers input into
 * 64-byte blocks and hands each full one to Compress, which mixes it into the state. The hex
 * functions run that sequence on a context of their own.
 */
#include "platform/Md5.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/Files.h"

namespace plat {

namespace {

constexpr uint32_t kSines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
constexpr int kShifts[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                             5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                             4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                             6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// n must stay within 1..31, since a shift by 32 is undefined; kShifts holds 4 to 23.
uint32_t Rotate(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

void Compress(uint32_t state[4], const uint8_t block[64]) {
    uint32_t m[16];
    // Words are put together low byte first, so the result does not depend on the machine's byte
    // order.
    for (int i = 0; i < 16; ++i)
        m[i] = uint32_t(block[i * 4]) | uint32_t(block[i * 4 + 1]) << 8 | uint32_t(block[i * 4 + 2]) << 16 |
               uint32_t(block[i * 4 + 3]) << 24;
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        uint32_t f;
        int g;
        // g picks the message word: each group of 16 steps uses all 16 once, in its own order.
        // Step 17 takes (5 * 17 + 1) % 16 = 6.
        if (i < 16) f = (b & c) | (~b & d), g = i;
        else if (i < 32) f = (d & b) | (~d & c), g = (5 * i + 1) % 16;
        else if (i < 48) f = b ^ c ^ d, g = (3 * i + 5) % 16;
        else f = c ^ (b | ~d), g = (7 * i) % 16;
        const uint32_t next = d;
        d = c;
        c = b;
        b = b + Rotate(a + f + kSines[i] + m[g], kShifts[i]);
        a = next;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

}  // namespace

void Md5Init(Md5Context& context) {
    context = Md5Context{};
    context.state[0] = 0x67452301;
    context.state[1] = 0xefcdab89;
    context.state[2] = 0x98badcfe;
    context.state[3] = 0x10325476;
}

void Md5Update(Md5Context& context, const void* data, size_t length) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    // The fill of the buffer is not stored but follows from the byte count, so it must be read
    // before the count moves on.
    size_t used = context.count[0] % 64;
    const uint64_t total = (uint64_t(context.count[1]) << 32 | context.count[0]) + length;
    context.count[0] = static_cast<uint32_t>(total);
    context.count[1] = static_cast<uint32_t>(total >> 32);
    while (length > 0) {
        const size_t take = std::min(length, 64 - used);
        std::memcpy(context.buffer + used, bytes, take);
        used += take;
        bytes += take;
        length -= take;
        if (used == 64) {
            Compress(context.state, context.buffer);
            used = 0;
        }
    }
}

void Md5Final(Md5Context& context, uint8_t digest[16]) {
    // Taken before the padding, because the Md5Update calls below advance the count too.
    const uint64_t bits = (uint64_t(context.count[1]) << 32 | context.count[0]) * 8;
    uint8_t length[8];
    for (int i = 0; i < 8; ++i) length[i] = static_cast<uint8_t>(bits >> (8 * i));
    const uint8_t pad[64] = {0x80};
    const size_t used = context.count[0] % 64;
    // Pads to 56 bytes into a block, leaving 8 for the length. With 3 bytes used it adds 53; with
    // 60 used it adds 60, running into a second block. At least one byte, the 0x80, is added.
    Md5Update(context, pad, used < 56 ? 56 - used : 120 - used);
    Md5Update(context, length, 8);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) digest[i * 4 + j] = static_cast<uint8_t>(context.state[i] >> (8 * j));
}

std::string Md5HexOfBuffer(const void* data, size_t length) {
    Md5Context context;
    Md5Init(context);
    Md5Update(context, data, length);
    uint8_t digest[16];
    Md5Final(context, digest);
    std::string hex;
    // Two digits and the terminating null.
    char two[3];
    for (uint8_t b : digest) {
        std::snprintf(two, sizeof two, "%02x", b);
        hex += two;
    }
    return hex;
}

bool Md5HexOfFile(std::string_view gamePath, std::string& hex) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(gamePath, bytes)) return false;
    hex = Md5HexOfBuffer(bytes.data(), bytes.size());
    return true;
}

}  // namespace plat
