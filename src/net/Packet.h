// The payload codec of game-server messages: a request is written field by
// field into a PayloadWriter (type byte first), a reply is taken apart with a
// PayloadReader. Integers are little-endian raw bytes; a codec string is a u16
// byte count and the bytes, with no terminator. The peer messages' bodies
// (i8/i16/i32 fields) are written with the same writers.
//
// Every read is checked against the payload: a field that would pass its end,
// or a string count outside its bound, throws InvalidPacketException before
// anything is taken. The dispatcher catches it around one message.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>
#include <string>

#include "net/SockAddr.h"

// The longest body a frame below 4,096 bytes carries once padded: 4,090 - 7.
inline constexpr size_t kMaxPayload = 4083;
// PutString and PutCString write at most this many bytes.
inline constexpr size_t kMaxPutStringBytes = 2048;
// PutWString writes at most this many UTF-16 code units.
inline constexpr size_t kMaxPutWStringUnits = 500;
// GetStdString accepts a count up to this.
inline constexpr size_t kMaxGetStdStringBytes = 1024;

class InvalidPacketException : public std::exception {
public:
    const char* what() const noexcept override { return "invalid packet"; }
};

// A request or peer-message body under construction, at most kMaxPayload
// bytes. A field that does not fit is not stored and marks the payload
// overflowed; the send front doors drop an overflowed payload.
class PayloadWriter {
public:
    void Append(const void* bytes, size_t n);
    const uint8_t* Data() const { return bytes_.data(); }
    size_t Size() const { return size_; }
    std::span<const uint8_t> Bytes() const { return {bytes_.data(), size_}; }
    bool Overflowed() const { return overflowed_; }

private:
    std::array<uint8_t, kMaxPayload> bytes_{};
    size_t size_ = 0;
    bool overflowed_ = false;
};

// A received payload, read front to back.
class PayloadReader {
public:
    PayloadReader(const uint8_t* data, size_t size) : pos_(data), end_(data + size) {}
    explicit PayloadReader(std::span<const uint8_t> bytes) : PayloadReader(bytes.data(), bytes.size()) {}
    // The next n bytes, or InvalidPacketException (taking nothing) when fewer remain.
    const uint8_t* Take(size_t n);
    size_t Remaining() const { return static_cast<size_t>(end_ - pos_); }

private:
    const uint8_t* pos_;
    const uint8_t* end_;
};

void PutU8(PayloadWriter& out, uint8_t value);
void PutU16(PayloadWriter& out, uint16_t value);
void PutI16(PayloadWriter& out, int16_t value);
void PutU32(PayloadWriter& out, uint32_t value);
void PutU64(PayloadWriter& out, uint64_t value);
void PutBytes(PayloadWriter& out, const void* bytes, size_t n);
// A u16 count and the n bytes.
void PutLengthBytes(PayloadWriter& out, const void* bytes, uint16_t n);
// 16 bytes: family (little-endian), port and address in network byte order, 8 zero bytes.
void PutSockAddr(PayloadWriter& out, const SockAddr& addr);
// A zero-terminated text (null is empty), cut to its first kMaxPutStringBytes bytes.
void PutString(PayloadWriter& out, const char* text);
// Throws InvalidPacketException, writing nothing, for a text longer than kMaxPutStringBytes.
void PutCString(PayloadWriter& out, const std::string& text);
// A zero-terminated UTF-16 text (null is empty), cut to kMaxPutWStringUnits units.
void PutWString(PayloadWriter& out, const char16_t* text);

uint8_t GetU8(PayloadReader& in);
uint16_t GetU16(PayloadReader& in);
int16_t GetI16(PayloadReader& in);
uint32_t GetU32(PayloadReader& in);
uint64_t GetU64(PayloadReader& in);
void GetBytes(PayloadReader& in, void* destination, size_t n);
// The eight trailing bytes are skipped, whatever they hold.
void GetSockAddr(PayloadReader& in, SockAddr& addr);
// The count is signed; 0..kMaxGetStdStringBytes is accepted.
void GetStdString(PayloadReader& in, std::string& text);
// Copies the text and a terminator into a buffer of capacity bytes; a count
// that leaves no room for the terminator throws, leaving the buffer untouched.
void GetString(PayloadReader& in, char* buffer, size_t capacity);
// The same with UTF-16 code units; capacity counts units.
void GetWString(PayloadReader& in, char16_t* buffer, size_t capacity);

// Copies the text up to its end or its first CR LF, whichever comes first, and
// writes no terminator; the count of bytes copied. The destination holds the text.
size_t CopyTextLine(char* destination, const char* text);
