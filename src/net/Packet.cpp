/*
 * Turns typed fields into payload bytes and back, independent of the host's byte order. The
 * writers end in PayloadWriter::Append, which notes a field that does not fit in a flag; the
 * readers end in PayloadReader::Take, which throws instead. A counted field is two steps on the
 * same cursor, count first and bytes after, so writer and reader must agree on the order of calls.
 */
#include "net/Packet.h"

#include <algorithm>
#include <cstring>

namespace {
// The type of value sets the width on the wire: a uint16_t of 0x1234 goes out as 34 12. The bytes
// go to Append in one call, so an integer is stored whole or not at all.
template <class T>
void PutLittleEndian(PayloadWriter& out, T value) {
    uint8_t bytes[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
    out.Append(bytes, sizeof(T));
}

template <class T>
T GetLittleEndian(PayloadReader& in) {
    const uint8_t* bytes = in.Take(sizeof(T));
    uint64_t value = 0;
    for (size_t i = 0; i < sizeof(T); ++i) value |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    return static_cast<T>(value);
}

// The wire count of a codec string is read as a signed 16-bit value.
size_t GetCount(PayloadReader& in, size_t bound) {
    // Bytes FF FF read as -1 and are refused. The count itself has been taken by the time this
    // throws, so the reader no longer stands at the start of the field.
    int16_t count = GetI16(in);
    if (count < 0 || static_cast<size_t>(count) > bound) throw InvalidPacketException();
    return static_cast<size_t>(count);
}
}  // namespace

// The flag is sticky: after one refused field a smaller one that would fit is refused too, so the
// stored bytes have no gap. The room is found by subtraction because size_ + n could wrap; with
// 4,080 bytes held, 3 remain and a 4-byte field overflows.
void PayloadWriter::Append(const void* bytes, size_t n) {
    if (overflowed_ || n > bytes_.size() - size_) {
        overflowed_ = true;
        return;
    }
    if (n) std::memcpy(bytes_.data() + size_, bytes, n);
    size_ += n;
}

// Returns a pointer into the payload, not a copy, so it is good for as long as the caller's bytes
// are.
const uint8_t* PayloadReader::Take(size_t n) {
    if (n > Remaining()) throw InvalidPacketException();
    const uint8_t* at = pos_;
    pos_ += n;
    return at;
}

void PutU8(PayloadWriter& out, uint8_t value) { out.Append(&value, 1); }
void PutU16(PayloadWriter& out, uint16_t value) { PutLittleEndian(out, value); }
void PutI16(PayloadWriter& out, int16_t value) { PutLittleEndian(out, static_cast<uint16_t>(value)); }
void PutU32(PayloadWriter& out, uint32_t value) { PutLittleEndian(out, value); }
void PutU64(PayloadWriter& out, uint64_t value) { PutLittleEndian(out, value); }
void PutBytes(PayloadWriter& out, const void* bytes, size_t n) { out.Append(bytes, n); }

void PutLengthBytes(PayloadWriter& out, const void* bytes, uint16_t n) {
    PutU16(out, n);
    PutBytes(out, bytes, n);
}

void PutSockAddr(PayloadWriter& out, const SockAddr& addr) {
    static constexpr uint8_t kZero[8] = {};
    PutU16(out, addr.family);
    // The port goes high byte first, unlike the other integers: 8080 (0x1F90) is sent as 1F 90.
    const uint8_t port[2] = {static_cast<uint8_t>(addr.port >> 8), static_cast<uint8_t>(addr.port)};
    PutBytes(out, port, sizeof port);
    PutBytes(out, addr.ip.data(), addr.ip.size());
    PutBytes(out, kZero, sizeof kZero);
}

void PutString(PayloadWriter& out, const char* text) {
    size_t n = 0;
    while (text && n < kMaxPutStringBytes && text[n]) ++n;
    PutU16(out, static_cast<uint16_t>(n));
    PutBytes(out, text, n);
}

void PutCString(PayloadWriter& out, const std::string& text) {
    if (text.size() > kMaxPutStringBytes) throw InvalidPacketException();
    PutU16(out, static_cast<uint16_t>(text.size()));
    PutBytes(out, text.data(), text.size());
}

void PutWString(PayloadWriter& out, const char16_t* text) {
    size_t n = 0;
    while (text && n < kMaxPutWStringUnits && text[n]) ++n;
    // The count is in units, not bytes: 500 units take 2 + 1,000 bytes.
    PutU16(out, static_cast<uint16_t>(n));
    for (size_t i = 0; i < n; ++i) PutU16(out, text[i]);
}

uint8_t GetU8(PayloadReader& in) { return *in.Take(1); }
uint16_t GetU16(PayloadReader& in) { return GetLittleEndian<uint16_t>(in); }
int16_t GetI16(PayloadReader& in) { return static_cast<int16_t>(GetLittleEndian<uint16_t>(in)); }
uint32_t GetU32(PayloadReader& in) { return GetLittleEndian<uint32_t>(in); }
uint64_t GetU64(PayloadReader& in) { return GetLittleEndian<uint64_t>(in); }

void GetBytes(PayloadReader& in, void* destination, size_t n) {
    const uint8_t* bytes = in.Take(n);
    if (n) std::memcpy(destination, bytes, n);
}

void GetSockAddr(PayloadReader& in, SockAddr& addr) {
    const uint8_t* bytes = in.Take(16);
    addr.family = static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
    addr.port = static_cast<uint16_t>(bytes[2] << 8 | bytes[3]);
    std::memcpy(addr.ip.data(), bytes + 4, addr.ip.size());
}

// The text is assigned after both checks, so it is unchanged when either throws; zero bytes inside
// it are kept.
void GetStdString(PayloadReader& in, std::string& text) {
    size_t n = GetCount(in, kMaxGetStdStringBytes);
    const uint8_t* bytes = in.Take(n);
    text.assign(reinterpret_cast<const char*>(bytes), n);
}

void GetString(PayloadReader& in, char* buffer, size_t capacity) {
    // Without this test capacity - 1 would wrap to a huge bound. A capacity of 16 accepts counts 0
    // to 15.
    if (capacity == 0) throw InvalidPacketException();
    size_t n = GetCount(in, capacity - 1);
    GetBytes(in, buffer, n);
    buffer[n] = '\0';
}

void GetWString(PayloadReader& in, char16_t* buffer, size_t capacity) {
    if (capacity == 0) throw InvalidPacketException();
    size_t n = GetCount(in, capacity - 1);
    const uint8_t* bytes = in.Take(2 * n);
    for (size_t i = 0; i < n; ++i) buffer[i] = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    buffer[n] = u'\0';
}

// A CR without an LF after it is copied like other text. The look at text[n + 1] happens after a
// CR, so it reaches the terminator at most. "ab\r\ncd" gives 2.
size_t CopyTextLine(char* destination, const char* text) {
    size_t n = 0;
    while (text[n] && !(text[n] == '\r' && text[n + 1] == '\n')) {
        destination[n] = text[n];
        ++n;
    }
    return n;
}
