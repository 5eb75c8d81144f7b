// Little-endian message fields in order, with the item and card records of
// the game messages, for golden bodies written by hand from the wire layouts.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct WireFields {
    std::vector<uint8_t> b;
    WireFields& U8(int v) {
        b.push_back(static_cast<uint8_t>(v));
        return *this;
    }
    WireFields& U16(int v) { return U8(v & 0xFF).U8((v >> 8) & 0xFF); }
    WireFields& U32(uint32_t v) { return U16(static_cast<int>(v & 0xFFFF)).U16(static_cast<int>(v >> 16)); }
    WireFields& U64(uint64_t v) { return U32(static_cast<uint32_t>(v)).U32(static_cast<uint32_t>(v >> 32)); }
    WireFields& Str(const std::string& s) {
        U16(static_cast<int>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // An item record: u32 index, u32 count, u8 character, u16 life, five u16
    // stats, the options text, u64 period start and end.
    WireFields& Item(int index, int count = 1, int character = 0xFF) {
        U32(static_cast<uint32_t>(index)).U32(static_cast<uint32_t>(count)).U8(character).U16(0);
        for (int i = 0; i < 5; ++i) U16(0);
        return Str("").U64(0).U64(0);
    }
    WireFields& EmptyItem() { return Item(-1, 0); }
    // A card record: kind, grade, character, letter, name, five values, extra, options.
    WireFields& Card(int kind, int grade, int character = 3) {
        U8(kind).U8(grade).U8(character).U8('A').Str("c");
        for (int i = 0; i < 5; ++i) U16(10 + i);
        return U8(0).Str("");
    }
    operator const std::vector<uint8_t>&() const { return b; }
};
