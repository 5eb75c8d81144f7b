// The reports that the local player has been knocked out (once per
// knock-out, guarded by the death-reported flag of Game), the bounds of the
// tournament bout in zone 1, the older per-step field routine, and the
// install of the field services: the knock-out reports, the practice start and
// the effects.
#pragma once
#include <cstdint>

#include "core/Hooks.h"
#include "world/Tournament.h"

inline constexpr uint8_t kKnockOutTournament = 1, kKnockOutTeamBattle = 3, kKnockOutCastle = 4;
// The killer row of a knock-out no player caused (an enemy, a missile, a trap).
inline constexpr int kNoPlayerKiller = -10;
inline constexpr int kBracketReportState = 4;

// Tournament bout bounds: the two fighters stay inside x 230..1022 and at
// y 896 or less; spectators stay at y 940 or more.
inline constexpr int kBoutLeft = 230, kBoutRight = 1022, kBoutLowest = 896, kSpectatorTop = 940;

// The local player may fight in its zone's event (the running bout of zone 1,
// the quiz's fighting phase of zone 14); the key handlers read it.
extern uint8_t g_ZoneEventActive;

// Field knock-out (game state 7), by the local player's zone.
void ReportLocalDeath(int killerRow);
// Room-match knock-out (game state 9).
void ReportRoomDeath(int killerRow);
// Every step in zone 1.
void ConfineTournamentFighters();

// The older per-step field routine; nothing calls it in this edition. The
// click lock, the personal shop's wait, Alt+F6 / Alt+F10 quit, Ctrl with Alt
// flips the HUD, the minimap key where the zone has one, the UDP registration
// retries and their three-minute box, the 20-second re-registration, the
// holiday banner every five minutes, F11 the next chat tab, F9 the key scheme
// (saved), and the UI state's keep-alive and level refresh.
void UpdateFieldLegacy();

// Installs the knock-out reports, the practice start and the effects' hook
// answers (also the fighting engine's effect slots, which only the application
// sees beside the effects).
void InstallFieldServices();

