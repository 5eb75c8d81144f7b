/*
 * Checks Card through its setters, getters and text functions, then the fee and name functions
 * that go with it. The tests build their cards on the stack, so a test can be changed without
 * touching the cards of another. The last test also brings up the TextTable singleton, which
 * outlives it. Option lists are compared as vectors of id and value pairs, so the order in which a
 * card holds its options counts as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "items/Card.h"
#include "media/TextTable.h"
#include "support/MessageBoxRecorder.h"

namespace {
using Options = std::vector<std::pair<int32_t, int32_t>>;

Options OptionsOf(const Card& c) {
    Options o;
    c.GetOptions(o);
    return o;
}

Card Graded(int grade) {
    Card c;
    c.SetKind(kCardNormal);
    c.SetGrade(grade);
    return c;
}
}  // namespace

TEST(Card, ResetGivesAnEmptyCardAndMarksEverythingChanged) {
    Card c;
    c.SetKind(kCardNamed);
    c.SetLetter('Q');
    c.SetName("Hero");
    c.SetHp(40);
    // The mask is cleared here so that the 63 read after Reset can only have come from Reset.
    c.ClearChanged();
    c.Reset();
    EXPECT_TRUE(c.IsEmpty());
    EXPECT_EQ(c.GetLetter(), 'A');
    EXPECT_EQ(c.GetName(), "");
    EXPECT_EQ(c.GetHp(), 0);
    EXPECT_EQ(c.GetCharacter(), -1);
    EXPECT_EQ(c.GetChanged(), 63);
    // the plain setters leave the mask alone; the extra value marks it
    c.ClearChanged();
    c.SetGrade(3);
    EXPECT_EQ(c.GetChanged(), 0);
    c.SetExtraValue(1);
    EXPECT_EQ(c.GetChanged(), 63);
}

TEST(Card, OptionTexts) {
    struct Case {
        const char* text;
        Options want;
    };
    // A comma ends an option and a colon splits id from value; a missing value reads as 0, so "7"
    // gives {7, 0}. An id already held keeps its first value, which is why "7:1,7:2" leaves only
    // {7, 1}. An option with a negative id is dropped.
    const Case cases[] = {
        {"7:1,14:30", {{7, 1}, {14, 30}}},
        {"7,14:5", {{7, 0}, {14, 5}}},
        {"7:1,7:2", {{7, 1}}},
        {"-3:5", {}},
        {"7:-1,7:4", {{7, -1}, {7, 4}}},  // a negative value does not hold the id
    };
    for (const Case& c : cases) {
        Card card;
        card.ParseOptions(c.text);
        EXPECT_EQ(OptionsOf(card), c.want) << c.text;
    }
    Card card;
    card.ParseOptions("14:30,7:0");
    // an option of value 0 is held: it unlocks its new skill
    EXPECT_EQ(card.GetOptionValue(7), 0);
    // An id that is not held answers -1, which keeps it apart from a held option of value 0.
    EXPECT_EQ(card.GetOptionValue(8), -1);
    // The text listed 14 before 7; sorting orders by id, so the formatted text starts with 7.
    card.SortOptions();
    EXPECT_EQ(card.FormatOptions(), "7:0,14:30");
}

TEST(Card, CopyFromTakesEveryField) {
    Card a;
    a.SetKind(kCardJobChange);
    a.SetGrade(4);
    a.SetCharacter(12);
    a.SetLetter('C');
    a.SetName("Cro");
    a.SetHandAttack(1), a.SetFootAttack(2), a.SetDefence(3), a.SetHp(4), a.SetMp(5);
    // Valid indexes run from 0 to 4. The 77 must not show up in the five values compared below.
    a.SetValue(5, 77), a.SetValue(-1, 77);  // no sixth value: ignored
    a.SetExtraValue(9);
    a.ParseOptions("7:1");
    Card b;
    b.CopyFrom(a);
    EXPECT_EQ(b.GetKind(), kCardJobChange);
    EXPECT_TRUE(b.IsMixableKind());
    EXPECT_EQ(b.GetGrade(), 4);
    EXPECT_EQ(b.GetCharacter(), 12);
    EXPECT_EQ(b.GetLetter(), 'C');
    EXPECT_EQ(b.GetName(), "Cro");
    EXPECT_EQ(std::vector<int>({b.GetHandAttack(), b.GetFootAttack(), b.GetDefence(), b.GetHp(), b.GetMp()}),
              std::vector<int>({1, 2, 3, 4, 5}));
    EXPECT_EQ(b.GetExtraValue(), 9);
    EXPECT_EQ(b.FormatOptions(), "7:1");
}

TEST(Card, FeesByGrade) {
    const Card a = Graded(2), b = Graded(9), c = Graded(0);
    EXPECT_EQ(GetCardMixFee(&a, &b, &c), 2000000);
    // The same three grades in another order cost the same. A null card gives -1 instead of a fee.
    EXPECT_EQ(GetCardMixFee(&c, &a, &b), 2000000);
    EXPECT_EQ(GetCardMixFee(&a, nullptr, &c), -1);
    EXPECT_EQ(GetJobChangeFee(3), 10000000);
    EXPECT_EQ(GetJobChangeFee(7), 300000);
    EXPECT_EQ(GetCardEnchantFee(12), 1000000);
    // Grades 12 and -1 both get a fee here, not the -1 that a null card gets.
    EXPECT_EQ(GetCardEnchantFee(-1), 1000000);
    EXPECT_EQ(GetCardConversionFee(&b), 10000000);
    EXPECT_EQ(GetCardConversionFee(nullptr), -1);
    const Card top = Graded(11), low = Graded(1);
    EXPECT_EQ(GetCardMixFee(&low, &low, &top), 10000000);
}

TEST(Card, NamesOutsideTheirListsAreEmpty) {
    {
        MessageBoxRecorder quiet;  // no text table file here
        // The table is first asked for while the recorder stands, so a message box about the
        // absent file is caught by it and does not interrupt the run.
        TextTable::GetInstance();
    }
    EXPECT_EQ(CardKindName(6), "");
    EXPECT_EQ(CardGradeName(12), "");
    EXPECT_EQ(CardPlayTypeName(0), "");
    EXPECT_EQ(CardOptionName(5), "");
    EXPECT_NE(CardOptionName(14), "");
}
