/*
 * Builds, seals and opens the frames, and writes and reads the fields inside them. On the way out
 * PlainFrame lays the header before a body and Seal pads, checksums and enciphers it, in that
 * order; Open checks the size, deciphers and then tests the checksum. The first two bytes, the
 * length, stay in the clear so that a receiver can tell where a frame ends. Writer appends fields
 * to a growing buffer, and Reader walks a body with a failure flag that sticks, so callers can
 * read several fields and test once.
 */
#include "servers/Wire.h"

#include <algorithm>

#include "platform/Settings.h"

namespace wire {
namespace {

constexpr uint32_t kDelta = 0x9E3779B9u;
constexpr int kCycles = 4;

// The top byte is widened before the shift, since a plain int shifted by 24 could run into its
// sign bit.
uint32_t Word(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
void PutWord(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Takes the bytes as little-endian 16-bit words; n is even for both callers, so no byte is left
// over.
uint16_t XorWords(const uint8_t* p, size_t n) {
    uint16_t x = 0;
    for (size_t i = 0; i + 1 < n; i += 2) x ^= static_cast<uint16_t>(p[i] | p[i + 1] << 8);
    return x;
}

// Yields 0 for a buffer too short to hold the field, which Open then rejects as below kMinFrame.
uint16_t LengthField(const Bytes& f) { return f.size() < 2 ? 0 : static_cast<uint16_t>(f[0] | f[1] << 8); }

}  // namespace

Key DefaultPacketKey() {
    static const unsigned char kBuiltIn[16] = {0x57, 0xC2, 0x0D, 0x9E, 0x81, 0x3B, 0xF4, 0x66,
                                               0x1A, 0xA5, 0x72, 0xDC, 0x48, 0x0F, 0xB9, 0x23};
    unsigned char k[16];
    plat::GetKeySetting("PacketKey", kBuiltIn, k);
    Key key;
    std::copy(k, k + 16, key.begin());
    return key;
}

Key DefaultUdpKey() {
    static const unsigned char kBuiltIn[16] = {0xB4, 0x6E, 0x21, 0xF9, 0x5A, 0x0C, 0x93, 0xD8,
                                               0x47, 0xE2, 0x1B, 0x86, 0x3F, 0xC5, 0x70, 0x2D};
    unsigned char k[16];
    plat::GetKeySetting("UdpPacketKey", kBuiltIn, k);
    Key key;
    std::copy(k, k + 16, key.begin());
    return key;
}

bool Encipher(uint8_t* p, size_t n, const Key& key) {
    if (n == 0 || n % 8) return false;
    const uint32_t k0 = Word(&key[0]), k1 = Word(&key[4]), k2 = Word(&key[8]), k3 = Word(&key[12]);
    for (size_t at = 0; at < n; at += 8) {
        // Each block starts over with sum 0, so none depends on the block before it.
        uint32_t y = Word(p + at), z = Word(p + at + 4), sum = 0;
        for (int i = 0; i < kCycles; ++i) {
            sum += kDelta;
            y += ((z << 4) + k0) ^ (z + sum) ^ ((z >> 5) + k1);
            z += ((y << 4) + k2) ^ (y + sum) ^ ((y >> 5) + k3);
        }
        PutWord(p + at, y);
        PutWord(p + at + 4, z);
    }
    return true;
}

bool Decipher(uint8_t* p, size_t n, const Key& key) {
    if (n == 0 || n % 8) return false;
    const uint32_t k0 = Word(&key[0]), k1 = Word(&key[4]), k2 = Word(&key[8]), k3 = Word(&key[12]);
    for (size_t at = 0; at < n; at += 8) {
        // Deciphering starts from the sum that enciphering ended with, 4 * kDelta cut to 32 bits
        // (0x78DDE6E4), and undoes z before y because y was changed first.
        uint32_t y = Word(p + at), z = Word(p + at + 4), sum = kDelta * kCycles;
        for (int i = 0; i < kCycles; ++i) {
            z -= ((y << 4) + k2) ^ (y + sum) ^ ((y >> 5) + k3);
            y -= ((z << 4) + k0) ^ (z + sum) ^ ((z >> 5) + k1);
            sum -= kDelta;
        }
        PutWord(p + at, y);
        PutWord(p + at + 4, z);
    }
    return true;
}

Bytes PlainFrame(uint8_t sequence, uint16_t opcode, const Bytes& body) {
    // Bytes 2 and 3, the checksum, stay zero until Seal fills them.
    const size_t length = kHeader + body.size();
    Bytes f(length, 0);
    f[0] = static_cast<uint8_t>(length);
    f[1] = static_cast<uint8_t>(length >> 8);
    f[4] = sequence;
    f[5] = static_cast<uint8_t>(opcode);
    f[6] = static_cast<uint8_t>(opcode >> 8);
    std::copy(body.begin(), body.end(), f.begin() + kHeader);
    return f;
}

// The length field is outside the cipher, so 5 header bytes plus the body are rounded up to blocks
// of 8: bodies of 0 to 3 bytes give 10, a body of 4 gives 18.
size_t SealedSize(size_t bodyBytes) { return 2 + (kHeader - 2 + bodyBytes + 7) / 8 * 8; }

Bytes Padded(const Bytes& body) {
    Bytes b = body;
    b.resize(SealedSize(body.size()) - kHeader, 0);
    return b;
}

Bytes Seal(Bytes f, const Key& key) {
    // Works from the length field, not from the buffer's size: a plain frame of 17 bytes has 15 to
    // encipher, rounded up to 16, and becomes 18 long.
    const size_t n = (static_cast<size_t>(LengthField(f)) - 2 + 7) / 8 * 8;
    f.resize(n + 2, 0);
    f[0] = static_cast<uint8_t>(n + 2);
    f[1] = static_cast<uint8_t>((n + 2) >> 8);
    // The checksum field has to be zero while the XOR is taken. Once the result is stored there,
    // the words from byte 2 on XOR to zero, which is what Open tests.
    f[2] = f[3] = 0;
    const uint16_t x = XorWords(&f[2], n);
    f[2] = static_cast<uint8_t>(x);
    f[3] = static_cast<uint8_t>(x >> 8);
    Encipher(&f[2], n, key);
    return f;
}

std::optional<Bytes> Open(Bytes f, const Key& key) {
    const size_t length = LengthField(f);
    // The bounds come first, so the steps below work on whole blocks that lie inside the buffer.
    if (length < kMinFrame || length > kMaxFrame || (length - 2) % 8 || f.size() != length) return std::nullopt;
    Decipher(&f[2], length - 2, key);
    if (XorWords(&f[2], length - 2) != 0) return std::nullopt;
    // The opened frame keeps its pad bytes and padded length; the pad is not cut off.
    return f;
}

// Low byte first: 0x0102 in two bytes is stored as 02 01.
Writer& Writer::Le(uint64_t v, int n) {
    for (int i = 0; i < n; ++i) b_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
}

Writer& Writer::Raw(const Bytes& b) {
    b_.insert(b_.end(), b.begin(), b.end());
    return *this;
}

Writer& Writer::Str32(std::string_view s) {
    U32(static_cast<uint32_t>(s.size()));
    b_.insert(b_.end(), s.begin(), s.end());
    return *this;
}

Writer& Writer::Str16(std::string_view s) {
    U16(static_cast<uint16_t>(s.size()));
    b_.insert(b_.end(), s.begin(), s.end());
    return *this;
}

Writer& Writer::SockAddr(const uint8_t (&ip)[4], uint16_t port) {
    U16(2);
    // The port goes high byte first, unlike the other fields: 8080 (0x1F90) is sent as 1F 90.
    U8(static_cast<uint8_t>(port >> 8)).U8(static_cast<uint8_t>(port));
    for (uint8_t octet : ip) U8(octet);
    return Le(0, 8);
}

uint64_t Reader::Le(int n) {
    // at_ never passes the end, so the subtraction cannot wrap. After one overrun every later read
    // fails too, even one that would fit.
    if (failed_ || b_.size() - at_ < static_cast<size_t>(n)) {
        failed_ = true;
        return 0;
    }
    uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= static_cast<uint64_t>(b_[at_ + i]) << (8 * i);
    at_ += n;
    return v;
}

std::string Reader::Text(size_t n) {
    // The count comes from the message, so it is compared with what is left before any byte is
    // copied.
    if (failed_ || b_.size() - at_ < n) {
        failed_ = true;
        return {};
    }
    std::string s(b_.begin() + at_, b_.begin() + at_ + n);
    at_ += n;
    return s;
}

// If the count itself cannot be read, Text sees the failure flag and returns an empty string.
std::string Reader::Str32() { return Text(U32()); }

std::string Reader::Str16() { return Text(U16()); }

bool Reader::AtPaddedEnd() const {
    // After 6 bytes read, the sealed frame would be 18 long, so the body has to be exactly 11
    // bytes, the last 5 of them zero.
    if (failed_ || b_.size() != SealedSize(at_) - kHeader) return false;
    for (size_t i = at_; i < b_.size(); ++i)
        if (b_[i] != 0) return false;
    return true;
}

std::string Hex(const Bytes& b) {
    static const char kDigits[] = "0123456789abcdef";
    std::string s;
    for (uint8_t v : b) {
        s += kDigits[v >> 4];
        s += kDigits[v & 15];
    }
    return s;
}

Bytes FromHex(std::string_view hex) {
    auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    Bytes b;
    if (hex.size() % 2) return {};
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = digit(hex[i]), lo = digit(hex[i + 1]);
        // One bad digit discards the whole result, not just its pair.
        if (hi < 0 || lo < 0) return {};
        b.push_back(static_cast<uint8_t>(hi << 4 | lo));
    }
    return b;
}

}  // namespace wire
