// The popup menus that send the local player to another zone after a choice:
// the sky mobile before the sky zone (80), one of the four guild-war fields
// (92), the invitation into the zone-324 event (73) and the shortcut to zones
// 1 and 6 (97). Each ends in a zone-change request; nothing opens 80 and 97.
#pragma once
#include <cstdint>

// Menu 73 is kMenuZoneInvite of the stack's ids.
enum ZoneEntryMenuId : int {
    kMenuSkyMobile = 80,
    kMenuBattlefieldChoice = 92,
    kMenuZoneShortcut = 97,
};

inline constexpr int kSkyZone = 22;
inline constexpr int kInviteZone = 324;
inline constexpr uint32_t kZoneMenuTimeoutMs = 10000;
inline constexpr int kSkyMobileCells = 8;

// The dungeon stage value and the copy menu 97 keeps of it.
extern int32_t g_DungeonStageValue, g_PreviousDungeonStageValue;

// Cell k of menu 80 holds a usable mobile: one of its items outside the
// personal shop's listing (remembered as the found place) and, where the cell
// asks, not above the local level.
bool SkyMobileCellUsable(int cell);

void RegisterZoneEntryMenus();
// The values above as at start (tests).
void ResetZoneEntryMenus();
