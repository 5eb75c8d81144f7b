// The maps of the two field arenas, entered by the lower town's gates:
// zone 23, the colosseum ("ColosseumInfo.sm" on "Colosseum.sm"): a long
// floor (feet at y 1439) where the bosses stand at x 168 and 3028, the
// sides' start points 0 and 1 at either end, two ledges between;
// zone 22, the sky arena ("SkyArenaInfo.sm" on "SkyArena.sm"): the open
// air the nine items float across (x 33 .. 2111, y 33 .. 1471), cloud
// decks, and a floor at the bottom (feet at y 1471) with the sides' start
// points. Both grids in "SmData1.ark", after the maps step.
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "MapLayout.h"
#include "SampleMaker.h"
#include "ZonePlan.h"
#include "writers/MapWriters.h"

namespace {

using namespace map_layout;

constexpr int kArenaTrack = 0;

Layout ColosseumMap() {
    constexpr int ground = 45;  // feet at y 1439
    Layout map(102, ground + 6);
    map.Ground(0, map.Width() - 1, ground, kBrickTop, kBrick);
    map.Wall(0, kStone);
    map.Wall(map.Width() - 1, kStone);
    map.Ledge(30, 40, 40);
    map.Ledge(59, 69, 40);
    for (int x = 4; x < map.Width() - 2; x += 9) map.Decorate(x, ground - 3, kTorch, 1);
    return map;
}

Layout SkyArenaMap() {
    constexpr int ground = 46;  // feet at y 1471
    Layout map(68, ground + 6);
    map.Ground(0, map.Width() - 1, ground, kStone, kStone);
    map.Wall(0, kStone);
    map.Wall(map.Width() - 1, kStone);
    for (const auto& [x0, x1, row] : {std::tuple{8, 16, 36}, std::tuple{26, 38, 28}, std::tuple{48, 56, 36},
                                      std::tuple{14, 22, 18}, std::tuple{42, 50, 18}})
        for (int x = x0; x <= x1; ++x) map.Set(x, row, kAttrFloor, kCloud);
    return map;
}

bool WriteArenaMaps(const SampleContext&) {
    const std::vector<MapTilePixels> tiles = TileSet();
    std::vector<ArkMember> grids, infos;
    const struct {
        int zone;
        const char *grid, *info;
        Layout map;
        std::vector<std::pair<int, int>> starts;
    } arenas[] = {
        {zone_plan::kColosseum, "Colosseum.sm", "ColosseumInfo.sm", ColosseumMap(), {{300, 1439}, {2900, 1439}}},
        // each side starts under where one of the floor's two items takes off
        // (x 700 and 1375), so that a fighter who waits there takes it
        {zone_plan::kSkyArena, "SkyArena.sm", "SkyArenaInfo.sm", SkyArenaMap(), {{720, 1471}, {1400, 1471}}},
    };
    for (const auto& a : arenas) {
        std::vector<uint8_t> grid, info;
        if (!BuildZoneGridFile(a.grid, tiles, a.map.Grid(), grid) ||
            !BuildMapInfoFile(a.info, MapInfoWithStarts(a.zone, kArenaTrack, a.grid, a.starts), info))
            return false;
        grids.push_back({a.grid, grid});
        infos.push_back({a.info, info});
    }
    return MergeIntoArchive("Data/SmData/SmData1.ark", grids) && MergeIntoArchive("Data/TubData.ark", infos);
}

// after the maps, whose archives it adds to
SampleStep step("arena maps", 37, &WriteArenaMaps);

}  // namespace
