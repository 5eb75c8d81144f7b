// Every data table through its own writer and back through its reader, and
// what all the readers share: keys in any case, LF or CR LF lines, a last
// block without its "}", blocks without an index, one record per index.
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <algorithm>
#include <functional>
#include <type_traits>
#include <string>
#include <string_view>
#include <vector>

#include "enemies/EnemyInfo.h"
#include "enemies/EnemyMissileTable.h"
#include "enemies/MonsterChangeTable.h"
#include "writers/game/EnemyTableWriter.h"
#include "writers/game/ItemTableWriter.h"
#include "platform/TextCodec.h"
#include "writers/game/ZoneTableWriter.h"
#include "support/SameItemDefinition.h"

namespace {

// Of each table: its header, whether a block needs an index, a few records in
// index order (one left at its defaults), and its writer.
template <class Table>
struct TableCase;

// The readers name the same steps differently.
template <class Table>
void Read(Table& table, std::string_view text) {
    // The requires test is settled at compile time for each table, so only the call that the table
    // really has is compiled.
    if constexpr (requires { table.ReadText(text); })
        table.ReadText(text);
    else
        table.ParseText(text);
}

// Copies the records out, so that they outlive the table they came from: ReadBack's table is a
// local. They keep the order in which the container walks them, and the tests compare by position.
template <class Table>
auto Kept(const Table& table) {
    std::vector<typename TableCase<Table>::Record> out;
    auto add = [&](const auto& records) {
        for (const auto& entry : records) {
            // A map's entry holds the record's pointer in its second half, a plain list's entry is
            // the pointer itself.
            if constexpr (requires { entry.second; })
                out.push_back(*entry.second);
            else
                out.push_back(*entry);
        }
    };
    // The first accessor that exists wins; a table with none of the first three must have
    // GetRecords.
    if constexpr (requires { table.GetGroups(); })
        add(table.GetGroups());
    else if constexpr (requires { table.GetAll(); })
        add(table.GetAll());
    else if constexpr (requires { table.Records(); })
        add(table.Records());
    else
        add(table.GetRecords());
    return out;
}

// Finds the index wherever the record type keeps it. The index test chooses its branch with an
// ordinary if, so this is compiled for every table, those that refuse blocks without an index
// included.
template <class Record>
int IndexOf(const Record& r) {
    if constexpr (requires { r.GetBase()->INDEX; })
        return r.GetBase()->INDEX;
    else if constexpr (requires { r.base.INDEX; })
        return r.base.INDEX;
    else if constexpr (requires { r.Base().index; })
        return r.Base().index;
    else
        return r.index;
}

template <>
struct TableCase<ZoneTable> {
    using Record = ZoneRecord;
    static constexpr const char* kHeader = "*ZONE_INFO";
    static constexpr bool kNeedsIndex = true;
    // The first record sets only its index, so the defaults must survive the trip as well. Its
    // negative index also puts it ahead of 682, as the comparison by position needs.
    static std::vector<Record> Records() {
        std::vector<Record> r(2);
        r[0].GetBase()->INDEX = -5;
        ZoneBase& b = *r[1].GetBase();
        b.INDEX = 682;
        r[1].PROJECT = "SmData\\Far.sm";
        r[1].ZONENAME = plat::Utf8ToCp949("먼 곳");
        r[1].ZONE_DATFILE = "Far.dat";
        // -32768 and -128 are the lowest values of 16 and 8 signed bits, so a reader that narrows
        // or drops the sign shows up here.
        b.LEVEL = 200, b.NAVIGATION = -7, b.ENABLE_SNOW = 1, b.MISSION_TYPE = 3, b.EXIT_ZONE = -32768;
        b.GROUP_MISSION = 52, b.NAVI_X = -128, b.PACK_INDEX = 9, b.NAVI_LOCAL = 36;
        return r;
    }
    static constexpr auto Write = &MakeZoneTableText;
};

template <>
struct TableCase<EnemyTable> {
    using Record = EnemyRecord;
    static constexpr const char* kHeader = "*ENEMY_INFO";
    static constexpr bool kNeedsIndex = true;
    static std::vector<Record> Records() {
        std::vector<Record> r(2);
        r[0].base.INDEX = 3;
        // 0.25, like the 0.5 below, is a power of two and so exact in single precision; 0.1 would
        // come back as a slightly different double.
        r[0].MISS_PROBABILITY = 0.25;  // the file holds it in single precision
        EnemyBase& b = r[1].base;
        b.INDEX = 40;
        r[1].BOSSNAME = plat::Utf8ToCp949("바위 골렘");
        r[1].BOSS_SPR = "Boss\\Golem.spr";
        r[1].MISS_PROBABILITY = 0.5;
        b.LEVEL = -3, b.PACK_INDEX = -300, b.KING = true, b.HP = INT_MAX, b.EXPERIENCE_MAGNIFICATION = 2.75;
        b.dropMoneyMin = -1, b.dropMoneyMax = 90, b.dropMoneyChance = 0.1;
        // Only the fifth slot is filled, so a writer or reader that closes up the empty ones
        // before it would move the attack.
        b.ATTACK[4] = {true, 5101, 5102, 5103, 5104, false, true};
        // A third has no finite decimal form: it reads back equal only if the writer prints enough
        // digits.
        r[1].AddDropItem(4, 1.0 / 3);
        // A negative item with no chance at all is still an entry and must not be dropped as
        // empty.
        r[1].AddDropItem(-4, 0);
        return r;
    }
    static constexpr auto Write = &EnemyTableText;
};

template <>
struct TableCase<MonsterChangeTable> {
    using Record = MonsterChangeRecord;
    static constexpr const char* kHeader = "*ENEMY_INFO";
    static constexpr bool kNeedsIndex = true;
    static std::vector<Record> Records() {
        std::vector<Record> r(2);
        r[0].base.INDEX = -1;
        // Both ends of the 32-bit range, which must pass without overflow or a lost sign.
        r[1].base = {200, INT32_MAX, 0, -2, 3, 4, INT32_MIN};
        return r;
    }
    static constexpr auto Write = &MonsterChangeTableText;
};

template <>
struct TableCase<EnemyMissileTable> {
    using Record = EnemyMissileRecord;
    static constexpr const char* kHeader = "*ENEMY_MISSILE_INFO";
    static constexpr bool kNeedsIndex = true;
    static std::vector<Record> Records() {
        std::vector<Record> r(2);
        // Values that short formats spoil: with six decimals -1e-7 becomes -0.000000, and with six
        // significant digits 123456.7 becomes 123457.
        r[0].base = {1, 2, 3, 4, 5, 6, -7, 0.1f, -1e-7f, 123456.7f, -3.5f, 0.3f, 9};
        r[1].base.INDEX = 127;
        return r;
    }
    static constexpr auto Write = &EnemyMissileTableText;
};

template <>
struct TableCase<ItemInfoTable> {
    using Record = ItemInfo;
    static constexpr const char* kHeader = "*ITEM_INFO";
    static constexpr bool kNeedsIndex = false;
    static std::vector<Record> Records() {
        std::vector<Record> r(2);
        r[0].Base().index = 1;
        r[0].Base().sellCount = 1;  // what closing the record fills in
        ItemBase& b = r[1].Base();
        b.index = 3001, b.sellCount = 10, b.maxItemCount = 99, b.character = kItemRandomCharacter;
        b.buffIndex = -32768, b.requestLevel = 5, b.statMin[kStatPunch] = 10, b.statMax[kStatMp] = -12;
        r[1].name = plat::Utf8ToCp949("수련 글러브");
        // Leading spaces must not be trimmed, nor the braces inside the value taken for those of a
        // block.
        r[1].kvMenuId = "  spaced  {}";
        r[1].spriteIndex2 = 5;
        r[1].AddOptionRange(4, -2, 9, 0.1);
        return r;
    }
    static constexpr auto Write = &FormatItemInfoText;
};

template <>
struct TableCase<BuffInfoTable> {
    using Record = BuffInfo;
    static constexpr const char* kHeader = "*BUFF_INFO";
    static constexpr bool kNeedsIndex = false;
    static std::vector<Record> Records() {
        std::vector<Record> r(2);
        r[0].index = 1;
        r[1].index = 2;
        r[1].name = plat::Utf8ToCp949("힘의 주문서");
        r[1].keepTime = 600, r[1].keepType = 1, r[1].cashBuff = 1;
        // The same kind appears twice with different amounts, so effects are a list in order and
        // not one value per kind.
        r[1].effects = {{kBuffPunch, 20}, {kBuffHp, -5}, {kBuffHp, 7}};
        return r;
    }
    static constexpr auto Write = &FormatBuffInfoText;
};

// What the two shop tables share; each adds its own Records and Write, since their groups hold
// different entries.
template <class Group>
struct ShopCase {
    using Record = Group;
    static constexpr const char* kHeader = "*ITEM_LIST";
    static constexpr bool kNeedsIndex = false;
};

template <>
struct TableCase<ShopItemList> : ShopCase<ShopItemGroup> {
    static std::vector<Record> Records() {
        std::vector<Record> r(2);
        r[0].index = 0;
        r[1].index = 8;
        // Zero and negative numbers are kept like any other, and the group before this one comes
        // back though it has no items.
        r[1].items = {2101, -3, 0};
        return r;
    }
    static constexpr auto Write = &FormatShopItemListText;
};

template <>
struct TableCase<GoldBarShopList> : ShopCase<GoldBarShopItemGroup> {
    static std::vector<Record> Records() {
        std::vector<Record> r(2);
        r[0].index = 0;
        r[1].index = 1;
        r[1].entries = {{3001, 5}, {9, 0}, {-1, -20}};
        return r;
    }
    static constexpr auto Write = &FormatGoldBarShopListText;
};

// Runs each test below once per table type. A new table joins by a TableCase specialisation and a
// place in the Tables list.
template <class Table>
class TableTest : public ::testing::Test {
protected:
    using Case = TableCase<Table>;
    using Record = typename Case::Record;

