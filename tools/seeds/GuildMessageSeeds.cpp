// Writes the seed corpus of the guild-message fuzz target: a run of
// messages, each a u16 length and the message.
#include <initializer_list>
#include <string>

#include "servers/Wire.h"
#include "seeds/SeedCorpus.h"

namespace {

using wire::Bytes;
using wire::Writer;

// The first byte: bit 0 the zone screen, else the guild window.
void Put(const char* name, std::initializer_list<Bytes> messages) {
    WriteSeed("online_guild_messages_fuzz", name, MessageRun({}, messages));
}

void WriteGuildMessageSeeds() {
    // Rows 0 and 13 come with full guild data, the second with a 70-letter name, while row 14 ends
    // after its number. The bare sub type 0 has no row at all.
    Put("list_and_info", {Writer().U8(32).U8(1).U8(0).U32(12).Str16("Owls").U32(3).Str16("boss"),
                          Writer().U8(32).U8(1).U8(13).U32(99).Str16(std::string(70, 'g')).U32(1).Str16("m"),
                          Writer().U8(32).U8(0), Writer().U8(32).U8(1).U8(14),
                          Writer().U8(55).Str16("Owls").Str16("boss").U32(1).U32(2).U32(30).U32(4).Str16("n")
                              .Str16("motd")});
    // Sub type 2 puts a 16-bit number before the guild number, which sub type 1 does not, so the
    // two cannot share one layout. The 60-letter name tries the length limits, and 400 is a large
    // row beside the plain row 0.
    Put("create_and_leave", {Writer().U8(33).U8(1).U32(44).Str16("Owls").U64(5),
                             Writer().U8(33).U8(2).I16(3).U32(45).Str16(std::string(60, 'o')),
                             Writer().U8(33).U8(3), Writer().U8(34).U8(1), Writer().U8(35).U8(1),
                             Writer().U8(36).U8(1).I16(0), Writer().U8(36).U8(1).I16(400), Writer().U8(36).U8(0)});
    // These rows end at different points: after the last byte, after the second 64-bit number,
    // after the name, or straight after the row byte, as with 0xFF.
    Put("rows", {Writer().U8(37).U8(5).U8(0).Str16("alice").U32(7).U64(9).U64(1000).U8(2),
                 Writer().U8(37).U8(1).U8(13).Str16("bob").U32(8).U64(10).U64(0),
                 Writer().U8(37).U8(1).U8(0xFF), Writer().U8(37).U8(1).U8(14).Str16("c"),
                 Writer().U8(37).U8(1).U8(1).Str16(std::string(50, 'x')), Writer().U8(37).U8(4)});
    // The second message of type 72 has a single 80-letter string where the first has a number and
    // two strings.
    Put("members_and_invites", {Writer().U8(66).U8(1).I16(0).U32(4).Str16("Owls"), Writer().U8(66).U8(2),
                                Writer().U8(67).I16(0), Writer().U8(67).I16(-3),
                                Writer().U8(72).U8(1).U32(4).Str16("acct").Str16("nick"),
                                Writer().U8(72).U8(2).Str16(std::string(80, 'j'))});
}

const SeedWriter kWriteGuildMessageSeeds("online_guild_messages", &WriteGuildMessageSeeds);

}  // namespace
