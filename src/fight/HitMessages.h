// The peer messages that announce a hit on the local player: being hit (11),
// a blocked hit (12) and the counter effect that a timed item answers with (41).
#pragma once
#include <cstdint>

inline constexpr uint16_t kPeerBeingHit = 11;
inline constexpr uint16_t kPeerAttackHit = 12;
inline constexpr uint16_t kPeerCounterEffect = 41;

// Tells the place the local player is hurt, then puts the local row into the
// hurt state with that reaction and starts the attacker's hit stop. A
// transformed local player only hides for a moment instead.
void SendUdpBeingHit(int kind, int facing, int attackerRow, int shownDamage);
// A blocked hit; noPush 1 keeps the attacker where it is (projectiles).
void SendUdpAttackHit(int facing, int noPush, int attackerRow);
// To the attacker only: its hit was spent on the local timed item.
void SendUdpTimedItemHit(int targetRow, int value);

// Fills the hit-message slots of the fighting engine.
void InstallHitMessages();
