// The table "## Fields, stages and platforms" of docs/kinds.md against the sample
// folder: each row's content read back through the game's own readers (the
// zone table, the map informations, the platform table and sheet); a row
// without a check, or a check without a row, fails too.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "FieldPlacement.h"
#include "enemies/MovingPlatforms.h"
#include "servers/Dungeon.h"
#include "support/DocTable.h"
#include "support/TempDir.h"
#include "world/MapInfo.h"
#include "world/ZoneTable.h"

namespace {

constexpr int kPlatformField = 671;

const ZoneTable& Zones() {
    static ZoneTable table;
    static const bool loaded = table.Load(kZoneTableFile) == 0;
    EXPECT_TRUE(loaded);
    return table;
}

void LoadInfo(MapInfo& info, const std::string& project) {
    const std::string path = ".\\data\\" + project;
    info.LoadInfo(path.c_str(), project.c_str(), kMapInfoFolder, kMapInfoArchive);
}

// The first map information has a gate into the second.
bool GateBetween(const std::string& from, const std::string& to) {
    MapInfo info;
    LoadInfo(info, from);
    for (int k = 0; k < kGateCount; ++k)
        if (info.gateCodes[k] >= 0 && to == info.gateTargets[k]) return true;
    return false;
}

// The platform field is a zone of its own, with a gate from the village and
// one back, and the sheet's frame is drawn for each of its boards of the axis.
void ExpectPlatformField(uint8_t axis, int boards) {
    const ZoneRecord* record = Zones().Get(kPlatformField);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->PROJECT, "PlatformFieldInfo.sm");
    MapInfo field;
    LoadInfo(field, "PlatformFieldInfo.sm");
    EXPECT_EQ(field.zone, kPlatformField);
    EXPECT_TRUE(GateBetween("MainWorldInfo.sm", "PlatformFieldInfo.sm"));
    EXPECT_TRUE(GateBetween("PlatformFieldInfo.sm", "MainWorldInfo.sm"));
    MovingPlatformList list;
    list.LoadSheet();
    list.LoadForMap(kPlatformField);
    int found = 0;
    for (size_t i = 0; i < list.Count(); ++i) {
        const MovingPlatform& p = list.At(i);
        if (p.axis != axis) continue;
        ++found;
        EXPECT_GT(list.Sheet().GetWidth(p.frame), 32) << "board " << p.id;
        EXPECT_GT(list.Sheet().GetHeight(p.frame), p.topOffset) << "board " << p.id;
    }
    EXPECT_EQ(found, boards);
}

// The field of monsters: a field whose minimap shows its monsters, and the
// monsters the local servers bring in stand on its placement.
void ExpectFieldOfMonsters() {
    const auto* zone = Zones().Get(field_kinds::kTantaloose);
    ASSERT_NE(zone, nullptr);
    const ZoneBase* base = zone->GetBase();
    EXPECT_GE(base->FIELD_MOP_ZONE, 0);
    EXPECT_EQ(base->MISSIONZONE, 0) << "the dots show only outside missions";
    EXPECT_EQ(base->ENABLE_MAPVIEW, 1) << "a minimap to show them on";
    EXPECT_TRUE(field_kinds::ServersMatchThePlacement(field_kinds::Placement(Zones(), field_kinds::kTantaloose), 44));
}

// The mission of the plain kind: a mission zone of type 0 whose gate home
// leads to the village, and the band the servers bring in on its placement.
void ExpectPlainMission() {
    constexpr int kDen = 433;
    const auto* zone = Zones().Get(kDen);
    ASSERT_NE(zone, nullptr);
    const ZoneBase* base = zone->GetBase();
    EXPECT_EQ(base->MISSIONZONE, 1);
    EXPECT_EQ(base->MISSION_TYPE, 0);
    EXPECT_GE(base->NAVI_X, 0) << "a cell of the dungeon grid its clearing marks";
    EXPECT_GE(base->NAVI_Y, 0);
    EXPECT_TRUE(GateBetween(zone->PROJECT, "MainWorldInfo.sm"));
    // the servers' word of the living slots names the placed ones
    const std::vector<EnemySpawn> placed = field_kinds::Placement(Zones(), kDen);
    ASSERT_FALSE(placed.empty());
    for (size_t n = 0; n < placed.size(); ++n)
        EXPECT_EQ(placed[n].type != -1, static_cast<int>(n) < wire::BossHallSlots(kDen)) << "slot " << n;
}

const std::map<std::string, std::function<void()>> kChecks = {
    {"Moving platform, vertical", [] { ExpectPlatformField(kPlatformVertical, 3); }},
    {"Moving platform, horizontal", [] { ExpectPlatformField(kPlatformHorizontal, 1); }},
    {"Field of monsters", ExpectFieldOfMonsters},
    {"Mission of the plain kind (mission types 0 and 2)", ExpectPlainMission},
};

TEST(FieldKinds, EveryRowOfTheFieldsTableHoldsInTheSample) {
    InGameFolder game;
    ASSERT_TRUE(game.ok());
    doc::ExpectEachRowHolds("docs/kinds.md", "## Fields, stages and platforms", kChecks);
}

}  // namespace
