// Writes the seed corpus of the quiz messages' fuzz target: a start byte (bit
// 0: in the quiz zone, bit 1: in a survival quiz room, bit 2: a question runs)
// and runs of whole game messages, each a u16 length and the message.

#include <string>
#include <vector>

#include "seeds/SeedCorpus.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Seed(uint8_t start, const std::vector<Bytes>& messages) {
    Bytes run = {start};
    for (const Bytes& m : messages) AppendMessage(run, m);
    return run;
}

void Text(Bytes& m, const std::string& t) {
    m.push_back(static_cast<uint8_t>(t.size()));
    m.push_back(static_cast<uint8_t>(t.size() >> 8));
    m.insert(m.end(), t.begin(), t.end());
}

// 51 sub 2: phase, question, five answers, kind, blank position.
Bytes Question(uint8_t phase, const std::string& q, uint8_t kind, uint8_t blank, const std::string& answer = "a") {
    Bytes m = {51, 2, phase, 0};
    Text(m, q);
    for (int i = 0; i < 5; ++i) Text(m, answer);
    m.push_back(kind);
    m.push_back(blank);
    return m;
}

void WriteQuizSeeds() {
    const std::string target = "online_quiz_messages_fuzz";

    WriteSeed(target, "zone_round",
              Seed(1, {{51, 99, 1}, Question(1, "", 0, 0), Question(2, "\xB9\xAE\xC1\xA6 ABC?", 3, 0),
                       {51, 3, 3, 0}, {106, 1}, {106, 1}, {51, 4, 4, 0}, {106, 0}, {51, 5, 5, 0}}));
    WriteSeed(target, "hidden_answers",
              Seed(1, {Question(2, "Q", 5, 0), Question(2, "Q", 5, 4), Question(2, "Q", 5, 5), Question(2, "Q", 9, 200),
                       Question(2, std::string(511, 'x'), 1, 0, std::string(39, 'y')),
                       Question(2, std::string(600, 'x'), 1, 0, std::string(60, 'y'))}));
    WriteSeed(target, "outside_zone", Seed(0, {Question(2, "Q", 5, 2), {51, 3, 3, 0}, {51, 0, 0xFF, 0xFF}, {106, 1}}));
    WriteSeed(target, "room_verdicts",
              Seed(2 | 4, {{106, 2, 3, 0}, {106, 2, 12, 0}, {106, 2, 0x8F, 0x01}, {106, 2, 0x90, 0x01},
                           {106, 2, 0xFF, 0xFF}, {106, 3}, {106, 9}}));
    WriteSeed(target, "cut_short", Seed(5, {{51}, {51, 2}, {51, 2, 2}, {51, 2, 2, 0, 5, 0, 'a'}, {51, 99}, {106},
                                            {106, 2, 1}, {51, 2, 2, 0, 0xFF, 0xFF}}));
}

const SeedWriter kWriteQuizSeeds("online_quiz_messages", &WriteQuizSeeds);

}  // namespace
