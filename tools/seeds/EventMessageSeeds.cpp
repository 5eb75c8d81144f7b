// Writes the seed corpus of the event-message fuzz target: a run of messages,
// each a u16 length and the message.
#include <initializer_list>
#include <string>

#include "servers/Wire.h"
#include "seeds/SeedCorpus.h"

namespace {

using wire::Bytes;
using wire::Writer;

// Builds runs of event messages: missions, recommendations, coupons, card rewards and flags. The
// record helpers append to a writer that already holds the type and sub type, and return it so
// that more fields can follow. Runs are stored without a start byte, so the first length comes
// first.
Writer& CardRecord(Writer& w, int8_t kind, int8_t grade) {
    w.I8(kind).I8(grade).I8(3).U8('A').Str16("card");
    for (int i = 0; i < 5; ++i) w.U16(5);
    return w.U8(0).Str16("");
}

// Thirty cards in a row with no count in front. Every third one, from index 0 to 27, has kind -1,
// which makes ten of them.
Writer& CardBox(Writer& w) {
    for (int i = 0; i < 30; ++i) CardRecord(w, i % 3 ? 0 : -1, 4);
    return w;
}

Writer& Missions(Writer& w) {
    w.U32(7).U32(2);
    for (int i = 0; i < 12; ++i) w.U8(static_cast<uint8_t>(i));
    return w;
}

void Put(const char* name, std::initializer_list<Bytes> messages) {
    WriteSeed("online_event_messages_fuzz", name, MessageRun({}, messages));
}

void WriteEventMessageSeeds() {
    Writer m4, m5, m13, icon;
    Missions(m4.U8(69).U8(4));
    Missions(m5.U8(69).U8(5)).U64(20000);
    Missions(m13.U8(69).U8(13));
    icon.U8(69).U8(11);
    // Eleven flag bytes, one fewer than the twelve that Missions writes.
    for (int i = 0; i < 11; ++i) icon.U8(1);
    Put("missions", {m4, m5, m13, icon, Writer().U8(69).U8(12), Writer().U8(69).U8(28).U8(3),
                     Writer().U8(69).U8(2), Writer().U8(69).U8(99)});
    // The text "%s%n" holds printf conversions, so it would show up a reader that used received
    // text as a format. The 200-letter name tries the length limits.
    Put("recommendations",
        {Writer().U8(69).U8(7).U8(1), Writer().U8(69).U8(8).Str16("%s%n"), Writer().U8(69).U8(16).Str16("Kim"),
         Writer().U8(69).U8(19).U32(5), Writer().U8(69).U8(20).Str16("name"), Writer().U8(69).U8(22),
         Writer().U8(69).U8(26).Str16(std::string(200, 'k')).U32(500), Writer().U8(69).U8(27).Str16("Lee"),
         Writer().U8(69).U8(33).U32(12)});
    Put("coupons", {Writer().U8(69).U8(29).I32(-1), Writer().U8(69).U8(30).I32(-3), Writer().U8(69).U8(31).I32(-4),
                    Writer().U8(69).U8(32).I32(1), Writer().U8(69).U8(32).I32(-3), Writer().U8(69).U8(29).I32(1)});
    Writer box2, box12, one, given;
    CardBox(box2.U8(102).U8(2));
    CardBox(box12.U8(102).U8(12).U8(2));
    CardRecord(one.U8(102).U8(13).I16(4), 0, 3);
    CardRecord(given.U8(102).U8(15).I16(29), 0, 5);
    // The card in given carries 29, the last index of a thirty-card box, and the last message
    // carries 30, one past it. One message has the signed byte -7 in place of a sub type.
    Put("rewards", {Writer().U8(102).U8(1).U64(1000), box2, box12, one, given, Writer().U8(102).U8(13).I16(-1),
                    Writer().U8(102).U8(14).I16(3), Writer().U8(102).U8(9).U64(55555), Writer().U8(102).I8(-7),
                    Writer().U8(102).U8(14).I16(30)});
    Put("flags", {Writer().U8(103).U8(1), Writer().U8(103).U8(0), Writer().U8(104).U8(2), Writer().U8(104)});
}

const SeedWriter kWriteEventMessageSeeds("online_event_messages", &WriteEventMessageSeeds);

}  // namespace
