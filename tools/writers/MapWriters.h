// Writers of the map files for the sample maker and the tests: grid files
// (".map"), tile files (".til"), zone grid files, attribute files (".att")
// and map-information files (version 3010). Each fills out with the whole
// file and returns false, leaving out empty, for content the readers could
// not give back.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "writers/Painter.h"

// A grid as the files hold it: layers 0..2 are tile indexes (-1 none),
// layer 3 the attribute codes; each is stored row by row, cell (c, r) at
// r * (maxX + 2) + c.
struct MapGridImage {
    int32_t maxX = 27;
    int32_t maxY = 20;
    std::array<std::vector<int32_t>, 4> layers;

    int Columns() const { return maxX + 2; }
    int Rows() const { return maxY + 2; }
    // Sizes the layers to the grid: tiles -1, attributes 1.
    void Fill();
    int32_t& Cell(int layer, int column, int row) { return layers[layer][size_t(row) * Columns() + column]; }
    int32_t Cell(int layer, int column, int row) const { return layers[layer][size_t(row) * Columns() + column]; }
};

// 32 x 32 RGB565 pixels, top row first; 0x07FF is see-through.
using MapTilePixels = std::array<uint16_t, 32 * 32>;

// A 32 x 32 canvas as one map tile's pixels.
inline MapTilePixels TilePixels(const paint::Canvas& c) {
    MapTilePixels out{};
    const auto& px = c.Image().pixels;
    std::copy(px.begin(), px.begin() + std::min(px.size(), out.size()), out.begin());
    return out;
}

// A tile painted by draw(canvas) on a fresh 32 x 32 canvas.
template <class Draw>
MapTilePixels PaintTile(Draw&& draw) {
    paint::Canvas c(32, 32);
    draw(c);
    return TilePixels(c);
}

bool BuildMapFile(const std::string& name, const MapGridImage& grid, std::vector<uint8_t>& out);
bool BuildTileFile(const std::vector<MapTilePixels>& tiles, std::vector<uint8_t>& out);
bool BuildZoneGridFile(const std::string& name, const std::vector<MapTilePixels>& tiles, const MapGridImage& grid,
                       std::vector<uint8_t>& out);
// The attribute layer (layer 3) alone.
bool BuildAttributeFile(const MapGridImage& grid, std::vector<uint8_t>& out);

struct MapInfoGate {
    std::string target;  // map-information file, "" = no gate
    int32_t startX = 0, startY = 0;  // start point k of this zone
    int32_t code = -1;               // gate attribute code
    int32_t targetStartPoint = 0;
};

struct MapInfoObject {
    int32_t present = 0;
    int32_t labelFrame = 0;
    int32_t x = 0, y = 0;
    std::string label;
    std::string aniName;
};

struct MapInfoImage {
    int32_t zone = 0;
    int32_t musicTrack = -1;
    std::string gridName;
    std::array<MapInfoGate, 15> gates;
    std::array<MapInfoObject, 30> objects;
    std::string sheetName;
};

// A map information with the start points of the place (first the x, then the y).
inline MapInfoImage MapInfoWithStarts(int zone, int track, const std::string& grid,
                                      const std::vector<std::pair<int, int>>& starts) {
    MapInfoImage info;
    info.zone = zone;
    info.musicTrack = track;
    info.gridName = grid;
    for (size_t k = 0; k < starts.size() && k < info.gates.size(); ++k) {
        info.gates[k].startX = starts[k].first;
        info.gates[k].startY = starts[k].second;
    }
    return info;
}

bool BuildMapInfoFile(const std::string& name, const MapInfoImage& info, std::vector<uint8_t>& out);

// The 256-byte enciphered name header of grid, zone grid and map-information files.
void WriteMapNameHeader(uint8_t out[256], const std::string& name);
