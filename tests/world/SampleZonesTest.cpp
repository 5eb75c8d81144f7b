#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "../../tools/make_sample/ZonePlan.h"
#include "core/ZoneId.h"
#include "world/ZoneTable.h"

TEST(SampleZones, TheWrittenTableReadsBackAsPlanned) {
    const char* game = std::getenv("TB_GAME_DIR");
    ASSERT_NE(game, nullptr);
    ZoneTable table;
    ASSERT_EQ(table.Load((std::string(game) + "/Data/ZoneInfo.dat").c_str()), 0);

    const std::vector<ZoneRecord> plan = zone_plan::SampleZones();
    ASSERT_EQ(table.GetRecords().size(), plan.size());
    for (const ZoneRecord& want : plan) {
        const ZoneRecord* got = table.Get(want.GetBase()->INDEX);
        ASSERT_NE(got, nullptr) << want.GetBase()->INDEX;
        EXPECT_EQ(*got, want) << want.GetBase()->INDEX;
    }
    // what the arcade relies on: zone 0, the tutorial, and a dungeon of four mission stages in one group
    ASSERT_NE(table.Get(0), nullptr);
    ASSERT_NE(table.Get(15), nullptr);
    for (int zone = kArcadeDungeonFirst; zone <= kArcadeDungeonLast; ++zone) {
        ASSERT_NE(table.Get(zone), nullptr) << zone;
        EXPECT_EQ(table.Get(zone)->GetBase()->MISSIONZONE, 1) << zone;
        EXPECT_EQ(table.GetMissionGroup(zone), table.GetMissionGroup(429)) << zone;
        EXPECT_FALSE(table.Get(zone)->ZONE_DATFILE.empty()) << zone;
    }
}

// The world map opens from a zone with a region that is no dungeon: of the
// sample the villages and the fields. The main village and the fishing ground
// stand on the oriental region's map (its spots 0 and 2, which lead back to
// them); the second and third villages are the overview's single places
// (regions 3 and 5, which its clicks teleport to), and Tantaloose with its
// summit the overview's region 0, so their map opens on the overview (no spot).
TEST(SampleZones, TheVillagesAndTheFieldsStandOnTheWorldMap) {
    const char* game = std::getenv("TB_GAME_DIR");
    ASSERT_NE(game, nullptr);
    ZoneTable table;
    ASSERT_EQ(table.Load((std::string(game) + "/Data/ZoneInfo.dat").c_str()), 0);
    const std::map<int, std::pair<int, int>> placed = {{kMainVillageZone, {1, 0}},   {kFishingZone, {1, 2}},
                                                       {kIrasiaVillageZone, {3, -1}}, {kCliffVillageZone, {5, -1}},
                                                       {428, {0, -1}},                {427, {0, -1}}};
    for (const auto& [zone, record] : table.GetRecords()) {
        const ZoneBase& base = *record->GetBase();
        const bool opensWorldMap = base.NAVI_WORLD >= 0 && base.NAVI_WORLD <= 6 && base.DUNGEON_ZONE < 1;
        EXPECT_EQ(opensWorldMap, placed.count(zone) == 1) << zone;
        if (const auto it = placed.find(zone); it != placed.end()) {
            EXPECT_EQ(std::make_pair(int{base.NAVI_WORLD}, int{base.NAVI_LOCAL}), it->second) << zone;
            EXPECT_EQ(base.MISSIONZONE, 0) << zone;
        }
    }
    for (const auto& [zone, at] : placed) EXPECT_NE(table.Get(zone), nullptr) << zone;
}
