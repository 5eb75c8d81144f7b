// The calls the chat commands make into higher layers (the zone and
// monster-change tables, the room lobby's user list); installed once at
// start-up. An empty seam answers no.
#pragma once
#include "core/Hooks.h"

struct MessagesSeams {
    // app/seams/MessagesSeamsInstall.cpp
    // The zone table has a record for the zone.
    Hook<bool(int zone)> ZoneRecordExists{"ZoneRecordExists"};
    // The monster-change table has a record with the id.
    Hook<bool(int id)> MonsterChangeExists{"MonsterChangeExists"};
    // hud/MessagesSeamsInstall.cpp
    // The room lobby's user list has the name and turned its panel to that
    // page (UserList::FindPageOfName).
    Hook<bool(const char* name)> FindLobbyUserPage{"FindLobbyUserPage"};
};

extern MessagesSeams g_MessagesSeams;
