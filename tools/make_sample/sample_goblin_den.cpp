// The goblin den (zone 433): a long hall of its own where the den's band
// (EnemyPlan.h) stands along the floor, and a gate home to the village at
// its entrance, which opens once the band is beaten. Its grid, map
// information and placement join the archives the maps, the placement and
// the boss halls wrote.
#include <string>
#include <vector>

#include "EnemyPlan.h"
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

// after the boss halls, whose archives it adds to
SampleStep denStep("goblin den", 39, &WriteGoblinDen);

}  // namespace
