// One frame of the TCP connections and the peer datagrams: a 7-byte header
// (u16 length, u16 checksum, u8 sequence, u16 opcode) and a body that the
// typed writers append and the typed readers take in order, little-endian.
// The length field always equals 7 plus the body bytes written; every byte of
// the 4,096-byte buffer past what was written or loaded is zero, so the pad
// that sealing adds is zero.
//
// Strings and blocks here are a u32 count and the bytes (server-list and
// channel messages); game messages carry the codec's u16-counted strings
// inside the body (net/Packet.h).
//
// A read past the body (as the length field gives it) throws
// InvalidPacketException, reading nothing: the message is dropped where it
// is handled. A write past the buffer stores nothing but still counts, so the
// frame is over-long and the socket refuses to send it.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "net/Packet.h"

class Packet {
public:
    static constexpr size_t kBufferSize = 4096;
    static constexpr size_t kHeaderSize = 7;
    // ReadStdString yields at most this many bytes.
    static constexpr size_t kMaxStdString = 2047;

    Packet();
    explicit Packet(uint16_t opcode);
    Packet(const Packet& other);
    Packet& operator=(const Packet& other) { return Assign(other); }
    virtual ~Packet() = default;

    // Zeroes the buffer and resets header and cursors as the constructor does.
    void Clear(size_t size = kBufferSize);
    // Clear, then the other packet's frame (its length field's count of
    // bytes); cursors at the body start, loaded count 0.
    void CopyFrom(const Packet& other);
    Packet& Assign(const Packet& other);

    void SetOpcode(uint16_t opcode);
    uint16_t GetOpcode() const;
    void SetSequence(uint8_t sequence);
    uint8_t GetSequence() const;
    uint16_t GetLength() const;
    uint16_t GetBodyLength() const { return static_cast<uint16_t>(GetLength() - kHeaderSize); }
    uint8_t* GetBuffer() { return buffer_.data(); }
    const uint8_t* GetBuffer() const { return buffer_.data(); }

    bool HasHeader() const { return GetLength() >= kHeaderSize; }
    // The header is there and the loaded bytes reach the length field.
    bool IsComplete() const;
    // Clear, then n received bytes (at most 4,096 are taken) from frame byte 0.
    void Load(const void* bytes, size_t n);
    int32_t GetLoadedCount() const { return loaded_; }
    // A write did not fit: the frame is longer than its buffer.
    bool Overflowed() const { return writeEnd_ > kBufferSize; }

    void Write(const void* source, size_t n);
    // Throws InvalidPacketException (taking nothing) past the body's end.
    void Read(void* destination, size_t n);
    // Body bytes not read yet.
    size_t ReadRemaining() const;

    void WriteI8(int8_t v) { Write(&v, 1); }
    void WriteU8(uint8_t v) { Write(&v, 1); }
    void WriteBool(bool v) { WriteU8(v ? 1 : 0); }
    void WriteI16(int16_t v) { WriteLe(static_cast<uint16_t>(v), 2); }
    void WriteU16(uint16_t v) { WriteLe(v, 2); }
    void WriteI32(int32_t v) { WriteLe(static_cast<uint32_t>(v), 4); }
    void WriteU32(uint32_t v) { WriteLe(v, 4); }
    void WriteLong(int32_t v) { WriteI32(v); }
    void WriteULong(uint32_t v) { WriteU32(v); }
    void WriteI64(int64_t v) { WriteLe(static_cast<uint64_t>(v), 8); }
    void WriteU64(uint64_t v) { WriteLe(v, 8); }

    void ReadI8(int8_t& v) { Read(&v, 1); }
    void ReadU8(uint8_t& v) { Read(&v, 1); }
    void ReadBool(bool& v);
    void ReadI16(int16_t& v) { v = static_cast<int16_t>(ReadLe(2)); }
    void ReadU16(uint16_t& v) { v = static_cast<uint16_t>(ReadLe(2)); }
    void ReadI32(int32_t& v) { v = static_cast<int32_t>(ReadLe(4)); }
    void ReadU32(uint32_t& v) { v = static_cast<uint32_t>(ReadLe(4)); }
    void ReadLong(int32_t& v) { ReadI32(v); }
    void ReadULong(uint32_t& v) { ReadU32(v); }
    void ReadI64(int64_t& v) { v = static_cast<int64_t>(ReadLe(8)); }
    void ReadU64(uint64_t& v) { v = ReadLe(8); }

    // A u32 byte count and the bytes, no terminator. Null is empty.
    void WriteString(const char* text);
    void WriteStdString(const std::string& text);
    // The text and a terminator into a buffer of capacity bytes; a count that
    // leaves no room for the terminator throws, leaving the buffer untouched.
    void ReadString(char* buffer, size_t capacity);
    // A count above kMaxStdString throws.
    void ReadStdString(std::string& text);
    void WriteBlock(const void* bytes, size_t n);
    // The block's count of bytes into a buffer of capacity bytes (a longer
    // block throws); returns the count.
    size_t ReadBlock(void* buffer, size_t capacity);
    // A nested packet: its opcode (u16), its body's byte count (u16) and the
    // body. The reader takes the same layout back into `other`, cleared first;
    // a count past this body throws, taking nothing.
    void WritePacket(const Packet& other);
    void ReadPacket(Packet& other);

private:
    void WriteLe(uint64_t v, int width);
    uint64_t ReadLe(int width);
    void SetLength(size_t length);
    // The u32 count of a counted field, at most room and what the body holds.
    size_t TakeCount(size_t room);

    std::array<uint8_t, kBufferSize> buffer_{};
    size_t readPos_ = kHeaderSize;
    size_t writeEnd_ = kHeaderSize;  // may pass the buffer after a refused write
    int32_t loaded_ = 0;
};

// The front of a receive buffer: a whole frame of length bytes, a part of one,
// or a length field that no sender makes (below 10, above 4,096, or not 2 and
// whole 8-byte blocks), which ends the connection.
enum class FrameCut { kNeedMore, kFrame, kBadLength };
FrameCut CutFrame(const uint8_t* bytes, size_t held, uint16_t& length);
