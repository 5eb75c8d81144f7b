// Writes the seed corpus of the stats messages' fuzz target: a start byte (the
// game state's pick) and runs of whole game messages, each a u16 length and
// the message.
#include <string>
#include <vector>

#include "seeds/SeedCorpus.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Seed(uint8_t start, const std::vector<Bytes>& messages) {
    return MessageRun({start}, messages);
}

// exp 2997, money 1000
const Bytes kExp = {0xB5, 0x0B, 0, 0, 0, 0, 0, 0};
const Bytes kMoney = {0xE8, 0x03, 0, 0, 0, 0, 0, 0};

Bytes With(Bytes head, const Bytes& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// 30 cards of kind 0, grade 1, character 3, letter 'A', no name, five values, no options
Bytes CardBox() {
    Bytes m = {99, 5};
    for (int i = 0; i < 30; ++i) m = With(m, {0, 1, 3, 'A', 0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 0, 0, 0});
    return m;
}

void WriteStatsSeeds() {
    const std::string target = "online_stats_messages_fuzz";
    // state picks: 0 zone, 1 waiting room, 2 match, 3 result screen
    WriteSeed(target, "gains_and_levels",
              Seed(0, {With(With({68}, kExp), With(kMoney, {5, 0, 7, 0})), With({96, 0, 0, 7, 0, 0, 0}, With(kExp, {0})),
                       With({96, 5, 0, 1, 0, 0, 0}, With(kExp, {0})), {98, 1, 0, 0, 3, 5, 9, 2, 0, 0, 0}, {98, 0},
                       {98, 1, 0x90, 0x01, 3, 5, 9, 2, 0, 0, 0}}));
    WriteSeed(target, "stats_and_forms",
              Seed(0, {{31, 1, 5, 0, 10, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 1}, {31, 2, 5, 0, 1}, {31, 1, 5, 0, 26, 1, 0, 1, 0, 1,
                       0, 1, 0, 1, 0, 1},
                       With({31, 3, 0, 0}, Bytes(36, 1)), {76, 5, 0, 3}, {76, 0x9B, 0x01, 3},
                       {89, 1, 5, 0, 0x2C, 0x01, 0x58, 0x02}, {89, 2, 5, 0, 0, 0, 0, 0, 0x64, 0, 0xC8, 0}}));
    WriteSeed(target, "room_result",
              Seed(3, {With(With({78, 0, 0, 0x2C, 0x01, 20, 0, 45, 0, 0xFE, 0xFF}, kExp), With(kMoney, {3, 0, 0, 0, 4, 0, 0, 0})),
                       With({96, 0, 0, 7, 0, 0, 0}, With(kExp, {0}))}));
    WriteSeed(target, "account",
              Seed(1, {With({99, 3}, kExp), With({99, 4}, kMoney), CardBox(), {99, 6, 5, 0, 7, 0, 0, 0},
                       {99, 6, 5, 0, 0xFF, 0xFF, 0xFF, 0xFF}, {99, 8, 0xAB, 0x02, 0, 0}, {99, 7}, {99, 0}}));
    WriteSeed(target, "buffs_and_rewards",
              Seed(0, {{117, 1, 5, 0, 1, 0, 0, 0}, {117, 0, 5, 0, 1, 0, 0, 0}, {117, 2}, {117, 1, 0x9B, 0x01, 1, 0, 0, 0},
                       With(With({118, 1, 77, 0, 0, 0, 30, 0, 0, 0, 40, 0, 0, 0}, kExp), kMoney),
                       {118, 2, 0, 0, 9, 5, 1}, {118, 3, 0x39, 0x30, 0, 0}, {118, 4, 7, 1}}));
    WriteSeed(target, "cut_short", Seed(2, {{31, 3, 0, 0, 1}, {99, 5, 0, 1}, {118, 1, 5}, {89, 2, 5}}));
}

const SeedWriter kWriteStatsSeeds("online_stats_messages", &WriteStatsSeeds);

}  // namespace
