/*
 * Builds and reads message frames in one buffer, low byte first: the length in bytes 0 and 1, the
 * sequence number in byte 4, the opcode in bytes 5 and 6, and the body from kHeaderSize on. Writes
 * append at writeEnd_ and raise the length field; reads advance readPos_ and stop where that field
 * ends the frame. A write that does not fit leaves the packet marked as too long, while a read
 * that does not fit throws and leaves the cursor in place. CutFrame finds frame borders in a byte
 * stream before a Packet is loaded.
 */
#include "net/FramePacket.h"

#include <algorithm>
#include <cstring>

Packet::Packet() { Clear(); }

Packet::Packet(uint16_t opcode) : Packet() { SetOpcode(opcode); }

// Keeps the read position and the loaded count, unlike CopyFrom, which starts reading afresh.
Packet::Packet(const Packet& other)
    : buffer_(other.buffer_), readPos_(other.readPos_), writeEnd_(other.writeEnd_), loaded_(other.loaded_) {}

void Packet::Clear(size_t size) {
    std::memset(buffer_.data(), 0, std::min(size, kBufferSize));
    readPos_ = writeEnd_ = kHeaderSize;
    loaded_ = 0;
    SetLength(kHeaderSize);
}

void Packet::CopyFrom(const Packet& other) {
    // Copying onto itself must not reach Clear, which would wipe the bytes to be copied; only the
    // read state starts over.
    if (&other == this) {
        readPos_ = kHeaderSize;
        loaded_ = 0;
        return;
    }
    Clear();
    const size_t n = std::min<size_t>(other.GetLength(), kBufferSize);
    std::memcpy(buffer_.data(), other.buffer_.data(), n);
    writeEnd_ = std::max(kHeaderSize, n);
}

Packet& Packet::Assign(const Packet& other) {
    CopyFrom(other);
    return *this;
}

// Keeps the low 16 bits: 300 is stored as 2C 01, and 65,540 would read back as 4. That is why the
// sockets also ask Overflowed before sending.
void Packet::SetLength(size_t length) {
    buffer_[0] = static_cast<uint8_t>(length);
    buffer_[1] = static_cast<uint8_t>(length >> 8);
}

uint16_t Packet::GetLength() const { return static_cast<uint16_t>(buffer_[0] | (buffer_[1] << 8)); }

void Packet::SetOpcode(uint16_t opcode) {
    buffer_[5] = static_cast<uint8_t>(opcode);
    buffer_[6] = static_cast<uint8_t>(opcode >> 8);
}

uint16_t Packet::GetOpcode() const { return static_cast<uint16_t>(buffer_[5] | (buffer_[6] << 8)); }

void Packet::SetSequence(uint8_t sequence) { buffer_[4] = sequence; }

uint8_t Packet::GetSequence() const { return buffer_[4]; }

bool Packet::IsComplete() const {
    return HasHeader() && loaded_ >= static_cast<int32_t>(kHeaderSize) && loaded_ >= GetLength();
}

// The length field arrives with the bytes and is not recomputed, so later reads go by what the
// sender wrote there.
void Packet::Load(const void* bytes, size_t n) {
    Clear();
    n = std::min(n, kBufferSize);
    if (n > 0) std::memcpy(buffer_.data(), bytes, n);
    loaded_ = static_cast<int32_t>(n);
    writeEnd_ = std::max(kHeaderSize, n);
}

void Packet::Write(const void* source, size_t n) {
    // A write that does not fit stores nothing; the frame still grows so that
    // the socket refuses it.
    if (writeEnd_ <= kBufferSize && n <= kBufferSize - writeEnd_ && n > 0)
        std::memcpy(buffer_.data() + writeEnd_, source, n);
    // Counted even when nothing was stored. writeEnd_ then lies past the buffer, so later writes
    // store nothing either, and the first test above keeps the subtraction from wrapping.
    writeEnd_ += n;
    loaded_ += static_cast<int32_t>(n);
    SetLength(GetLength() + n);
}

size_t Packet::ReadRemaining() const {
    const size_t end = std::min<size_t>(GetLength(), kBufferSize);
    return readPos_ < end ? end - readPos_ : 0;
}

// The check precedes the copy, so a refused read changes neither the destination nor the cursor.
void Packet::Read(void* destination, size_t n) {
    if (n > ReadRemaining()) throw InvalidPacketException();
    if (n > 0) std::memcpy(destination, buffer_.data() + readPos_, n);
    readPos_ += n;
}

