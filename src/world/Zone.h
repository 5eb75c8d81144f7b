// Entering a zone: one row of the zone table becomes the current place. Its
// map information (and on a real change its grid), its background and sky,
// its missions, weather and special rules and its music are set up, and the
// zone play screen is shown.
#pragma once
#include <cstdint>

#include "core/ZoneId.h"
#include "media/Sprite.h"
#include "player/UserUpkeep.h"  // RequestPending, cleared on entry

inline constexpr int kEnemySlotCount = 50;
inline constexpr const char* kZoneSkyPath = ".\\Data\\WorldBack_Sky.spr";
inline constexpr const char* kZoneSkyName = "WorldBack_Sky.spr";
// The one-member party of the arcade dungeon.
inline constexpr const char* kArcadePartyName = "vavador";

// The zone's background, drawn by the zone play and training screens.
extern Sprite ZoneBackground;
// The sky behind the main village, reloaded on every entry into zone 0.
extern Sprite ZoneSky;
// Flags of the frame that zone entry writes.
extern uint8_t MinimapZoomed;

// Does nothing for a zone without a record. Without loadGrid only the map
// information is read again (back from a room).
void EnterZone(int zone, bool loadGrid);
// The zone-specific half of EnterZone.
void SetupZone(int zone);
// 0, the sheet untouched, for an unknown zone or one without a background.
int ReloadZoneBackground(int zone);
// Clears the mission scores of every party member's row.
void ResetPartyMissionScores();
// Request 61: kind 1 and the value.
void RequestDungeonEntry(int value);
// Request 61: kind, the dungeon choice (u16); only from inside a mission zone.
void SendDungeonEntryRequest(int kind, int value);
// Request 59: kind 1, the local serial (u64), the flag.
void SendPartyLeave(int kind, int flag);
// A party of the local player alone is no party: the list empties, the
// server hears request 59 with the mode and the local row leaves it.
void DissolvePartyIfAlone(int mode);
// With two other flags, lets holding key A start action 19 in a zone; a
// followed dungeon entry sets it.
extern uint8_t g_ZoneActionFlag;
// The cut scene of zones 91..94, 423..426 and 479, after 10 ms.
void StartSpecialZoneScene(int zone);
// The equipment previews of the local zone's users, 62 pixels apart:
// leftwards for direction 1, else rightwards.
void DrawZoneUsersInRow(int x, int y, int direction);
// The per-frame step of those users while a scene runs; they have none yet.
inline void UpdateSceneUsers() {}
