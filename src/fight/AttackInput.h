// The start of the local fighter's actions: the one gate every accepted key
// goes through (place, type, KI), and the running attacks.
#pragma once
#include <cstdint>

// Starts action `actionId` for the local fighter or refuses it silently: the
// command moves and new skills gain KI, the special pays for itself (or
// becomes a plain punch when KI is short), the peers are told.
void UseSkill(int actionId);
void UseBasicSkill();
// Plain Z or A, plain X or S: the forward versions while an arrow is held.
void StartPlainPunch();
void StartPlainKick();
// Z, X, C, V (and the chord-mode grab) when nothing else holds the fighter;
// attack variant 0 for the base types, 1 for the upgraded ones.
void HandleAttackKeys(int variant);
// The command move 8, or the plain punch while one of the type's
// projectiles that refuse it is alive.
void StartCommandMove8();
// The running punch (6) or kick (7): no KI, no command reset.
void StartRunningAttack(int actionId);
// The missing-skill-item line may show again at once (tests).
void ResetSkillRefusalNotice();
