// The hit side of the enemy missiles: a missile against the local player
// (evasion, traps, guard, damage, knock-out), the timed blows of kinds 115,
// 116 and 124, and the breakable missiles (53, 75, 115, 123) whose HP every
// party member's client lowers and keeps in step through peer message 29/1.
#pragma once
#include <cstddef>
#include <cstdint>

class EnemyMissile;

inline constexpr uint16_t kPeerEnemyState = 29;
inline constexpr uint8_t kEnemyStateMissileHp = 1;

// The local player lies knocked out: revival offer with a life potion, else
// the get-up request.
void KnockOutLocalPlayer();
// What kinds 115, 116 and 124 do to the local player wherever it stands.
void ApplyMissilePlayerEffect(EnemyMissile& m, bool ended);

// The hit side of a missile's step, once its kind has a record: projectiles,
// the local attack and the local player against the box of half sizes kx, ky.
void RunMissileHitTests(EnemyMissile& m, int kx, int ky);
// Breakable HP and the owner's serial of a new missile.
void PrepareBreakableMissile(EnemyMissile& m);
// A party member's HP change of the missile with that serial and kind.
void ApplyMissileHpChange(EnemyMissile& m, int serial, int kind, int sender, int delta, int senderHp);

// The common step of the missile list.
void StepEnemyMissiles();
