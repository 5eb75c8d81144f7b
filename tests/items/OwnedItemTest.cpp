/*
 * Checks an owned Item against the definitions lent by the fixture: binding by index, counts and
 * limits, options as text, periods, copying and resale prices. An item takes its limits, texts and
 * prices from the record it is bound to, so most tests begin with Bound(index) and then use
 * setters and getters. Without a record the queries answer null or 0. The last test covers the
 * name lookups, which need the text table and no item.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "items/Item.h"
#include "items/ItemFixture.h"
#include "media/TextTable.h"
#include "support/ManualClock.h"
#include "support/MessageBoxRecorder.h"

namespace {
using Options = std::vector<std::pair<int32_t, int32_t>>;

// GoogleTest builds a new fixture for each test, so the table is lent afresh. The records differ
// in the keys they leave out, and the tests lean on those gaps: record 4 has no sell count, and
// record 2 is the one with a period.
class OwnedItem : public ::testing::Test {
protected:
    LentTables tables{ItemRecord(1, "*MAX_ITEM_COUNT 10\n*MAX_LIFE 50\n*CHARACTER 5\n*NAME \"Potion\"\n") +
                      ItemRecord(2, "*REQUEST_LEVEL 30\n*USE_PERIOD_HOUR 24\n") +
                      ItemRecord(3, "*PRICE 1000\n*SELL_COUNT 10\n*MAX_ITEM_COUNT 99\n") +
                      ItemRecord(4, "*PRICE 5\n*MAX_ITEM_COUNT 9\n") +
                      ItemRecord(5, "*PRICE 10\n*SELL_COUNT 20\n*MAX_ITEM_COUNT 99\n") +
                      ItemRecord(6, "*DISCRIPTION \"Heals\"\n*USE_DISCRIPTION \"Drink it\"\n*KV_MENU_ID \"kv7\"\n"
                                    "*ENABLE_DROP 1\n*ENABLE_SELL 1\n*CASH_PRICE 300\n*SHOP_TAB 2\n"
                                    "*SPRITE_INDEX2 41\n*DRESS_TYPE 3\n")};

    // An index without a record gives back an empty item rather than an error.
    static Item Bound(int32_t index) {
        Item it;
        it.Bind(index);
        return it;
    }
    static Options OptionsOf(const Item& it) {
        Options o;
        it.GetOptions(o);
        return o;
    }
};
}  // namespace

TEST_F(OwnedItem, ResetEmptiesAllButTheCharacterByte) {
    Item it = Bound(1);
    // 7 differs from the 5 in record 1, so the check after Reset shows that the value set by hand
    // survives.
    it.SetCharacter(7);
    it.SetCount(4);
    it.AddOption(4, 3);
    ASSERT_STREQ(it.GetName(), "Potion");
    it.Reset();
    EXPECT_TRUE(it.IsEmpty());
    EXPECT_EQ(it.GetName(), nullptr);
    EXPECT_EQ(it.GetCount(), 0);
    EXPECT_TRUE(OptionsOf(it).empty());
    EXPECT_EQ(it.GetCharacter(), 7);
}

TEST_F(OwnedItem, DefinitionQueriesAnswerTheRecordOrNothingWithoutOne) {
    const Item defined = Bound(6), plain = Bound(1), none;
    EXPECT_STREQ(defined.GetDescription(), "Heals");
    EXPECT_STREQ(defined.GetUseDescription(), "Drink it");
    EXPECT_STREQ(defined.GetKvMenuId(), "kv7");
    EXPECT_TRUE(defined.IsDroppable());
    EXPECT_TRUE(defined.IsSellable());
    EXPECT_EQ(defined.GetCashPrice(), 300);
    EXPECT_EQ(defined.GetShopTab(), 2);
    EXPECT_EQ(defined.GetSpriteIndex2(), 41);
    EXPECT_EQ(defined.GetDressType(), 3);
    // a record without the keys: the table's defaults
    EXPECT_STREQ(plain.GetDescription(), "");
    EXPECT_FALSE(plain.IsDroppable());
    EXPECT_FALSE(plain.IsSellable());
    // An absent sprite key reads as -1, while an item without any definition answers 0, as checked
    // below.
    EXPECT_EQ(plain.GetSpriteIndex2(), -1);
    // no definition: no text and 0
    EXPECT_EQ(none.GetDescription(), nullptr);
    EXPECT_EQ(none.GetUseDescription(), nullptr);
    EXPECT_EQ(none.GetKvMenuId(), nullptr);
    EXPECT_FALSE(none.IsDroppable());
    EXPECT_FALSE(none.IsSellable());
    EXPECT_EQ(none.GetCashPrice() + none.GetShopTab() + none.GetSpriteIndex2() + none.GetDressType(), 0);
}

TEST_F(OwnedItem, BindingAnUndefinedIndexChangesNothingAndTheSettersThenRefuse) {
    Item it;
    it.Bind(99);
    EXPECT_TRUE(it.IsEmpty());
    // The maxima come from the definition. Without one there is nothing to check against, so both
    // setters leave 0.
    it.SetCount(3);
    it.SetLife(3);
    EXPECT_EQ(it.GetCount(), 0);
    EXPECT_EQ(it.GetLife(), 0);
    EXPECT_EQ(it.GetMaxCount(), 0);
    EXPECT_EQ(it.GetRequiredLevel(), 0);
}

TEST_F(OwnedItem, CountAndLifeStopAtTheDefinitionsMaximumButHaveNoFloor) {
    Item it = Bound(1);
    it.SetCount(10);
    it.SetCount(11);
    EXPECT_EQ(it.GetCount(), 10);
    it.SetCount(-4);
    EXPECT_EQ(it.GetCount(), -4);
    it.SetLife(50);
    it.SetLife(51);
    EXPECT_EQ(it.GetLife(), 50);
    // A negative character is ignored, unlike a negative count: the 5 that Bind took from the
    // record stays.
    it.SetCharacter(-2);
    EXPECT_EQ(it.GetCharacter(), 5);
}

TEST_F(OwnedItem, OptionTextsParseAndFormat) {
    struct Case {
        const char* text;
        Options want;
    };
    // Parts are split at commas and empty ones are skipped. A missing value counts as 0, and an id
    // that already has a nonzero value keeps it. Numbers may have a leading space and a sign and
    // end at the first other character, so "+8x:9" gives 8; too large a number stops at
    // 2147483647.
    const Case cases[] = {
        {"4:3,5:10", {{4, 3}, {5, 10}}},
        {"4:0,4:7", {{4, 0}, {4, 7}}},  // a zero value does not hold the id
        {"4:7,4:9", {{4, 7}}},
        {"", {}},
        {",,4:1,,", {{4, 1}}},
        {"4", {{4, 0}}},
        {" -3:+8x:9", {{-3, 8}}},
        {"99999999999:1", {{2147483647, 1}}},
    };
    for (const Case& c : cases) {
        Item it = Bound(1);
        it.ParseOptions(c.text);
        EXPECT_EQ(OptionsOf(it), c.want) << c.text;
    }
    Item it = Bound(1);
    it.AddOption(4, 3);
    it.AddOption(5, 10);
    EXPECT_EQ(it.FormatOptions(), "4:3,5:10");
    Item back = Bound(1);
    back.ParseOptions(it.FormatOptions());
    EXPECT_EQ(OptionsOf(back), OptionsOf(it));
}

TEST_F(OwnedItem, TheLevelOptionLowersTheRequiredLevelAsASignedByte) {
    Item it = Bound(2);
    it.AddOption(kOptionRequiredLevelDown, 5);
    // 30 - 5 = 25. The value is read as a signed byte, so 0xFF below counts as -1 and raises the
    // level: 30 + 1 = 31.
    EXPECT_EQ(it.GetRequiredLevel(), 25);
    Item wrapped = Bound(2);
    wrapped.AddOption(kOptionRequiredLevelDown, 0xFF);  // -1 as a byte
    EXPECT_EQ(wrapped.GetRequiredLevel(), 31);
}

TEST_F(OwnedItem, OnlyAPeriodItemExpiresAtItsEnd) {
    ManualClock clock;
    Item plain = Bound(1);
    // An end time of 0 lies long past, yet record 1 has no period, so the item does not expire.
    plain.GetEndTime() = 0;
    EXPECT_FALSE(plain.IsExpired());
    Item period = Bound(2);
    period.GetEndTime() = CalendarTimeNow() + 1;
    EXPECT_FALSE(period.IsExpired());
    // After these 1000 ms the clock stands exactly at the end time, which already counts as
    // expired.
    clock.Advance(1000);
    EXPECT_TRUE(period.IsExpired());
}

TEST_F(OwnedItem, APeriodStartsAtALocalHourAndLastsItsHours) {
    Item it = Bound(2);
    it.SetPeriodStart(20240301, 9);
    EXPECT_EQ(it.GetEndTime() - it.GetStartTime(), 24 * 3600);
    Item early = Bound(2);
    // A date before 2000 and a negative hour are both raised to the floor, the first hour of 1
    // January 2000.
    early.SetPeriodStart(19991231, -5);
    Item floor = Bound(2);
    floor.SetPeriodStart(20000101, 0);
    EXPECT_EQ(early.GetStartTime(), floor.GetStartTime());
    // Month 13, day 0 and hour 24 are each just outside their range, and the start time stays 0.
    for (auto [date, hour] : {std::pair{20241301, 0}, {20240100, 0}, {20240101, 24}}) {
        Item bad = Bound(2);
        bad.SetPeriodStart(date, hour);
        EXPECT_EQ(bad.GetStartTime(), 0) << date << " " << hour;
    }
}

TEST_F(OwnedItem, CopyFromTakesEveryFieldAndBindsAgain) {
    Item a = Bound(1);
    a.SetCount(6);
    a.SetLife(9);
    a.SetCharacter(3);
    // Five different values, so two fields swapped in the copy would show up.
    a.SetPunchPower(1), a.SetKickPower(2), a.SetDefence(3), a.SetHp(4), a.SetMp(5);
    a.AddOption(5, 2);
    a.GetStartTime() = 11;
    a.GetEndTime() = 22;
    // Bound to another record first: the name "Potion" can appear only if CopyFrom binds b to
    // record 1 again.
    Item b = Bound(3);
    b.CopyFrom(a);
    EXPECT_EQ(b.GetIndex(), 1);
    EXPECT_STREQ(b.GetName(), "Potion");
    EXPECT_EQ(b.FormatOptions(), "5:2");
    EXPECT_EQ(std::vector<int>({b.GetCount(), b.GetLife(), b.GetCharacter(), b.GetPunchPower(), b.GetKickPower(),
                                b.GetDefence(), b.GetHp(), b.GetMp()}),
              std::vector<int>({6, 9, 3, 1, 2, 3, 4, 5}));
    EXPECT_EQ(b.GetStartTime(), 11);
    EXPECT_EQ(b.GetEndTime(), 22);
}

TEST_F(OwnedItem, ResalePrices) {
    struct Case {
        int32_t item, count, price;
    };
    // Item 3 brings 70 for seven pieces, and a count of 0 brings 100. Item 4 has no sell count and
    // a price of 5, and brings 0; item 5 brings 1 whether there is one piece or 90.
    for (const Case& c : {Case{3, 7, 70}, Case{3, 0, 100}, Case{4, 3, 0}, Case{5, 1, 1}, Case{5, 90, 1}}) {
        Item it = Bound(c.item);
        it.SetCount(c.count);
        EXPECT_EQ(GetItemResellPrice(it), c.price) << c.item << " x" << c.count;
    }
    EXPECT_EQ(GetItemMaxCount(3), 99);
    EXPECT_EQ(GetItemMaxCount(77), 0);
}

TEST_F(OwnedItem, NamesOfGradesFightersAndSlots) {
    {
        // The first GetInstance builds the text table and reports the absent file in a message
        // box. The recorder catches that, and the block ends its life before the checks.
        MessageBoxRecorder quiet;  // no text table file here
        TextTable::GetInstance();
    }
    // Numbers without a name of their own mostly fall back to a default entry: grades 5 and -1 to
    // grade 0, character 12 to 0, equip type -3 to 2. Character 25 has the fixed text "Unknown",
    // and option 22 an empty one.
    EXPECT_EQ(ItemGradeName(5), ItemGradeName(0));
    EXPECT_EQ(ItemGradeName(-1), ItemGradeName(0));
    EXPECT_NE(ItemGradeName(10), ItemGradeName(0));
    EXPECT_EQ(CharacterName(12), CharacterName(0));
    EXPECT_EQ(CharacterName(25), "Unknown");
    EXPECT_EQ(EquipTypeName(0), " ");
    EXPECT_EQ(EquipTypeName(-3), EquipTypeName(2));
    EXPECT_EQ(ItemOptionName(22), "");
    EXPECT_EQ(ItemUsePlaceName(9), ItemUsePlaceName(0));
}
