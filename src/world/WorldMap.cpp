/*
 * Constructs the world map with its two animations, both from the same file but played
 * independently, and fills the dungeon navigation grids from the zone table.
 */
#include "world/WorldMap.h"

#include "world/WorldRows.h"
#include "world/ZoneTable.h"

WorldMap* g_pWorldMap = nullptr;

WorldMap::WorldMap() {
    markerAni.Load(".\\Data\\WorldMap.ani", "WorldMap.ani", 21, ".\\Data\\", "Ani0001.ark");
    highlightAni.Load(".\\Data\\WorldMap.ani", "WorldMap.ani", 21, ".\\Data\\", "Ani0001.ark");
}

void WorldMap::BuildDungeonGrid(int groupMission) {
    for (int x = 0; x < kDungeonGridSide; ++x)
        for (int y = 0; y < kDungeonGridSide; ++y) {
            dungeonZones[x][y] = -1;
            dungeonOpen[x][y] = 0;
        }
    const ZoneTable* table = GameZoneTable();
    // the group of a GROUP_MISSION value is its tens digit, 0..5
    const int group = groupMission >= 0 && groupMission <= 59 ? groupMission / 10 : -1;
    // The grids are already cleared here, so a value outside 0..59 leaves them empty; 23 selects
    // group 2.
    if (!table || group < 0) return;
    for (const auto& [zone, record] : table->GetRecords()) {
        const ZoneBase& base = *record->GetBase();
        if (table->GetMissionGroup(zone) != group) continue;
        // Zones placed outside the 5 by 5 grid are skipped, which keeps the writes below in
        // bounds. Two zones on one cell leave the later one in table order.
        if (base.NAVI_X < 0 || base.NAVI_X >= kDungeonGridSide || base.NAVI_Y < 0 || base.NAVI_Y >= kDungeonGridSide)
            continue;
        dungeonZones[base.NAVI_X][base.NAVI_Y] = zone;
        dungeonOpen[base.NAVI_X][base.NAVI_Y] = 1;
    }
}
