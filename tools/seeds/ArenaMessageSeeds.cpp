// Writes the seed corpus of the tournament and arena-board messages' fuzz
// target: a start byte (bits 0-1: village, zone 1, zone 22, zone 23) and runs
// of whole game messages, each a u16 length and the message.
#include <string>
#include <vector>

#include "seeds/SeedCorpus.h"
#include "support/WireFields.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Seed(uint8_t start, const std::vector<Bytes>& messages) {
    return MessageRun({start}, messages);
}

Bytes Draw() {
    WireFields m;
    m.U8(52).U8(2).U8(2);
    // Sixteen u16 entries: the first twelve hold their own index, 0 to 11, and the last four hold
    // 0xFFFF, so the list is only partly filled.
    for (int i = 0; i < 16; ++i) m.U16(i < 12 ? i : 0xFFFF);
    return m;
}

Bytes Result(int stage, int position, int winner) {
    WireFields m;
    m.U8(52).U8(4).U8(4).U8(stage).U16(position);
    // The length depends on the values: stage 3 ends after the position at 6 bytes, while
    // Result(1, 3, 12) goes on with the winner, a u64 and a u16 to 18 bytes. A winner of 0x8000 or
    // more would end the message right after itself.
    if (stage < 3 && position >= 0) {
        m.U16(winner);
        if (winner >= 0 && winner < 0x8000) m.U64(12345).U16(50);
    }
    return m;
}

Bytes Roster(int board) {
    WireFields m;
    m.U8(122).U8(board).U8(4).U16(4).U8(0).U16(3).U16(2009).U16(0xFFFF).U16(0);
    for (int n = 0; n < 20; ++n) {
        // Row numbers follow the loop except in the sixth row, which carries 30, a number beyond
        // the twenty rows.
        m.U8(n == 5 ? 30 : n);
        // Rows come in different lengths, so a reader must branch on each one: rows 0 to 2 take
        // five fields here, the rest a bare 0xFFFF. Row 1 alone then has 399 with four more fields
        // behind it, where 400 stands by itself.
        if (n < 3) m.U16(n).U16(10).U16(20).U8(3).U8(4);
        else m.U16(0xFFFF);
        m.U16(n == 1 ? 399 : 400);
        if (n == 1) m.U16(1).U16(2).U8(3).U8(4);
    }
    return m;
}

void WriteArenaSeeds() {
    const std::string target = "online_arena_messages_fuzz";

    WriteSeed(target, "tournament_round",
              Seed(1, {{92, 1, 1}, {52, 0, 0}, {52, 50, 0}, Draw(),
                       WireFields().U8(52).U8(3).U8(4).U8(0).U16(2).U16(3).U16(12),
                       WireFields().U8(52).U8(5).U8(4).U16(3).U16(12), {52, 7, 4}, Result(0, 1, 3),
                       Result(3, 0, 0), Result(0, 0xFFFF, 0), WireFields().U8(53).U16(3).U64(1).U64(2),
                       {53, 0xFF, 0xFF}, {52, 8, 3, 0}, {54}}));
    WireFields whole;
    whole.U8(52).U8(6).U8(4);
    // Every fifth of the thirty entries (0, 5, 10 and so on to 25) is 0xFFFF; the others hold
    // their own index.
    for (int i = 0; i < 30; ++i) whole.U16(i % 5 == 0 ? 0xFFFF : i);
    whole.U8(2).U16(0).U16(12).U16(0);
    // The winners 399 and 400 sit on both sides of the limit at which Roster stops adding fields,
    // though Result writes the same layout for either.
    WriteSeed(target, "whole_bracket",
              Seed(1, {whole, Result(1, 3, 12), Result(2, 1, 399), Result(0, 8, 1), Result(1, 1, 400),
                       WireFields().U8(52).U8(3).U8(4).U8(3).U16(1).U16(0).U16(1)}));
    WriteSeed(target, "colosseum",
              Seed(3, {{122, 2, 0, 0, 0}, {122, 2, 1, 1, 0}, WireFields().U8(122).U8(2).U8(2).U16(2).U16(120).U16(121),
                       {122, 2, 11, 40, 12}, {122, 2, 12}, WireFields().U8(122).U8(2).U8(20).U16(5),
                       WireFields().U8(122).U8(2).U8(23).U16(5).U16(100).U16(900).U32(5000), {122, 2, 3, 3, 0},
                       Roster(2), {122, 2, 5, 5, 0}, {122, 2, 200, 9, 0}}));
    WriteSeed(target, "sky_arena",
              Seed(2, {{122, 1, 0, 0, 0}, {122, 1, 1, 1, 0}, {122, 1, 2, 2, 0}, {122, 1, 99, 1},
                       {122, 1, 12, 0, 1, 2, 255, 4, 5, 6, 11, 255}, WireFields().U8(122).U8(1).U8(13).U16(3).U8(2).U8(2).U8(1),
                       WireFields().U8(122).U8(1).U8(13).U16(3).U8(9).U8(2).U8(0), {122, 1, 11, 3, 4}, Roster(1),
                       {122, 1, 5, 5, 0}}));
    // Tournament and board messages again, but with the village as the start; one has 3 as its
    // board byte, where the other seeds use 1 and 2.
    WriteSeed(target, "outside_zones",
              Seed(0, {{122, 1, 4, 4, 0}, {122, 2, 2, 2, 0}, {122, 3, 1}, {53, 3, 0}, {54}, {92, 0, 0}, {52, 9, 1}}));
}

const SeedWriter kWriteArenaSeeds("online_arena_messages", &WriteArenaSeeds);

}  // namespace
