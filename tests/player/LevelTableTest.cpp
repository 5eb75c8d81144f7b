/*
 * Checks a table of cumulative experience thresholds and the lookups built on it in both
 * directions. A helper fills a local table for the tests of thresholds and of level lookup, so
 * these share no state. The last test must build the global table before it calls the free
 * functions, because they read that table.
 */
#include <gtest/gtest.h>

#include "player/LevelTable.h"

namespace {

LevelTable Built() {
    LevelTable t;
    t.Append(65);
    return t;
}

TEST(LevelTable, ThresholdsFollowTheGrowthRule) {
    LevelTable t = Built();
    ASSERT_EQ(t.Count(), 66);
    EXPECT_EQ(t.GetThreshold(0), 0);
    EXPECT_EQ(t.GetThreshold(1), 800);
    EXPECT_EQ(t.GetThreshold(2), 1800);
    // step after level 2: 1000 * (1 + 0.2 - 0.003) = 1197
    EXPECT_EQ(t.GetThreshold(3), 1800 + 1197);
    // differences grow steadily, and much faster once the factor jumps at 50
    int64_t prevDiff = 0;
    // Starting at 2, the first difference compared is 1800 - 800 = 1000, against the initial 0.
    for (int i = 2; i <= 65; ++i) {
        int64_t diff = t.GetThreshold(i) - t.GetThreshold(i - 1);
        EXPECT_GT(diff, prevDiff) << i;
        prevDiff = diff;
    }
    const int64_t d49 = t.GetThreshold(49) - t.GetThreshold(48);
    const int64_t d50 = t.GetThreshold(50) - t.GetThreshold(49);
    const int64_t d51 = t.GetThreshold(51) - t.GetThreshold(50);
    EXPECT_LT(static_cast<double>(d50) / d49, 1.1);
    EXPECT_GT(static_cast<double>(d51) / d50, 1.2);
}

TEST(LevelTable, LevelOfExperience) {
    LevelTable t = Built();
    const int64_t e64 = t.GetThreshold(64);
    struct Case {
        int64_t exp;
        int level;
    } cases[] = {
        {-1, 0}, {0, 1}, {799, 1}, {800, 2}, {1799, 2}, {1800, 3},
        {e64 - 1, 64}, {e64, 65}, {t.GetThreshold(65), 65}, {INT64_MAX, 65},
    };
    // The level is the number of thresholds at or below the experience, held at 65: 799 reaches
    // only threshold 0 and gives 1, 800 reaches two and gives 2.
    for (const Case& c : cases) EXPECT_EQ(t.FindLevel(c.exp), c.level) << c.exp;
}

TEST(LevelTable, GlobalTableAndExperienceForLevel) {
    LevelTable::Build(65);
    EXPECT_EQ(GetExpForLevel(0), 0);
    EXPECT_EQ(GetExpForLevel(1), 0);
    EXPECT_EQ(GetExpForLevel(2), 800);
    EXPECT_EQ(GetExpForLevel(66), LevelTable::Global().GetThreshold(65));
    // past the table reads its end instead of running off it
    EXPECT_EQ(GetExpForLevel(500), GetExpForLevel(66));
    EXPECT_EQ(GetLevelForExp(800), 2);
}

}  // namespace
