/*
 * Enciphers buffers eight bytes at a time with TEA and wraps the four-round form into a checked
 * frame. Sealing settles the length, stores a checksum over the plain bytes, then enciphers from
 * offset 2 on; opening deciphers first and tests the checksum last. The length field itself stays
 * plain, since opening needs it to know how much to decipher. Both ends must use the same key and
 * round count. The keys sit in one object filled on first use.
 */
#include "media/Tea.h"

#include <cstring>

#include "platform/Settings.h"

namespace {

constexpr uint32_t kDelta = 0x9E3779B9u;

// Builds the word byte by byte, low byte first, so the result depends neither on the machine's
// byte order nor on the buffer's alignment.
inline uint32_t Load32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
inline void Store32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

template <int Rounds>
int Encrypt(const void* src, void* dst, int length, const uint8_t key[16]) {
    if (length < 1 || length % 8 != 0) return -1;
    const uint32_t k0 = Load32(key), k1 = Load32(key + 4), k2 = Load32(key + 8), k3 = Load32(key + 12);
    const uint8_t* in = static_cast<const uint8_t*>(src);
    uint8_t* out = static_cast<uint8_t*>(dst);
    for (int off = 0; off < length; off += 8) {
        // Both halves are loaded before either is stored, which is what lets source and
        // destination be the same buffer.
        uint32_t y = Load32(in + off), z = Load32(in + off + 4), sum = 0;
        for (int r = 0; r < Rounds; ++r) {
            sum += kDelta;
            y += ((z << 4) + k0) ^ (z + sum) ^ ((z >> 5) + k1);
            // z is mixed with the y just changed, so Decrypt has to undo z before y.
            z += ((y << 4) + k2) ^ (y + sum) ^ ((y >> 5) + k3);
        }
        Store32(out + off, y);
        Store32(out + off + 4, z);
    }
    return length;
}

template <int Rounds>
int Decrypt(const void* src, void* dst, int length, const uint8_t key[16]) {
    if (length < 1 || length % 8 != 0) return -1;
    const uint32_t k0 = Load32(key), k1 = Load32(key + 4), k2 = Load32(key + 8), k3 = Load32(key + 12);
    const uint8_t* in = static_cast<const uint8_t*>(src);
    uint8_t* out = static_cast<uint8_t*>(dst);
    for (int off = 0; off < length; off += 8) {
        // Encrypt ends with sum at Rounds times the step, so decryption starts there and counts
        // down to zero; the product wraps in 32 bits just as the repeated additions did.
        uint32_t y = Load32(in + off), z = Load32(in + off + 4), sum = kDelta * static_cast<uint32_t>(Rounds);
        for (int r = 0; r < Rounds; ++r) {
            z -= ((y << 4) + k2) ^ (y + sum) ^ ((y >> 5) + k3);
            y -= ((z << 4) + k0) ^ (z + sum) ^ ((z >> 5) + k1);
            sum -= kDelta;
        }
        Store32(out + off, y);
        Store32(out + off + 4, z);
    }
    return length;
}

// The number of bytes after the length field once the field is evened out to
// 2 + a multiple of 8 (in 16 bits, so 0 and 1 become 2).
uint16_t EvenedLength(const uint8_t* frame) {
    // A field of 13 leaves 11 bytes after it, rounded up to 16, so the frame becomes 18 long; a
    // field of 18 already leaves 16 and stays.
    uint16_t len = static_cast<uint16_t>(frame[0] | (frame[1] << 8));
    uint16_t n = static_cast<uint16_t>(len - 2);
    return n % 8 != 0 ? static_cast<uint16_t>((n + 7) & ~7u) : n;
}

// Evens out the length field; false (touching nothing) when the frame would
// pass the buffer.
bool EvenOutLength(uint8_t* frame, size_t size, uint16_t& n) {
    if (!frame || size < 2) return false;
    n = EvenedLength(frame);
    if (static_cast<size_t>(n) + 2 > size) return false;
    const uint16_t total = static_cast<uint16_t>(n + 2);
    frame[0] = static_cast<uint8_t>(total);
    frame[1] = static_cast<uint8_t>(total >> 8);
    return true;
}

uint16_t XorWords(const uint8_t* p, uint16_t n) {
    uint16_t x = 0;
    for (uint16_t i = 0; i + 1 < n; i += 2) x ^= static_cast<uint16_t>(p[i] | (p[i + 1] << 8));
    return x;
}

struct Keys {
    uint8_t body[16], name[16], packet[16], udp[16];
    Keys() {
        static const unsigned char kBody[16] = {0x3A, 0x91, 0x5C, 0x07, 0xE4, 0x28, 0x6B, 0xD3,
                                                0x12, 0x8F, 0x45, 0xA0, 0x7E, 0x39, 0xC6, 0x5D};
        static const unsigned char kName[16] = {0x64, 0x1F, 0xB2, 0x8A, 0x03, 0xD7, 0x59, 0xE6,
                                                0x2C, 0x70, 0x9B, 0x14, 0xAF, 0x46, 0xC8, 0x31};
        static const unsigned char kPacket[16] = {0x57, 0xC2, 0x0D, 0x9E, 0x81, 0x3B, 0xF4, 0x66,
                                                  0x1A, 0xA5, 0x72, 0xDC, 0x48, 0x0F, 0xB9, 0x23};
        plat::GetKeySetting("FileBodyKey", kBody, reinterpret_cast<unsigned char(&)[16]>(body));
        plat::GetKeySetting("NameHeaderKey", kName, reinterpret_cast<unsigned char(&)[16]>(name));
        static const unsigned char kUdp[16] = {0xB4, 0x6E, 0x21, 0xF9, 0x5A, 0x0C, 0x93, 0xD8,
                                               0x47, 0xE2, 0x1B, 0x86, 0x3F, 0xC5, 0x70, 0x2D};
        plat::GetKeySetting("PacketKey", kPacket, reinterpret_cast<unsigned char(&)[16]>(packet));
        plat::GetKeySetting("UdpPacketKey", kUdp, reinterpret_cast<unsigned char(&)[16]>(udp));
    }
};

// Filled on the first request for a key and kept until exit, so later changes to the settings are
// not picked up and the returned pointers stay valid.
const Keys& TheKeys() {
    static const Keys keys;
    return keys;
}

}  // namespace

