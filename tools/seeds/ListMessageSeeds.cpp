// Writes the seed corpus of the list-message fuzz target: the first byte picks
// the connection (0 the server list, 1 the channel), the second the opcode,
// then the body.
#include <string>
#include <vector>

#include "servers/Wire.h"
#include "seeds/SeedCorpus.h"

namespace {

// Puts the two selector bytes in front and appends the body with no length of its own, so the body
// runs to the end of the seed.
void Put(const char* name, uint8_t connection, uint8_t opcode, const wire::Bytes& body) {
    std::vector<uint8_t> seed{connection, opcode};
    seed.insert(seed.end(), body.begin(), body.end());
    WriteSeed("online_list_messages_fuzz", name, seed);
}

void WriteListMessageSeeds() {
    using wire::Writer;
    Put("list_login_ok", 0, 2, Writer().I8(0));
    Put("list_login_wrong", 0, 2, Writer().I8(2));
    Writer rows;
    rows.U32(14);
    for (uint32_t i = 1; i <= 14; ++i)
        rows.U32(i).U32(i % 3).Str32("10.0.0." + std::to_string(i)).U16(static_cast<uint16_t>(9000 + i)).U32(i * 100).U32(1800);
    Put("list_fourteen_rows", 0, 4, rows);
    Put("list_long_address", 0, 4, Writer().U32(1).U32(7).U32(1).Str32(std::string(300, 'a')).U16(1).U32(0).U32(1));
    // The 4000 stands where the row's text length belongs, and not one byte of text follows it.
    Put("list_string_past_bound", 0, 4, Writer().U32(1).U32(1).U32(1).U32(4000));
    Put("channel_login_texts", 1, 3, Writer().I8(0).Str32("first").Str32("second").Str32("third"));
    Put("channel_login_create", 1, 3, Writer().I8(2).Str32("a").Str32("b").Str32("c"));
    Writer channels;
    // Eleven rows follow, to agree with this count; their first numbers run 0, 40, 80 up to 400.
    channels.I16(11);
    for (int i = 0; i < 11; ++i)
        channels.I16(static_cast<int16_t>(i * 40)).Str32("127.0.0.1").Str32("Channel " + std::to_string(i)).I32(7000 + i);
    Put("channel_eleven_rows", 1, 4, channels);
    // A count below zero, with no rows behind it.
    Put("channel_negative_count", 1, 4, Writer().I16(-3));
    Put("channel_created", 1, 5, Writer().I8(0).Str32("new first text"));
    Put("channel_create_refused", 1, 5, Writer().I8(1));
    Put("channel_deleted", 1, 6, Writer().I32(0));
    // Carries two body bytes where channel_deleted, with the same opcode, carries four.
    Put("channel_short_body", 1, 6, Writer().U16(1));
}

const SeedWriter kWriteListMessageSeeds("online_list_messages", &WriteListMessageSeeds);

}  // namespace
