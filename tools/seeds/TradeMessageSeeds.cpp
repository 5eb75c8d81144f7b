// Writes the seed corpus of the trade-message fuzz target: a run of messages,
// each a u16 length and the message.
#include <initializer_list>

#include "servers/Wire.h"
#include "seeds/SeedCorpus.h"

namespace {

using wire::Bytes;
using wire::Writer;

// u32 index, u32 count, u8 character, u16 life, five u16 stats, options, u64 x 2.
Writer& ItemRecord(Writer& w, int32_t index, uint32_t count = 1) {
    w.I32(index).U32(count).U8(0xFF).U16(0);
    for (int i = 0; i < 5; ++i) w.U16(0);
    return w.Str16("").U64(0).U64(0);
}

Writer& CardRecord(Writer& w, int8_t kind) {
    w.I8(kind).I8(2).I8(3).U8('A').Str16("card");
    for (int i = 0; i < 5; ++i) w.U16(5);
    return w.U8(0).Str16("");
}

// The first byte's low bit puts the client in the trade screen.
void Put(const char* name, std::initializer_list<Bytes> messages) {
    WriteSeed("online_trade_messages_fuzz", name, MessageRun({}, messages));
}

void WriteTradeMessageSeeds() {
    Writer item, card, final, finalCard;
    ItemRecord(item.U8(74).U8(3).U8(1).U8(0).U16(2).U16(7), 300);
    CardRecord(card.U8(74).U8(4).U8(1).U8(1).U16(12), 1);
    ItemRecord(final.U8(74).U8(9).U16(1).U16(4), 301, 3);
    CardRecord(finalCard.U8(74).U8(10).U16(7), 0);
    Put("start_and_offers", {Writer().U8(74).U8(2).Str16("Ann").Str16("Bob"), item, card,
                             Writer().U8(74).U8(5).U8(1).U64(700), Writer().U8(74).U8(6).U8(1).U8(0)});
    Put("flags_and_completion", {Writer().U8(74).U8(8).U8(0), Writer().U8(74).U8(8).U8(1), Writer().U8(74).U8(21).U8(0),
                                 final, finalCard, Writer().U8(74).U8(11).U64(1300), Writer().U8(74).U8(12),
                                 Writer().U8(74).U8(7)});
    Put("request_and_refusals", {Writer().U8(74).U8(1).Str16("Bob"), Writer().U8(74).U8(13), Writer().U8(74).U8(23),
                                 Writer().U8(74).U8(22), Writer().U8(74).U8(99)});
    Writer badCell, badPage;
    ItemRecord(badCell.U8(74).U8(3).U8(5).U8(0).U16(0).U16(0), 300);
    ItemRecord(badPage.U8(74).U8(9).U16(5).U16(0), 300);
    Put("out_of_range",
        {badCell, badPage, Writer().U8(74).U8(4).U8(0).U8(2).U16(30), Writer().U8(74).U8(2).Str16("Ann")});
}

const SeedWriter kWriteTradeMessageSeeds("online_trade_messages", &WriteTradeMessageSeeds);

}  // namespace
