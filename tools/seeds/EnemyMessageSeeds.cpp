// Writes the seed corpus of the enemy messages' fuzz target: a start byte
// (bit 0: the field zone, bit 1: the local user leads) and runs of whole game
// messages, each a u16 length and the message.
#include <vector>

#include "servers/Dungeon.h"
#include "seeds/SeedCorpus.h"

namespace {

using wire::Bytes;
using wire::Writer;

// Builds messages of the enemy and mission types field by field and stores them as named runs,
// each with its start byte in front. Kill messages share one layout and differ in sub type, user,
// slot and the raw drop bytes at their end. The order of the writer calls is the order of the
// bytes, so a field moved in a chain changes every field after it.
Bytes Seed(uint8_t start, const std::vector<Bytes>& messages) {
    return MessageRun({start}, messages);
}

void Put(const char* name, uint8_t start, const std::vector<Bytes>& messages) {
    WriteSeed("online_enemy_messages_fuzz", name, Seed(start, messages));
}

Bytes Kill(uint8_t sub, uint16_t user, uint16_t slot, const Bytes& drops = {}) {
    return Writer().U8(65).U8(sub).U16(user).U64(4000).U16(30).U16(slot).Raw(drops);
}

void WriteEnemyMessageSeeds() {
    // The second byte is 1 and a ten-byte entry follows it. The kills without a drop have 0 there
    // and go straight to the closing byte.
    const Bytes oneDrop = Writer().U8(0).U8(1).U16(300).U16(500).U16(12).U16(3).I16(-6).U8(0);
    std::array<uint8_t, wire::kEnemySlots> alive{};
    // Slots 1, 3, 5 and 7 get 1; the remaining slots stay 0 from the braces above.
    for (int n = 0; n < 8; ++n) alive[n] = n % 2;
    Put("field_kill", 1, {Kill(2, 0, 3), Kill(2, 7, 60)});
    Put("mission_kill_drops", 2, {Kill(3, 7, 2, oneDrop), Kill(3, 0, 4, Writer().U8(0).U8(0).U8(0))});
    Put("king_kill", 2, {Kill(3, 7, 0, Writer().U8(0).U8(0).U8(0))});
    Put("stranger_kill", 0, {Kill(3, 30, 2)});
    Put("kill_count_team_boss", 0,
        {Writer().U8(65).U8(4).U16(7).U16(2).U16(9), Writer().U8(65).U8(5).U16(3), Writer().U8(65).U8(5).U16(50)});
    Put("mission_cleared", 0,
        {wire::MissionCleared({.user = 0, .exp = 9000, .money = 77, .clearExp = 30, .timeBonus = 20, .clearTubo = 5}),
         Writer().U8(64).U8(1).I16(-1)});
    Put("mission_failed", 2, {Writer().U8(64).U8(0)});
    Put("enemy_states", 0, {wire::DungeonEnemyStates(alive)});
    Put("boss_spawn", 0, {Writer().U8(113).I16(44).I16(0).I16(0), Writer().U8(113).I16(45).I16(9).I16(0)});
    Put("enemy_comes_in", 0,
        {Writer().U8(114).U8(1).I16(9).I16(2).U8(1).I16(420).I16(600).U32(1871).I16(500),
         Writer().U8(114).U8(1).I16(9).I16(3).U8(1).I16(420).I16(600).U32(300).I16(500)});
    Put("enemy_drops", 0,
        {Writer().U8(114).U8(2).I16(3).U8(0).U8(1).I16(200).I16(330).I16(15).U8(0),
         Writer().U8(114).U8(2).I16(3).U8(0).U8(0).U8(0)});
    // The kill brings three bytes where oneDrop has thirteen, and the second message stops one
    // byte after its slot number.
    Put("cut_short", 2, {Kill(3, 7, 2, Writer().U8(1).U16(300)), Writer().U8(114).U8(2).I16(3).U8(1)});
}

const SeedWriter kWriteEnemyMessageSeeds("online_enemy_messages", &WriteEnemyMessageSeeds);

}  // namespace
