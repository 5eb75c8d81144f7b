// Writes the seed corpus of the payload fuzz target with the codec's writers.

#include "net/Packet.h"
#include "net/PayloadRecords.h"
#include "seeds/SeedCorpus.h"

namespace {
// The fuzz target reads one operation byte before each field: op % 14 picks
// the reader, op / 14 the size of its buffer (at most 18).
enum Op : uint8_t {
    kU8 = 0,
    kU16 = 1,
    kI16 = 2,
    kU32 = 3,
    kU64 = 4,
    kStdString = 5,
    kString = 6,
    kWString = 7,
    kBytes = 8,
    kSockAddr = 9,
    kQuest = 10,
    kQuestProgress = 11,
    kPet = 12,
    kPetSummary = 13,
};
// Must equal the number of Op values, since WithSize multiplies by it and the target divides by
// the same 14. A new operation changes both sides.
constexpr int kOpCount = 14;
// Packs reader and buffer size into one byte. kWString with size 10 gives 7 + 14 * 10 = 147, which
// the target splits into 147 % 14 = 7 and 147 / 14 = 10.
uint8_t WithSize(Op op, int size) { return static_cast<uint8_t>(op + kOpCount * size); }

// Checks for overflow first, so a record that did not fit its writer is never stored as a seed;
// the seed's name serves as the message. The view is built from pointer and size, which keeps zero
// bytes in the data.
void Put(const char* name, const PayloadWriter& w) {
    Require(!w.Overflowed(), name);
    WriteSeed("net_payload_fuzz", name, std::string_view(reinterpret_cast<const char*>(w.Data()), w.Size()));
}

void WritePayloadSeeds() {
    PayloadWriter scalars;
    // The comma operator runs its left side first, so the operation byte always lands ahead of its
    // field. All pairs below rely on this.
    PutU8(scalars, kU8), PutU8(scalars, 14);
    PutU8(scalars, kU16), PutU16(scalars, 0x1234);
    PutU8(scalars, kI16), PutI16(scalars, -1);
    PutU8(scalars, kU32), PutU32(scalars, 0x89ABCDEF);
    PutU8(scalars, kU64), PutU64(scalars, 0x0123456789ABCDEFull);
    Put("scalars", scalars);

    PayloadWriter strings;
    PutU8(strings, kStdString), PutString(strings, "\xC5\xD2\xBA\xED nickname");
    PutU8(strings, WithSize(kString, 18)), PutString(strings, "1:5,2:10");
    PutU8(strings, WithSize(kWString, 10)), PutWString(strings, u"\uD55C\uAE00");
    // The length is given explicitly because the literal contains zero bytes. It is a socket
    // address: family 2, port 0x32C8 (13000), 127.0.0.1.
    PutU8(strings, WithSize(kBytes, 16)), PutBytes(strings, "\x02\x00\x32\xC8\x7F\x00\x00\x01\0\0\0\0\0\0\0\0", 16);
    Put("strings", strings);

    PayloadWriter bounds;
    PutU8(bounds, kStdString), PutString(bounds, std::string(1024, 'x').c_str());
    // Only a length is written, one above the 1024 characters of the string before it, and no text
    // follows.
    PutU8(bounds, kStdString), PutU16(bounds, 1025);
    Put("stdstring_bound", bounds);

    PayloadWriter tight;
    // The text is exactly as long as the buffer size asked for, which leaves no place for a
    // terminating zero.
    PutU8(tight, WithSize(kString, 4)), PutString(tight, "abcd");
    Put("string_no_room", tight);

    PayloadWriter shortBody;
    // Announces an eight-byte number but supplies four bytes.
    PutU8(shortBody, kU64), PutU32(shortBody, 7);
    Put("short_u64", shortBody);

    PayloadWriter negative;
    // 0x8000 is -32768 when taken as a signed 16-bit count and 32768 when unsigned; either way a
    // single character follows.
    PutU8(negative, kStdString), PutU16(negative, 0x8000), PutU8(negative, 'x');
    Put("negative_count", negative);

    PayloadWriter records;
    PutU8(records, kSockAddr), PutSockAddr(records, SockAddr{2, 13020, {192, 168, 0, 7}});
    PutU8(records, kPet), PutPetRecord(records, PetRecord{2003, "\xB9\xE9\xB1\xB8", 12, 4000, 1});
    PutU8(records, kPetSummary), PutPetSummary(records, PetSummary{-1, "", 0});
    PutU8(records, kQuestProgress), PutString(records, "1,0,2"), PutString(records, "9:3");
    Put("records", records);

    // a quest as the server sends it (the codec has no quest writer), its
    // second text at the longest
    PayloadWriter quest;
    PutU8(quest, kQuest);
    // The fields are put down by hand, so their order is the format: a u32, three single bytes,
    // four texts, then three u32 values.
    PutU32(quest, 41);
    PutU8(quest, 1), PutU8(quest, 0xFF), PutU8(quest, 3);
    PutString(quest, "\xC3\xB9 quest");
    PutString(quest, "first text");
    const std::string text2(2511, 'u');
    PutLengthBytes(quest, text2.data(), static_cast<uint16_t>(text2.size()));  // longer than PutString writes
    PutString(quest, "1:5,2:10");
    PutU32(quest, 0), PutU32(quest, 0), PutU32(quest, 0xFFFFFFFFu);
    Put("quest_longest_text2", quest);

    PayloadWriter questOver;
    PutU8(questOver, kQuest);
    PutU32(questOver, 41);
    PutU8(questOver, 1), PutU8(questOver, 0), PutU8(questOver, 0);
    // The seed ends with this 256-character title; none of the later quest fields are written.
    PutString(questOver, std::string(256, 'q').c_str());
    Put("quest_title_over", questOver);
}

const SeedWriter kWritePayloadSeeds("net_payload", &WritePayloadSeeds);

}  // namespace
