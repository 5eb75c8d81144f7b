/*
 * Pins the wire layout and limits of the records built on the codec: socket addresses, quests,
 * quest progress and pets. Expected bytes are spelled out or built by local Wire helpers that
 * don't use PayloadWriter, so a mistake shared by the writer and the reader can't hide. Tests of
 * the limits put the full text on the wire, which leaves the bound as the cause of the throw. Cut
 * records are tried at each shorter length.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "net/Packet.h"
#include "net/PayloadRecords.h"

namespace {
std::vector<uint8_t> BytesOf(const PayloadWriter& w) { return {w.Bytes().begin(), w.Bytes().end()}; }

// A codec string of n bytes of 'x' as the wire has it (the test's own writer).
void WireText(std::vector<uint8_t>& out, size_t n) {
    // The count keeps just the low 16 bits of n, so n has to stay below 65,536; the longest text
    // used here is 2,512 bytes.
    out.push_back(static_cast<uint8_t>(n));
    out.push_back(static_cast<uint8_t>(n >> 8));
    out.insert(out.end(), n, 'x');
}
void WireU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A quest record whose four texts have the given lengths.
std::vector<uint8_t> WireQuest(size_t title, size_t text1, size_t text2, size_t objectives) {
    // The layout is a u32, three single bytes, four counted texts and three more u32 values. With
    // empty texts that is 4 + 3 + 8 + 12 = 27 bytes.
    std::vector<uint8_t> out;
    WireU32(out, 0x01020304);
    out.insert(out.end(), {0x02, 0xFF, 0x05});
    WireText(out, title);
    WireText(out, text1);
    WireText(out, text2);
    WireText(out, objectives);
    WireU32(out, 7);
    WireU32(out, 8);
    WireU32(out, 0xFFFFFFFF);
    return out;
}
}  // namespace

TEST(SocketAddress, SixteenBytesWithPortAndAddressInNetworkOrder) {
    PayloadWriter w;
    // Byte order is mixed within the record: the leading 2 goes low byte first as 02 00, while
    // port 13020 = 0x32DC goes high byte first as 32 DC.
    PutSockAddr(w, SockAddr{2, 13020, {127, 0, 0, 1}});
    EXPECT_EQ(BytesOf(w), (std::vector<uint8_t>{0x02, 0x00, 0x32, 0xDC, 0x7F, 0x00, 0x00, 0x01, 0, 0, 0, 0, 0, 0, 0, 0}));

    // what a peer sent; its eight trailing bytes are not kept
    const std::vector<uint8_t> wire = {0x02, 0x00, 0x1F, 0x90, 0xC0, 0xA8, 0x00, 0x07, 1, 2, 3, 4, 5, 6, 7, 8};
    PayloadReader r(wire.data(), wire.size());
    SockAddr back;
    GetSockAddr(r, back);
    EXPECT_EQ(r.Remaining(), 0u);
    // The port bytes 1F 90 read high byte first give 0x1F90 = 8080.
    EXPECT_EQ(back, (SockAddr{2, 8080, {192, 168, 0, 7}}));

    // One byte short of the sixteen. The reader must give up without consuming the fields that
    // were complete.
    PayloadReader cut(wire.data(), 15);
    EXPECT_THROW(GetSockAddr(cut, back), InvalidPacketException);
    EXPECT_EQ(cut.Remaining(), 15u);
}

TEST(PayloadCodec, CountedBytesAndTextLines) {
    PayloadWriter w;
    // The length is passed in, not measured, so the zero byte in the middle is carried like the
    // others.
    PutLengthBytes(w, "ab\0c", 4);
    EXPECT_EQ(BytesOf(w), (std::vector<uint8_t>{0x04, 0x00, 'a', 'b', 0, 'c'}));

    struct Case {
        const char* text;
        std::string copied;
    };
    // A line ends only at the pair \r\n. A lone \r or \n is ordinary text, even a \r at the very
    // end.
    for (const Case& c : {Case{"first\r\nsecond", "first"}, Case{"no break", "no break"}, Case{"a\rb\nc", "a\rb\nc"},
                          Case{"\r\n", ""}, Case{"end\r", "end\r"}}) {
        char out[32];
        // The filler makes a stray terminator visible: the byte just after the copied text must
        // still be '#'.
        std::memset(out, '#', sizeof out);
        const size_t n = CopyTextLine(out, c.text);
        EXPECT_EQ(std::string(out, n), c.copied) << c.text;
        EXPECT_EQ(out[n], '#') << "no terminator is written";
    }
}

TEST(QuestRecords, AQuestReadsItsFieldsInWireOrder) {
    // With empty objectives the record ends in 14 bytes after text2: a two-byte zero count and
    // three u32 values. Exactly that tail is cut off and written again with real objectives, so a
    // change to the layout in WireQuest must change the 14 too.
    std::vector<uint8_t> wire = WireQuest(3, 0, 4, 0);
    // objectives "1:5"
    wire.erase(wire.end() - 14, wire.end());
    wire.insert(wire.end(), {0x03, 0x00, '1', ':', '5'});
    WireU32(wire, 7);
    WireU32(wire, 8);
    WireU32(wire, 0xFFFFFFFF);
    PayloadReader r(wire.data(), wire.size());
    QuestRecord q;
    GetQuestRecord(r, q);
    EXPECT_EQ(r.Remaining(), 0u);
    EXPECT_EQ(q.index, 0x01020304u);
    EXPECT_EQ(q.kind, 2);
    // The byte 0xFF must come back as -1, so this field is signed.
    EXPECT_EQ(q.value3, -1);
    EXPECT_EQ(q.rewardId, 5);
    EXPECT_EQ(q.title, "xxx");
    EXPECT_EQ(q.text1, "");
    EXPECT_EQ(q.text2, "xxxx");
    EXPECT_EQ(q.objectives, "1:5");
    EXPECT_EQ(q.value5, 7u);
    EXPECT_EQ(q.value6, 8u);
    EXPECT_EQ(q.value7, 0xFFFFFFFFu);
}

TEST(QuestRecords, EachTextHasItsOwnBound) {
    struct Case {
        size_t title, text1, text2, objectives;
        bool reads;
    };
    // Each failing row puts one text a single byte over its limit and leaves the other three
    // empty, so no other text can be the cause of the throw.
    const Case cases[] = {
        {255, 2023, 2511, 263, true},   // every text at its longest
        {256, 0, 0, 0, false},          // the title one past
        {0, 2024, 0, 0, false},
        {0, 0, 2512, 0, false},         // longer than the 1,024 of a plain text, up to 2,511
        {0, 0, 0, 264, false},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> wire = WireQuest(c.title, c.text1, c.text2, c.objectives);
        PayloadReader r(wire.data(), wire.size());
        QuestRecord q;
        if (c.reads) {
            GetQuestRecord(r, q);
            EXPECT_EQ(q.text2.size(), c.text2);
            EXPECT_EQ(r.Remaining(), 0u);
        } else {
            EXPECT_THROW(GetQuestRecord(r, q), InvalidPacketException)
                << c.title << " " << c.text1 << " " << c.text2 << " " << c.objectives;
        }
    }
    // a record cut anywhere throws
    const std::vector<uint8_t> wire = WireQuest(2, 2, 2, 2);
    // The record is 27 + 8 = 35 bytes, so lengths 0 to 34 are tried. These include cuts that fall
    // exactly between two fields, where no single field looks damaged.
    for (size_t cut = 0; cut < wire.size(); ++cut) {
        PayloadReader r(wire.data(), cut);
        QuestRecord q;
        EXPECT_THROW(GetQuestRecord(r, q), InvalidPacketException) << cut;
    }
}

TEST(QuestRecords, ProgressIsTwoTextsOfAtMost255Bytes) {
    // The trailing comma of the second text must survive: the reader hands over the raw text and
    // does not parse it.
    std::vector<uint8_t> wire = {0x05, 0x00, '1', ',', '0', ',', '2', 0x04, 0x00, '9', ':', '3', ','};
    PayloadReader r(wire.data(), wire.size());
    QuestProgress p;
    GetQuestProgress(r, p);
    EXPECT_EQ(p.counters, "1,0,2");
    EXPECT_EQ(p.completionCounts, "9:3,");

    std::vector<uint8_t> longer;
    WireText(longer, 255);
    // All 256 bytes are present, so the throw comes from a bound and not from running out of data.
    WireText(longer, 256);
    PayloadReader lr(longer.data(), longer.size());
    EXPECT_THROW(GetQuestProgress(lr, p), InvalidPacketException);
}

TEST(PetRecords, TheFullRecordAndTheSummaryRoundTrip) {
    // The name is four bytes and is counted in bytes, whatever its encoding. The experience has
    // different low and high halves, so swapping them would show: 2, 0, 0, 0 must come before 1,
    // 0, 0, 0.
    const PetRecord pet{2003, "\xB9\xE9\xB1\xB8", 12, 0x0000000100000002ull, 1};
    PayloadWriter w;
    PutPetRecord(w, pet);
    // i16 id, u16 count and the name, u8 level, u64 experience, u8 named
    EXPECT_EQ(BytesOf(w), (std::vector<uint8_t>{0xD3, 0x07, 0x04, 0x00, 0xB9, 0xE9, 0xB1, 0xB8, 12, 2, 0, 0, 0, 1, 0, 0,
                                                0, 1}));
    PayloadReader r(w.Bytes());
    PetRecord back;
    // An old name shows that the read replaces the text and doesn't append to it.
    back.name = "old";
    GetPetRecord(r, back);
    EXPECT_EQ(r.Remaining(), 0u);
    EXPECT_EQ(back.itemId, 2003);
    EXPECT_EQ(back.name, pet.name);
    EXPECT_EQ(back.level, 12);
    EXPECT_EQ(back.experience, pet.experience);
    EXPECT_EQ(back.named, 1);

    PayloadWriter s;
    // The summary stops after the level, without experience or the named flag. With an empty name
    // it is 2 + 2 + 1 = 5 bytes.
    PutPetSummary(s, {-1, "", 0});
    EXPECT_EQ(BytesOf(s), (std::vector<uint8_t>{0xFF, 0xFF, 0x00, 0x00, 0x00}));
    // Starts from other values, so that the empty name and the zero level are seen to be stored.
    PetSummary summary{5, "x", 9};
    PayloadReader sr(s.Bytes());
    GetPetSummary(sr, summary);
    EXPECT_EQ(summary.itemId, -1);
    EXPECT_EQ(summary.name, "");
    EXPECT_EQ(summary.level, 0);
}

TEST(PetRecords, ANameOver1024BytesOrACutRecordThrows) {
    std::vector<uint8_t> wire = {0xD0, 0x07};
    WireText(wire, 1024);
    wire.push_back(3);
    PayloadReader summaryReader(wire.data(), wire.size());
    PetSummary summary;
    GetPetSummary(summaryReader, summary);
    EXPECT_EQ(summary.name.size(), 1024u);

    std::vector<uint8_t> tooLong = {0xD0, 0x07};
    WireText(tooLong, 1025);
    tooLong.push_back(3);
    PayloadReader r(tooLong.data(), tooLong.size());
    EXPECT_THROW(GetPetSummary(r, summary), InvalidPacketException);

    PayloadWriter w;
    PutPetRecord(w, PetRecord{2001, "ab", 3, 4, 0});
    // The full record with a two-byte name is 2 + 2 + 2 + 1 + 8 + 1 = 16 bytes, so the cuts run
    // from 0 to 15.
    for (size_t cut = 0; cut < w.Size(); ++cut) {
        PayloadReader c(w.Data(), cut);
        PetRecord pet;
        EXPECT_THROW(GetPetRecord(c, pet), InvalidPacketException) << cut;
    }
}
