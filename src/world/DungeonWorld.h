// The dungeon world map (game state 35): what its screen shares with the
// peer messages. A party leader's pointer there is shown on the members' maps.
#pragma once
#include <cstdint>

struct DungeonWorld {
    // The entry the party leader points at (told by the leader), -1 none.
    int32_t leaderChoice = -1;
};
extern DungeonWorld g_DungeonWorld;
