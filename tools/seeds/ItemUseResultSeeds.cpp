// Writes the seed corpus of the item-use result fuzz target: a run of
// messages, each a u16 length and the message.
#include <initializer_list>
#include <vector>

#include "servers/Wire.h"
#include "seeds/SeedCorpus.h"

namespace {

using wire::Bytes;
using wire::Writer;

// Appends one record to the caller's writer and returns that same writer, so a message header can
// go in first and the record lands right behind it. Only kind and grade vary between calls; the
// rest is fixed.
Writer& CardRecord(Writer& w, int8_t kind, int8_t grade) {
    w.I8(kind).I8(grade).I8(3).U8('A').Str16("card");
    for (int i = 0; i < 5; ++i) w.U16(5);
    return w.U8(0).Str16("");
}

// The empty first argument puts no bytes ahead of the run, so a seed starts at the length of its
// first message.
void Put(const char* name, std::initializer_list<Bytes> messages) {
    WriteSeed("online_item_use_results_fuzz", name, MessageRun({}, messages));
}

void WriteItemUseResultSeeds() {
    Put("refusals", {Writer().U8(108).U8(254).U8(1), Writer().U8(108).U8(255), Writer().U8(108).U8(0).U32(0xFFFFFFFF),
                     Writer().U8(108).U8(1).U32(500), Writer().U8(108).U8(12), Writer().U8(108).U8(8)});
    Put("users", {Writer().U8(108).U8(2).U16(0).U32(20).Str16("0:1:2,3:4:5"), Writer().U8(108).U8(2).U16(410).U32(1).Str16(""),
                  Writer().U8(108).U8(3).U16(411), Writer().U8(108).U8(4).U32(9),
                  Writer().U8(108).U8(5).U8(1).U16(0), Writer().U8(108).U8(5).U8(3).U16(2),
                  Writer().U8(108).U8(7).U16(0).Str16("nick")});
    Writer five, one, ten;
    five.U8(108).U8(6);
    for (int i = 0; i < 5; ++i) CardRecord(five, 0, static_cast<int8_t>(i));
    CardRecord(one.U8(108).U8(13), 1, 7);
    ten.U8(108).U8(14);
    // The remainder keeps grades within 0 to 8: records 0 to 8 get their own number and the tenth,
    // i = 9, gets grade 0 again.
    for (int i = 0; i < 10; ++i) CardRecord(ten, 0, static_cast<int8_t>(i % 9));
    Writer counts;
    counts.U8(108).U8(11);
    // Gives ten different values, 0, 7, 14 up to 63, so each position can be told from the others.
    for (int i = 0; i < 10; ++i) counts.U32(static_cast<uint32_t>(i * 7));
    Put("cards", {five, one, ten, counts, Writer().U8(108).U8(15), Writer().U8(108).U8(22)});
    Put("boxes", {Writer().U8(108).U8(51).Str16("kim").U32(4), Writer().U8(108).U8(55).Str16("%1%").U32(1388),
                  Writer().U8(108).U8(52).U32(8191), Writer().U8(108).U8(53).U32(5100)});
    // The last message stops after two u32 values, where the earlier 116 message with the same
    // lead byte 1 goes on with a third u32 and a text.
    Put("offers", {Writer().U8(110).U8(1).U32(8600), Writer().U8(110).U8(0),
                   Writer().U8(116).U8(1).U32(77).U32(0x105).U32(8).Str16("for you"), Writer().U8(116).U8(255),
                   Writer().U8(116).U8(1).U32(1).U32(0)});
}

const SeedWriter kWriteItemUseResultSeeds("online_item_use_results", &WriteItemUseResultSeeds);

}  // namespace
