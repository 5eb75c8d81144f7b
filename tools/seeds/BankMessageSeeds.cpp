// Writes the seed corpus of the bank-message fuzz target: a run of messages,
// each a u16 length and the message.
#include <initializer_list>
#include <vector>

#include "servers/Wire.h"
#include "seeds/SeedCorpus.h"

namespace {

using wire::Bytes;
using wire::Writer;

// u32 index, u32 count, u8 character, u16 life, five u16 stats, options, u64 x 2.
Writer& ItemRecord(Writer& w, int32_t index, uint32_t count = 1) {
    w.I32(index).U32(count).U8(0xFF).U16(0);
    for (int i = 0; i < 5; ++i) w.U16(0);
    // Returning the writer lets calls nest: the inner record is written first and the outer one
    // follows it.
    return w.Str16("").U64(0).U64(0);
}

Writer& CardRecord(Writer& w, int8_t kind, int8_t grade) {
    // All the fields are written even for kind -1, so an entry without a real kind is as long as
    // any other.
    w.I8(kind).I8(grade).I8(3).U8('A').Str16("card");
    for (int i = 0; i < 5; ++i) w.U16(5);
    return w.U8(0).Str16("");
}

void Put(const char* name, std::initializer_list<Bytes> messages) {
    // The prefix is empty, so this target's input begins directly with the first message's length,
    // with no start byte.
    WriteSeed("online_bank_messages_fuzz", name, MessageRun({}, messages));
}

void WriteBankMessageSeeds() {
    Writer items, cards;
    items.U8(124).U8(1);
    cards.U8(124).U8(2);
    for (int i = 0; i < 11; ++i) {
        // Entries 0, 3, 6 and 9 are a lone 255 with no record; the others put their position (6,
        // 12, 24 and up to 60) before the record. The cards do the same with 44, one step past
        // their highest position, 40.
        if (i % 3 == 0) items.U8(255);
        else ItemRecord(items.U8(static_cast<uint8_t>(i * 6)), 300, 2);
        if (i % 4 == 0) cards.U8(44);
        else CardRecord(cards.U8(static_cast<uint8_t>(i * 4)), 0, 4);
    }
    Writer itemMove, cardMove, farMove;
    itemMove.U8(124).U8(3).I16(1).I16(4).I16(0).I16(65);
    // Two records follow the four positions: first index -1 with count 0, then index 300 with
    // count 5.
    ItemRecord(ItemRecord(itemMove, -1, 0), 300, 5);
    cardMove.U8(124).U8(4).I16(7).I16(43);
    CardRecord(CardRecord(cardMove, -1, 0), 0, 6);
    farMove.U8(124).U8(3).I16(0).I16(0).I16(1).I16(0);
    ItemRecord(ItemRecord(farMove, 300), 300);
    Put("bank", {items, cards, itemMove, cardMove, Writer().U8(124).U8(5), farMove,
                 Writer().U8(124).U8(4).I16(-1).I16(0)});
    Writer page, sortedCards, bankItems;
    page.U8(125).U8(1).U32(2);
    for (int i = 0; i < 30; ++i) {
        if (i % 5 == 0) ItemRecord(page.U8(static_cast<uint8_t>(i)), 300, 9);
        else page.U8(255);
    }
    page.U64(1000);
    sortedCards.U8(125).U8(2);
    // Unlike the item page, these thirty entries have no position byte: three records of kind 0,
    // then 27 of kind -1.
    for (int i = 0; i < 30; ++i) CardRecord(sortedCards, i < 3 ? 0 : -1, 2);
    sortedCards.U64(77);
    bankItems.U8(125).U8(3);
    // Positions run downwards, from 65 to 55.
    for (int i = 0; i < 11; ++i) ItemRecord(bankItems.U8(static_cast<uint8_t>(65 - i)), 8296);
    // The last message stops after its u32, where page goes on with thirty entries and a u64.
    Put("sorts", {Writer().U8(125).U8(0), page, sortedCards, bankItems, Writer().U8(125).U8(1).U32(9)});
    Put("events", {Writer().U8(69).U8(33).U32(12), Writer().U8(69).U8(33).U32(0), Writer().U8(69).U8(2)});
}

const SeedWriter kWriteBankMessageSeeds("online_bank_messages", &WriteBankMessageSeeds);

}  // namespace
