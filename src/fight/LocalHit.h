// Hit tests on the local player: each client decides only the hits its own
// fighter takes. The lock and down-guard state lives in the Game object.
#pragma once
#include <cstdint>

// An attack box in map pixels and the reaction kind it asks for (0 none).
struct HitBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    int kind = 0;
};

// The local body spans x - kx .. x + kx and y - ky .. y; a box that only
// touches an edge does not overlap.
bool BoxOverlapsBody(const HitBox& box, int x, int y, int kx, int ky);

// Steps a landed hit keeps further hits away: 4, 12 in mission zones, 15
// while a user of the local zone is transformed.
int LocalHitLockLength();

// Once per step: the hit lock, its counters and the down guard.
void UpdateLocalHitTimers();

// Reaction window of an attack-box hit: players may also hit reaction 9,
// bots may not.
bool ReactionAdmitsHit(int hitReaction, bool fromBot);
