// Writes the seed corpus of the social-message fuzz target: a run of
// messages, each a u16 length and the message.
#include <initializer_list>

#include "servers/Wire.h"
#include "seeds/SeedCorpus.h"

namespace {

using wire::Bytes;
using wire::Writer;

// The first byte: bit 0 the zone screen, bits 1..3 the chat mode.
void Put(const char* name, std::initializer_list<Bytes> messages) {
    // With an empty head, the file's first byte is the low byte of the first message's length. For
    // party_forms that is 6 (1 + 1 + 2 + 2), so resizing or reordering the first message changes
    // this byte too.
    WriteSeed("online_social_messages_fuzz", name, MessageRun({}, messages));
}

void WriteSocialMessageSeeds() {
    // The text "hi %s" carries a percent sign as ordinary message data, and the second whisper
    // pairs row -1 with an 80-letter name.
    Put("whispers_and_friends", {Writer().U8(41).I16(1).Str16("Bob").Str16("").Str16("hi %s"),
                                 Writer().U8(41).I16(-1).Str16(std::string(80, 'n')).Str16("x").Str16("long"),
                                 Writer().U8(56).Str16("bob1").Str16("Bob")});
    Put("party_forms", {Writer().U8(59).U8(1).I16(4).I16(1), Writer().U8(59).U8(5).I16(4),
                        Writer().U8(59).U8(2).I16(4).I16(1), Writer().U8(60).U8(1).I16(1),
                        Writer().U8(62).I16(1).U8(1).I16(4).Str16("Fun"), Writer().U8(62).I16(1).U8(2)});
    // After the 4 come six i16 values: 1 and 0, then four of -1.
    Put("party_breaks", {Writer().U8(59).U8(3).I16(4).I16(1).I16(0).I16(-1).I16(-1).I16(-1).I16(-1),
                         Writer().U8(61).U8(1).I16(1), Writer().U8(61).U8(2).I16(0),
                         Writer().U8(63).U8(1).Str16("bob1").Str16("Bob"), Writer().U8(63).U8(2),
                         Writer().U8(59).U8(4), Writer().U8(59).U8(0)});
    // Large and negative rows follow one complete card. The last message repeats the card's type
    // but ends after its first string, leaving out the second string and the nine bytes behind it.
    Put("card_and_out_of_range", {Writer().U8(71).Str16("bob1").Str16("Bob").U32(3).U32(4).U8(20),
                                  Writer().U8(60).U8(1).I16(411), Writer().U8(61).U8(1).I16(-5),
                                  Writer().U8(62).I16(500).U8(0), Writer().U8(59).U8(6).I16(400).I16(1),
                                  Writer().U8(62).I16(1).U8(1).I16(900).Str16("far"), Writer().U8(71).Str16("x")});
}

const SeedWriter kWriteSocialMessageSeeds("online_social_messages", &WriteSocialMessageSeeds);

}  // namespace
