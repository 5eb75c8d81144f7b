/*
 * Creates, resets and releases the world's global objects, and answers questions about the local
 * player's zone, with a fallback when there is no local player.
 */
#include "world/WorldInstall.h"

#include "core/Hooks.h"
#include "media/DebugOverlay.h"
#include "player/CharacterAssetSet.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "world/DungeonWorld.h"
#include "world/MapClass.h"
#include "world/MapInfo.h"
#include "world/Mission.h"
#include "world/Npc.h"
#include "world/QuizZone.h"
#include "world/UserList.h"
#include "world/WorldMap.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"
#include "world/Zone.h"

int LocalZone() {
    const User* local = LocalUser();
    return local ? local->zone : -1;
}

void ReenterLocalZone() {
    if (const User* local = LocalUser()) EnterZone(local->zone, true);
}

// Fields without a source are left as the caller set them, so info needs its defaults beforehand.
void FillDebugWorld(DebugWorldInfo& info) {
    if (const User* local = LocalUser()) {
        info.zone = local->zone;
        info.playerX = local->x;
        info.playerY = local->y;
    }
    if (g_MapInfo) info.savedZone = g_MapInfo->requestZone;
}

void ReleaseMaps() {
    g_FieldMap.ReleaseTiles();
    g_RoomMap.ReleaseTiles();
    ZoneBackground.Release();
    ZoneSky.Release();
}

void ReleaseMapInfo() {
    delete g_MapInfo;
    // The null lets FillDebugWorld skip the object and InstallWorld make a new one.
    g_MapInfo = nullptr;
}

void ReleaseWorldMap() {
    delete g_pWorldMap;
    g_pWorldMap = nullptr;
}

// The map grids are reset on each call, while a MapInfo or WorldMap that already exists is kept.
void InstallWorld() {
    g_FieldMap.Reset();
    g_RoomMap.Reset();
    if (!g_MapInfo) g_MapInfo = new MapInfo();
    if (!g_pWorldMap) g_pWorldMap = new WorldMap();
}