// The width is at most 8 bytes. The value 258 with width 2 is written as 02 01, which ReadLe turns
// back into 2 + 256.
void Packet::WriteLe(uint64_t v, int width) {
    uint8_t bytes[8];
    for (int i = 0; i < width; ++i) bytes[i] = static_cast<uint8_t>(v >> (8 * i));
    Write(bytes, static_cast<size_t>(width));
}

uint64_t Packet::ReadLe(int width) {
    uint8_t bytes[8];
    Read(bytes, static_cast<size_t>(width));
    uint64_t v = 0;
    for (int i = 0; i < width; ++i) v |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    return v;
}

void Packet::ReadBool(bool& v) {
    uint8_t b = 0;
    ReadU8(b);
    v = b != 0;
}

void Packet::WriteString(const char* text) {
    const size_t n = text ? std::strlen(text) : 0;
    WriteBlock(text, n);
}

void Packet::WriteStdString(const std::string& text) { WriteBlock(text.data(), text.size()); }

// A 4-byte count precedes the bytes, with no terminating zero: "abc" takes 7 bytes, and an empty
// or null string takes 4.
void Packet::WriteBlock(const void* bytes, size_t n) {
    WriteU32(static_cast<uint32_t>(n));
    Write(bytes, n);
}

size_t Packet::TakeCount(size_t room) {
    // checked before anything is taken, so a refused string leaves the cursor
    if (ReadRemaining() < 4) throw InvalidPacketException();
    const uint8_t* p = buffer_.data() + readPos_;
    // The top byte is widened before the shift, as 128 or more shifted by 24 would not fit a
    // signed int.
    const uint32_t count = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
    if (count > room || count > ReadRemaining() - 4) throw InvalidPacketException();
    readPos_ += 4;
    return count;
}

void Packet::ReadString(char* buffer, size_t capacity) {
    // Without this test, capacity - 1 would wrap to a huge room. A capacity of 16 accepts at most
    // 15 bytes, leaving one for the zero.
    if (capacity == 0) throw InvalidPacketException();
    const size_t n = TakeCount(capacity - 1);
    Read(buffer, n);
    buffer[n] = '\0';
}

void Packet::ReadStdString(std::string& text) {
    const size_t n = TakeCount(kMaxStdString);
    // Copies without another check because TakeCount has already made sure that n bytes follow.
    text.assign(reinterpret_cast<const char*>(buffer_.data() + readPos_), n);
    readPos_ += n;
}

size_t Packet::ReadBlock(void* buffer, size_t capacity) {
    const size_t n = TakeCount(capacity);
    Read(buffer, n);
    return n;
}

// The inner packet is stored as opcode, body size and body; its sequence number is not kept.
void Packet::WritePacket(const Packet& other) {
    // an over-long frame holds only what fitted in its buffer
    const size_t n = std::min<size_t>(other.GetBodyLength(), kBufferSize - kHeaderSize);
    WriteU16(other.GetOpcode());
    WriteU16(static_cast<uint16_t>(n));
    Write(other.buffer_.data() + kHeaderSize, n);
}

void Packet::ReadPacket(Packet& other) {
    if (ReadRemaining() < 4) throw InvalidPacketException();
    const uint8_t* p = buffer_.data() + readPos_;
    const uint16_t opcode = static_cast<uint16_t>(p[0] | (p[1] << 8));
    const size_t n = static_cast<size_t>(p[2] | (p[3] << 8));
    if (n > ReadRemaining() - 4) throw InvalidPacketException();
    readPos_ += 4;
    // The target must be a different packet, since Clear would wipe the body about to be copied.
    other.Clear();
    other.SetOpcode(opcode);
    other.Write(buffer_.data() + readPos_, n);
    readPos_ += n;
}

// A valid length is 2 plus a multiple of 8, from 10 up: 10, 18 and 26 pass, 12 does not. A bad
// length is reported as soon as its two bytes are held, and is left in the output for the caller's
// log.
FrameCut CutFrame(const uint8_t* bytes, size_t held, uint16_t& length) {
    length = 0;
    if (held < 2) return FrameCut::kNeedMore;
    length = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
    if (length < 10 || length > Packet::kBufferSize || (length - 2) % 8 != 0) return FrameCut::kBadLength;
    return held >= length ? FrameCut::kFrame : FrameCut::kNeedMore;
}
