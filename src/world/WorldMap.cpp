#include "world/WorldMap.h"

#include "world/WorldRows.h"
#include "world/ZoneTable.h"

WorldMap* g_pWorldMap = nullptr;

WorldMap::WorldMap() {
    markerAni.Load(".\\Data\\WorldMap.ani", "WorldMap.ani", 21, ".\\Data\\", "Ani0001.ark");
    highlightAni.Load(".\\Data\\WorldMap.ani", "WorldMap.ani", 21, ".\\Data\\", "Ani0001.ark");
}

