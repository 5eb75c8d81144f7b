// What projectiles do when they meet something: the local player's body,
// the local player's own projectile (clash), its cutting and counter moves,
// and another player's after effect. Hits are decided on the victim's client.
#pragma once
#include "fight/LocalHit.h"

struct Projectile;
struct User;

// The projectile's box against a body [bx - kx, bx + kx] x [by - ky, by],
// and against another box; edges that only touch do not overlap.
bool ProjectileOverlapsBody(const Projectile& p, int bx, int by, int kx, int ky);
bool ProjectileOverlapsBox(const Projectile& p, const HitBox& box);
bool ProjectilesOverlap(const Projectile& a, const Projectile& b);

// The hit window of the projectile's kind against a body (includes the
// overlap and the target's hit reaction 0). It may change the projectile:
// kinds 11 and 12 jump from frame 19 to 26 and tell the peers, kinds 27..29
// count their contact steps, kind 18 flips `birdToggle`. Non-damaging kinds
// never hit.
bool ProjectileHitsBody(Projectile& p, int bx, int by, int kx, int ky, int hitReaction, bool& birdToggle);

// The local player is fighter type 21 in action 12, type 0 or 12 in action
// 40, or type 23 in action 42.
bool IsProjectileCuttingMove();
// The local player is fighter type 13 in action 41.
bool IsCounterMove();
// Kinds a counter move stops at (the pass ends there).
bool StopsCounterMove(int kind);

// The local fighter's attack box from its body hit boxes, mirrored by facing.
HitBox LocalAttackBox(const User& l);
