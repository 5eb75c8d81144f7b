// The world-map object as far as zones need it so far: the weather flags of
// the current zone, the zone whose dungeon loading is shown, the mission
// radar's range and the two dungeon navigation grids. The world-map and
// dungeon-loading screens themselves are still to come.
#pragma once
#include <cstdint>

inline constexpr int kDungeonGridSide = 5;
inline constexpr int kRadarRangeDefault = 1600;

class WorldMap {
public:
    WorldMap() = default;
    virtual ~WorldMap() = default;
    WorldMap(const WorldMap&) = delete;
    WorldMap& operator=(const WorldMap&) = delete;

    void ResetRadarRange() { radarRange = kRadarRangeDefault; }
    // Rebuilds both grids from every zone of the dungeon group of that
    // GROUP_MISSION value: cell (NAVI_X, NAVI_Y) of the first holds the
    // zone, of the second 1 (mission clearing sets it to 0). Cells of no zone
    // hold -1 and 0.
    void BuildDungeonGrid(int groupMission);

    uint8_t rainOn = 0;
    uint8_t fallingMissilesOn = 0;
    int32_t selectedZone = -1;
    int32_t radarRange = kRadarRangeDefault;
    int32_t dungeonZones[kDungeonGridSide][kDungeonGridSide] = {};   // [x][y]
    uint8_t dungeonOpen[kDungeonGridSide][kDungeonGridSide] = {};    // [x][y]
};

extern WorldMap* g_pWorldMap;
