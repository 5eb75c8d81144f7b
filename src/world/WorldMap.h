// The world-map object: the weather flags of the current zone, the world-map
// screen (state 37, WorldMapScreen.cpp), the dungeon loading view (state 36)
// and the dungeon gate, the time attack, the mission radar's range and the
// two dungeon navigation grids.
#pragma once
#include <cstdint>

#include "media/Ani.h"

struct ZoneBase;

inline constexpr int kDungeonGridSide = 5;
inline constexpr int kRadarRangeDefault = 1600;

class WorldMap {
public:
    WorldMap();
    virtual ~WorldMap() = default;
    WorldMap(const WorldMap&) = delete;
    WorldMap& operator=(const WorldMap&) = delete;

    void ResetRadarRange() { radarRange = kRadarRangeDefault; }
    // The mission radar of a mission zone: takes its three range buttons,
    // draws the marks of start points, traps, monsters and party members
    // around the local player and the number of monsters left; returns that
    // number (inside the radar or not), -1 for a zone without a record (Radar.cpp).
    int DrawMissionRadar(int zone);
    // The same under the name the dungeon minimap's frame uses.
    void DrawDungeonMinimap(int zone) { DrawMissionRadar(zone); }
    // Rebuilds both grids from every zone of the dungeon group of that
    // GROUP_MISSION value: cell (NAVI_X, NAVI_Y) of the first holds the
    // zone, of the second 1 (mission clearing sets it to 0). Cells of no zone
    // hold -1 and 0.
    void BuildDungeonGrid(int groupMission);

    // The screen of state 37 and its opening (WorldMapScreen.cpp).
    void HandleOpenInput();
    void Open();
    void Update();
    void Draw();
    // The two under the names of game state 37's handlers.
    void UpdateTeleport() { Update(); }
    void DrawTeleport() { Draw(); }
    // Each draws its map, takes this frame's hover and clicks and returns the
    // zone a click asks to teleport to, or -1.
    int DrawOverview(const ZoneBase& zone);
    int DrawOrientalMap(const ZoneBase& zone);
    int DrawDarkwoodMap(const ZoneBase& zone);
    int DrawVolcanoMap(const ZoneBase& zone);
    int DrawSilverMap(const ZoneBase& zone);
    void EnterDungeonGate(int zone, int startPoint);
    void ShowDungeonLoading();
    void DrawDungeonLoading();

    // The time attack shown at the left of a dungeon entered with a limit.
    void StartTimeAttack(int seconds);
    // The same under the name the dungeon-move handler uses.
    void StartDungeonTimer(int seconds) { StartTimeAttack(seconds); }
    void DrawTimeAttack();

    uint8_t rainOn = 0;
    uint8_t fallingMissilesOn = 0;
    int8_t mode = 0;  // 0 closed, 1 a region map, 2 the overview
    int32_t selectedZone = -1;
    uint32_t loadingStart = 0;
    Ani markerAni;
    Ani highlightAni;
    int32_t region = -1;
    int32_t hoverPrevious = -1;
    int32_t hoverCurrent = -1;
    int32_t keyLatch = 0;
    int32_t radarRange = kRadarRangeDefault;
    uint8_t timeAttackRunning = 0;
    int32_t timeAttackSeconds = 0;
    uint32_t timeAttackTick = 0;
    int32_t dungeonZones[kDungeonGridSide][kDungeonGridSide] = {};   // [x][y]
    uint8_t dungeonOpen[kDungeonGridSide][kDungeonGridSide] = {};    // [x][y]
};

extern WorldMap* g_pWorldMap;
