// Writes the seed corpus of the item-message fuzz target: a run of messages,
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
    // The index is signed here, so -1 goes out as four FF bytes. The options string is empty,
    // which keeps the record at its shortest.
    w.I32(index).U32(count).U8(0xFF).U16(0);
    for (int i = 0; i < 5; ++i) w.U16(0);
    return w.Str16("").U64(0).U64(0);
}

// The third argument is the character and the grade is fixed at 2, unlike the card helpers of the
// event and fishing seeds, where it is the grade.
Writer& CardRecord(Writer& w, int8_t kind, int8_t character) {
    w.I8(kind).I8(2).I8(character).U8('A').Str16("card");
    for (int i = 0; i < 5; ++i) w.U16(5);
    return w.U8(0).Str16("");
}

void Put(const char* name, std::initializer_list<Bytes> messages) {
    WriteSeed("online_item_messages_fuzz", name, MessageRun({}, messages));
}

void WriteItemMessageSeeds() {
    Writer bought;
    bought.U8(39).U8(1).U64(1000).U32(5).I16(1).I16(6);
    ItemRecord(bought, 20196);
    Put("shop_results", {bought, Writer().U8(39).U8(0), Writer().U8(39).U8(4), Writer().U8(39).U8(5).U64(1).U32(2)});
    Put("notices", {Writer().U8(49).U8(1).I16(0).I16(0).I16(0), Writer().U8(49).U8(2).I16(5).U64(99),
                    Writer().U8(49).U8(5).I16(0).I16(1), Writer().U8(49).U8(9).U8(1).I16(3).I16(11),
                    Writer().U8(49).U8(10).I16(0).U8(0).U8(4), Writer().U8(49).U8(11).I16(5).U8(1)});
    Writer picked, enemyDrop, page;
    picked.U8(73).U8(1).I16(2).I16(5);
    ItemRecord(picked, 300, 3);
    enemyDrop.U8(73).U8(3).I16(12).I16(4).U32(1).I16(0).I16(0);
    ItemRecord(enemyDrop, 193);
    page.U8(73).U8(103);
    // One entry for each of thirty cells: a filled cell is its own number followed by a record, an
    // empty one is the single byte 255. Cells 0, 7, 14, 21 and 28 are filled, so a reader that
    // loses its place in one record misreads all later cells.
    for (int i = 0; i < 30; ++i) {
        if (i % 7 == 0) ItemRecord(page.U8(static_cast<uint8_t>(i)), 300);
        else page.U8(255);
    }
    Writer withText;
    withText.U8(73).U8(55).I16(0).I16(0);
    // The text lands behind the finished record, because ItemRecord returns the same writer.
    ItemRecord(withText, 300).Str16("hi");
    Put("pick_ups", {picked, enemyDrop, page, Writer().U8(73).U8(6).I16(0).I16(4).U32(2).U32(40).U64(500),
                     Writer().U8(73).U8(7).I16(3).U32(9).U32(1).U64(2), Writer().U8(73).U8(99).I16(4).U32(2),
                     withText});
    Writer equip, refresh;
    equip.U8(75).U8(2).I16(3).I16(9).I16(0).I16(0).U8(1);
    refresh.U8(75).U8(4).I16(12).U8(0).U8(2).I16(4).I8(7);
    // The bytes -1 and 9 stand between the two records, so they must be written before the next
    // call.
    ItemRecord(refresh, 330).I8(-1).I8(9);
    ItemRecord(refresh, 310);
    // The first and last messages exchange 320 and -1 in the same two fields, giving both
    // directions of one change.
    Put("equipment", {Writer().U8(75).U8(1).I16(0).I16(8).I16(320).I16(-1).U32(100), equip,
                      Writer().U8(75).U8(3).I16(3).I16(9).I16(1).I16(1), refresh,
                      Writer().U8(75).U8(1).I16(0).I16(8).I16(-1).I16(320).U32(0)});
    Writer moved, swapped, gained, cards;
    moved.U8(95).U8(2).I16(0).I16(1).I16(4).I16(29);
    ItemRecord(moved, 300);
    swapped.U8(95).U8(1).I16(1).I16(0).I16(2);
    // The first record has index -1 and count 0, and a second, ordinary record follows it. The
    // message above has just one record.
    ItemRecord(swapped, -1, 0);
    ItemRecord(swapped, 349);
    gained.U8(87).U8(1).I16(4);
    CardRecord(gained, 0, 7);
    cards.U8(97).I16(4).I16(29);
    // The card of kind -1 comes first and the ordinary one second, after the positions 4 and 29.
    CardRecord(cards, -1, 0);
    CardRecord(cards, 0, 3);
    Put("moves_and_cards", {moved, swapped, Writer().U8(40).U8(1).I16(4).I16(29).U64(7), gained, cards,
                            Writer().U8(87).U8(0)});
    // Number 9 appears in the first message and again in the later one of sub type 2, so the order
    // of the run matters. Number 11 comes with item 999.
    Put("ground", {Writer().U8(115).U8(1).U32(9).I16(349).I16(100).I16(300),
                   Writer().U8(115).U8(3).U32(10).I16(300).I16(1).I16(2).I16(3).I16(4),
                   Writer().U8(115).U8(1).U32(11).I16(999).I16(0).I16(0), Writer().U8(115).U8(2).U32(9),
                   Writer().U8(91).I16(3).U8(0).U8(1).I16(0).I16(0)});
    // Most of these stop after their position fields, with no record behind them. The 30 in two of
    // them is one more than the 29 used as the highest position in the runs above.
    Put("out_of_range", {Writer().U8(73).U8(1).I16(5).I16(0), Writer().U8(75).U8(2).I16(25).I16(0).I16(0).I16(0).U8(0),
                         Writer().U8(95).U8(1).I16(0).I16(30).I16(1), Writer().U8(97).I16(30).I16(0),
                         Writer().U8(49).U8(9).U8(2).I16(5).I16(66), Writer().U8(75).U8(4).I16(411).U8(0).U8(0).I16(0)});
}

const SeedWriter kWriteItemMessageSeeds("online_item_messages", &WriteItemMessageSeeds);

}  // namespace
