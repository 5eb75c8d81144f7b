/*
 * Checks the payload codec at its byte boundaries: little-endian numbers, counted strings and the
 * fixed capacity of a writer. Values go through a PayloadWriter and back through a PayloadReader,
 * or the bytes are laid out by hand so that a count can disagree with what follows it. Readers
 * report bad input by throwing InvalidPacketException. Writers vary: PutString and PutWString cut
 * a long text, PutCString throws, and a full payload only raises the Overflowed flag.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "net/Packet.h"

namespace {
std::vector<uint8_t> BytesOf(const PayloadWriter& w) { return {w.Bytes().begin(), w.Bytes().end()}; }

// A codec string as the wire has it: the raw 16-bit count, then n bytes of 'x'.
std::vector<uint8_t> WireString(uint16_t count, size_t n) {
    // The count and n are independent so that a test can lie about the length: WireString(3, 2)
    // gives 03 00 78 78, a string one byte short.
    std::vector<uint8_t> bytes{static_cast<uint8_t>(count), static_cast<uint8_t>(count >> 8)};
    bytes.resize(2 + n, 'x');
    return bytes;
}
}  // namespace

TEST(PayloadCodec, EachWidthRoundTripsLittleEndian) {
    PayloadWriter w;
    PutU8(w, 0xAB);
    PutU16(w, 0x1234);
    // Two's complement carries the sign: -2 is 0xFFFE, so FE FF on the wire.
    PutI16(w, -2);
    PutU32(w, 0x89ABCDEFu);
    PutU64(w, 0x0123456789ABCDEFull);
    EXPECT_EQ(BytesOf(w), (std::vector<uint8_t>{0xAB, 0x34, 0x12, 0xFE, 0xFF, 0xEF, 0xCD, 0xAB, 0x89,
                                                0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01}));
    PayloadReader r(w.Bytes());
    EXPECT_EQ(GetU8(r), 0xAB);
    EXPECT_EQ(GetU16(r), 0x1234);
    EXPECT_EQ(GetI16(r), -2);
    EXPECT_EQ(GetU32(r), 0x89ABCDEFu);
    EXPECT_EQ(GetU64(r), 0x0123456789ABCDEFull);
    EXPECT_EQ(r.Remaining(), 0u);
}

TEST(PayloadCodec, GetStdStringAcceptsCountsUpTo1024) {
    struct Case {
        uint16_t count;
        bool accepted;
    };
    // 1024 and 1025 sit on either side of the bound. 0x8000 and 0xFFFF have the top bit set, so a
    // count taken as a signed 16-bit number would turn negative and slip under an upper limit.
    for (Case c : {Case{0, true}, Case{1024, true}, Case{1025, false}, Case{0x8000, false}, Case{0xFFFF, false}}) {
        // the body holds every byte the count asks for, so only the bound decides
        std::vector<uint8_t> wire = WireString(c.count, c.count);
        PayloadReader r(wire.data(), wire.size());
        // A marker, so that a refused count can be seen to leave the caller's string as it was.
        std::string text = "before";
        if (c.accepted) {
            GetStdString(r, text);
            EXPECT_EQ(text, std::string(c.count, 'x'));
            EXPECT_EQ(r.Remaining(), 0u);
        } else {
            EXPECT_THROW(GetStdString(r, text), InvalidPacketException) << c.count;
            EXPECT_EQ(text, "before");
        }
    }
}

TEST(PayloadCodec, AReaderThatWouldPassTheEndThrowsAndTakesNothing) {
    const std::vector<uint8_t> bytes{1, 2, 3, 4, 5, 6, 7};
    struct Case {
        const char* name;
        size_t size;
        std::function<void(PayloadReader&)> read;
    };
    char buffer[16];
    char16_t wide[16];
    std::string text;
    // Each size is one byte less than its read needs, such as 3 for a u32 or 4 for five raw bytes.
    // Remaining must still equal that size after the throw, so a failed read may not move the
    // reader.
    std::vector<Case> cases = {
        {"GetU8", 0, [](PayloadReader& r) { GetU8(r); }},
        {"GetU16", 1, [](PayloadReader& r) { GetU16(r); }},
        {"GetI16", 1, [](PayloadReader& r) { GetI16(r); }},
        {"GetU32", 3, [](PayloadReader& r) { GetU32(r); }},
        {"GetU64", 7, [](PayloadReader& r) { GetU64(r); }},
        {"GetBytes", 4, [&](PayloadReader& r) { GetBytes(r, buffer, 5); }},
    };
    for (const Case& c : cases) {
        PayloadReader r(bytes.data(), c.size);
        EXPECT_THROW(c.read(r), InvalidPacketException) << c.name;
        EXPECT_EQ(r.Remaining(), c.size) << c.name;
    }
    // strings whose count is within bounds but longer than what is left
    struct StringCase {
        const char* name;
        std::function<void(PayloadReader&)> read;
    };
    std::vector<StringCase> strings = {
        {"GetStdString", [&](PayloadReader& r) { GetStdString(r, text); }},
        {"GetString", [&](PayloadReader& r) { GetString(r, buffer, sizeof buffer); }},
        {"GetWString", [&](PayloadReader& r) { GetWString(r, wide, 16); }},
    };
    for (const StringCase& c : strings) {
        // Three is under each reader's limit, so the missing data has to cause the throw. The wide
        // reader counts 16-bit units and would need six bytes where two are left.
        std::vector<uint8_t> wire = WireString(3, 2);
        PayloadReader r(wire.data(), wire.size());
        EXPECT_THROW(c.read(r), InvalidPacketException) << c.name;
    }
}

TEST(PayloadCodec, StringWritersCutOrRefuseTheirLimits) {
    PayloadWriter w;
    std::string long_text(3000, 'a');
    // The repeating alphabet makes a cut that starts at the wrong place show up in the memcmp,
    // which a run of one letter would hide.
    for (size_t i = 0; i < long_text.size(); ++i) long_text[i] = static_cast<char>('a' + i % 26);
    PutString(w, long_text.c_str());
    // 3000 bytes are cut to 2048, and the count tells the cut length: 0x0800, sent as 00 08.
    ASSERT_EQ(w.Size(), 2u + 2048u);
    EXPECT_EQ(w.Data()[0], 0x00);
    EXPECT_EQ(w.Data()[1], 0x08);
    EXPECT_EQ(std::memcmp(w.Data() + 2, long_text.data(), 2048), 0);

    // A null pointer given to PutString writes the same two zero bytes as an empty text.
    PayloadWriter empty;
    PutCString(empty, "");
    PutString(empty, nullptr);
    EXPECT_EQ(BytesOf(empty), (std::vector<uint8_t>{0, 0, 0, 0}));

    PayloadWriter refused;
    // The refusal must come before the count is written. The writer stays empty and usable, and a
    // text of 2048 bytes then fits.
    EXPECT_THROW(PutCString(refused, std::string(2049, 'b')), InvalidPacketException);
    EXPECT_EQ(refused.Size(), 0u);
    PutCString(refused, std::string(2048, 'b'));
    EXPECT_EQ(refused.Size(), 2u + 2048u);

    PayloadWriter wide;
    // 600 units are cut to 500. The count is in units, not bytes, so 500 goes with 1000 bytes of
    // text.
    std::u16string units(600, u'\uD55C');
    PutWString(wide, units.c_str());
    ASSERT_EQ(wide.Size(), 2u + 1000u);
    EXPECT_EQ(wide.Data()[0], 0xF4);  // 500
    EXPECT_EQ(wide.Data()[1], 0x01);
    EXPECT_EQ(wide.Data()[2], 0x5C);  // U+D55C, low byte first
    EXPECT_EQ(wide.Data()[3], 0xD5);
}

TEST(PayloadCodec, FixedBufferReadersKeepRoomForTheTerminator) {
    PayloadWriter w;
    PutString(w, "abc");
    PutWString(w, u"\uD55Cx");
    {
        // Exactly enough room: three characters and the terminator, and below two wide units and
        // theirs.
        char buffer[4] = {'?', '?', '?', '?'};
        PayloadReader r(w.Bytes());
        GetString(r, buffer, sizeof buffer);
        EXPECT_STREQ(buffer, "abc");
        char16_t wide[3] = {};
        GetWString(r, wide, 3);
        EXPECT_EQ(std::u16string(wide), u"\uD55Cx");
    }
    {
        // Three characters would fill this buffer and leave no place for the terminator, so the
        // read throws before it touches the buffer.
        char buffer[3] = {'?', '?', '?'};
        PayloadReader r(w.Bytes());
        EXPECT_THROW(GetString(r, buffer, sizeof buffer), InvalidPacketException);
        EXPECT_EQ(std::string(buffer, 3), "???");
    }
}

TEST(PayloadCodec, APayloadHoldsWhatOneFrameCarries) {
    PayloadWriter w;
    std::vector<uint8_t> fill(kMaxPayload - 1, 0x5A);
    PutBytes(w, fill.data(), fill.size());
    PutU8(w, 1);
    EXPECT_FALSE(w.Overflowed());
    EXPECT_EQ(w.Size(), kMaxPayload);
    PutU8(w, 2);
    EXPECT_TRUE(w.Overflowed());
    EXPECT_EQ(w.Size(), kMaxPayload);
    EXPECT_EQ(w.Data()[kMaxPayload - 1], 1);

    // a wide field that only half fits stores none of itself, nor anything after
    PayloadWriter half;
    // Two bytes stay free. The u32 needs four and stores nothing; the single byte after it would
    // fit but is dropped too, because an overflowed writer takes no more. Otherwise a later field
    // would land where the missing one belongs.
    PutBytes(half, fill.data(), kMaxPayload - 2);
    PutU32(half, 0xFFFFFFFF);
    PutU8(half, 7);
    EXPECT_TRUE(half.Overflowed());
    EXPECT_EQ(half.Size(), kMaxPayload - 2);
}
