// Where the local servers put a player that comes into the game: by option,
// the zone and the first player's point (the later ones stand beside it).
// The sample's walk test starts from each of them.
#pragma once
#include <cstdint>

namespace local_entries {

// without an option: the first two stand in the room lobby's gate (x 256..383), over the ground
inline constexpr int16_t kEntryX = 300, kEntryStep = 70, kEntryY = 400;
inline constexpr int16_t kItemShopX = 5720, kLowerTownY = 2047;
inline constexpr int16_t kVavadorStandX = 600;
// on the ledge of Rara, the magic shop's NPC of the lower town (at 4257, 1750)
inline constexpr int16_t kRaraStandX = 4150, kRaraLedgeY = 1700;
// the market's stall spots 2, 3, ... (x 846, 1006, ...) stand on the floor at y 703
inline constexpr int16_t kFirstFreeSpotX = 846, kSpotStep = 160, kMarketStandY = 600;
// the fishing ground's pier, left of Gangtaegong (at 948, 703); Tantaloose's summit gate
inline constexpr int16_t kFishingStandX = 760, kPierY = 703;
inline constexpr int16_t kSummitGateX = 1296, kSummitStep = 56, kTantalooseY = 639;
// Tantaloose before the summit's gate, its monsters beyond it
inline constexpr int16_t kFieldMonstersX = 1200;
// the lower town's square, where the return scroll's town list leads
inline constexpr int16_t kRidesSquareX = 3200;
// the castle town's first arrival point, on the plateau (zone 3)
inline constexpr int16_t kCastleTownX = 400, kCastleTownY = 639;

struct Entry {
    const char* option;
    int zone, x, y;
};
inline constexpr Entry kEntries[] = {
    {"", 0, kEntryX, kEntryY},
    {"", 0, kEntryX + kEntryStep, kEntryY},
    {"--items", 0, kItemShopX - 120, kLowerTownY},
    {"--quests", 0, kVavadorStandX, kLowerTownY},
    {"--cash", 0, kRaraStandX, kRaraLedgeY},
    {"--market", 11, kFirstFreeSpotX, kMarketStandY},
    {"--dungeon", 95, kEntryX, kEntryY},
    {"--fishing", 323, kFishingStandX, kPierY},
    {"--tantaloose", 428, kSummitGateX, kTantalooseY},
    {"--field-monsters", 428, kFieldMonstersX, kTantalooseY},
    {"--rides", 0, kRidesSquareX, kLowerTownY},
    {"--war-guilds", 3, kCastleTownX, kCastleTownY},
};

}  // namespace local_entries
