// What belongs to one particular zone, asked of the zone by the play screen:
// a step, a draw before the players and an overlay over everything else.
#pragma once
#include <cstdint>

#include "app/kit/ScreenSheet.h"
#include "world/Npc.h"

// The file of the zone play screen's own interface frames in villages.
inline constexpr const char* kScreenSheetPath = ".\\Data\\MainWorld.spr";
inline constexpr const char* kScreenSheetName = "MainWorld.spr";
// ... and on the guild war's fields, whose entry loads it.
inline constexpr const char* kWarSheetPath = ".\\Data\\GuildWar.spr";
inline constexpr const char* kWarSheetName = "GuildWar.spr";

void UpdateZoneContent();
void DrawZoneContent();
void DrawZoneOverlay();
