// Little-endian fields appended to a byte string, for tests that lay out a
// file format byte by byte as another tool writes it.
#pragma once
#include <cstdint>
#include <string>

inline void PutLe(std::string& s, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline void Put16(std::string& s, uint64_t v) { PutLe(s, v, 2); }
inline void Put32(std::string& s, uint64_t v) { PutLe(s, v, 4); }
inline void Put64(std::string& s, uint64_t v) { PutLe(s, v, 8); }
