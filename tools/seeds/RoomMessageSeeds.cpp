// Writes the seed corpus of the room messages' fuzz target: runs of whole game
// messages, each a u16 length and the message, for a client seated in seat 0
// of room 3 as row 0 (rows 5 and 399 beside it, row 7 in its zone).

#include <string>
#include <vector>

#include "servers/Wire.h"
#include "seeds/SeedCorpus.h"

namespace {

using wire::Bytes;
using wire::Writer;

// The room the client is seated in. Messages meant for its own room use this; other numbers name a
// different room.
constexpr int16_t kRoom = 3;

// Joins the messages into one run, each behind its length, and writes it as a single file. The
// order of the list is the order in the file.
void Put(const std::string& name, const std::vector<Bytes>& messages) {
    Bytes run;
    for (const Bytes& m : messages) AppendMessage(run, m);
    WriteSeed("online_room_messages_fuzz", name, run);
}

// Just the creator, the room and the kind differ between the create seeds; title, password and the
// numbers after them stay fixed.
Bytes Created(int16_t creator, int16_t room, uint8_t kind) {
    return Writer()
        .U8(6).U8(1).I16(creator).I16(room).U8(kind).U8(1)
        .Str16("title").Str16("pw").I32(5).I32(6).U8(0).U16(1).U16(65).U8(0);
}
// The local form is 12 bytes longer, with a u64 and a u32 at the end. The seeds use it for row 0,
// the client's own row.
Bytes Leave(int16_t user, int16_t room, uint8_t inUse, bool local) {
    Writer w;
    w.U8(14).I16(user).I16(room).U8(inUse).U8(2).I32(0).I32(0);
    if (local) w.U64(123456).U32(9);
    return w;
}
// Twenty pairs of bytes, each kept in 0 to 11 by the modulo: entry 9 gives 9 and 0, entry 12 gives
// 0 and 3.
Bytes Characters(int16_t room) {
    Writer w;
    w.U8(28).U8(2).I16(room);
    for (int s = 0; s < 20; ++s) w.U8(static_cast<uint8_t>(s % 12)).U8(static_cast<uint8_t>((s + 3) % 12));
    return w;
}
// Twenty rows: 0, 5 and 10 first, then -1 up to the entry before the end, and the caller's value
// last. That puts the value under test in the final place of the table.
Bytes Members(int16_t last) {
    Writer w;
    w.U8(23);
    for (int i = 0; i < 20; ++i) w.I16(i == 19 ? last : static_cast<int16_t>(i < 3 ? i * 5 : -1));
    return w;
}

void WriteRoomMessageSeeds() {

    // After the bare refusal-sized message, the creators are row 7, the client's own row 0 and -1,
    // and the last one names room 162.
    Put("create", {Writer().U8(6).U8(0), Created(7, 9, 3), Created(0, 10, 21), Created(-1, 4, 3), Created(0, 162, 3)});
    // The third message puts 2000 where the first has its "room" string and then ends, so no text
    // follows that number.
    Put("list_entry", {Writer().U8(7).I16(8).Str16("room").Str16("").U8(2).U8(8).U8(0).U8(3).U8(4).U8(1).U8(1)
                           .U8(2).I32(0).I32(0).U16(1).U16(65),
                       Writer().U8(7).I16(-1), Writer().U8(7).I16(8).U16(2000)});
    // Built as plain bytes: 8, 3 and then twenty values alternating 0 and 1, 22 bytes in all.
    Bytes open = {8, 3};
    for (int s = 0; s < 20; ++s) open.push_back(static_cast<uint8_t>(s & 1));
    Put("join", {Writer().U8(8).U8(1).I16(7).I16(kRoom).U8(4).U8(3).U8(1).U8(4).U8(1).I32(0).I32(0).U8(1),
                 Writer().U8(8).U8(4).I16(7).I16(kRoom).U8(3).U8(1).U8(4).U8(0), open,
                 Writer().U8(8).U8(5).U8(1).I16(7), Writer().U8(8).U8(5).U8(3), Writer().U8(8).U8(0),
                 Writer().U8(8).U8(2), Writer().U8(8).U8(4).I16(0).I16(11).U8(3).U8(0).U8(0).U8(0)});
    // The last two messages differ in the room alone, the client's own and then 200.
    Put("entry_status", {Writer().U8(12).U8(1).I16(kRoom).U8(1).U8(4).I32(1).I32(2),
                         Writer().U8(12).U8(2).I16(kRoom).U8(1), Writer().U8(12).U8(2).I16(200).U8(1)});
    Put("invitation", {Writer().U8(25).Str16("friend").I16(kRoom), Writer().U8(25).Str16("far").I16(161)});
    // Row 5 leaves the client's room, row 7 leaves another one, and last the client itself leaves.
    // Keep that one last, as the earlier two are meant for a client still seated.
    Put("leave", {Leave(5, kRoom, 1, false), Leave(7, 12, 0, false), Leave(0, kRoom, 1, true)});
    // Row 399 goes first and the client's own row 0 second, so the first kick is read while the
    // client is still in the room.
    Put("kick", {Writer().U8(29).I16(399).I16(kRoom).U8(2).I32(0).I32(0),
                 Writer().U8(29).I16(0).I16(kRoom).U8(1).I32(0).I32(0)});
    Put("mode_change", {Writer().U8(28).U8(1).I16(kRoom).U8(6).U8(1), Writer().U8(28).U8(1).I16(20).U8(8).U8(0),
                        Characters(kRoom), Characters(4)});
    // Seat 20 in the last message is one past the twenty entries that Characters and Members
    // write, and the message stops after its next byte.
    Put("slot_info", {Writer().U8(9).I8(2).U8(1).I16(7).U8(1).U8('A').U8(3).U8(20),
                      Writer().U8(9).I8(0).U8(0).I16(0).U8(0).U8('B').U8(25).U8(30), Writer().U8(9).I8(20).U8(0)});
    Put("second_character", {Writer().U8(10).I8(1).U8(9), Writer().U8(10).I8(8).U8(2), Writer().U8(10).I8(1).U8(26)});
    Put("character_change", {Writer().U8(18).I16(0).U8(1).U8(4).U8(2), Writer().U8(18).I16(1).U8(2).U8(5).U8(1),
                             Writer().U8(18).I16(1).U8(7)});
    Put("team_mode", {Writer().U8(19).U8(0).U8('A'), Writer().U8(19).U8(1).U8('B')});
    // The two long messages share one layout; the second moves row 0, the client itself, and names
    // 19, the last of twenty seats counted from 0.
    Put("slot_change", {Writer().U8(20).U8(0), Writer().U8(20).U8(1).I16(2).U8('B'),
                        Writer().U8(20).U8(2).I16(5).I16(1).I16(11).U8('B').U8(2).U8(3),
                        Writer().U8(20).U8(2).I16(0).I16(0).I16(19).U8('B').U8(2).U8(3)});
    Put("host_and_ready", {Writer().U8(13).U8(1), Writer().U8(16).I16(1).U8(1), Writer().U8(16).I16(7).U8(1),
                           Writer().U8(16).I16(-1), Writer().U8(107).U8(5).U8(0), Writer().U8(107).U8(25).U8(0)});
    // The three differ only in their last two bytes: FF FF for -1, 9A 01 for 410 and 9B 01 for
    // 411.
    Put("members", {Members(-1), Members(410), Members(411)});
    // The final 67 is the value right after 'B', so it matches neither of the two letters sent
    // before it.
    Put("room_values", {Writer().U8(24).U8(2), Writer().U8(47).U8(5), Writer().U8(50).U8(1), Writer().U8(50).U8(0),
                        Writer().U8(26).U8('A'), Writer().U8(26).U8('B'), Writer().U8(26).U8(67)});
}

const SeedWriter kWriteRoomMessageSeeds("online_room_messages", &WriteRoomMessageSeeds);

}  // namespace
