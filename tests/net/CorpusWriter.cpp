// Writes the seed corpus of the payload fuzz target with the codec's writers.
// Run on purpose:
//   test_net --gtest_also_run_disabled_tests --gtest_filter='*WritePayloadSeeds*'
#include <gtest/gtest.h>

#include <cstdlib>

#include "net/Packet.h"
#include "support/SeedCorpus.h"

namespace {
// The fuzz target reads one operation byte before each field: op % 9 picks the
// reader, op / 9 the size of its buffer.
enum Op : uint8_t { kU8 = 0, kU16 = 1, kI16 = 2, kU32 = 3, kU64 = 4, kStdString = 5, kString = 6, kWString = 7, kBytes = 8 };
uint8_t WithSize(Op op, int size) { return static_cast<uint8_t>(op + 9 * size); }

void Put(const char* name, const PayloadWriter& w) {
    WriteSeed("net_payload_fuzz", name, std::string_view(reinterpret_cast<const char*>(w.Data()), w.Size()));
}
}  // namespace

TEST(Corpus, DISABLED_WritePayloadSeeds) {
    ASSERT_NE(std::getenv("TB_SOURCE_DIR"), nullptr);
    PayloadWriter scalars;
    PutU8(scalars, kU8), PutU8(scalars, 14);
    PutU8(scalars, kU16), PutU16(scalars, 0x1234);
    PutU8(scalars, kI16), PutI16(scalars, -1);
    PutU8(scalars, kU32), PutU32(scalars, 0x89ABCDEF);
    PutU8(scalars, kU64), PutU64(scalars, 0x0123456789ABCDEFull);
    Put("scalars", scalars);

    PayloadWriter strings;
    PutU8(strings, kStdString), PutString(strings, "\xC5\xD2\xBA\xED nickname");
    PutU8(strings, WithSize(kString, 20)), PutString(strings, "1:5,2:10");
    PutU8(strings, WithSize(kWString, 10)), PutWString(strings, u"\uD55C\uAE00");
    PutU8(strings, WithSize(kBytes, 16)), PutBytes(strings, "\x02\x00\x32\xC8\x7F\x00\x00\x01\0\0\0\0\0\0\0\0", 16);
    Put("strings", strings);

    PayloadWriter bounds;
    PutU8(bounds, kStdString), PutString(bounds, std::string(1024, 'x').c_str());
    PutU8(bounds, kStdString), PutU16(bounds, 1025);
    Put("stdstring_bound", bounds);

    PayloadWriter tight;
    PutU8(tight, WithSize(kString, 4)), PutString(tight, "abcd");
    Put("string_no_room", tight);

    PayloadWriter shortBody;
    PutU8(shortBody, kU64), PutU32(shortBody, 7);
    Put("short_u64", shortBody);

    PayloadWriter negative;
    PutU8(negative, kStdString), PutU16(negative, 0x8000), PutU8(negative, 'x');
    Put("negative_count", negative);
}
