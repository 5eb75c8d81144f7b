// Writes the seeds of the map fuzz targets with our own writers.
#include <string>
#include <vector>

#include "seeds/SeedCorpus.h"
#include "writers/MapWriters.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Cell takes layer, column and row in that order. The fixed cells below reach column 8 and row 8,
// so a smaller grid must not be asked for; the smallest one used here is 27 by 20.
MapGridImage Grid(int maxX, int maxY) {
    MapGridImage g;
    g.maxX = maxX;
    g.maxY = maxY;
    g.Fill();
    for (int c = 0; c < g.Columns(); ++c) {
        g.Cell(3, c, g.Rows() - 4) = 1;
        g.Cell(0, c, g.Rows() - 4) = c % 3;
        g.Cell(1, c, 2) = 15000 + c;  // past the tile table
    }
    g.Cell(3, 5, 5) = 102;
    g.Cell(3, 6, 6) = 105;
    g.Cell(3, 7, 7) = 106;
    g.Cell(3, 8, 8) = 55;
    return g;
}

// Each tile is 1024 pixels of 16 bits, 2048 bytes. Pixels follow i * 37 + t, at most 37851 + t, so
// tiles differ from one another; tile 1 also has 0x07FF at every third pixel, starting with pixel
// 0.
std::vector<MapTilePixels> Tiles(int n) {
    std::vector<MapTilePixels> tiles(n);
    for (int t = 0; t < n; ++t)
        for (int i = 0; i < 1024; ++i) tiles[t][i] = (t == 1 && i % 3 == 0) ? 0x07FF : static_cast<uint16_t>(i * 37 + t);
    return tiles;
}

// Works on its own copy, so the caller's buffer stays whole for the next seed. The min means a
// length past the end returns everything and never pads with zeros.
Bytes Cut(Bytes b, size_t n) {
    b.resize(std::min(n, b.size()));
    return b;
}

// Overwrites four bytes in place, lowest byte first: -4 becomes FC FF FF FF. The caller must keep
// at + 3 inside the buffer.
void SetInt(Bytes& b, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

void WriteMapSeeds() {
    Bytes b;
    Require(BuildMapFile("practice.map", Grid(27, 20), b), "a map file");
    WriteSeed("map_grid_fuzz", "smallest", b);
    WriteSeed("map_grid_fuzz", "short", Cut(b, 3000));
    // These edits change b itself, so they come after the intact and the short seeds have been
    // written.
    SetInt(b, 260, 900);
    SetInt(b, 264, -4);
    WriteSeed("map_grid_fuzz", "sizes_out_of_range", b);
    Require(BuildMapFile("other.map", Grid(40, 25), b), "a map file");
    WriteSeed("map_grid_fuzz", "foreign_name", b);

    Require(BuildTileFile(Tiles(3), b), "a tile file");
    WriteSeed("map_tiles_fuzz", "three", b);
    // Keeps the 8 leading bytes, one whole tile of 2048 bytes and the first 300 bytes of the
    // second.
    WriteSeed("map_tiles_fuzz", "partial_image", Cut(b, 8 + 2048 + 300));
    SetInt(b, 4, 15001);
    WriteSeed("map_tiles_fuzz", "count_too_big", b);
    // Replaces the same four bytes as the 15001 above, so this seed differs from the intact file
    // only in its count.
    SetInt(b, 4, -7);
    WriteSeed("map_tiles_fuzz", "count_negative", b);

    Require(BuildZoneGridFile("Zone.sm", Tiles(2), Grid(30, 21), b), "a zone grid file");
    WriteSeed("map_zone_grid_fuzz", "two_tiles", b);
    // Ends inside the second tile: 3000 bytes of pixels are the first tile's 2048 and 952 more.
    WriteSeed("map_zone_grid_fuzz", "cut_in_tiles", Cut(b, 256 + 8 + 3000));
    // Here both tiles stay whole, 2 * 2048 = 4096 bytes, and the cut falls in what comes after
    // them.
    WriteSeed("map_zone_grid_fuzz", "cut_in_grid", Cut(b, 256 + 8 + 4096 + 6 + 5000));
    SetInt(b, 260, 40000);
    WriteSeed("map_zone_grid_fuzz", "count_too_big", b);

    Require(BuildAttributeFile(Grid(27, 20), b), "an attribute file");
    WriteSeed("map_attributes_fuzz", "quiz", b);
    WriteSeed("map_attributes_fuzz", "short", Cut(b, 500));
    SetInt(b, 0, 501);
    WriteSeed("map_attributes_fuzz", "too_wide", b);

    MapInfoImage info;
    info.zone = 429;
    info.musicTrack = 14;
    info.gridName = "Dungeon1.sm";
    info.gates[0] = {"MainWorldInfo.sm", 96, 639, 50, 1};
    info.gates[1] = {"ArcadeDungeon2.sm", 160, 639, 75, 0};
    info.objects[0] = {1, 3, 300, 400, "SIGN", "Sign.ani"};
    info.objects[1] = {1, 2, 500, 400, "LABEL", ""};
    info.sheetName = "Objects.spr";
    Require(BuildMapInfoFile("Info.sm", info, b), "a map-information file");
    WriteSeed("map_info_fuzz", "dungeon", b);
    WriteSeed("map_info_fuzz", "cut_in_gates", Cut(b, 700));
    WriteSeed("map_info_fuzz", "cut_in_objects", Cut(b, 3000));
    SetInt(b, 256, 3009);
    WriteSeed("map_info_fuzz", "old_version", b);
}

const SeedWriter kWriteMapSeeds("maps", &WriteMapSeeds);

}  // namespace
