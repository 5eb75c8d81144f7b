// The objects a player's mobile, sky-zone items and pet fire across the map:
// after effects (User::afterEffects) and pet missiles (User::petMissiles).
// Each row moves its own; the local player tests the others' against itself.
#pragma once
#include <cstdint>

class Ani;
class CollisionSet;
struct User;

// Peers name after effects: one owner keeps at most this many alive.
inline constexpr int kMaxAfterEffectsPerOwner = 64;

// Creation life by kind (steps).
int AfterEffectLife(int kind);

// Appends an after effect to the row (a kind outside 0..14 flies and hits as
// the table's others and draws nothing; a facing other than 1 flies left); an
// owner at its cap loses its oldest one. False only for a row that is none.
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
