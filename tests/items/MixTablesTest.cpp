/*
 * Checks the fee, fit and membership lookups behind item mixing against fixed expected values. The
 * mix fee is read from bound items, so that test first lends item tables built from text for
 * grades 0 to 10. The other lookups take a bare grade or item index and need no set-up. Case
 * tables drive the longer tests, and their looped checks print the failing case.
 */
#include <gtest/gtest.h>

#include <string>

#include "items/ItemFixture.h"
#include "items/MixState.h"

namespace {

// Items of grades 0..10 at 100 + grade.
std::string GradedItems() {
    std::string text;
    for (int g = 0; g <= 10; ++g) text += ItemRecord(100 + g, "*TYPE " + std::to_string(g) + "\n");
    return text;
}

// Grade 10 binds item 110. Keep the argument within 0..10, the range GradedItems writes records
// for.
Item Graded(int grade) {
    Item item;
    item.Bind(100 + grade);
    return item;
}

TEST(MixTables, ItemMixFeeGoesByTheHighestGrade) {
    LentTables tables(GradedItems());
    struct Case {
        int a, b, c, fee;
    };
    // The highest grade counts wherever it stands: {0, 2, 1} costs 1000 for its 2 and {0, 8, 3}
    // costs 50000 for its 8. Fees do not rise steadily, as a maximum of 5 or 6 costs 300, the same
    // as grade 0.
    const Case cases[] = {{0, 0, 0, 300}, {1, 0, 0, 600},   {0, 2, 1, 1000},   {3, 3, 3, 3000},
                          {5, 5, 5, 300}, {4, 6, 5, 300},   {7, 0, 0, 10000},  {0, 8, 3, 50000},
                          {9, 9, 9, 100000}, {2, 10, 0, 1000000}};
    for (const Case& c : cases) {
        const Item a = Graded(c.a), b = Graded(c.b), d = Graded(c.c);
        EXPECT_EQ(GetItemMixFee(&a, &b, &d), c.fee) << c.a << c.b << c.c;
    }
    const Item a = Graded(3);
    // One null among the three is enough for -1, even when the other two are valid.
    EXPECT_EQ(GetItemMixFee(&a, nullptr, &a), -1);
}

TEST(MixTables, ItemEnchantFeeByGrade) {
    // The position is the grade. Grades 5 and 6 cost 1000000 here, unlike in the mix fee, and so
    // does the negative grade below.
    const int fees[] = {300, 600, 1000, 3000, 1000000, 1000000, 1000000, 10000, 50000, 100000, 1000000, 1000000};
    for (int g = 0; g < 12; ++g) EXPECT_EQ(GetItemEnchantFee(g), fees[g]) << g;
    EXPECT_EQ(GetItemEnchantFee(-1), 1000000);
}

TEST(MixTables, FittingTablesAcceptAnythingForAGradeWithoutARow) {
    struct Case {
        const char* name;
        // The lookups share this signature, so one loop can run them all through the pointer.
        bool (*fits)(int32_t, int);
        int32_t item;
        int grade;
        bool fits_;
    };
    // The answer belongs to the pair, not the item: 5189 passes on 7 and fails on 8. Grade 10
    // differs by table too, refusing stone 8213 but taking 5190.
    const Case cases[] = {
        {"stone 0..2", MixStoneFits, 8209, 2, true},
        {"stone of 3 on 0", MixStoneFits, 8210, 0, false},
        {"stone 20223 on 7", MixStoneFits, 20223, 7, true},
        {"stone of 8 on 9", MixStoneFits, 8212, 9, false},
        {"any stone on 4", MixStoneFits, 8238, 4, true},
        {"no stone on 10", MixStoneFits, 8213, 10, false},
        {"100% of 7 on 7", SureMixItemFits, 5189, 7, true},
        {"100% of 7 on 8", SureMixItemFits, 5189, 8, false},
        {"any 100% on 3", SureMixItemFits, 5191, 3, true},
        {"any 100% on 10", SureMixItemFits, 5190, 10, true},
        {"powder 20213 on 3", PowderOrStoneFits, 20213, 3, true},
        {"powder 20213 on 7", PowderOrStoneFits, 20213, 7, false},
        {"stone 8202 on 10", PowderOrStoneFits, 8202, 10, true},
        {"any powder on 5", PowderOrStoneFits, 8224, 5, true},
        {"bead of 0..3 on 3", BeadOrBookFits, 8214, 3, true},
        {"bead 20219 on 4", BeadOrBookFits, 20219, 4, true},
        {"bead of 7 on 8", BeadOrBookFits, 8207, 8, false},
        {"book 8243 on 11", BeadOrBookFits, 8243, 11, true},
        {"token on 5", UnbindTokenFits, 8523, 5, true},
        {"token 8526 on 10", UnbindTokenFits, 8526, 10, true},
        {"token 8525 on 10", UnbindTokenFits, 8525, 10, false},
        {"token 20230 on 7", UnbindTokenFits, 20230, 7, true},
        {"everyone's stone", ConversionStoneFits, 5024, 9, true},
        {"odd 5023 is no stone", ConversionStoneFits, 5023, 9, false},
        {"stone of 3 or less", ConversionStoneFits, 11060, 0, true},
        {"stone of 4 on 5", ConversionStoneFits, 11000, 5, false},
        {"stone 8260 on 6", ConversionStoneFits, 8260, 6, true},
        {"stone 8290 on 11", ConversionStoneFits, 8290, 11, true},
    };
    for (const Case& c : cases) EXPECT_EQ(c.fits(c.item, c.grade), c.fits_) << c.name;
}

TEST(MixTables, ItemSets) {
    // UnbindTokenFits takes 8526 on grade 10, yet the next two indices are no tokens, so a range
    // running on past 8526 would fail here.
    EXPECT_FALSE(IsUnbindToken(8527));
    EXPECT_FALSE(IsUnbindToken(8528));
    EXPECT_TRUE(IsUnbindToken(20232));
    EXPECT_TRUE(IsExchangeableItem(701));
    EXPECT_TRUE(IsExchangeableItem(12431));
    EXPECT_FALSE(IsExchangeableItem(761));
    EXPECT_FALSE(CanCarrySkill5(760));
    EXPECT_TRUE(CanCarrySkill5(8990));
    EXPECT_TRUE(IsNewSkillItem(20028));
    EXPECT_FALSE(IsNewSkillItem(20029));
    EXPECT_TRUE(IsMagicBead(20221) && IsMagicBook(8239) && IsMagicPowder(8220) && IsStrikingStone(20218));
    EXPECT_TRUE(IsMixStone(20224) && IsSureMixItem(5191));
}

}  // namespace
