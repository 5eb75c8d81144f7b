// Colour sets of the palette-swap blitters. The first set of five reference
// colours (skin and clothing tones of the characters) and the start of its
// first replacement row are fixed; the rest are our own colour sets.
#include <array>

#include "media/Sprite.h"

namespace {

// A steady spread of colours: hue-like steps with varied brightness.
constexpr PaletteRgb Spread(unsigned seed) {
    unsigned s = seed * 2654435761u + 0x9E3779B9u;
    s ^= s >> 15;
    s *= 2246822519u;
    s ^= s >> 13;
    return PaletteRgb{uint8_t(40 + (s & 0xFF) % 200), uint8_t(40 + ((s >> 8) & 0xFF) % 200),
                      uint8_t(40 + ((s >> 16) & 0xFF) % 200)};
}

template <size_t N>
constexpr std::array<PaletteRgb, N> Table(unsigned base) {
    std::array<PaletteRgb, N> t{};
    for (size_t i = 0; i < N; ++i) t[i] = Spread(base + unsigned(i));
    return t;
}

constexpr std::array<PaletteRgb, kPalette5Sets * 5> Palette5Ref() {
    auto t = Table<kPalette5Sets * 5>(1000);
    t[0] = {255, 171, 72};
    t[1] = {217, 100, 29};
    t[2] = {166, 103, 65};
    t[3] = {191, 102, 47};
    t[4] = {0, 0, 0};
    return t;
}

constexpr std::array<PaletteRgb, kPalette5Sets * kPalette5Rows * 8> Palette5Rows() {
    auto t = Table<kPalette5Sets * kPalette5Rows * 8>(2000);
    t[0] = {97, 161, 149};
    t[1] = {157, 110, 81};
    t[2] = {49, 73, 68};
    t[3] = {103, 67, 45};
    t[4] = {0, 0, 0};
    return t;
}

constexpr std::array<PaletteRgb, kPalette10Rows * 10> Palette10Rows() {
    return Table<kPalette10Rows * 10>(7000);
}

}  // namespace

const std::array<PaletteRgb, kPalette5Sets * 5> g_Palette5Ref = Palette5Ref();
const std::array<PaletteRgb, kPalette5Sets * kPalette5Rows * 8> g_Palette5Rows = Palette5Rows();
const std::array<PaletteRgb, kPalette8Sets * 8> g_Palette8Ref = Table<kPalette8Sets * 8>(3000);
const std::array<PaletteRgb, kPalette8Sets * kPalette8Rows * 8> g_Palette8Rows =
    Table<kPalette8Sets * kPalette8Rows * 8>(4000);
const std::array<PaletteRgb, kPalette14Sets * 14> g_Palette14Ref = Table<kPalette14Sets * 14>(5000);
const std::array<PaletteRgb, kPalette14Sets * kPalette14Rows * 14> g_Palette14Rows =
    Table<kPalette14Sets * kPalette14Rows * 14>(6000);
// row 0 holds the reference colours themselves
const std::array<PaletteRgb, kPalette10Rows * 10> g_Palette10Rows = Palette10Rows();
const std::array<PaletteRgb, 52> g_Palette52Ref = Table<52>(8000);
const std::array<PaletteRgb, kPalette52Rows * 52> g_Palette52Rows = Table<kPalette52Rows * 52>(9000);
