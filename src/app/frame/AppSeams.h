// The calls the program makes into parts that have not landed yet (the
// network client, the cash shop, guilds, personal shops, quizzes, ...). Each
// slot stays empty and answers its neutral value until its owner lands; the
// owner's function is then called directly and its slot goes. The seam test
// keeps the list of these.
#pragma once
#include <cstdint>
#include <string>

#include "core/Hooks.h"
#include "platform/WinTypes.h"

struct AppSeams {
    // the window procedure
    Hook<void()> WindowCreated{"WindowCreated"};
    // the release at shut-down
    Hook<void()> ReleaseDungeonWorldMap{"ReleaseDungeonWorldMap"};
    Hook<void()> ReleaseGameServerSocket{"ReleaseGameServerSocket"};
    Hook<void()> ReleaseNetwork{"ReleaseNetwork"};
    // zone kind 0 and the local player standing; empty: true
    Hook<bool()> KeyConfigAllowed{"KeyConfigAllowed", [] { return true; }};
    Hook<void(int fighterType)> SetLocalFighterType{"SetLocalFighterType"};
    // the local row's round state: knock-outs count from 2; empty: 2, as outside a match
    Hook<int()> LocalRoundState{"LocalRoundState", [] { return 2; }};
    // the room code's saved return position of the local player
    Hook<void(int x, int y)> SaveReturnPosition{"SaveReturnPosition"};
    // the local leave counter
    Hook<void()> CountLocalLeave{"CountLocalLeave"};
};
extern AppSeams g_AppSeams;
