// Writes the seed corpus of the castle and guild-war messages' fuzz target: a
// start byte (bit 0: in the castle town, bit 1: in a room, bit 2: a war is on)
// and runs of whole game messages, each a u16 length and the message.

#include <string>
#include <vector>

#include "seeds/SeedCorpus.h"
#include "support/WireFields.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Seed(uint8_t start, const std::vector<Bytes>& messages) {
    return MessageRun({start}, messages);
}

Bytes Table(int sub, std::initializer_list<uint32_t> seats) {
    WireFields w;
    w.U8(45).U8(sub);
    for (uint32_t s : seats) w.U32(s);
    return w.b;
}

Bytes Flags(uint32_t owner, uint8_t state, uint32_t capturer) {
    WireFields w;
    w.U8(45).U8(6);
    for (int k = 0; k < 5; ++k) w.U32(k == 2 ? owner : 0xFFFFFFFF).U8(k == 2 ? state : 0).U32(k == 2 ? capturer : 0xFFFFFFFF);
    return w.U32(10).U32(20).b;
}

Bytes Over(uint32_t holder) {
    WireFields w;
    w.U8(45).U8(0);
    for (int c = 0; c < 4; ++c) w.U32(c == 1 ? holder : 0xFFFFFFFF).Str(c == 1 ? "Winners" : "");
    return w.b;
}

void WriteGuildWarSeeds() {
    const std::string target = "online_guild_war_messages_fuzz";

    WriteSeed(target, "whole_war",
              Seed(1, {{45, 1}, WireFields().U8(45).U8(4).U32(77).Str("Ours").U32(3).b, {45, 0xFF}, {45, 0xFE},
                       Table(2, {1, 2, 77, 4, 5, 6, 7, 8}), Table(5, {1, 2, 3, 77, 5, 6, 7, 8}), {45, 3},
                       Flags(77, 1, 3), Flags(77, 2, 3), Flags(2, 0, 0xFFFFFFFF), Over(77)}));
    WriteSeed(target, "on_the_field", Seed(4, {Table(5, {1, 2, 77, 4, 5, 6, 7, 8}), Flags(4, 2, 3), Over(4)}));
    WriteSeed(target, "castles",
              Seed(0, {WireFields().U8(44).U8(7).U32(9).Str("Fallen").b, WireFields().U8(44).U8(200).U32(9).Str("").b,
                       WireFields().U8(46).U8(2).U16(0x7FFF).b, WireFields().U8(46).U8(3).U16(0x8000).b,
                       WireFields().U8(46).U8(11).U16(1).b}));
    WriteSeed(target, "in_a_room", Seed(3, {Table(2, {77, 2, 3, 4, 5, 6, 7, 8})}));
    WriteSeed(target, "cut_short", Seed(5, {{45, 2, 1, 0}, {45, 6, 1}, {44, 1}, {46}, {45, 0, 1, 0, 0, 0, 5, 0}}));
}

const SeedWriter kWriteGuildWarSeeds("online_guild_war_messages", &WriteGuildWarSeeds);

}  // namespace
