// What belongs to one particular zone, asked of the zone by the play screen:
// a step, a draw before the players and an overlay over everything else.
#pragma once
#include <cstdint>

#include "media/Sprite.h"
#include "world/Npc.h"

// The zone play screen's own interface frames ("MainWorld.spr" in villages).
extern Sprite g_ScreenSheet;
inline constexpr const char* kScreenSheetPath = ".\\Data\\MainWorld.spr";
inline constexpr const char* kScreenSheetName = "MainWorld.spr";

void UpdateZoneContent();
void DrawZoneContent();
void DrawZoneOverlay();
