// Writes the seed corpus of the mixing-answer fuzz target: a run of messages,
// each a u16 length and the message.
#include <initializer_list>

#include "servers/Wire.h"
#include "seeds/SeedCorpus.h"

namespace {

using wire::Bytes;
using wire::Writer;

// u32 index, u32 count, u8 character, u16 life, five u16 stats, options, u64 x 2.
Writer& ItemRecord(Writer& w, int32_t index) {
    w.I32(index).U32(1).U8(0xFF).U16(0);
    for (int i = 0; i < 5; ++i) w.U16(0);
    return w.Str16("").U64(0).U64(0);
}

Writer& CardRecord(Writer& w, int8_t kind, int8_t grade, int8_t character) {
    w.I8(kind).I8(grade).I8(character).U8('A').Str16("card");
    for (int i = 0; i < 5; ++i) w.U16(5);
    return w.U8(0).Str16("");
}

// The first byte of a seed picks the screen (its value mod 9) and the enchant target.
void Put(const char* name, uint8_t screen, std::initializer_list<Bytes> messages) {
    WriteSeed("online_mixing_messages_fuzz", name, MessageRun({screen, 0}, messages));
}

void WriteMixMessageSeeds() {
    Writer mixed, jobChange, converted, newSkill;
    CardRecord(mixed.U8(77).U8(1).U32(0).I16(7), 0, 6, 4).I32(3000);
    CardRecord(jobChange.U8(77).U8(7).U32(1).I16(8), 0, 5, 13).I32(9000);
    CardRecord(converted.U8(77).U8(8).I16(9), 0, 5, 3).I32(2000);
    CardRecord(newSkill.U8(77).U8(10).I16(10), 0, 5, 3);
    Put("cards", 0, {mixed, jobChange, Writer().U8(77).U8(5).I32(500).I16(1), Writer().U8(77).U8(6).I32(500),
                     converted, newSkill, Writer().U8(77).U8(9).I8(-1), Writer().U8(77).U8(11).I8(-2)});
    Writer itemMix, itemEnchant, unbound, exchanged;
    ItemRecord(itemMix.U8(77).U8(12).U32(0).I16(2).I16(9), 9007).I32(10000);
    ItemRecord(itemEnchant.U8(77).U8(14).U32(0).I16(0).I16(0), 9007).I32(3000);
    ItemRecord(unbound.U8(77).U8(15).I16(1).I16(1), 9007);
    ItemRecord(exchanged.U8(77).U8(16).I16(1).I16(2), 9007);
    Put("items", 4, {itemMix, Writer().U8(77).U8(0), Writer().U8(77).U8(3)});
    Put("item_enchant", 5 + 9 * 2, {itemEnchant, Writer().U8(77).U8(13).I8(1), Writer().U8(77).U8(13).I8(-2)});
    Writer cardEnchant;
    CardRecord(cardEnchant.U8(77).U8(14).U32(1).I16(4), 0, 7, 2).I32(700);
    Put("card_enchant", 5 + 9, {cardEnchant, Writer().U8(77).U8(2)});
    Put("unbind_and_exchange", 6, {unbound, Writer().U8(77).U8(2), exchanged});
    Put("announcements", 7, {Writer().U8(77).U8(4).U16(12).U8(1).U16(8), Writer().U8(77).U8(4).U16(3).U8(2).U16(10)});
    Put("out_of_range", 1, {Writer().U8(77).U8(1).U32(0).I16(30), Writer().U8(77).U8(5).I32(1).I16(5),
                            Writer().U8(77).U8(12).U32(0).I16(5).I16(0), Writer().U8(77).U8(16).I16(0).I16(30),
                            Writer().U8(77).U8(4).U16(411).U8(1).U16(5)});
}

const SeedWriter kWriteMixMessageSeeds("online_mixing_messages", &WriteMixMessageSeeds);

}  // namespace
