// The game messages that take a party into a dungeon, built field by field
// from the message tables: the party (type 59 subs 2, 3 and 5), the dungeon
// entry (type 109 code 3), the users met in the dungeon (type 43), the
// enemy slots that are alive (type 105), a party member's kill (type 65 sub 3)
// with what it drops, an enemy's drops (type 114 sub 2) and their pick-up
// (request 97, answered by type 73 sub 3), and the cleared mission (type 64
// result 1).
#pragma once
#include <array>
#include <optional>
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
// The boss halls after the arcade dungeon's fourth stage (zones 595, 605,
// 508, 246, 247) and the goblin den (433): how many placed slots (0 up) each holds; nothing else
// brings a hall's enemies in, so the servers tell them living on entry.
int BossHallSlots(int zone);
// Hall n's zone (1 to 5, in the order each hall's board leads on; 6 is the
// goblin den, zone 433, whose band comes in the same way); -1 for another n.
int BossHallZone(int hall);
Bytes DungeonEnemyStates(const std::array<uint8_t, kEnemySlots>& alive);
// Type 65 sub 3: u16 user, u64 new experience, u16 gain, u16 enemy slot,
// then three drop entries, all absent (one zero byte each).
Bytes MissionKill(uint16_t user, uint64_t exp, uint16_t gain, uint16_t slot);
// What falls from a killed enemy: an item at a point, thrown at a speed.
struct KillDrop {
    int16_t x = 0, y = 0, item = 0, vx = 0, vy = 0;
};
// Type 65 sub 3 with drop entries: u8 flag 1 and u16 x, y, item, speed x,
// speed y for each drop, one zero byte for each of the three left empty.
Bytes MissionKill(uint16_t user, uint64_t exp, uint16_t gain, uint16_t slot, const std::vector<KillDrop>& drops);
// Type 114 sub 2: i16 enemy slot, then three entries of u8 present flag and,
// when set, i16 x, i16 y, i16 item (one zero byte for each left empty).
Bytes EnemyDrops(int16_t slot, const std::vector<KillDrop>& drops);
// Type 73 sub 3: the enemy drop (enemy slot, drop index) picked up by a user
// into an inventory slot: u16 user, u16 enemy slot, u32 drop index, u16 page,
// u16 slot, item record.
Bytes EnemyDropTaken(uint16_t user, uint16_t enemySlot, uint32_t drop, int16_t page, int16_t slot,
                     const ItemRecord& item);
// Type 73 sub 99: the enemy drop (enemy slot, drop index) is gone, for the
// others in a field, where another's sub 3 leaves it lying.
Bytes EnemyDropGone(uint16_t enemySlot, uint32_t drop);
// Request 97, a pick-up: u16 the enemy's tag, u16 enemy slot, u32 drop index, u16 item.
struct PickUp {
    uint16_t tag = 0, enemySlot = 0;
    uint32_t drop = 0;
    int16_t item = 0;
};
std::optional<PickUp> ReadPickUp(const Bytes& request);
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
