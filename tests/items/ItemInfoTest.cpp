/*
 * Checks how item definitions are read from text, looked up and turned into items. Each test feeds
 * records to its own ItemInfoTable and reads the result back through Find, the option ranges or
 * RollItem. The later tests cover lookups of indexes without a record, the random rolls, which
 * need a fixed seed to be repeatable, and the two ways into a table from disk: Load for enciphered
 * files and ReadFile for plain text.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/MessageBoxRecorder.h"
#include "items/Item.h"
#include "items/ItemInfo.h"
#include "media/DataFile.h"
#include "media/TextTable.h"
#include "platform/GameRandom.h"
#include "platform/MessageBox.h"
#include "platform/TextCodec.h"
#include "support/TempDir.h"
#include "writers/DataFileWriter.h"

namespace {

// The frame uses CR LF while most bodies use LF, so both endings are read within one record. The
// body must end its last line, or the closing brace would become part of that line.
std::string Record(const std::string& body) { return "*ITEM_INFO\r\n{\r\n" + body + "}\r\n"; }

// A missing record is a non-fatal failure: the caller gets a default definition and the test goes
// on. That default is static because a reference to it is returned.
const ItemInfo& Must(const ItemInfoTable& t, int index) {
    const ItemInfo* info = t.Find(index);
    EXPECT_NE(info, nullptr) << index;
    static const ItemInfo none;
    return info ? *info : none;
}

}  // namespace

TEST(ItemInfoTable, EveryKeyFillsItsFieldAndMissingKeysKeepTheirDefaults) {
    ItemInfoTable t;
    // A lower-case key, a comment line and an unknown key are mixed in; none of them may disturb
    // the fields around it.
    t.ReadText(Record(
        "*INDEX 7\n*state 1\n*TYPE 3\n*EQUIP_TYPE 4\n*DRESS_TYPE 2\n*DRESS_COLORTABLE 5\n*ENABLE_TRADE 1\n"
        "*ENABLE_DROP 1\n*ENABLE_SELL 1\n*SHOP_TAB 2\n*USE_TYPE 1\n*USE_DELAY 3000\n*REQUEST_LEVEL 30\n"
        "*CHARACTER 4\n*MAX_ITEM_COUNT 50\n*SELL_COUNT 5\n*MAX_LIFE 100\n*BUFF_INDEX 12\n*PRICE 900\n"
        "*CASH_PRICE 70\n*CASHUSE_ITEMVIEW 0\n*USE_PERIOD_HOUR 24\n*USE_PERIOD_GROUP 3\n"
        "*PUNCH_POWER_MIN 1\n*KICK_POWER_MIN 2\n*DEFENCE_MIN 3\n*HP_MIN 4\n*MP_MIN 5\n"
        "*PUNCH_POWER_MAX 11\n*KICK_POWER_MAX 12\n*DEFENCE_MAX 13\n*HP_MAX 14\n*MP_MAX 15\n"
        "*SPRITE_INDEX 40\n*SPRITE_INDEX2 41\n*NAME \"Red Potion\"\n*DISCRIPTION \"heals\"\n"
        "*USE_DISCRIPTION \"drink\"\n*KV_MENU_ID \"KV1\"\n*OPTION 4 1 5 0.25\n// a comment\n*UNKNOWN 9\n"));
    const ItemInfo& i = Must(t, 7);
    ItemBase want;
    want.state = 1, want.type = 3, want.equipType = 4, want.dressType = 2, want.dressColorTable = 5;
    want.enableTrade = want.enableDrop = want.enableSell = 1, want.shopTab = 2, want.index = 7;
    want.useType = 1, want.useDelay = 3000, want.requestLevel = 30, want.character = 4;
    want.maxItemCount = 50, want.sellCount = 5, want.maxLife = 100, want.buffIndex = 12, want.price = 900;
    want.cashPrice = 70, want.cashUseItemView = 0, want.usePeriodHour = 24, want.usePeriodGroup = 3;
    for (int s = 0; s < kItemStatCount; ++s) want.statMin[s] = int16_t(s + 1), want.statMax[s] = int16_t(s + 11);
    EXPECT_EQ(i.Base(), want);
    EXPECT_EQ(i.name, "Red Potion");
    EXPECT_EQ(i.description, "heals");
    EXPECT_EQ(i.useDescription, "drink");
    EXPECT_EQ(i.kvMenuId, "KV1");
    EXPECT_EQ(i.spriteIndex, 40);
    EXPECT_EQ(i.spriteIndex2, 41);
    int32_t lo = 0, hi = 0;
    double chance = 0;
    ASSERT_EQ(i.FindOptionRange(4, lo, hi, chance), 0);
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 5);
    EXPECT_DOUBLE_EQ(chance, 0.25);

    t.ReadText(Record("*INDEX 8\n"));
    const ItemInfo& d = Must(t, 8);
    ItemBase defaults;
    defaults.index = 8;
    defaults.sellCount = 1;  // closing fills it from MAX_ITEM_COUNT
    EXPECT_EQ(d.Base(), defaults);
    // These values are spelled out because the comparison above would still pass if ItemBase's own
    // defaults changed.
    EXPECT_EQ(d.Base().dressColorTable, -1);
    EXPECT_EQ(d.Base().useType, 3);
    EXPECT_EQ(d.spriteIndex2, -1);
    EXPECT_TRUE(d.name.empty());
}

TEST(ItemInfoTable, NumbersAreCutToTheirFieldsWidth) {
    // One of the two member pointers is set per case. Buff index and sell count sit in 32-bit
    // fields but are cut to 16 bits: 70000 - 65536 = 4464. The price stops at the largest 32-bit
    // value instead of wrapping.
    struct Case {
        const char* line;
        int32_t ItemBase::*field32;
        int8_t ItemBase::*field8;
        int expect;
    } cases[] = {
        {"*CHARACTER -2", nullptr, &ItemBase::character, -2},
        {"*CHARACTER 255", nullptr, &ItemBase::character, -1},
        {"*CHARACTER 254", nullptr, &ItemBase::character, -2},
        {"*STATE 258", nullptr, &ItemBase::state, 2},  // low byte 2: the record is dropped
        {"*BUFF_INDEX 65535", &ItemBase::buffIndex, nullptr, -1},
        {"*BUFF_INDEX 70000", &ItemBase::buffIndex, nullptr, 4464},
        {"*SELL_COUNT 65537", &ItemBase::sellCount, nullptr, 1},
        {"*PRICE 99999999999", &ItemBase::price, nullptr, 2147483647},
    };
    int index = 100;
    for (const Case& c : cases) {
        ItemInfoTable t;
        t.ReadText(Record("*INDEX " + std::to_string(index) + "\n" + c.line + "\n"));
        if (std::string(c.line) == "*STATE 258") {
            EXPECT_EQ(t.Contains(index), 0) << c.line;
            continue;
        }
        const ItemBase& b = Must(t, index).Base();
        EXPECT_EQ(c.field32 ? b.*c.field32 : b.*c.field8, c.expect) << c.line;
    }
    ItemInfoTable t;
    t.ReadText(Record("*INDEX 1\n*REQUEST_LEVEL 65536\n*MAX_LIFE 32768\n"));
    EXPECT_EQ(Must(t, 1).Base().requestLevel, 0);
    EXPECT_EQ(Must(t, 1).GetMaxLife(), -32768);
}

TEST(ItemInfoTable, ClosingRulesStateAndDuplicates) {
    TextTable::GetInstance();
    MessageBoxRecorder boxes;
    ItemInfoTable t;
    t.ReadText(Record("*INDEX 5\n*STATE 2\n*NAME \"gone\"\n") + Record("*INDEX 5\n*NAME \"kept\"\n") +
               Record("*INDEX 6\n*MAX_ITEM_COUNT 99\n*SELL_COUNT 0\n") + Record("*INDEX 7\n*MAX_ITEM_COUNT 99\n") +
               Record("*NAME \"no index\"\n") + Record("*INDEX 5\n*NAME \"second\"\n") +
               "*ITEM_INFO\n{\n*INDEX 9\n*PRICE 3\n");  // cut off by the end of the text
    // STATE 2 is dropped, so the next record with its index is taken without a box
    EXPECT_EQ(Must(t, 5).name, "kept");
    // A written 0 and a missing key both take the maximum count.
    EXPECT_EQ(Must(t, 6).Base().sellCount, 99);
    EXPECT_EQ(Must(t, 7).Base().sellCount, 99);
    // A record without an index keeps the default -1 and can be found under it.
    EXPECT_EQ(Must(t, -1).name, "no index");
    EXPECT_EQ(Must(t, 9).Base().price, 3);
    EXPECT_EQ(t.GetAll().size(), 5u);

    // The one box is for the last record with index 5; the earlier one named "kept" stays in the
    // table.
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, plat::Utf8ToCp949("아이템 디파인 인덱스 중복임 5"));
    EXPECT_EQ(boxes.calls[0].caption, plat::Utf8ToCp949("에러"));
}

TEST(ItemInfoTable, LineQuirks) {
    ItemInfoTable t;
    // a numeric line without a number stores the last number of the record
    // (0 at its start); the option id shares that holder
    t.ReadText(Record("*INDEX 3\n*PRICE\n*TYPE 9\n*EQUIP_TYPE x\n*OPTION\n*OPTION 6 2\n") +
               Record("*PRICE\n*INDEX 4\n"));
    const ItemInfo& a = Must(t, 3);
    EXPECT_EQ(a.Base().price, 3);
    EXPECT_EQ(a.Base().equipType, 9);
    std::vector<ItemOptionRange> ranges;
    a.GetOptionRanges(ranges);
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[0], (ItemOptionRange{9, 0, 0, 0}));
    EXPECT_EQ(ranges[1], (ItemOptionRange{6, 0, 2, 0}));  // no maximum: no chance read either
    EXPECT_EQ(Must(t, 4).Base().price, 0);

    struct Case {
        std::string line;
        std::string name;
    } names[] = {
        {"*NAME \"\"\n", "\n"},                // the empty piece is dropped: the line end is the name
        {"*NAME \"Potion\n", "Potion\n"},      // no closing quote keeps the line end
        {"*NAME \"A\" \"B\"\n", "A"},
        {"*NAME\n", ""},
        {"*NAME \"Red\"\r\n", "Red"},           // CR LF reads as LF
        {"*name\t\"x y\"\n", "x y"},
    };
    for (const Case& c : names) {
        ItemInfoTable n;
        // Built by hand, without Record, so that the line ending of each case is the one under
        // test.
        n.ReadText("*ITEM_INFO\n{\n*INDEX 1\n" + c.line + "}\n");
        EXPECT_EQ(Must(n, 1).name, c.name) << c.line;
    }
    // Fields count from 0; a number outside the quoted fields gives an empty string.
    EXPECT_EQ(ItemInfoTable::GetQuotedField("*K \"a\" \"b\" \"c\"\n", 1), "b");
    EXPECT_EQ(ItemInfoTable::GetQuotedField("*K \"a\"\n", 3), "");
    EXPECT_EQ(ItemInfoTable::GetQuotedField("*K \"a\"\n", -1), "");

    // "}" with a stray CR still closes; section words ignore case
    ItemInfoTable c;
    // Index 99 stands between two blocks and must not start a record.
    c.ReadText("*item_info\r\n{\r\n*INDEX 11\r\n}\r\r\n*INDEX 99\r\n*ITEM_INFO\n{\n*INDEX 12\n}\r");
    EXPECT_EQ(c.Contains(11), 1);
    EXPECT_EQ(c.Contains(12), 1);
    EXPECT_EQ(c.Contains(99), 0);
    // a line past 1,023 bytes goes on as a line of its own
    ItemInfoTable l;
    // The key with its star, a space and the quote make 7 bytes; with 1016 letters that is exactly
    // 1023, so the PRICE key begins the next line. The name has no closing quote and takes all
    // 1016 letters.
    l.ReadText(Record("*INDEX 13\n*NAME \"" + std::string(1016, 'n') + "*PRICE 5\n"));
    EXPECT_EQ(Must(l, 13).name, std::string(1016, 'n'));
    EXPECT_EQ(Must(l, 13).Base().price, 5);
}

TEST(ItemInfoTable, OptionRanges) {
    ItemInfoTable t;
    t.ReadText(Record("*INDEX 1\n*OPTION 4 1 5 0.25\n*OPTION 4 7 9 1\n*OPTION 5 -3 3 abc\n*OPTION 6 0 1 1e0x\n"
                      "*OPTION 8 0 1 inf\n*OPTION 9 0 1 nan\n"));
    std::vector<ItemOptionRange> r;
    Must(t, 1).GetOptionRanges(r);
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0], (ItemOptionRange{4, 0.25, 1, 5}));  // the first range of an id wins
    EXPECT_EQ(r[1], (ItemOptionRange{5, 0, -3, 3}));    // a chance that is not a number is 0
    EXPECT_EQ(r[2], (ItemOptionRange{6, 1, 0, 1}));
    EXPECT_EQ(r[3], (ItemOptionRange{8, 0, 0, 1}));  // not finite: 0
    EXPECT_EQ(r[4], (ItemOptionRange{9, 0, 0, 1}));

    ItemInfo info;
    info.AddOptionRange(1, 2, 3, 0.5);
    info.AddOptionRange(2, 4, 5, 0.5);
    info.RemoveOptionRange(1);
    int32_t lo, hi;
    double ch;
    EXPECT_EQ(info.FindOptionRange(1, lo, hi, ch), -1);
    EXPECT_EQ(info.FindOptionRange(2, lo, hi, ch), 0);
    info.ResetDefaults();
    EXPECT_EQ(info.FindOptionRange(2, lo, hi, ch), -1);
}

TEST(ItemInfoTable, LookupsOfUndefinedIndexes) {
    ItemInfoTable t;
    t.ReadText(Record("*INDEX 1\n"));
    const ItemInfo dummy;
    // Starts non-null so that the miss below proves that Get clears it.
    const ItemInfo* out = &dummy;
    EXPECT_EQ(t.Find(2), nullptr);
    EXPECT_EQ(t.Get(2, out), -1);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(t.Contains(2), 0);
    EXPECT_EQ(t.Get(1, out), 0);
    EXPECT_EQ(out, t.Find(1));
    EXPECT_EQ(t.Contains(1), 1);

    Item item;
    item.SetCharacter(3);
    // A failed roll leaves the item alone: the character set before is still 3.
    EXPECT_EQ(t.RollItem(2, item), -1);
    EXPECT_TRUE(item.IsEmpty());
    EXPECT_EQ(item.GetCharacter(), 3);
}

TEST(ItemInfoTable, RollsStayInsideTheirRanges) {
    ItemInfoTable t;
    // A stat's maximum is left out, so 10 to 12 rolls 10 or 11, while option 4 from 1 to 3
    // includes its 3. Equal limits, as for HP, give that one value.
    t.ReadText(Record("*INDEX 1\n*CHARACTER 5\n*MAX_ITEM_COUNT 3\n*MAX_LIFE 40\n*PUNCH_POWER_MIN 10\n"
                      "*PUNCH_POWER_MAX 12\n*HP_MIN 7\n*HP_MAX 7\n*OPTION 4 1 3 1\n*OPTION 5 1 1 0\n") +
               Record("*INDEX 2\n*CHARACTER -2\n*OPTION 7 -2147483648 2147483647 1\n"));
    // The seed makes the 2000 rolls the same on each run, so the exact sets below cannot fail by
    // chance.
    GameSrand(12345);
    std::set<int> punch, option, character;
    Item item;
    for (int n = 0; n < 2000; ++n) {
        ASSERT_EQ(t.RollItem(1, item), 0);
        EXPECT_EQ(item.GetIndex(), 1);
        EXPECT_EQ(item.GetDefinition(), t.Find(1));
        EXPECT_EQ(item.GetCharacter(), 5);
        EXPECT_EQ(item.GetCount(), 3);
        EXPECT_EQ(item.GetLife(), 40);
        EXPECT_EQ(item.GetHp(), 7);
        punch.insert(item.GetPunchPower());
        option.insert(item.GetOptionValue(4));
        std::vector<std::pair<int32_t, int32_t>> opts;
        item.GetOptions(opts);
        ASSERT_EQ(opts.size(), 1u);  // chance 1 always, chance 0 never
        // Record 2 has an option over the whole 32-bit range, whose 2^32 values cannot be counted
        // in 32 bits. It goes into the same item, so the next round's count of one option also
        // shows that a roll leaves no old options behind.
        ASSERT_EQ(t.RollItem(2, item), 0);
        character.insert(item.GetCharacter());
    }
    EXPECT_EQ(punch, (std::set<int>{10, 11}));
    EXPECT_EQ(option, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(character, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));

    // the draws come in a fixed order: character, five stats, two per option
    GameSrand(99);
    ASSERT_EQ(t.RollItem(1, item), 0);
    GameRandom r(99);
    // Five stats and two options with two draws each make nine. The fixed character takes no draw,
    // so index 0 is the punch power and index 5 the value of the first option.
    int draws[9];
    for (int& d : draws) d = r.Next();
    // A draw lies in 0 to 32767: 20000 gives 10 + 40000 / 32768 = 11. The quotient cannot reach 2,
    // which is why 12 is not rolled.
    EXPECT_EQ(item.GetPunchPower(), 10 + draws[0] * 2 / 32768);
    EXPECT_EQ(item.GetOptionValue(4), 1 + draws[5] * 3 / 32768);
}

TEST(ItemInfoTable, LoadRefusesWhatIsNotAnEncipheredGameTable) {
    TempGameDir dir;
    const std::string text = Record("*INDEX 1\n");
    ASSERT_TRUE(WriteEncipheredAnsiFile("Data/good.dat", text));
    // Differs from good.dat in its stamp alone, which is enough for Load to refuse it.
    ASSERT_TRUE(WriteEncipheredAnsiFile("Data/stamp.dat", text, 20081118));
    dir.Write("Data/plain.dat", text);
    ItemInfoTable t;
    EXPECT_EQ(t.Load(".\\Data\\missing.dat"), -1);
    EXPECT_EQ(t.Load(".\\Data\\stamp.dat"), -1);
    EXPECT_EQ(t.Load(".\\Data\\plain.dat"), -1);
    EXPECT_EQ(t.Contains(1), 0);
    EXPECT_EQ(t.ReadFile(".\\Data\\missing.txt"), -1);
    EXPECT_EQ(t.ReadFile(".\\Data\\plain.dat"), 0);
    EXPECT_EQ(t.Contains(1), 1);
    ItemInfoTable u;
    // The file was written as good.dat: the case of the name does not matter.
    EXPECT_EQ(u.Load(".\\Data\\GOOD.dat"), 0);
    EXPECT_EQ(u.Contains(1), 1);
}
