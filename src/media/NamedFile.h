// The 64-byte header that begins every named data file (sprite sheets,
// animations, collision sets): the file's own name, zero-ended and zero-filled,
// enciphered with 32-round TEA under the name-header key.
#pragma once
#include <cstdint>
#include <string>

inline constexpr size_t kNameHeaderSize = 64;

// The name held in the header: its deciphered bytes up to the first zero.
std::string ReadNameHeader(const uint8_t* header64);
// True when the header's name equals expectedName with the letters a-z
// upper-cased on both sides (nothing else is folded).
bool CheckNameHeader(const uint8_t* header64, const char* expectedName);
