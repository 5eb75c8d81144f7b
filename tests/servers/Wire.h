// The wire as the test servers speak it, written from the protocol tables
// alone (never from the client's code, so the two can disagree and a test
// catches it): frames sealed with the 4-cycle TEA, and the field writers and
// readers of the message bodies.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wire {

using Bytes = std::vector<uint8_t>;
using Key = std::array<uint8_t, 16>;

inline constexpr int kHeader = 7;        // length, checksum, sequence, opcode
inline constexpr int kMinFrame = 10;     // a header with no body, evened out
inline constexpr int kMaxFrame = 4096;

// The default TCP packet key: the "PacketKey" setting of Settings.ini, with the
// same built-in default as the client.
Key DefaultPacketKey();
// The key of every datagram: the "UdpPacketKey" setting, with the client's
// built-in default.
Key DefaultUdpKey();

// 4-cycle TEA over whole 8-byte blocks in place; false (untouched) for a count
// that is not a positive multiple of 8.
bool Encipher(uint8_t* p, size_t n, const Key& key);
bool Decipher(uint8_t* p, size_t n, const Key& key);

// A plain frame as built: length 7 + body, checksum 0, then sequence, opcode, body.
Bytes PlainFrame(uint8_t sequence, uint16_t opcode, const Bytes& body);
// Evens the length out to 2 + a multiple of 8 with zero pad bytes, stores the
// XOR checksum and enciphers bytes 2.. .
Bytes Seal(Bytes plain, const Key& key);
// Deciphers a whole sealed frame (its length field names its size); nothing
// when the size is wrong or the checksum does not hold.
std::optional<Bytes> Open(Bytes sealed, const Key& key);
// The size a sealed frame with this body has on the wire.
size_t SealedSize(size_t bodyBytes);
// A received body as it would arrive for these bytes: padded with zeros.
Bytes Padded(const Bytes& body);

// The body fields, little-endian, back to back.
class Writer {
public:
    Writer& U8(uint8_t v) { return Le(v, 1); }
    Writer& I8(int8_t v) { return Le(static_cast<uint8_t>(v), 1); }
    Writer& U16(uint16_t v) { return Le(v, 2); }
    Writer& I16(int16_t v) { return Le(static_cast<uint16_t>(v), 2); }
    Writer& U32(uint32_t v) { return Le(v, 4); }
    Writer& I32(int32_t v) { return Le(static_cast<uint32_t>(v), 4); }
    Writer& U64(uint64_t v) { return Le(v, 8); }
    Writer& Raw(const Bytes& b);
    // The frame strings of the server-list and channel messages: u32 count, bytes.
    Writer& Str32(std::string_view s);
    // The game messages' strings: u16 count, bytes, no terminator.
    Writer& Str16(std::string_view s);
    // A 16-byte IPv4 socket address: family 2 (little-endian), port and address
    // in network order, 8 zero bytes.
    Writer& SockAddr(const uint8_t (&ip)[4], uint16_t port);
    const Bytes& bytes() const { return b_; }
    operator Bytes() const { return b_; }

private:
    Writer& Le(uint64_t v, int n);
    Bytes b_;
};

// Reads the fields of a received body; any overrun sets failed() and yields zeros.
class Reader {
public:
    explicit Reader(const Bytes& b) : b_(b) {}
    uint8_t U8() { return static_cast<uint8_t>(Le(1)); }
    int8_t I8() { return static_cast<int8_t>(Le(1)); }
    uint16_t U16() { return static_cast<uint16_t>(Le(2)); }
    int16_t I16() { return static_cast<int16_t>(Le(2)); }
    uint32_t U32() { return static_cast<uint32_t>(Le(4)); }
    int32_t I32() { return static_cast<int32_t>(Le(4)); }
    uint64_t U64() { return Le(8); }
    std::string Str32();
    std::string Str16();
    bool failed() const { return failed_; }
    // True when everything was read and what remains is exactly the zero pad that
    // sealing the fields read so far adds.
    bool AtPaddedEnd() const;

private:
    uint64_t Le(int n);
    std::string Text(size_t n);  // the next n bytes
    const Bytes& b_;
    size_t at_ = 0;
    bool failed_ = false;
};

std::string Hex(const Bytes& b);
Bytes FromHex(std::string_view hex);  // empty on a malformed text

}  // namespace wire
