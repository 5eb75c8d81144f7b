// The hit exchange between the local player and the enemy slots. Every
// client decides only what its own player does and takes: its attacks,
// projectiles and thrown objects on the enemies, and the enemies' attacks on
// it. The results go to the peers as HP and move-state messages.
#pragma once
#include <cstdint>

#include "fight/LocalHit.h"

inline constexpr int kMissSound = 11;
inline constexpr int kGuardCost = 100;  // HP a guarded enemy hit costs

struct Enemy;
struct User;

// The local player's attack box: from its body or, on the few vehicles that
// fight, its vehicle. False when the vehicle it rides has no box.
bool LocalAttackBoxOnEnemy(const User& local, HitBox& box);
// Attack-box kinds that hurt enemies: 1..8 and 21.
bool IsEnemyHittingBoxKind(int kind);
// The enemy's body [x - halfWidth, x + halfWidth] x [y - height, y] against a
// box; edges that only touch do not overlap.
bool BoxOverlapsEnemy(const HitBox& box, const Enemy& e);
// The enemy's attack box of its current frame, placed by its facing.
HitBox EnemyAttackBox(const Enemy& e);

// One step of a hit counter that lets one hit through, then holds for eight
// steps: above 0 it counts up and returns to 0 once it passes eight.
void StepHitGate(uint8_t& cooldown);
// The enemy side of the projectile test: the first of the local row's
// projectiles that hits slot n does its damage.
void ApplyProjectileHitsToEnemy(int localRow, int n);

// An enemy missile that hits enemies, on slot n: 15 + rnd(10) at least, the
// combo counted, the push-back without a turn toward the player.
void TakeMissileHit(int n);

// A critical hit's damage: half as much again, cut to a whole number.
int CriticalDamage(int damage);
// A thrown stun object met the enemy in slot n (a king shrugs it off).
void StunEnemyByThrow(int n);
