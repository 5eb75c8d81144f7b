// Entering a zone at once: the map, the start point and the lists of the place.
#include "world/MapInfo.h"

#include <limits>

#include "media/CSound.h"
#include "player/User.h"
#include "ui/PopupMenu.h"
#include "world/MapClass.h"
#include "world/UserList.h"
#include "world/WorldRows.h"
#include "world/WorldSeams.h"
#include "world/Zone.h"

void MapInfo::ChangeZone(int zoneId, int startPoint) {
    // A gate or a return scroll into the zone the player stands in tells the
    // game server nothing, so no message would list the others again: the
    // place keeps its lists, and its peers hear where the player now stands.
    const User* before = LocalUser();
    const bool samePlace = before && before->zone == zoneId && zone == zoneId;
    g_CurrentMusicTrack = -1;
    CloseAllMenus();
    g_DroppedItems.Clear();
    EnterZone(zoneId, true);
    PlaceUserAtStart(startPoint);
    if (!samePlace) {
        for (UserList& list : g_ZoneUserLists) list.Clear();
        g_PlaceUsers.Clear();
        g_WaitingUsers.Clear();
    }
    g_WorldSeams.ClearProjectiles();
    for (int row = 0; row < kPlaceUserCount; ++row)
        if (User* u = FighterRow(row)) u->PlaceCompanionOverHead();
    zone = zoneId;
    if (User* local = LocalUser()) {
        local->zone = static_cast<int16_t>(zoneId);
        if (UserList* list = ZoneUserList(zoneId))
            if (!list->ContainsIndex(g_localUserIndex))
                list->AddUser(local->accountId.c_str(), local->nickname.c_str(), g_localUserIndex);
        local->actionState = 0;
        // The last reported point belongs to the place left: the first step
        // here reports where the player stands, which after a gate or a
        // return scroll is the one word of the move the game server gets.
        local->reportedX = local->reportedY = std::numeric_limits<int16_t>::min();
    }
    if (samePlace) g_WorldSeams.TellPlaceWhereLocalStands();
}

void ChangeLocalZone(int zone, int startPoint) {
    if (g_MapInfo) g_MapInfo->ChangeZone(zone, startPoint);
}
