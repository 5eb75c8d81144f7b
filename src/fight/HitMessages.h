// The peer messages that announce a hit on the local player: being hit (11),
// a blocked hit (12), the combat notices (13), the counter effect that a timed
// item answers with (41) and the ailments (42).
#pragma once
#include <cstdint>

inline constexpr uint16_t kPeerBeingHit = 11;
inline constexpr uint16_t kPeerAttackHit = 12;
inline constexpr uint16_t kPeerCombatNotice = 13;
inline constexpr uint16_t kPeerCounterEffect = 41;
inline constexpr uint16_t kPeerStatusEffect = 42;

// Ailments of message 42.
inline constexpr int kStatusCold = 2;
inline constexpr int kStatusPoison = 3;

// Tells the place the local player is hurt, then puts the local row into the
// hurt state with that reaction and starts the attacker's hit stop. A
// transformed local player only hides for a moment instead. In the field a
// rider may be thrown off its vehicle first; it then lies down (reaction 2)
// while the peers still get the kind as passed.
void SendUdpBeingHit(int kind, int facing, int attackerRow, int shownDamage);
// The sky-zone arena's variant: in the field a knock-out is reported to the
// server against the attacker and the rider comes off; no transformed branch.
void SendUdpBeingHitByUser(int kind, int facing, int attackerRow, int shownDamage);
// A blocked hit, to one player or to the place; noPush 1 keeps the attacker
// where it is (projectiles).
void SendUdpAttackHitTo(int facing, int noPush, int attackerRow, int target);
void SendUdpAttackHit(int facing, int noPush, int attackerRow);
// To the attacker only: its hit met the local armed counter effect (1
// reflected power, 2 freezing). In a match only to a seated attacker.
void SendUdpCounterEffectTo(int target, int kind);
// Message 13 to one player or to the place: kind, subject, value, and the
// second value for the kinds 1, 7, 9 and 10 only.
void SendUdpCombatNoticeTo(int subjectRow, int target, int kind, int value, int second);
void SendUdpCombatNotice(int subjectRow, int value, int kind, int second);
// Message 42: the local player caught cold (2) or poison (3).
void SendUdpStatusEffect(int kind);
