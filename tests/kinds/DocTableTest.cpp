/*
 * Reads real pages under docs through doc::TableRows and checks the rows and cells that come back,
 * so an edit to those pages can fail a test here.
 */
#include <gtest/gtest.h>

#include "support/DocTable.h"

namespace {

TEST(DocTable, ReadsTheRowsOfTheTableUnderAHeadingAndNothingPastIt) {
    const auto screens = doc::TableRows("docs/screens.md", "# Where the screens open");
    // Fatal, because front() on the next lines needs at least one row.
    ASSERT_GE(screens.size(), 40u);
    EXPECT_EQ(screens.front().size(), 3u);
    EXPECT_EQ(screens.front()[0], "1");
    for (const auto& row : screens) EXPECT_EQ(row.size(), 3u) << row[0];
    EXPECT_TRUE(doc::TableRows("docs/screens.md", "# No such heading").empty());
    EXPECT_TRUE(doc::TableRows("docs/no-such-page.md", "# Where the screens open").empty());
}

TEST(DocTable, EveryRowOfTheKindsTablesNamesAKindItsContentAndItsPlace) {
    for (const char* heading : {"## Rides and pets", "## Fighters", "## Enemies",
                                "## Fields, stages and platforms", "## Rooms", "## Arenas"}) {
        const auto rows = doc::TableRows("docs/kinds.md", heading);
        // With no rows the loop below would check nothing and pass, so a renamed heading has to
        // fail here.
        EXPECT_FALSE(rows.empty()) << heading;
        for (const auto& row : rows) {
            ASSERT_EQ(row.size(), 3u) << heading;
            for (const auto& cell : row) EXPECT_FALSE(cell.empty()) << heading << ": " << row[0];
        }
    }
}

}  // namespace