    static std::vector<Record> ReadBack(std::string_view text) {
        Table table;
        Read(table, text);
        return Kept(table);
    }
};

using Tables = ::testing::Types<ZoneTable, EnemyTable, MonsterChangeTable, EnemyMissileTable, ItemInfoTable,
                                BuffInfoTable, ShopItemList, GoldBarShopList>;
TYPED_TEST_SUITE(TableTest, Tables);

// Records equal field by field; item definitions have no operator of their own.
template <class R> bool SameRecords(const std::vector<R>& a, const std::vector<R>& b) {
    // Given both ends of both lists, std::equal also compares their lengths, so a lost or extra
    // record fails instead of being read past.
    if constexpr (std::is_same_v<R, ItemInfo>)
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), &SameDefinition);
    else
        return a == b;
}

TYPED_TEST(TableTest, WrittenRecordsReadBackEqual) {
    using Case = typename TestFixture::Case;
    const auto records = Case::Records();
    std::string text;
    ASSERT_TRUE(Case::Write(records, text));
    // Searching backwards from position 0 can match only there, so this asks whether the text
    // starts with the header.
    EXPECT_EQ(text.rfind(Case::kHeader, 0), 0u);
    EXPECT_TRUE(SameRecords(TestFixture::ReadBack(text), records)) << text;
}