int TeaEncrypt32(const void* s, void* d, int n, const uint8_t k[16]) { return Encrypt<32>(s, d, n, k); }
int TeaDecrypt32(const void* s, void* d, int n, const uint8_t k[16]) { return Decrypt<32>(s, d, n, k); }
int EncipherDataBody(const void* s, void* d, int n, const uint8_t k[16]) { return Encrypt<32>(s, d, n, k); }
int DecipherDataBody(const void* s, void* d, int n, const uint8_t k[16]) { return Decrypt<32>(s, d, n, k); }
int TeaEncrypt4(const void* s, void* d, int n, const uint8_t k[16]) { return Encrypt<4>(s, d, n, k); }
int TeaDecrypt4(const void* s, void* d, int n, const uint8_t k[16]) { return Decrypt<4>(s, d, n, k); }

bool SealPacket(uint8_t* frame, size_t capacity, const uint8_t key[16]) {
    uint16_t n = 0;
    if (!EvenOutLength(frame, capacity, n) || n == 0) return false;
    // The checksum's own place counts as zero while the sum is taken. Storing the result there
    // makes the XOR of all words zero: words 0, 0x1234, 0x00FF and 0 give 0x12CB, and XORing that
    // in again gives 0.
    frame[2] = frame[3] = 0;
    uint16_t x = XorWords(frame + 2, n);
    frame[2] = static_cast<uint8_t>(x);
    frame[3] = static_cast<uint8_t>(x >> 8);
    return TeaEncrypt4(frame + 2, frame + 2, n, key) >= 0;
}

bool OpenPacket(uint8_t* frame, size_t size, const uint8_t key[16]) {
    uint16_t n = 0;
    if (!EvenOutLength(frame, size, n)) return false;
    // Deciphering is in place, so a frame that fails the checksum below has already been changed
    // and cannot be opened a second time.
    if (TeaDecrypt4(frame + 2, frame + 2, n, key) < 0) return false;
    return XorWords(frame + 2, n) == 0;
}

// These two take their key from UdpPacketKey, not from DefaultPacketKey, despite the similar
// names.
bool SealPacketDefaultKey(uint8_t* frame, size_t capacity) { return SealPacket(frame, capacity, UdpPacketKey()); }
bool OpenPacketDefaultKey(uint8_t* frame, size_t size) { return OpenPacket(frame, size, UdpPacketKey()); }

const uint8_t* DataBodyKey() { return TheKeys().body; }
const uint8_t* NameHeaderKey() { return TheKeys().name; }
const uint8_t* DefaultPacketKey() { return TheKeys().packet; }
const uint8_t* UdpPacketKey() { return TheKeys().udp; }
