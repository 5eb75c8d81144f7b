// Writes the seed corpus of the quest-message fuzz target: a run of messages,
// each a u16 length and the message.
#include <array>
#include <initializer_list>

#include "servers/Quests.h"
#include "seeds/SeedCorpus.h"

namespace {

using wire::Bytes;
using wire::Writer;

// Messages are stored in list order with no leading byte; the lone byte 83 becomes 01 00 53.
void Put(const char* name, std::initializer_list<Bytes> messages) {
    WriteSeed("online_quest_messages_fuzz", name, MessageRun({}, messages));
}

void WriteQuestMessageSeeds() {
    // One record serves every offer below, so changing a field here changes the offers, accept and
    // reward seeds together.
    wire::QuestRecord q;
    q.index = 440;
    q.chain = 3;
    q.title = "T";
    q.description = "D";
    q.progressText = "P";
    q.objectives = "0:2,92:1";
    q.experience = 10;
    q.money = 5;
    q.rewardItem = 3001;
    // The index repeats q.rewardItem, so the reward message hands over the item that the offer
    // named.
    wire::ItemRecord glove;
    glove.index = 3001;
    glove.count = 1;
    // The remaining elements are zero. States 0 and 3 in the third and fourth places therefore go
    // with index 0, since just two indexes are given.
    std::array<uint8_t, 12> states{1, 2, 0, 3};
    std::array<uint32_t, 12> indexes{440, 450};
    Put("givers", {wire::QuestGivers(states, indexes)});
    Put("offers", {wire::QuestOffered(1, 0, q), wire::QuestOffered(0, 1, q), wire::QuestOffered(2, 0, q),
                   Writer().U8(81).U8(2).U32(440)});
    // The offer comes first so that both results follow a quest offered in the same run.
    Put("accept", {wire::QuestOffered(1, 0, q), wire::QuestAcceptResult(1), wire::QuestAcceptResult(0),
                   Writer().U8(83)});
    // The last two messages are written by hand: sub 2 with four u64 values, and sub 0 with
    // nothing after it.
    Put("reward", {wire::QuestOffered(0, 0, q), wire::QuestCounters("2,1", "3:441"),
                   wire::QuestRewardWithItem(100, 200, 10, 5, 0, 3, glove),
                   Writer().U8(84).U8(2).U64(1).U64(2).U64(0).U64(0), Writer().U8(84).U8(0)});
    Put("buy", {Writer().U8(86).U8(1).U64(99), Writer().U8(86).U8(3)});
}

const SeedWriter kWriteQuestMessageSeeds("online_quest_messages", &WriteQuestMessageSeeds);

}  // namespace
