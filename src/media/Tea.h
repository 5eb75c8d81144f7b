// TEA (64-bit blocks, 128-bit key) in electronic-codebook fashion, 32 rounds for
// files and 4 for network frames, and the sealing of frames.
#pragma once
#include <cstddef>
#include <cstdint>

// Each returns the length, or -1 (touching nothing) for a length below 1 or
// not a multiple of 8. Source and destination may be the same buffer.
int TeaEncrypt32(const void* src, void* dst, int length, const uint8_t key[16]);
int TeaDecrypt32(const void* src, void* dst, int length, const uint8_t key[16]);
int EncipherDataBody(const void* src, void* dst, int length, const uint8_t key[16]);
int DecipherDataBody(const void* src, void* dst, int length, const uint8_t key[16]);
int TeaEncrypt4(const void* src, void* dst, int length, const uint8_t key[16]);
int TeaDecrypt4(const void* src, void* dst, int length, const uint8_t key[16]);

// Evens out the frame's length to 2 + a multiple of 8, stores the XOR checksum
// and enciphers everything after the length. capacity is the size of the
// buffer: a frame whose evened length would pass it is refused untouched.
bool SealPacket(uint8_t* frame, size_t capacity, const uint8_t key[16]);
// Deciphers in place; true when the checksum holds. size is what the buffer
// holds: a length field reaching past it is refused untouched.
bool OpenPacket(uint8_t* frame, size_t size, const uint8_t key[16]);
// The same under the UDP key (the peer datagrams).
bool SealPacketDefaultKey(uint8_t* frame, size_t capacity);
bool OpenPacketDefaultKey(uint8_t* frame, size_t size);

// The keys, read once from the settings file ("FileBodyKey", "NameHeaderKey",
// "PacketKey" for the TCP connections, "UdpPacketKey" for the peer datagrams)
// with built-in defaults.
const uint8_t* DataBodyKey();
const uint8_t* NameHeaderKey();
const uint8_t* DefaultPacketKey();
const uint8_t* UdpPacketKey();
