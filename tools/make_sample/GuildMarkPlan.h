// The guild marks the sample serves: the local servers' mark server (--marks,
// which scripts/run points at this folder of the game folder) answers
// "<id>.spr" from it. The guilds are those the local servers give players:
// 1001 to 1004 (one a player, by its user index), and the eight guilds of
// --war's fields, 2001 to 2008, which hold the castles once a war ends.
#pragma once
#include <vector>

namespace guild_mark_plan {

inline constexpr const char* kFolder = "GuildMarks";

inline std::vector<int> ServedGuilds() {
    std::vector<int> ids;
    for (int id = 1001; id <= 1004; ++id) ids.push_back(id);
    for (int id = 2001; id <= 2008; ++id) ids.push_back(id);
    return ids;
}

}  // namespace guild_mark_plan
