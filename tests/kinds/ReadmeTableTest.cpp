/*
 * Pins the README table reader to known rows, then uses it to require three filled cells in each
 * row it returns for the kinds tables.
 */
#include <gtest/gtest.h>

#include "support/ReadmeTable.h"

namespace {

TEST(ReadmeTable, ReadsTheRowsOfTheTableUnderAHeadingAndNothingPastIt) {
    const auto screens = readme::TableRows("## Where the screens open");
    // Fatal, so front() below is never called on an empty list.
    ASSERT_GE(screens.size(), 40u);
    EXPECT_EQ(screens.front().size(), 3u);
    EXPECT_EQ(screens.front()[0], "1");
    for (const auto& row : screens) EXPECT_EQ(row.size(), 3u) << row[0];
    EXPECT_TRUE(readme::TableRows("## No such heading").empty());
}

TEST(ReadmeTable, EveryRowOfTheKindsTablesNamesAKindItsContentAndItsPlace) {
    for (const char* heading : {"### Rides and pets", "### Fighters", "### Enemies",
                                "### Fields, stages and platforms", "### Rooms", "### Arenas"})
        for (const auto& row : readme::TableRows(heading)) {
            // Fatal, so the row[0] in the message below exists.
            ASSERT_EQ(row.size(), 3u) << heading;
            for (const auto& cell : row) EXPECT_FALSE(cell.empty()) << heading << ": " << row[0];
        }
}

}  // namespace
