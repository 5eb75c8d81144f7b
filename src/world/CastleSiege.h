// The castles as places: the set-up of the gates, the castle town's eight
// back-effect animations and the war's mark places, and the gate operations
// of a siege (occupying, hitting, being held back). The castles' hit points
// and shake counters are g_Castles (world/Castles.h); the holders are
// g_CastleState (player/CastleHolders.h).
#pragma once
#include <cstdint>

#include "media/Ani.h"
#include "player/CastleHolders.h"

inline constexpr int kCastleBackEffects = 8;
inline constexpr int kCastleGateWidth = 179, kCastleGateHeight = 207;
// A standing gate holds the rows whose feet lie this far above or below its top.
inline constexpr int kCastleHoldAbove = 400, kCastleHoldBelow = 323;
inline constexpr uint32_t kCastleHitSpacingMs = 100;
inline constexpr int kCastleHitSound = 13;

struct CastleSiege {
    int32_t gateX[kCastleTableSize] = {}, gateY[kCastleTableSize] = {};  // pixels
    int16_t hitCounter[kCastleTableSize] = {};
    int32_t warMarkX[kWarCastleCount] = {}, warMarkY[kWarCastleCount] = {};
    Ani backEffects[kCastleBackEffects];
    uint8_t occupyAsked[kCastleTableSize] = {};  // the local fighter stood by an occupation cell last frame
    uint8_t hitReported = 0;  // the spacing timer runs from the first hit
    uint32_t lastHitTime = 0;
    uint8_t setUp = 0;
};
CastleSiege& GetCastleSiege();

struct BackEffectPlace {
    int x, y, facing, animation;
};
extern const BackEffectPlace kCastleBackEffectPlaces[kCastleBackEffects];
// Where a holder's mark stands on the castle town's map, castles 0..3.
extern const int kCastleHolderMarkX[kWarCastleCount], kCastleHolderMarkY[kWarCastleCount];

// Hit points at their maximum, gate positions, the war's mark places and the
// eight animations. Called when the local user enters the castle town or a
// war field.
void SetupCastles();
// Per frame in zone 3: the eight animations one step.
void UpdateCastleTown();
// Empties the ranking screen's rows.
void ResetRankingList();

// Game-server request 41 with a random first byte of 4..99 (1..3 are the
// war's own sub-codes), at most once per 100 ms.
void ReportCastleHit(int castle, int attackPower);
// Game-server request 42; a user without a guild is told so instead.
void TryOccupyCastle(int castle);
// The local user's attack box against the gate; the sixth overlapping frame
// shakes it and reports the hit. The box is in map pixels, left < right.
void HitCastleGate(int castle, int left, int top, int right, int bottom, int attackPower);
// Keeps a row off a standing gate: side 1 stays left of it, others right.
void BlockAtCastleGate(int castle, int row, int side);

// The castle town and the war fields: the castles set up, and on the fields
// the war's flag animations loaded.
void EnterCastleZone(int zone);