TYPED_TEST(TableTest, TheTextFormsEveryReaderTakesReadAlike) {
    using Case = typename TestFixture::Case;
    const auto records = Case::Records();
    std::string written;
    ASSERT_TRUE(Case::Write(records, written));

    // Only keys change: "*INDEX 4" becomes "*index 4", while a value later on the line keeps its
    // case, as the comparison needs.
    auto lowerKeys = [](std::string text) {
        // the first word of every line, headers included
        for (size_t start = 0; start < text.size(); start = text.find('\n', start) + 1) {
            size_t i = text.find_first_not_of(" \t", start);
            // The casts matter because CP949 bytes from 0x80 up may be negative as char, which
            // isspace and tolower do not accept.
            for (; i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])); ++i)
                text[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
            // Without this, a last line with no line break would give npos + 1, which is 0, and
            // the loop would start over for ever.
            if (text.find('\n', start) == std::string::npos) break;
        }
        return text;
    };
    auto lfOnly = [](std::string text) {
        std::string out;
        for (char c : text)
            if (c != '\r') out += c;
        return out;
    };
    // Cuts from the last brace to the end, so the last block has to be closed by the end of the
    // text.
    auto withoutLastBrace = [](std::string text) { return text.substr(0, text.rfind('}')); };
    const struct {
        const char* name;
        std::function<std::string(std::string)> change;
    } forms[] = {{"keys in lower case", lowerKeys}, {"LF lines", lfOnly}, {"no last }", withoutLastBrace}};
    for (const auto& form : forms) {
        std::string text = form.change(written);
        EXPECT_TRUE(SameRecords(TestFixture::ReadBack(text), records)) << form.name << "\n" << text;
    }
}

TYPED_TEST(TableTest, BlocksWithoutAnIndexAreRefusedOrTakeTheDefaultIndex) {
    using Case = typename TestFixture::Case;
    EXPECT_TRUE(TestFixture::ReadBack("").empty());
    EXPECT_TRUE(TestFixture::ReadBack("*INDEX 4\n{\n}\n").empty());  // no header: no block

    // A header and an empty block: the least text that could make a record.
    const auto kept = TestFixture::ReadBack(std::string(Case::kHeader) + "\r\n{\r\n}\r\n");
    if (Case::kNeedsIndex) {
        EXPECT_TRUE(kept.empty());
    } else {
        ASSERT_EQ(kept.size(), 1u);
        // The expected index is that of a default-built record, so the test follows the type's own
        // default.
        EXPECT_EQ(IndexOf(kept[0]), IndexOf(typename TestFixture::Record{}));
    }
}

TYPED_TEST(TableTest, TheWriterWritesAnIndexOnce) {
    using Case = typename TestFixture::Case;
    const auto one = Case::Records()[1];
    std::string text = "kept";
    // The same index twice must make the writer fail before it touches the output, so the caller's
    // old text stays whole.
    EXPECT_FALSE(Case::Write({one, one}, text));
    EXPECT_EQ(text, "kept");
}

}  // namespace
