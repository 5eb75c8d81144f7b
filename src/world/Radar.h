// The mission radar of mission zones: three range buttons, the marks of start
// points, traps, monsters and party members around the local player, and the
// number of monsters left. Its range lives in the WorldMap object.
#pragma once

inline constexpr int kRadarWholeMap = 4601;
inline constexpr int kRadarRadius = 74;
inline constexpr int kRadarCentreX = 709, kRadarCentreY = 88;

int WiderRadarRange(int range);
int NarrowerRadarRange(int range);
// 4601 covers the whole map, but never less than 4600.
int EffectiveRadarRange(int range, int mapWidthCells);

// The radar itself is WorldMap::DrawMissionRadar (world/WorldMap.h).
