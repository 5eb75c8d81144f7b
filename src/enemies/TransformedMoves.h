// The keys of a local player turned into a monster: the common movement keys,
// and the three action keys as the monster's attacks, limited by its enemy
// record and, for monsters that are not kings, by a cool-down.
#pragma once
#include <cstdint>

inline constexpr uint32_t kTransformedAttackCooldownMs = 1500;

namespace TransformedMoves {
// Works on the local row; the zone play screen calls it instead of the
// fighter's own input.
void HandleInput();
// Forgets the edge flags and the time of the last attack (tests).
void Reset();
}  // namespace TransformedMoves

// The step of a changed row: its attacks play the monster's attack animations
// once and return it to standing; the other states run the common steps.
void UpdateTransformedFighter(int row);
