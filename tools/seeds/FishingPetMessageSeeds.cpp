// Writes the seed corpus of the fishing and pet message fuzz target: a run of
// messages, each a u16 length and the message.
#include <initializer_list>

#include "servers/Wire.h"
#include "seeds/SeedCorpus.h"

namespace {

using wire::Bytes;
using wire::Writer;

// Builds two runs, one of fishing messages and one of pet messages, from item, card and pet
// records. Each record helper appends to the writer it is given and returns it, so heads and
// records can be nested in one expression. The head is written while the argument is evaluated,
// which puts it before the record.
Writer& ItemRecord(Writer& w, int32_t index) {
    w.I32(index).U32(1).U8(0xFF).U16(0);
    for (int i = 0; i < 5; ++i) w.U16(0);
    return w.Str16("").U64(0).U64(0);
}

Writer& CardRecord(Writer& w, int8_t kind, int8_t grade) {
    w.I8(kind).I8(grade).I8(3).U8('A').Str16("card");
    for (int i = 0; i < 5; ++i) w.U16(5);
    return w.U8(0).Str16("");
}

Writer& PetRecord(Writer& w, int16_t item, uint8_t level) {
    return w.I16(item).Str16("tig").U8(level).U64(1234).U8(1);
}

void Put(const char* name, std::initializer_list<Bytes> messages) {
    WriteSeed("online_fishing_pet_messages_fuzz", name, MessageRun({}, messages));
}

void WriteFishingPetSeeds() {
    Writer card, item, farItem;
    CardRecord(card.U8(70).U8(3).U8(1).U16(4), 2, 3);
    ItemRecord(item.U8(70).U8(4).I16(1).I16(2), 300);
    // Same item as above, but the two position numbers are 5 and 0 instead of 1 and 2.
    ItemRecord(farItem.U8(70).U8(4).I16(5).I16(0), 300);
    Put("fishing", {Writer().U8(70).U8(1).I16(3).U8(4), Writer().U8(70).U8(1).I16(-1),
                    Writer().U8(70).U8(1).I16(411).U8(1), Writer().U8(70).U8(2).U8(0).U64(500).U16(20),
                    Writer().U8(70).U8(2).U8(1).U64(90000).U16(30), Writer().U8(70).U8(2).U8(2), card,
                    Writer().U8(70).U8(3).U8(0), item, farItem, Writer().U8(70).U8(5)});
    Writer mine, other, levelUp, otherAgain;
    PetRecord(mine.U8(123).U8(1), 2009, 30);
    other.U8(123).U8(2).U16(7).I16(2001).Str16("rex").U8(12);
    // The inner call runs first, so the pet record comes before the item record; both carry 2009.
    ItemRecord(PetRecord(levelUp.U8(123).U8(3), 2009, 31), 2009);
    otherAgain.U8(123).U8(4).U16(7).I16(2001).Str16("max").U8(20);
    // The message with row 400 ends right after the row, without the item, name and level that
    // otherAgain has.
    Put("pets", {Writer().U8(123).U8(0), mine, other, levelUp, otherAgain, Writer().U8(123).U8(4).U16(400),
                 Writer().U8(123).U8(6).U64(99999), Writer().U8(123).U8(5)});
}

const SeedWriter kWriteFishingPetSeeds("online_fishing_pet_messages", &WriteFishingPetSeeds);

}  // namespace
