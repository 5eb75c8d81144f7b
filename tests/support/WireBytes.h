// Little-endian message fields in order, for golden bodies written by hand
// from the wire layouts.
#pragma once
#include <cstdint>
#include <vector>

struct Bytes {
  std::vector<uint8_t> v;
  Bytes &u8(int x) {
    v.push_back(static_cast<uint8_t>(x));
    return *this;
  }
  Bytes &u16(int x) { return u8(x & 0xFF).u8((x >> 8) & 0xFF); }
  Bytes &u32(int64_t x) {
    return u16(static_cast<int>(x & 0xFFFF))
        .u16(static_cast<int>((x >> 16) & 0xFFFF));
  }
};
