// The goblin den (zone 433): a long hall of its own where the den's band
// (EnemyPlan.h) stands along the floor, and a gate home to the village at
// its entrance, which opens once the band is beaten. Its grid, map
// information and placement join the archives the maps, the placement and
// the boss halls wrote. A mission of its kind loads the screen sheet
// "Mission.spr" over the field's and a result sheet of its region: both are
// in "Sprite0014.ark", the first a copy of the field sheet (the mission clock
// and the mini-map's frame draw from it), the three result sheets a
// backdrop each.
#include <string>
#include <tuple>
#include <vector>

#include "EnemyPlan.h"
#include "platform/Files.h"
#include "writers/Painter.h"
#include "writers/SpriteWriter.h"
#include "MapLayout.h"
#include "SampleMaker.h"
#include "enemies/EnemyPlacement.h"
#include "platform/TextCodec.h"
#include "world/MapClass.h"
#include "writers/ArkWriter.h"
#include "writers/MapWriters.h"
#include "writers/game/EnemyPlacementWriter.h"

namespace {

using namespace enemy_plan;

constexpr int kDenGroundRow = 20, kDenFeet = 639;
constexpr int kDenGateColumn = 2, kDenGateCode = 52;
constexpr int kDenTrack = 14;

map_layout::Layout DenMap() {
    using namespace map_layout;
    Layout map(kDenColumns, 26);
    map.Ground(0, map.Width() - 1, kDenGroundRow, kBrickTop, kBrick);
    map.Wall(0, kStone);
    map.Wall(map.Width() - 1, kStone);
    map.Gate(kDenGateColumn, kDenGroundRow, kDenGateCode, kAttrGlowGate);
    for (int x = 8; x < map.Width() - 2; x += 8) map.Decorate(x, kDenGroundRow - 3, kTorch, 1);
    return map;
}

bool WriteGoblinDen(const SampleContext&) {
    std::vector<EnemySpawn> spawns;
    for (size_t i = 0; i < std::size(kDenTypes); ++i)
        spawns.push_back(EnemySpawn{kDenTypes[i], kDenFirstX + static_cast<int>(i) * kDenSpacing, kDenFeet, 1, 0});
    MapInfoImage info = MapInfoWithStarts(kDenZone, kDenTrack, kDenGrid, {{kDenArrivalX, kDenFeet}});
    info.gates[0].target = "MainWorldInfo.sm";
    info.gates[0].code = kDenGateCode;
    info.gates[0].targetStartPoint = 0;
    info.objects[0].present = 1;
    info.objects[0].x = kDenGateColumn * 32 + 16;
    info.objects[0].y = (kDenGroundRow - 3) * 32 + 8;
    info.objects[0].label = plat::Utf8ToCp949("마을");
    std::vector<uint8_t> grid, bytes, placement;
    if (!BuildZoneGridFile(kDenGrid, map_layout::TileSet(), DenMap().Grid(), grid) ||
        !BuildMapInfoFile(kDenInfo, info, bytes) || !BuildEnemySpawnFile(kDenPlacement, spawns, placement))
        return false;
    return MergeIntoArchive("Data/SmData/SmData1.ark", {{kDenGrid, grid}}) &&
           MergeIntoArchive("Data/TubData.ark", {{kDenInfo, bytes}}) &&
           MergeIntoArchive("Data/ZoneData.ark", {{kDenPlacement, placement}});
}

// A mission's result backdrop: the region's colour, a frame and its title.
SpriteImage ResultBackdrop(uint16_t colour, const char* title) {
    paint::Canvas c(800, 600, paint::Shade(colour, 45));
    c.Outline(20, 20, 760, 560, colour, 4);
    c.OutlinedText(400 - paint::Canvas::TextWidth(title, 3) / 2, 40, title, paint::Rgb(250, 230, 150), 3);
    return c.Image();
}

bool WriteMissionSheets(const SampleContext&) {
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile("Data/MainWorld.spr", bytes)) return false;
    const std::vector<SpriteImage> field = FramesOf("MainWorld.spr", bytes);
    if (field.empty()) return false;
    std::vector<ArkMember> sheets{{"Mission.spr", BuildSpriteFile("Mission.spr", field)}};
    for (const auto& [name, colour, title] :
         {std::tuple{"MissionResultDarkWood.spr", paint::Rgb(90, 140, 70), "DARK WOOD"},
          std::tuple{"MissionResultVolcano.spr", paint::Rgb(200, 80, 40), "VOLCANO"},
          std::tuple{"MissionResultSilver.spr", paint::Rgb(170, 180, 200), "SILVER MOUNTAIN"}})
        sheets.push_back({name, BuildSpriteFile(name, {ResultBackdrop(colour, title)})});
    return MergeIntoArchive("Data/Sprite0014.ark", sheets);
}

// after the boss halls, whose archives it adds to
SampleStep denStep("goblin den", 39, &WriteGoblinDen);
// after the field sheet's last frames, which it copies
SampleStep missionSheetStep("mission sheets", 91, &WriteMissionSheets);

}  // namespace
