// Entering a zone at once: the map, the start point and the lists of the place.
#include "world/MapInfo.h"

#include "media/CSound.h"
#include "player/User.h"
#include "ui/PopupMenu.h"
#include "world/MapClass.h"
#include "world/UserList.h"
#include "world/WorldRows.h"
#include "world/WorldSeams.h"
#include "world/Zone.h"

void MapInfo::ChangeZone(int zoneId, int startPoint) {
    g_CurrentMusicTrack = -1;
    CloseAllMenus();
    g_DroppedItems.Clear();
    EnterZone(zoneId, true);
    PlaceUserAtStart(startPoint);
    for (UserList& list : g_ZoneUserLists) list.Clear();
    g_PlaceUsers.Clear();
    g_WaitingUsers.Clear();
    g_WorldSeams.ClearProjectiles();
    for (int row = 0; row < kPlaceUserCount; ++row)
        if (User* u = FighterRow(row)) u->PlaceCompanionOverHead();
    zone = zoneId;
    if (User* local = LocalUser()) {
        local->zone = static_cast<int16_t>(zoneId);
        if (UserList* list = ZoneUserList(zoneId))
            list->AddUser(local->accountId.c_str(), local->nickname.c_str(), g_localUserIndex);
        // standing, with the flags of whatever it did dropped too: a fighter
        // caught in a jump (a gate entered as it lands) kept them and never moved again
        local->ResetAction();
    }
}

void ChangeLocalZone(int zone, int startPoint) {
    if (g_MapInfo) g_MapInfo->ChangeZone(zone, startPoint);
}
