// The SEED block cipher (128-bit key, 16 rounds, 16-byte blocks), as the
// launcher enciphers its hand-off with it.
#pragma once
#include <array>
#include <cstdint>

namespace seed {

inline constexpr int kKeyBytes = 16;
inline constexpr int kBlockBytes = 16;
using RoundKeys = std::array<uint32_t, 32>;

RoundKeys SeedMakeRoundKeys(const uint8_t key[kKeyBytes]);
void SeedEncipherBlock(uint8_t block[kBlockBytes], const RoundKeys& keys);
void SeedDecipherBlock(uint8_t block[kBlockBytes], const RoundKeys& keys);

}  // namespace seed
