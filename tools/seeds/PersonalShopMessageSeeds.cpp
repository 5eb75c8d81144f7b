// Writes the seed corpus of the personal-shop fuzz target: a run of messages,
// each a u16 length and the message.
#include <initializer_list>
#include <vector>

#include "servers/Wire.h"
#include "seeds/SeedCorpus.h"

namespace {

using wire::Bytes;
using wire::Writer;

// Appends to the writer it is given and returns the same one, so a caller can write the message
// head first and chain the fields that follow the record.
Writer& ItemRecord(Writer& w, int32_t index, uint32_t count = 1) {
    w.I32(index).U32(count).U8(0xFF).U16(0);
    for (int i = 0; i < 5; ++i) w.U16(0);
    return w.Str16("").U64(0).U64(0);
}

// Only kind and grade vary here; the 3, the letter, the name and the five values are the same in
// each card seed.
Writer& CardRecord(Writer& w, int8_t kind, int8_t grade) {
    w.I8(kind).I8(grade).I8(3).U8('A').Str16("card");
    for (int i = 0; i < 5; ++i) w.U16(5);
    return w.U8(0).Str16("");
}

// The head is empty, so a seed opens with the first message's length: the three bytes 120, 12, 255
// are stored as 03 00 78 0C FF.
void Put(const char* name, std::initializer_list<Bytes> messages) {
    WriteSeed("online_personal_shop_messages_fuzz", name, MessageRun({}, messages));
}

void WritePersonalShopSeeds() {
    Writer ownItem, otherItem, ownCard, otherCard;
    // After the record this one has u16 0 and two more bytes, while otherItem has u16 12 and ends
    // there.
    ItemRecord(ownItem.U8(120).U8(4).U8(2), 300, 3).U64(500).U16(0).U8(1).U8(2);
    ItemRecord(otherItem.U8(120).U8(4).U8(5), 300).U64(70).U16(12);
    // The cards keep the same split: one more byte follows u16 0, and nothing follows u16 12.
    CardRecord(ownCard.U8(120).U8(5).U8(6), 0, 4).U64(900).U16(0).U8(4);
    CardRecord(otherCard.U8(120).U8(5).U8(13), 1, 8).U64(1).U16(12);
    Put("market", {Writer().U8(120).U8(1).U16(3).U16(0).Str16("Ann"),
                   Writer().U8(120).U8(2).U16(9).U16(12).Str16("cheap").Str16("Bob").U8(2),
                   Writer().U8(120).U8(15).U16(3), Writer().U8(120).U8(14).U16(3).Str16("new"),
                   Writer().U8(120).U8(14).I16(-1).Str16("x"), Writer().U8(120).U8(7).U16(9).U16(12)});
    // The four records built above go in between the message that opens the run and the short ones
    // that end it.
    Put("goods", {Writer().U8(120).U8(3).U16(9).U16(12), ownItem, otherItem, ownCard, otherCard,
                  Writer().U8(120).U8(11).U16(3).U8(2).U16(0), Writer().U8(120).U8(12).U8(255),
                  Writer().U8(120).U8(9)});
    Put("seller", {Writer().U8(120).U8(3).U16(3).U16(0).U64(4000), Writer().U8(120).U8(6).U64(77),
                   Writer().U8(120).U8(13).U64(0).U64(123456), Writer().U8(120).U8(0), Writer().U8(120).U8(8),
                   Writer().U8(120).U8(10)});
}

const SeedWriter kWritePersonalShopSeeds("online_personal_shop_messages", &WritePersonalShopSeeds);

}  // namespace
