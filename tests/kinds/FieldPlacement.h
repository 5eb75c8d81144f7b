// A field's monsters as the sample folder holds them, read through the game's
// own readers: the zone record and its placement out of "ZoneData.ark",
// compared with the monsters the local servers bring in there.
#pragma once
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "enemies/EnemyPlacement.h"
#include "media/ArkArchive.h"
#include "servers/FieldMonsters.h"
#include "world/ZoneTable.h"

namespace field_kinds {

inline constexpr int kTantaloose = 428;

// The zone's placement records; empty when the zone, its file or a record is missing.
inline std::vector<EnemySpawn> Placement(const ZoneTable& zones, int zone) {
    const ZoneRecord* z = zones.Get(zone);
    std::vector<uint8_t> bytes;
    if (!z || z->ZONE_DATFILE.empty() ||
        !LoadMemberOrFile(("Data\\" + z->ZONE_DATFILE).c_str(), z->ZONE_DATFILE.c_str(), kDataFolder,
                          kZoneDataArchive, bytes))
        return {};
    std::array<EnemySpawn, kPlacementSpawnCount> spawns{};
    for (EnemySpawn& s : spawns) s.type = -1;
    if (ParseEnemySpawnFile(bytes, z->ZONE_DATFILE.c_str(), spawns) != PlacementRead::kRead) return {};
    return {spawns.begin(), spawns.end()};
}

// Every monster the servers bring into Tantaloose stands in a placed slot at
// its place, with an item to leave; the king's type is `king`.
inline testing::AssertionResult ServersMatchThePlacement(const std::vector<EnemySpawn>& placed, int king) {
    const auto monsters = wire::TantalooseMonsters();
    if (placed.empty() || monsters.empty()) return testing::AssertionFailure() << "no placement";
    bool kingThere = false;
    for (const wire::FieldMonster& m : monsters) {
        const EnemySpawn& s = placed[m.slot];
        if (s.type == -1 || s.x != m.x || s.y != m.y)
            return testing::AssertionFailure() << "slot " << m.slot << " is not where the servers see it";
        if (m.drop < 0) return testing::AssertionFailure() << "slot " << m.slot << " drops nothing";
        if (s.king) kingThere = s.type == king;
    }
    if (!kingThere) return testing::AssertionFailure() << "no king " << king << " among them";
    return testing::AssertionSuccess();
}

}  // namespace field_kinds
