// The 256-byte name header that begins grid, zone grid and map-information
// files: the file's own name, zero-ended and zero-filled, enciphered as a
// whole with 32-round TEA under the name-header key.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr size_t kMapNameHeaderSize = 256;

// The deciphered name, up to its first zero byte.
std::string ReadMapNameHeader(const uint8_t* header256);
// Equal with the letters a-z upper-cased on both sides.
bool SameMapFileName(const std::string& read, const char* expected);
