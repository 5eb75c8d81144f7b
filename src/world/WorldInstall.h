// The world's part of the start-up: both map grids reset, the map
// information and the world map made, and the world's answers installed in
// the hook slots (the zone change, the local zone, the releases).
#pragma once

void InstallWorld();
// The world as at start: empty lists, no mission, fresh map information and
// world map, both grids reset (test fixtures and the game reset).
void ResetWorldState();
