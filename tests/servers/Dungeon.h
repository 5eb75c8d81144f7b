// The game messages that take a party into a dungeon, built field by field
// from the message tables: the party (type 59 subs 2, 3 and 5), the dungeon
// entry (type 109 code 3), the users met in the dungeon (type 43), the
// enemy slots that are alive (type 105), a party member's kill (type 65 sub 3)
// and the cleared mission (type 64 result 1).
#pragma once
#include <array>
#include <vector>

#include "servers/Village.h"

namespace wire {

inline constexpr int kEnemySlots = 50;

// Type 59 sub 5: the local user's own party was created.
Bytes PartyCreated(int16_t party);
// Type 59 sub 2: a user joined the local user's party.
Bytes PartyJoined(int16_t party, int16_t user);
// Type 59 sub 3: the local user joined a party of these members (-1 empty).
Bytes PartyMembers(int16_t party, const std::array<int16_t, 6>& members);
// Type 109: u8 code, u16 zone, u16 start point, u8 timer flag, u32 timer.
Bytes DungeonMove(uint8_t code, uint16_t zone, uint16_t startPoint, uint8_t timed = 0, uint32_t timer = 0);
// Type 105: the alive flag of each of the 50 enemy slots.
Bytes DungeonEnemyStates(const std::array<uint8_t, kEnemySlots>& alive);
// Type 65 sub 3: u16 user, u64 new experience, u16 gain, u16 enemy slot,
// then three drop entries, all absent (one zero byte each).
Bytes MissionKill(uint16_t user, uint64_t exp, uint16_t gain, uint16_t slot);
// Type 64 result 1: u16 user, u64 new experience, u64 money, u16 clear
// experience, u16 time-attack bonus, u16 clear Tubo, u16 bonus Tubo.
struct MissionClear {
    uint16_t user = 0;
    uint64_t exp = 0, money = 0;
    uint16_t clearExp = 0, timeBonus = 0, clearTubo = 0, bonusTubo = 0;
};
Bytes MissionCleared(const MissionClear& clear);
// What a user hears once it stands in a zone: 43 sub 1 and sub 2 of every
// other user there, its own 43 sub 3, then 43 sub 4 of the others.
std::vector<Bytes> ZoneEntry(int16_t local, const std::vector<VillageUser>& others);

}  // namespace wire
