// What the world-map screen, the dungeon loading view and their tests share.
#pragma once
#include <cstdint>
#include <string>

#include "ui/ScreenRect.h"

class Sprite;

inline constexpr int kWorldRegionCount = 7;
inline constexpr const char* kWorldMapSheetPath = ".\\Data\\WorldMap.spr";  // the shared sheet (Sprite0016)
// That sheet, which the world map and the mission radar draw from.
const Sprite& WorldMapSheet();
inline constexpr int kOverviewFrame = 6;
inline constexpr int kOrientalFrame = 33;
inline constexpr ScreenRect kWorldMapButton = {754, 10, 792, 48};

// The loading pictures (".\Data\DungeonLoading.spr", frames 0..4), shared by
// the world map's loading view and the dungeon world map's own.
extern Sprite OverlaySheet;
// g_FightEnabled before the last dungeon entry; the party menu puts it back.
extern int32_t g_FightEnabledSaved;
// Opens region 1's spot of zone 47; nothing sets it in this edition.

// The loading picture of a zone by its NAVI_WORLD region.
int DungeonLoadingFrame(int zone, int naviWorld);
// The time attack's clock: minutes and seconds, neither padded ("1:1").
std::string TimeAttackClock(int seconds);
