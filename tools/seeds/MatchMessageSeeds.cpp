// Writes the seed corpus of the match messages' fuzz target: a start byte
// (bit 0: loading) and runs of whole game messages, each a u16 length and the
// message.
#include <string>
#include <vector>

#include "seeds/SeedCorpus.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The start byte goes in bare, ahead of the first message; AppendMessage then adds the messages in
// list order.
Bytes Seed(uint8_t start, const std::vector<Bytes>& messages) {
    Bytes run = {start};
    for (const Bytes& m : messages) AppendMessage(run, m);
    return run;
}

// Joins two byte runs. The head is taken by value, so shared constants such as kCard and kItem are
// not altered, and nested calls build a message from left to right.
Bytes With(Bytes head, const Bytes& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Sixteen bytes laid out as an IPv4 socket address: family 2 with its low byte first, port 0x1B62
// (7010) with its high byte first, the address 10.0.0.last, then eight zero bytes.
Bytes Address(uint8_t last) { return {2, 0, 0x1B, 0x62, 10, 0, 0, last, 0, 0, 0, 0, 0, 0, 0, 0}; }

// Seats 0, 1, 10, 11 and 19 hold rows 0, 5, 12, 13 and 399.
Bytes PeerAddresses(int badEntry = -1) {
    Bytes m = {101};
    const int seats[] = {0, 1, 10, 11, 19};
    const int rows[] = {0, 5, 12, 13, 399};
    for (int s = 0; s < 20; ++s) {
        // A bad entry writes 20, one past the last seat 19, in place of its own number. Whatever
        // row and addresses belong to that seat still follow.
        m.push_back(s == badEntry ? 20 : static_cast<uint8_t>(s));
        for (int i = 0; i < 5; ++i) {
            // Seats outside the list add just their number byte. The five listed ones add a row
            // and two addresses, 34 bytes more, so the whole message is 1 + 20 + 5 * 34 = 191
            // bytes.
            if (seats[i] != s) continue;
            // The row goes low byte first: 399 is written as 0x8F, 0x01.
            m.insert(m.end(), {static_cast<uint8_t>(rows[i]), static_cast<uint8_t>(rows[i] >> 8)});
            // The last address byte keeps only the low 8 bits of the row, so row 399 gives 143 and
            // 144; the pair always differs by one.
            m = With(With(m, Address(static_cast<uint8_t>(rows[i]))), Address(static_cast<uint8_t>(rows[i] + 1)));
        }
    }
    return m;
}

// kind 0, grade 6, character 15, letter 'B', name "ab", five values, extra 0, no options
const Bytes kCard = {0, 6, 15, 'B', 2, 0, 'a', 'b', 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 0, 0, 0};
// index 7, count 3, character 1, life 9, five stats, no options, two periods
const Bytes kItem = {7, 0, 0, 0, 3, 0, 0, 0, 1, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                     0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0};
// 10000 (0x2710) as eight bytes, low byte first.
const Bytes kTotal = {0x10, 0x27, 0, 0, 0, 0, 0, 0};

void WriteMatchSeeds() {
    const std::string target = "online_match_messages_fuzz";

    // The messages that start with 5 name rows 0, 5, 12, 13 and 399, the same five that
    // PeerAddresses hands out, so both lists must change together.
    WriteSeed(target, "loading_road",
              Seed(0, {{17, 2, 1, 0, 10, 0, 1, 0, 0xFF, 0xFF}, PeerAddresses(), {5, 1, 0, 0}, {5, 1, 5, 0}, {5, 1, 12, 0},
                      {5, 1, 13, 0}, {5, 1, 0x8F, 0x01}, {15, 1}}));
    // Seat 11 is an occupied one, so its bad entry number comes with a row and addresses. The last
    // two messages name rows 400 and 65535, both outside the rows PeerAddresses uses.
    WriteSeed(target, "loading_refused",
              Seed(0, {{17, 2, 20, 0, 10, 0, 20, 0, 0xFF, 0xFF}, {17, 2, 0, 0, 0, 0, 0x90, 1, 0, 0}, PeerAddresses(11),
                      {5, 0, 5, 0}, {5, 1, 0x90, 0x01}, {5, 1, 0xFF, 0xFF}}));
    WriteSeed(target, "match_start_items",
              Seed(1, {{15, 1}, With({15, 2, 5, 0, 4, 29}, kItem), With({15, 2, 0x9B, 0x01, 0, 0}, kItem),
                      With({15, 2, 0, 0, 5, 0}, kItem), With({15, 2, 0, 0, 0, 30}, kItem), {15, 3}}));
    // The pair 0xF6, 0xFF is -10 when read as a signed 16-bit number, and 0x90, 0x01 is row 400,
    // one above the highest row used for a seat.
    WriteSeed(target, "combat_notices",
              Seed(1, {{30, 0, 1, 2}, {30, 1, 5, 0, 0, 0}, {30, 1, 0, 0, 12, 0}, {30, 2, 5, 0}, {30, 3, 0, 0, 25, 0},
                      {30, 4, 12, 0, 0, 0}, {30, 4, 0, 0, 12, 0}, {30, 5, 13, 0, 0, 0}, {30, 5, 0, 0, 0xF6, 0xFF},
                      {30, 6, 0x8F, 0x01, 5, 0}, With({30, 7}, kTotal), {30, 1, 0x90, 0x01, 0, 0}, {30, 8}}));
    WriteSeed(target, "card_slot",
              Seed(1, {{57, 1, 0, 2}, {57, 1, 1, 0}, {57, 0, 3}, {57, 3, 2}, With(With({57, 6, 5, 0}, kCard), {1, 0}),
                      With({57, 12, 29, 0}, kCard), {57, 13, 12, 0, 7}, {57, 2}, {57, 4}, {57, 5}, {57, 7}, {57, 8},
                      {57, 9}, {57, 10}, {57, 11}, {57, 1, 26, 0}, {57, 0, 30}, {57, 3, 0x80}, {57, 13, 0x9B, 0x01, 1}}));
    WriteSeed(target, "reward_pick",
              Seed(1, {With(With({58, 0}, kTotal), {9, 0}), With(With({58, 1}, kTotal), {8, 0}),
                      With({58, 2, 1, 3, 0}, kCard), {58, 2, 0}, {58, 3}, {58, 4, 1, 44, 0}, {58, 4, 0}, {58, 5, 55, 0},
                      {58, 6, 66, 0}, With({58, 7, 0, 0}, kCard), With({58, 8, 29, 0}, kCard),
                      With({58, 2, 1, 30, 0}, kCard), {58, 9}}));
    // The framing is whole here and the shortage lies inside the messages: {30, 1, 5} has one byte
    // after its kind, where the same kind in combat_notices has four.
    WriteSeed(target, "cut_short", Seed(0, {{17, 2, 1}, {101, 0, 0}, {30, 1, 5}, {57, 6, 1, 0, 0}, {58, 0, 1}}));
    // one fighter per team at a time: knock-outs, tags, then the end
    WriteSeed(target, "fighters_and_tags",
              Seed(3, {{100, 5, 0}, {100, 0x8F, 0x01}, {100, 12, 0}, {100, 13, 0}, {100, 0x90, 0x01},
                      {88, 0, 0, 1, 0, 1, 0, 0}, {88, 10, 0, 19, 0, 0, 0x2C, 0x01}, {88, 0, 0, 20, 0, 1, 0, 0},
                      {88, 0xFF, 0xFF, 1, 0, 0, 0, 0}, {88, 19, 0, 11, 0}, {11, 'A'}, {100, 0, 0}}));
    // Three messages for row 12 differ mainly in one value, 0, 49 and then 50, which puts two
    // neighbouring numbers side by side. A later one names row 400.
    WriteSeed(target, "scores_and_end",
              Seed(1, {{27, 1, 5, 0, 'A'}, {27, 1, 12, 0, 'B'}, {27, 1, 0, 0, 'Z'},
                      {27, 2, 12, 0, 'B', 0, 0, 3, 0, 4, 0}, {27, 2, 12, 0, 'B', 49, 0, 3, 0, 5, 0},
                      {27, 2, 12, 0, 'B', 50, 0, 3, 0, 5, 0}, {27, 2, 0x90, 0x01, 'A', 0, 0, 1, 0, 1, 0}, {27, 3},
                      {48, 1}, {48, 2}, {11, 'B'}, {48, 1}, {11, 'A'}}));
}

// The only use of WriteMatchSeeds in this file; without this object nothing here would run it.
const SeedWriter kWriteMatchSeeds("online_match_messages", &WriteMatchSeeds);

}  // namespace
