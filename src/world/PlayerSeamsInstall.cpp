/*
 * Fills three of the player code's seams with world functions; the mission test answers false for
 * a zone that FindZoneBase does not find.
 */
#include "world/PlayerSeamsInstall.h"

#include "player/PlayerSeams.h"
#include "world/MapClass.h"
#include "world/UserList.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

void InstallPlayerSeamsFromWorld() {
    g_PlayerSeams.MapAttributeAt.Install(&GetMapAttribute);
    g_PlayerSeams.ZoneIsMissionZone.Install([](int zone) {
        const ZoneBase* base = FindZoneBase(zone);
        return base && base->MISSIONZONE != 0;
    });
    g_PlayerSeams.EnterUserIntoPlaceLists.Install(&EnterUserIntoPlaceLists);
}
