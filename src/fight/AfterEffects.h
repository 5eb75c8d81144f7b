// The objects a player's mobile, sky-zone items and pet fire across the map:
// after effects (User::afterEffects) and pet missiles (User::petMissiles).
// Each row moves its own; the local player tests the others' against itself.
#pragma once
#include <cstdint>

class Ani;
class CollisionSet;
struct User;

inline constexpr int kAfterEffectKindCount = 15;  // kinds 0..14
// Peers name after effects; more than this many alive for one owner is refused.
inline constexpr int kMaxAfterEffectsPerOwner = 64;

// Creation life by kind (steps).
int AfterEffectLife(int kind);

// Appends an after effect to the row; false for a row, kind or facing from
// outside that does not fit, or an owner already at its cap.
bool AddAfterEffect(int row, int serial, int x, int y, int kind, int facing, int vy);
void UpdateAfterEffects(int row);
// The owner's after effects against the local player.
void CheckAfterEffectHits(int ownerRow);
void CheckSkyAfterEffectHits(int ownerRow);
// The local player's after effects against another row's.
void ClashAfterEffects(int otherRow);
bool RemoveAfterEffect(int row, int serial);
// The records and an active mobile ram of the row, at screen = map - view.
void DrawAfterEffects(int row);

void UpdatePetMissiles(int row);
void DrawPetMissiles(int row);
