/*
 * Checks the skill list, which keeps a level for each pair of numbers, and the table that turns
 * skill points into bonuses. A list is filled from text by Parse or entry by entry by SetLevel,
 * and ToText writes it back in a normal form. The free points and the total are counters beside
 * the entries: Parse leaves the free points alone, while Raise spends them. The conversion table
 * is one shared object that is only read here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/SkillList.h"

namespace {

TEST(SkillListText, ParseThenToText) {
    struct Case {
        const char* text;
        const char* written;
    };
    const Case cases[] = {
        {"3:0:7,3:2:10", "3:0:7,3:2:10"},
        {"", ""},
        {"3:1", "3:1:0"},                        // missing fields are 0
        {"3:1:4:9", "3:1:4"},                    // extra fields are ignored
        {",,0:3:12,,0:5:2,", "0:3:12,0:5:2"},    // empty pieces are skipped
        {"0:3:1,0:3:2", "0:3:1,0:3:2"},          // duplicates stay
        {"-1:+2:x7", "-1:2:0"},                  // a sign and leading digits; none reads 0
        {"5:6:12abc", "5:6:12"},
        {"1:2:99999999999", "1:2:2147483647"},   // too large stops at the range's end
        {" 1:2:3", "0:2:3"},                     // no whitespace in the form
        {"7", "7:0:0"},
    };
    for (const Case& c : cases) {
        SkillList list;
        list.SetFreePoints(4);
        list.SetLevel(9, 9, 9);  // replaced by the text
        // Parse reports 0 even for the malformed texts: it repairs or skips a bad piece and does
        // not refuse the whole text.
        EXPECT_EQ(list.Parse(c.text), 0) << c.text;
        EXPECT_EQ(list.ToText(), c.written) << c.text;
        EXPECT_EQ(list.GetFreePoints(), 4) << c.text;
    }
}

TEST(SkillListText, TheFirstOfDuplicatesCountsAndSetLevelKeepsOneEntry) {
    SkillList list;
    list.Parse("0:3:1,0:3:2");
    EXPECT_EQ(list.GetLevel(0, 3), 1);
    EXPECT_EQ(list.GetLevel(0, 4), 0);
    EXPECT_EQ(list.Find(0, 4), nullptr);

    SkillList other;
    other.SetLevel(2, 5, 3);
    other.SetLevel(2, 5, 8);
    other.SetLevel(1, 0, 1);
    // The second SetLevel for 2:5 changes the entry in place, and new ones go to the end. The text
    // keeps the order of adding and is not sorted.
    EXPECT_EQ(other.ToText(), "2:5:8,1:0:1");
}

TEST(SkillListCounters, ClearEmptiesAllAndClearEntriesKeepsTheCounters) {
    SkillList list;
    list.SetFreePoints(3);
    list.SetTotal(10);
    // The five points go to both counters: 3 becomes 8 and 10 becomes 15.
    list.AddFivePoints();
    EXPECT_EQ(list.GetFreePoints(), 8);
    EXPECT_EQ(list.GetTotal(), 15);
    list.Parse("1:1:1");
    list.ClearEntries();
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(list.GetFreePoints(), 8);
    list.Parse("1:1:1");
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(list.GetFreePoints(), 0);
    EXPECT_EQ(list.GetTotal(), 0);
}

TEST(SkillListRaise, SpendsOneFreePointUpToFive) {
    struct Case {
        const char* name;
        int free;
        int held;  // -1: no entry
        int result;
        int freeAfter;
        int pointsAfter;
        size_t entries;
    };
    const Case cases[] = {
        {"no free point", 0, -1, -1, 0, 0, 0},
        {"negative free points", -2, 3, -1, -2, 3, 1},
        {"a new entry starts at 0", 2, -1, 1, 1, 1, 1},
        {"an entry below 5", 1, 4, 5, 0, 5, 1},
        {"an entry at 5", 3, 5, -1, 3, 5, 1},
    };
    for (const Case& c : cases) {
        SkillList list;
        list.SetFreePoints(c.free);
        // A case with -1 leaves the list empty, so Raise has to make the entry itself. When it
        // refuses for want of free points, it must not leave an empty entry behind, hence the
        // expected count of 0.
        if (c.held >= 0) list.SetLevel(2, 6, c.held);
        EXPECT_EQ(list.Raise(2, 6), c.result) << c.name;
        EXPECT_EQ(list.GetFreePoints(), c.freeAfter) << c.name;
        EXPECT_EQ(list.GetLevel(2, 6), c.pointsAfter) << c.name;
        EXPECT_EQ(list.Count(), c.entries) << c.name;
    }
}

TEST(SkillListRaise, TheScaledLevelIsSixSeventhsAboveTwelve) {
    // The level is 12 + points * 6 / 7, cut to a whole number: 2 points give 12 / 7 = 1 and so 13,
    // 64 give 384 / 7 = 54 and so 66. Negative points count as 0, so the result does not fall
    // below 12.
    const std::vector<std::pair<int, int>> cases = {{-3, 12}, {0, 12}, {1, 12}, {2, 13}, {7, 18}, {64, 66}};
    for (auto [points, scaled] : cases) {
        SkillList list;
        list.SetLevel(0, 0, points);
        EXPECT_EQ(list.GetScaledLevel(0, 0), scaled) << points;
    }
    // A missing entry counts as 0 points.
    EXPECT_EQ(SkillList().GetScaledLevel(0, 0), 12);
}

TEST(SkillPointConversion, BonusesByKindAtTheEdges) {
    struct Case {
        int kind, points;
        int field, match;
    };
    // The field bonus is ten times the points, but a hundred times for kind 3 and the bare points
    // for kind 4. The match bonus equals the points, except for kind 2 with a third and kind 3
    // with 40 thirds, cut to whole numbers: 64 * 40 / 3 = 853. Kinds outside 0 to 9 and points
    // outside 0 to 64 give 0 instead of reading past the table.
    const Case cases[] = {
        {0, 64, 640, 64}, {1, 64, 640, 64}, {2, 64, 640, 21}, {3, 64, 6400, 853}, {4, 64, 64, 64},
        {5, 64, 640, 64}, {9, 64, 640, 64}, {2, 5, 50, 1},    {3, 1, 100, 13},    {0, 0, 0, 0},
        {3, 65, 0, 0},    {4, 65, 0, 0},    {0, -1, 0, 0},    {10, 5, 0, 0},      {-1, 5, 0, 0},
    };
    const SkillPointConversion& c = SkillPointConversion::Instance();
    for (const Case& k : cases) {
        EXPECT_EQ(c.GetFieldBonus(k.kind, k.points), k.field) << k.kind << " " << k.points;
        EXPECT_EQ(c.GetMatchBonus(k.kind, k.points), k.match) << k.kind << " " << k.points;
    }
    EXPECT_EQ(&SkillPointConversion::Instance(), &c);
}

TEST(SkillPointConversion, TheProductsMatchTheIntegerRulesOverTheWholeRange) {
    const SkillPointConversion& c = SkillPointConversion::Instance();
    // Each value is tried because a slip in rounding may show only at some of them: a factor
    // slightly below a third would turn 3 points into 0 instead of 1.
    for (int p = 0; p <= kMaxSkillPoints; ++p) {
        EXPECT_EQ(c.GetMatchBonus(2, p), p / 3) << p;
        EXPECT_EQ(c.GetMatchBonus(3, p), p * 40 / 3) << p;
        EXPECT_EQ(c.GetFieldBonus(3, p), p * 100) << p;
        EXPECT_EQ(c.GetFieldBonus(7, p), p * 10) << p;
    }
}

}  // namespace
