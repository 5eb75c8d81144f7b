// The README's row of the field of monsters against the sample folder: the
// zone is a field whose minimap shows its monsters, and the monsters the
// local servers bring in stand on its placement.
#include <gtest/gtest.h>

#include <string>

#include "FieldPlacement.h"
#include "support/ReadmeTable.h"
#include "support/TempDir.h"

namespace {

TEST(FieldMonsterKinds, TheFieldOfMonstersRowHoldsAgainstTheSampleFolder) {
    InGameFolder game;
    ASSERT_TRUE(game.ok());
    ZoneTable zones;
    ASSERT_EQ(zones.Load(kZoneTableFile), 0);
    bool found = false;
    for (const auto& row : readme::TableRows("### Fields, stages and platforms"))
        if (row[0] == "Field of monsters") found = true;
    ASSERT_TRUE(found) << "no README row \"Field of monsters\"";
    const ZoneBase* base = zones.Get(field_kinds::kTantaloose) ? zones.Get(field_kinds::kTantaloose)->GetBase() : nullptr;
    ASSERT_NE(base, nullptr);
    EXPECT_GE(base->FIELD_MOP_ZONE, 0);
    EXPECT_EQ(base->MISSIONZONE, 0) << "the dots show only outside missions";
    EXPECT_EQ(base->ENABLE_MAPVIEW, 1) << "a minimap to show them on";
    EXPECT_TRUE(field_kinds::ServersMatchThePlacement(field_kinds::Placement(zones, field_kinds::kTantaloose), 44));
}

}  // namespace
