// The start of the local fighter's actions: the one gate every accepted key
// goes through (place, type, KI), and the running attacks.
#pragma once
#include <cstdint>
#include <string_view>

#include "core/Hooks.h"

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

namespace hooks {
// enemies: a booby trap holds the local player
extern Hook<bool()> FighterTrapped;
// enemies: the hit targets of the local attack start afresh
extern Hook<void()> ClearEnemyHitTargets;
// bots: a grab restarts their grab counter
extern Hook<void()> ClearGrabCounter;
// world: zoneEventActive and quizPhase of the current zone's event
extern Hook<bool()> ZoneEventActive;
extern Hook<int()> ZoneQuizPhase;
// projectiles: a projectile of this kind of the local row is alive
extern Hook<bool(int kind)> LocalProjectileAlive;
// player: the local user is privileged (new skills need no skill item)
extern Hook<bool()> LocalUserPrivileged;
// chat: a system line for the local player (chat type 10)
extern Hook<void(std::string_view text)> ShowFighterChatLine;
}  // namespace hooks
