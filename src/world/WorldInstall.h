// The world's part of the start-up: both map grids reset, the map
// information and the world map made, and the world's answers installed in
// the hook slots.
#pragma once

struct DebugWorldInfo;

void InstallWorld();

// The local player's re-entry of its zone (load mode 1).
void ReenterLocalZone();
// The local row's zone; -1 without one.
int LocalZone();
// The debug overlay's lines about the local player.
void FillDebugWorld(DebugWorldInfo& info);
// The releases at shut-down: the map grids' tiles and backgrounds, the map
// information, the world map.
void ReleaseMaps();
void ReleaseMapInfo();
void ReleaseWorldMap();
