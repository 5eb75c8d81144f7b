/*
 * Checks how item and card records are read from and written to packet payloads. Two helpers lay
 * the bytes out by hand, so the readers are tested against a fixed layout and not merely against
 * the writers. The round trips then write an object, read it back, write it again and compare the
 * two payloads. Item tests depend on the fixture's definition of item 8, whose limits decide which
 * record values are taken.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "items/Card.h"
#include "items/Item.h"
#include "items/ItemFixture.h"
#include "items/ItemRecords.h"
#include "net/Packet.h"
#include "support/LittleEndian.h"

namespace {
std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
// Copies the written bytes into a vector, so two writers can be compared with EXPECT_EQ.
std::vector<uint8_t> Bytes(const PayloadWriter& w) { return {w.Data(), w.Data() + w.Size()}; }

// An item record laid out by hand: index, count, character, life, five stats,
// the options text, start and end.
std::string ItemBytes(uint32_t index, uint32_t count, uint8_t character, uint16_t life, const std::string& options) {
    std::string s;
    Put32(s, index);
    Put32(s, count);
    s += static_cast<char>(character);
    Put16(s, life);
    // The fourth stat is 0xFFFF so that a reader treating stats as unsigned would show: it has to
    // come back as HP -1.
    for (uint16_t stat : {1, 2, 3, 0xFFFF, 5}) Put16(s, stat);
    // The length is taken from the text itself, so an overlong text still makes a complete record
    // and only a length limit can refuse it.
    Put16(s, options.size());
    s += options;
    Put64(s, 1700000000);
    Put64(s, 1700086400);
    return s;
}

// The card layout is kind, grade, character and letter in one byte each, the name behind a 16-bit
// length, five 16-bit stats, a one-byte extra value, then the options behind their own length.
// With both texts empty that is 19 bytes.
std::string CardBytes(uint8_t kind, const std::string& name, const std::string& options) {
    std::string s;
    s += static_cast<char>(kind);
    s += static_cast<char>(3);     // grade
    s += static_cast<char>(0xF4);  // character 12 less 256: -12
    s += 'K';
    Put16(s, name.size());
    s += name;
    for (uint16_t v : {10, 20, 30, 40, 0xFFFE}) Put16(s, v);
    s += static_cast<char>(0x80);  // extra value -128
    Put16(s, options.size());
    s += options;
    return s;
}

class ItemRecords : public ::testing::Test {
protected:
    // Item 8 is the only item defined here: at most 20 pieces, life up to 100, character 6. Index
    // 77 below counts as unknown for that reason.
    LentTables tables{ItemRecord(8, "*MAX_ITEM_COUNT 20\n*MAX_LIFE 100\n*CHARACTER 6\n")};
};
}  // namespace

TEST_F(ItemRecords, AnItemRecordFillsTheItemThroughItsSetters) {
    const auto bytes = Bytes(ItemBytes(8, 12, 0xFE, 90, "4:3,5:10"));
    PayloadReader in(bytes.data(), bytes.size());
    Item it;
    // An option set beforehand must be gone after the read: the record's text replaces the list
    // and does not add to it.
    it.AddOption(1, 1);
    GetItemInstance(in, it);
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(it.GetIndex(), 8);
    EXPECT_EQ(it.GetCount(), 12);
    EXPECT_EQ(it.GetCharacter(), 6);  // -2 takes the definition's fighter
    EXPECT_EQ(it.GetLife(), 90);
    EXPECT_EQ(it.GetHp(), -1);
    EXPECT_EQ(it.FormatOptions(), "4:3,5:10");
    EXPECT_EQ(it.GetStartTime(), 1700000000);
    EXPECT_EQ(it.GetEndTime(), 1700086400);
}

TEST_F(ItemRecords, ValuesTheDefinitionRefusesStayUnset) {
    // One value is wrong in each case: count 21 is over 20, life 101 is over 100, and item 77 has
    // no definition. A refused count does not stop the life after it from being set, but an
    // unknown index leaves the count and the life at 0 as well.
    for (auto [index, count, life] : {std::tuple{8u, 21u, 90}, {8u, 5u, 101}, {77u, 5u, 90}}) {
        const auto bytes = Bytes(ItemBytes(index, count, 1, static_cast<uint16_t>(life), ""));
        PayloadReader in(bytes.data(), bytes.size());
        Item it;
        GetItemInstance(in, it);
        EXPECT_EQ(it.GetIndex(), index == 8 ? 8 : -1);
        EXPECT_EQ(it.GetCount(), count <= 20 && index == 8 ? int(count) : 0);
        EXPECT_EQ(it.GetLife(), life <= 100 && index == 8 ? life : 0);
    }
}

TEST_F(ItemRecords, ItemRecordsRoundTripAndAnEmptyOneIs39Bytes) {
    Item it;
    it.Bind(8);
    PayloadWriter empty;
    PutItemInstance(empty, it);
    // Without options a record is 4 + 4 + 1 + 2 + 10 + 2 + 8 + 8 = 39 bytes; the 2 is the options
    // length, written even when it is 0.
    EXPECT_EQ(empty.Size(), 39u);

    it.SetCount(20);
    it.SetLife(-3);
    it.SetCharacter(2);
    it.SetPunchPower(-7);
    it.SetMp(300);
    it.ParseOptions("15:5,38:-2");
    // The two times need all 64 bits: one is negative and the other does not fit in 32.
    it.GetStartTime() = -1;
    it.GetEndTime() = 0x123456789;
    PayloadWriter w;
    PutItemInstance(w, it);
    PayloadReader in(w.Bytes());
    Item back;
    GetItemInstance(in, back);
    PayloadWriter again;
    PutItemInstance(again, back);
    EXPECT_EQ(Bytes(again), Bytes(w));
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST_F(ItemRecords, AnItemRecordCutShortOrWithALongOptionTextThrows) {
    const std::string whole = ItemBytes(8, 1, 1, 1, "4:3");
    // The cuts leave nothing at all, then half of the life field (it takes bytes 9 and 10), then
    // an end time that lacks its last byte.
    for (size_t cut : {size_t{0}, size_t{10}, whole.size() - 1}) {
        const auto bytes = Bytes(whole.substr(0, cut));
        PayloadReader in(bytes.data(), bytes.size());
        Item it;
        EXPECT_THROW(GetItemInstance(in, it), InvalidPacketException) << cut;
    }
    // All 1025 bytes of the text are present, so the throw comes from the length and not from
    // running out of data.
    const auto longText = Bytes(ItemBytes(8, 1, 1, 1, std::string(1025, '1')));
    PayloadReader in(longText.data(), longText.size());
    Item it;
    EXPECT_THROW(GetItemInstance(in, it), InvalidPacketException);
}

TEST_F(ItemRecords, ACardRecordFillsTheCard) {
    const auto bytes = Bytes(CardBytes(1, "Kyle", "7:1,14:30"));
    PayloadReader in(bytes.data(), bytes.size());
    Card c;
    GetCardRecord(in, c);
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(c.GetKind(), kCardNamed);
    EXPECT_EQ(c.GetGrade(), 3);
    EXPECT_EQ(c.GetCharacter(), -12);
    EXPECT_EQ(c.GetLetter(), 'K');
    EXPECT_EQ(c.GetName(), "Kyle");
    EXPECT_EQ(std::vector<int>({c.GetHandAttack(), c.GetFootAttack(), c.GetDefence(), c.GetHp(), c.GetMp()}),
              std::vector<int>({10, 20, 30, 40, -2}));
    EXPECT_EQ(c.GetExtraValue(), -128);
    EXPECT_EQ(c.GetOptionValue(14), 30);

    // The same card is read into again, so the values left from Kyle must not keep it from
    // counting as empty.
    const auto emptyBytes = Bytes(CardBytes(0xFF, "", ""));
    PayloadReader again(emptyBytes.data(), emptyBytes.size());
    GetCardRecord(again, c);
    EXPECT_TRUE(c.IsEmpty());
}

TEST_F(ItemRecords, CardTextsHoldAtMost199Bytes) {
    const auto fits = Bytes(CardBytes(0, std::string(199, 'n'), ""));
    PayloadReader in(fits.data(), fits.size());
    Card c;
    GetCardRecord(in, c);
    EXPECT_EQ(c.GetName().size(), 199u);
    // The 200-byte limit case is tried once in the name and once in the options, each with the
    // other text empty.
    for (const std::string& bad : {CardBytes(0, std::string(200, 'n'), ""), CardBytes(0, "", std::string(200, '1'))}) {
        const auto bytes = Bytes(bad);
        PayloadReader r(bytes.data(), bytes.size());
        EXPECT_THROW(GetCardRecord(r, c), InvalidPacketException);
    }
    // the writer cuts a longer name, never inside a double-byte character
    Card longName;
    // The name is 202 bytes long. A plain cut at 199 would keep \xB0 and lose \xA1, so the writer
    // has to stop at 198.
    longName.SetName(std::string(198, 'a') + "\xB0\xA1" + "zz");
    PayloadWriter w;
    PutCardRecord(w, longName);
    PayloadReader back(w.Bytes());
    GetCardRecord(back, c);
    EXPECT_EQ(c.GetName(), std::string(198, 'a'));
}

TEST_F(ItemRecords, CardRecordsRoundTrip) {
    Card c;
    c.SetKind(kCardJobChange);
    c.SetGrade(11);
    c.SetCharacter(24);
    c.SetLetter('Z');
    c.SetName("\xC5\xA9\xB7\xCE");  // a CP949 name
    c.SetHandAttack(-5), c.SetFootAttack(6), c.SetDefence(7), c.SetHp(8), c.SetMp(9);
    c.SetExtraValue(100);
    c.ParseOptions("7:0,8:1,14:30");
    PayloadWriter w;
    PutCardRecord(w, c);
    PayloadReader in(w.Bytes());
    Card back;
    GetCardRecord(in, back);
    PayloadWriter again;
    PutCardRecord(again, back);
    // Equal bytes cover every field the writer puts out; the name and the options are also checked
    // against the source card.
    EXPECT_EQ(Bytes(again), Bytes(w));
    EXPECT_EQ(back.GetName(), c.GetName());
    EXPECT_EQ(back.FormatOptions(), "7:0,8:1,14:30");
}
