// The castle town and the guild war's fields. The town (zone 3) stands on the
// village's grid with start points 1..4 for those coming back from the fields.
// Field z (zones 4..7, "WarField<z>.sm" in "Data/SmData/SmData1.ark", map
// information "WarField<z>Info.sm" in "Data/TubData.ark") is a long flat
// ground whose floor lies just under the gate of castle z, at the gate's place
// from the castle table; behind the gate (away from its front) a strip of
// occupation cells (attribute 21) at chest height. Start point 0 is side 0's
// base on the left, 1 side 1's on the right, both clear of the gate.
#include <algorithm>
#include <string>
#include <vector>

#include "SampleMaker.h"
#include "ZonePlan.h"
#include "player/CastleHolders.h"
#include "world/CastleSiege.h"
#include "world/MapClass.h"
#include "writers/MapWriters.h"
#include "writers/Painter.h"

namespace {

using paint::Canvas;
using paint::Rgb;

constexpr int kTile = 32;
constexpr int kFieldColumns = 320;  // past the side-1 base at x 9895
constexpr int kBelowGround = 6;
constexpr int kOccupyCell = 21;
constexpr int kOccupyCells = 5;
constexpr int kWarTrack = 14;     // Tb_Dungeon01
constexpr int kVillageTrack = 0;  // tb_maul
constexpr int kTownStandY = 20 * kTile - 1;  // the village plateau

enum Tile : int { kGroundTile, kFillTile, kWallTile, kOccupyTile, kTileCount };

MapTilePixels FromCanvas(const Canvas& c) {
    MapTilePixels out;
    std::copy(c.Image().pixels.begin(), c.Image().pixels.end(), out.begin());
    return out;
}

std::vector<MapTilePixels> Tiles() {
    std::vector<MapTilePixels> tiles(kTileCount);
    auto make = [&](int t, auto&& paintIt) {
        Canvas c(32, 32);
        paintIt(c);
        tiles[t] = FromCanvas(c);
    };
    make(kGroundTile, [](Canvas& c) {
        c.Fill(Rgb(110, 90, 70));
        c.FillRect(0, 0, 32, 6, Rgb(150, 140, 120));
    });
    make(kFillTile, [](Canvas& c) {
        c.Fill(Rgb(90, 70, 60));
        for (int y = 4; y < 32; y += 8) c.Line(0, y, 31, y, Rgb(70, 55, 45));
    });
    make(kWallTile, [](Canvas& c) {
        c.Fill(Rgb(128, 128, 140));
        c.Outline(0, 0, 32, 32, Rgb(80, 80, 90), 2);
    });
    make(kOccupyTile, [](Canvas& c) {
        c.FillRect(4, 20, 24, 12, Rgb(200, 170, 40));
        c.Outline(4, 20, 24, 12, Rgb(250, 230, 120), 1);
    });
    return tiles;
}

// The row whose top the feet stand on: the first one at or below the gate's box.
int GroundRow(int castle) {
    const int gateBottom = kCastleInfo[castle].y * kTile + kCastleGateHeight;
    return gateBottom / kTile + 1;
}

// Grid cell (c, r) covers map pixels from ((c - 2) * 32, (r - 2) * 32).
MapGridImage Field(int castle, bool withTiles) {
    const int ground = GroundRow(castle);
    MapGridImage grid;
    grid.maxX = kFieldColumns;
    grid.maxY = std::max(kMapMinHeight, ground + kBelowGround);
    grid.Fill();
    for (int32_t& code : grid.layers[3]) code = kAttrEmpty;
    for (int c = 0; c < grid.Columns(); ++c) {
        grid.Cell(3, c, ground + 2) = kAttrFloor;
        for (int r = ground + 3; r < grid.Rows(); ++r) grid.Cell(3, c, r) = kAttrBlock;
        if (!withTiles) continue;
        grid.Cell(0, c, ground + 2) = kGroundTile;
        for (int r = ground + 3; r < grid.Rows(); ++r) grid.Cell(0, c, r) = kFillTile;
    }
    for (const int c : {2, grid.Columns() - 3})
        for (int r = 0; r < grid.Rows(); ++r) {
            grid.Cell(3, c, r) = kAttrWall;
            if (withTiles) grid.Cell(0, c, r) = kWallTile;
        }
    // behind the gate: left of a gate facing right (2), right of a mirrored one
    const CastleInfo& info = kCastleInfo[castle];
    const int first = info.facing == 2 ? info.x - kOccupyCells - 1 : info.x + kCastleGateWidth / kTile + 2;
    for (int k = 0; k < kOccupyCells; ++k) {
        const int c = first + k + 2;
        grid.Cell(3, c, ground + 1) = kOccupyCell;
        if (withTiles) grid.Cell(1, c, ground + 1) = kOccupyTile;
    }
    return grid;
}

MapInfoImage Info(int zone, int track, const std::string& gridName, const std::vector<std::pair<int, int>>& starts) {
    MapInfoImage info;
    info.zone = zone;
    info.musicTrack = track;
    info.gridName = gridName;
    for (size_t k = 0; k < starts.size() && k < info.gates.size(); ++k) {
        info.gates[k].startX = starts[k].first;
        info.gates[k].startY = starts[k].second;
    }
    return info;
}

bool WriteCastles(const SampleContext&) {
    std::vector<ArkMember> grids, infos;
    std::vector<uint8_t> info;
    const MapInfoImage town = Info(zone_plan::kCastleTown, kVillageTrack, "MainWorld.sm",
                                   {{400, kTownStandY}, {96, kTownStandY}, {700, kTownStandY},
                                    {1100, kTownStandY}, {1500, kTownStandY}});
    if (!BuildMapInfoFile("CastleTownInfo.sm", town, info)) return false;
    infos.push_back({"CastleTownInfo.sm", info});
    for (int castle = 0; castle < kWarCastleCount; ++castle) {
        const std::string name = "WarField" + std::to_string(castle);
        const int feet = GroundRow(castle) * kTile - 1;
        // side 0 stays clear of the gate's hold: left of a mirrored gate, right of the others
        const int side0 = kCastleInfo[castle].facing == 2 ? 700 : 300;
        std::vector<uint8_t> grid;
        if (!BuildZoneGridFile(name + ".sm", Tiles(), Field(castle, true), grid) ||
            !BuildMapInfoFile(name + "Info.sm",
                              Info(zone_plan::kFirstWarField + castle, kWarTrack, name + ".sm",
                                   {{side0, feet}, {9950, feet}}),
                              info))
            return false;
        grids.push_back({name + ".sm", grid});
        infos.push_back({name + "Info.sm", info});
    }
    return MergeIntoArchive("Data/SmData/SmData1.ark", grids) && MergeIntoArchive("Data/TubData.ark", infos);
}

// after the maps, whose archives it adds to
SampleStep step("castle town and war fields", 36, &WriteCastles);

}  // namespace
