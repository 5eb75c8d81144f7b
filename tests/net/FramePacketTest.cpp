/*
 * Tests the packet class and the functions that seal, open and cut frames. A frame starts with a
 * little-endian 16-bit length that counts the whole frame; the sequence is at byte 4, the opcode
 * at bytes 5 and 6, and the body starts at byte 7. Sealing pads and enciphers a frame in place,
 * and opening undoes it but keeps the padded length. The other tests cover the typed fields, the
 * limits on reads and writes, what copies keep, and how a receive buffer is split into frames.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "media/Tea.h"
#include "net/FramePacket.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Takes two digits for each byte; a single digit left at the end is ignored, so "abc" gives just
// 0xAB.
Bytes FromHex(const std::string& hex) {
    Bytes out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// Copies as many bytes as the length field says, so a sealed packet comes out with its padding.
Bytes Frame(const Packet& p) { return Bytes(p.GetBuffer(), p.GetBuffer() + p.GetLength()); }

struct Vector {
    Bytes key, plain, sealed;
    int line = 0;
};

// The known-answer frames of an independent implementation: shared/vectors
// in a parent folder of the source tree, else the copy kept in tests/vectors.
std::vector<Vector> ReadVectors() {
    // TB_SOURCE_DIR must be set in the environment, as the search starts from that folder.
    const std::filesystem::path source = std::getenv("TB_SOURCE_DIR");
    std::filesystem::path file = source / "tests" / "vectors" / "frames.txt";
    // Walks up from the source folder and takes the nearest match. It ends at the root, which is
    // its own parent.
    for (std::filesystem::path p = source; p != p.parent_path(); p = p.parent_path()) {
        if (std::filesystem::exists(p / "shared" / "vectors" / "frames.txt")) {
            file = p / "shared" / "vectors" / "frames.txt";
            break;
        }
    }
    std::ifstream in(file);
    std::vector<Vector> out;
    std::string text;
    // The counter also advances over skipped comments and blank lines, so a failure trace names
    // the real line of the file.
    for (int line = 1; std::getline(in, text); ++line) {
        if (text.empty() || text[0] == '#') continue;
        std::istringstream fields(text);
        std::string key, plain, sealed;
        fields >> key >> plain >> sealed;
        out.push_back({FromHex(key), FromHex(plain), FromHex(sealed), line});
    }
    return out;
}

}  // namespace

TEST(FrameVectors, BuildSealAndOpenAsTheIndependentImplementation) {
    const auto vectors = ReadVectors();
    // An unreadable file gives an empty list, and the loop below would then pass without checking
    // anything.
    ASSERT_GE(vectors.size(), 20u);
    for (const Vector& v : vectors) {
        SCOPED_TRACE("line " + std::to_string(v.line));
        ASSERT_EQ(v.key.size(), 16u);
        // Seven bytes are the bare header; the indexing of bytes 4 to 6 below relies on this.
        ASSERT_GE(v.plain.size(), 7u);
        // the packet built from the plain frame's fields lays it out the same
        Packet built(static_cast<uint16_t>(v.plain[5] | (v.plain[6] << 8)));
        built.SetSequence(v.plain[4]);
        built.Write(v.plain.data() + 7, v.plain.size() - 7);
        EXPECT_EQ(Frame(built), v.plain);

        // Sealing works in place and can lengthen the frame, so it gets a copy and the full buffer
        // size. The plain packet is still needed for the opcode check.
        Packet sealing(built);
        ASSERT_TRUE(SealPacket(sealing.GetBuffer(), Packet::kBufferSize, v.key.data()));
        EXPECT_EQ(Frame(sealing), v.sealed);

        Packet opened;
        opened.Load(v.sealed.data(), v.sealed.size());
        ASSERT_TRUE(OpenPacket(opened.GetBuffer(), v.sealed.size(), v.key.data()));
        EXPECT_EQ(opened.GetLength(), v.sealed.size());
        EXPECT_EQ(opened.GetOpcode(), built.GetOpcode());
        EXPECT_EQ(opened.GetSequence(), v.plain[4]);
        // The comparison starts at byte 4, because the length at the front now includes the
        // padding, which the next loop expects to open as zeros.
        EXPECT_TRUE(std::equal(v.plain.begin() + 4, v.plain.end(), opened.GetBuffer() + 4));
        for (size_t i = v.plain.size(); i < v.sealed.size(); ++i) EXPECT_EQ(opened.GetBuffer()[i], 0) << i;

        // one changed enciphered byte no longer opens (this key and frame)
        Bytes damaged = v.sealed;
        damaged[damaged.size() - 1] ^= 0x40;
        EXPECT_FALSE(OpenPacket(damaged.data(), damaged.size(), v.key.data()));
    }
}

TEST(FramePacket, TypedFieldsAreLittleEndianAndReadBackInOrder) {
    Packet p(0x1234);
    p.WriteI8(-2);
    p.WriteBool(true);
    p.WriteI16(-300);
    p.WriteU16(0xBEEF);
    p.WriteI32(-70000);
    p.WriteULong(0xDEADBEEF);
    p.WriteI64(-5);
    p.WriteU64(0x0102030405060708ull);
    p.WriteString("abc");
    p.WriteStdString(std::string("x\0y", 3));
    p.WriteBlock("\x01\x02", 2);
    p.WriteString(nullptr);
    // The last four fields carry a 4-byte count before their bytes: 4 + 3 for each string, 4 + 2
    // for the block, and a bare zero count for the null string. The body is 54 bytes, which with
    // the 7-byte header gives the 61 in the first byte below.
    EXPECT_EQ(p.GetBodyLength(), 1 + 1 + 2 + 2 + 4 + 4 + 8 + 8 + 7 + 7 + 6 + 4);
    const Bytes head(p.GetBuffer(), p.GetBuffer() + 11);
    // -2 is stored as 0xFE and -300 as 0xFED4, low byte first.
    EXPECT_EQ(head, (Bytes{61, 0, 0, 0, 0, 0x34, 0x12, 0xFE, 1, 0xD4, 0xFE}));

    Packet r;
    r.Load(p.GetBuffer(), p.GetLength());
    int8_t i8;
    bool b;
    int16_t i16;
    uint16_t u16;
    int32_t i32;
    uint32_t u32;
    int64_t i64;
    uint64_t u64;
    r.ReadI8(i8), r.ReadBool(b), r.ReadI16(i16), r.ReadU16(u16), r.ReadI32(i32), r.ReadULong(u32);
    r.ReadI64(i64), r.ReadU64(u64);
    EXPECT_EQ(i8, -2);
    EXPECT_TRUE(b);
    EXPECT_EQ(i16, -300);
    EXPECT_EQ(u16, 0xBEEF);
    EXPECT_EQ(i32, -70000);
    EXPECT_EQ(u32, 0xDEADBEEFu);
    EXPECT_EQ(i64, -5);
    EXPECT_EQ(u64, 0x0102030405060708ull);
    // Four bytes are the least that hold "abc", since the terminator needs room too.
    char text[4];
    r.ReadString(text, sizeof text);
    EXPECT_STREQ(text, "abc");
    std::string s;
    r.ReadStdString(s);
    EXPECT_EQ(s, std::string("x\0y", 3));
    uint8_t block[8];
    EXPECT_EQ(r.ReadBlock(block, sizeof block), 2u);
    EXPECT_EQ(block[1], 2);
    r.ReadStdString(s);
    EXPECT_EQ(s, "");
    EXPECT_EQ(r.ReadRemaining(), 0u);
}

TEST(FramePacket, AReadPastTheBodyIsRefusedEvenWithBytesBeyondIt) {
    // a 2-byte body, with stale bytes loaded after it
    Bytes raw = {9, 0, 0, 0, 0, 1, 0, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE};
    Packet p;
    // The length field says 9, so the body is 2 bytes although 5 follow the header. Reads are
    // bounded by that field, not by the number of bytes loaded.
    p.Load(raw.data(), raw.size());
    int32_t v = 77;
    EXPECT_THROW(p.ReadI32(v), InvalidPacketException);
    // A refused read changes neither its target nor the read position, which is why the next read
    // still finds 0xAA and 0xBB.
    EXPECT_EQ(v, 77);
    uint16_t two = 0;
    p.ReadU16(two);
    EXPECT_EQ(two, 0xBBAA);
    uint8_t one = 0;
    EXPECT_THROW(p.ReadU8(one), InvalidPacketException);
}

TEST(FramePacket, CountedFieldsAreRefusedWhole) {
    struct Case {
        const char* what;
        uint32_t count;
        size_t bodyBytes;  // after the count
        size_t capacity;   // of ReadString's buffer; 0: ReadStdString
    };
    const Case cases[] = {
        {"no room for the terminator", 4, 4, 4},
        {"past the body", 10, 4, 64},
        {"a huge count", 0xFFFFFFFFu, 4, 64},
        {"a standard string of 2,048", 2048, 2048, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Packet p;
        p.WriteU32(c.count);
        // Only the bytes named in the case follow the count. The standard string has all its 2,048
        // bytes present, so it is the size limit that refuses it, as 2,047 still reads below.
        p.Write(std::string(c.bodyBytes, 'q').data(), c.bodyBytes);
        char buffer[64] = "untouched";
        std::string s = "untouched";
        if (c.capacity) {
            EXPECT_THROW(p.ReadString(buffer, c.capacity), InvalidPacketException);
        } else {
            EXPECT_THROW(p.ReadStdString(s), InvalidPacketException);
        }
        EXPECT_STREQ(buffer, "untouched");
        EXPECT_EQ(s, "untouched");
        // the refused field took nothing: its count is still next
        uint32_t count = 0;
        p.ReadU32(count);
        EXPECT_EQ(count, c.count);
    }
    Packet longest;
    longest.WriteStdString(std::string(2047, 'z'));
    std::string s;
    longest.ReadStdString(s);
    EXPECT_EQ(s.size(), 2047u);
}

TEST(FramePacket, ANestedPacketReadsBackAsItWasWritten) {
    Packet inner(0x1234);
    inner.WriteI32(-5);
    inner.WriteStdString("abc");
    Packet outer(9);
    outer.WriteU8(7);
    outer.WritePacket(inner);
    outer.WriteU8(8);
    // A nested packet takes a 4-byte header, its opcode and body size, and then its body. Here the
    // inner body is 4 for the number plus 4 + 3 for the string, 11 in all; the inner sequence is
    // not carried.
    EXPECT_EQ(outer.GetBodyLength(), 1 + 4 + 11 + 1);
    const uint8_t* header = outer.GetBuffer() + Packet::kHeaderSize + 1;
    EXPECT_EQ((Bytes{header, header + 4}), (Bytes{0x34, 0x12, 11, 0}));

    uint8_t before = 0, after = 0;
    Packet read(0x55);  // whatever it held goes
    read.WriteU8(99);
    outer.ReadU8(before);
    outer.ReadPacket(read);
    outer.ReadU8(after);
    EXPECT_EQ(before, 7);
    EXPECT_EQ(after, 8);
    EXPECT_EQ(read.GetOpcode(), 0x1234);
    EXPECT_EQ(read.GetBodyLength(), 11);
    int32_t number = 0;
    std::string text;
    read.ReadI32(number);
    read.ReadStdString(text);
    EXPECT_EQ(number, -5);
    EXPECT_EQ(text, "abc");

    // a count past the body takes nothing
    Packet bad(9);
    // Built by hand as a nested header that claims 5 body bytes with 4 present. The refusal must
    // come before the target is changed and must leave the opcode as the next field to read.
    bad.WriteU16(0x1234);
    bad.WriteU16(5);
    bad.WriteU32(0);
    Packet untouched(3);
    EXPECT_THROW(bad.ReadPacket(untouched), InvalidPacketException);
    EXPECT_EQ(untouched.GetOpcode(), 3);
    uint16_t opcode = 0;
    bad.ReadU16(opcode);
    EXPECT_EQ(opcode, 0x1234);
}

TEST(FramePacket, AWritePastTheBufferStoresNothingButLeavesTheFrameOverLong) {
    Packet p(3);
    const std::string fill(4089, 'f');
    // 4,089 bytes and the 7-byte header fill the 4,096-byte buffer exactly.
    p.Write(fill.data(), fill.size());
    EXPECT_EQ(p.GetLength(), 4096);
    EXPECT_FALSE(p.Overflowed());
    p.WriteU8(1);
    EXPECT_TRUE(p.Overflowed());
    EXPECT_EQ(p.GetLength(), 4097);
    // After writes this counts body bytes, the refused one included: 4,089 + 1. After a Load it
    // counts the whole frame, as in the copy test below.
    EXPECT_EQ(p.GetLoadedCount(), 4090);
    EXPECT_EQ(p.GetBuffer()[4095], 'f');
    // even a length field that wraps to a small value stays over-long
    Packet wrapped;
    wrapped.Write(std::string(65529, 'w').data(), 65529);
    // 7 + 65,529 = 65,536 wraps to 0 in 16 bits, so callers need Overflowed and cannot judge by
    // the length.
    EXPECT_EQ(wrapped.GetLength(), 0);
    EXPECT_TRUE(wrapped.Overflowed());
}

TEST(FramePacket, CopiesKeepOrResetTheCursors) {
    Packet p(9);
    p.WriteU16(0x0102);
    p.WriteU16(0x0304);
    // Loading the packet's own frame sets the loaded count to 11, 7 of header and 4 of body, so
    // that the copies below have something to keep or reset.
    p.Load(Frame(p).data(), p.GetLength());
    uint16_t v = 0;
    p.ReadU16(v);

    Packet copy(p);  // the copy constructor keeps the read position
    copy.ReadU16(v);
    EXPECT_EQ(v, 0x0304);
    EXPECT_EQ(copy.GetLoadedCount(), 11);

    Packet assigned;
    assigned = p;  // assignment starts over, with nothing loaded
    // The read works with a loaded count of 0, as the length field bounds it.
    assigned.ReadU16(v);
    EXPECT_EQ(v, 0x0102);
    EXPECT_EQ(assigned.GetLoadedCount(), 0);
    EXPECT_EQ(Frame(assigned), Frame(p));
    // and appends after the copied body
    assigned.WriteU8(5);
    EXPECT_EQ(assigned.GetLength(), 12);
    EXPECT_EQ(assigned.GetBuffer()[11], 5);
}

TEST(FramePacket, CompletenessAndTheCutOfAReceiveBuffer) {
    Packet p;
    const Bytes half = {18, 0, 1, 2, 3};
    p.Load(half.data(), half.size());
    // HasHeader goes by the length field: 18 passes with five bytes loaded, while a length of 6
    // fails below with 18 loaded. IsComplete also needs as many bytes as the length says.
    EXPECT_TRUE(p.HasHeader());
    EXPECT_FALSE(p.IsComplete());
    const Bytes whole(18, 0);
    Bytes frame = whole;
    frame[0] = 18;
    p.Load(frame.data(), frame.size());
    EXPECT_TRUE(p.IsComplete());
    frame[0] = 6;
    p.Load(frame.data(), frame.size());
    EXPECT_FALSE(p.HasHeader());
    EXPECT_FALSE(p.IsComplete());

    struct Case {
        Bytes held;
        FrameCut cut;
        uint16_t length;
    };
    // Two bytes are needed before a length is known, and until then 0 is reported. A length that
    // cannot belong to a sealed frame is refused at once, however few bytes are held. In the frame
    // case the 99 belongs to what follows and does not count.
    const Case cases[] = {
        {{}, FrameCut::kNeedMore, 0},
        {{10}, FrameCut::kNeedMore, 0},
        {{10, 0, 1}, FrameCut::kNeedMore, 10},
        {Bytes{10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 99}, FrameCut::kFrame, 10},
        {{2, 0}, FrameCut::kBadLength, 2},
        {{7, 0}, FrameCut::kBadLength, 7},
        {{11, 0}, FrameCut::kBadLength, 11},
        {{0xFA, 0x0F}, FrameCut::kNeedMore, 4090},
        {{0x00, 0x10}, FrameCut::kBadLength, 4096},
        {{0x02, 0x10}, FrameCut::kBadLength, 4098},
        {{0xFF, 0xFF}, FrameCut::kBadLength, 0xFFFF},
    };
    for (const Case& c : cases) {
        // Starts at 1, a value no case expects, so a length that CutFrame leaves unset is noticed.
        uint16_t length = 1;
        EXPECT_EQ(CutFrame(c.held.data(), c.held.size(), length), c.cut) << c.held.size();
        EXPECT_EQ(length, c.length) << c.held.size();
    }
}
