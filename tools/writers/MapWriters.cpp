/*
 * Assembles map files as byte vectors, field by field in file order. Each Build function clears
 * out, checks all of its input and then appends through the Put helpers, so a refusal leaves out
 * empty. The helpers do not check anything themselves and rely on those tests having passed.
 * Grid-bearing files share GridFits and PutGrid, while the map-information file is a fixed run of
 * fields and arrays.
 */
#include "writers/MapWriters.h"

#include <algorithm>
#include <cstring>

#include "media/NamedFile.h"
#include "media/Tea.h"
#include "writers/NameHeaderWriter.h"

namespace {

constexpr size_t kHeader = 256;
constexpr size_t kPlainName = 50;

// Appends the value low byte first. The unsigned copy gives negative values their two's complement
// bytes, so -1 becomes four 0xFF bytes.
void PutInt32(std::vector<uint8_t>& out, int32_t value) {
    const uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutZeros(std::vector<uint8_t>& out, size_t n) { out.insert(out.end(), n, 0); }

// A name the readers take back: no zero byte, and room for its terminator.
bool NameFits(const std::string& name, size_t block) {
    return name.size() < block && name.find('\0') == std::string::npos;
}

// A file name the readers take: "" or a name without folder, drive or "..".
bool FileNameFits(const std::string& name, size_t block) {
    if (!NameFits(name, block)) return false;
    return name.empty() || (name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos);
}

bool GridFits(const MapGridImage& grid) {
    // The stored grid is two cells larger each way than maxX and maxY: the smallest, 27 by 20, has
    // 29 * 22 = 638 cells, and every layer must hold exactly that many. PutGrid writes whole
    // layers without their lengths, so a wrong size would shift everything after it.
    if (grid.maxX < 27 || grid.maxX > 500 || grid.maxY < 20 || grid.maxY > 500) return false;
    const size_t cells = size_t(grid.Columns()) * size_t(grid.Rows());
    for (const auto& layer : grid.layers)
        if (layer.size() != cells) return false;
    return true;
}

void PutHeader(std::vector<uint8_t>& out, const std::string& name) {
    out.resize(out.size() + kHeader);
    // The address is taken after the resize, which may move the buffer.
    WriteMapNameHeader(&out[out.size() - kHeader], name);
}

// Starting at layer 0 writes the tile layers and the attributes; starting at 3 writes the
// attributes alone.
void PutGrid(std::vector<uint8_t>& out, const MapGridImage& grid, int firstLayer) {
    for (int layer = firstLayer; layer < 4; ++layer)
        for (int32_t v : grid.layers[layer]) PutInt32(out, v);
}

// A zero, the tile count, then 32 * 32 pixels of two bytes, low byte first: 2048 bytes a tile.
void PutTiles(std::vector<uint8_t>& out, const std::vector<MapTilePixels>& tiles) {
    PutInt32(out, 0);
    PutInt32(out, static_cast<int32_t>(tiles.size()));
    for (const MapTilePixels& tile : tiles)
        for (uint16_t p : tile) {
            out.push_back(static_cast<uint8_t>(p));
            out.push_back(static_cast<uint8_t>(p >> 8));
        }
}

void PutEncipheredName(std::vector<uint8_t>& out, const std::string& name) {
    out.resize(out.size() + kNameHeaderSize);
    WriteNameHeader(&out[out.size() - kNameHeaderSize], name.c_str());
}

// Reserves the zeroed block first and copies the name over its start, so the zeros left behind end
// the name. The copy has no limit of its own: the name must have passed NameFits for this block
// size.
void PutPlainName(std::vector<uint8_t>& out, const std::string& name) {
    const size_t at = out.size();
    PutZeros(out, kPlainName);
    std::memcpy(&out[at], name.data(), name.size());
}

}  // namespace

void MapGridImage::Fill() {
    const size_t cells = size_t(Columns()) * size_t(Rows());
    // Replaces whatever the layers held. Call it again after changing maxX or maxY, or GridFits
    // will refuse the old sizes.
    for (int layer = 0; layer < 4; ++layer) layers[layer].assign(cells, layer < 3 ? -1 : 1);
}

void WriteMapNameHeader(uint8_t out[256], const std::string& name) {
    uint8_t plain[kHeader] = {};
    // At most 255 bytes are copied, so the block ends in a zero before it is enciphered as a
    // whole.
    std::memcpy(plain, name.data(), std::min(name.size(), kHeader - 1));
    TeaEncrypt32(plain, out, static_cast<int>(kHeader), NameHeaderKey());
}

bool BuildMapFile(const std::string& name, const MapGridImage& grid, std::vector<uint8_t>& out) {
    out.clear();
    // Checked before the first byte is appended, which keeps out empty on refusal.
    if (!NameFits(name, kHeader) || !GridFits(grid)) return false;
    PutHeader(out, name);
    PutInt32(out, 0);
    PutInt32(out, grid.maxX);
    PutInt32(out, grid.maxY);
    PutGrid(out, grid, 0);
    return true;
}

bool BuildTileFile(const std::vector<MapTilePixels>& tiles, std::vector<uint8_t>& out) {
    out.clear();
    if (tiles.size() > 15000) return false;
    PutTiles(out, tiles);
    return true;
}

bool BuildZoneGridFile(const std::string& name, const std::vector<MapTilePixels>& tiles, const MapGridImage& grid,
                       std::vector<uint8_t>& out) {
    out.clear();
    if (!NameFits(name, kHeader) || !GridFits(grid) || tiles.size() > 15000) return false;
    PutHeader(out, name);
    PutTiles(out, tiles);
    PutInt32(out, grid.maxX);
    PutInt32(out, grid.maxY);
    PutGrid(out, grid, 0);
    return true;
}

bool BuildAttributeFile(const MapGridImage& grid, std::vector<uint8_t>& out) {
    out.clear();
    if (!GridFits(grid)) return false;
    // This file has no name header; it begins with the grid limits.
    PutInt32(out, grid.maxX);
    PutInt32(out, grid.maxY);
    PutGrid(out, grid, 3);
    return true;
}

bool BuildMapInfoFile(const std::string& name, const MapInfoImage& info, std::vector<uint8_t>& out) {
    out.clear();
    // Each name is checked against the block it will be stored in: the grid name and gate targets
    // go into enciphered headers, the sheet, label and animation names into 50-byte plain blocks.
    if (!NameFits(name, kHeader) || !FileNameFits(info.gridName, kNameHeaderSize) ||
        !FileNameFits(info.sheetName, kPlainName))
        return false;
    for (const MapInfoGate& gate : info.gates)
        if (!FileNameFits(gate.target, kNameHeaderSize)) return false;
    for (const MapInfoObject& object : info.objects)
        if (!NameFits(object.label, kPlainName) || !FileNameFits(object.aniName, kPlainName)) return false;

    PutHeader(out, name);
    PutInt32(out, 3010);
    PutInt32(out, 0);
    PutInt32(out, 0);
    PutInt32(out, info.zone);
    PutInt32(out, 0);
    PutInt32(out, info.musicTrack);
    PutEncipheredName(out, info.gridName);
    PutEncipheredName(out, "");
    // All 15 gates are written, used or not, so the objects begin at a fixed offset.
    for (const MapInfoGate& gate : info.gates) {
        PutEncipheredName(out, gate.target);
        PutInt32(out, gate.startX);
        PutInt32(out, gate.startY);
        PutInt32(out, 0);
        PutInt32(out, gate.code);
        PutInt32(out, gate.targetStartPoint);
    }
    // Likewise all 30 objects are written. Each takes 232 bytes: 16 of numbers, the 50-byte label,
    // 58 zeros, the 50-byte animation name and 58 zeros.
    for (const MapInfoObject& object : info.objects) {
        PutInt32(out, object.present);
        PutInt32(out, object.labelFrame);
        PutInt32(out, object.x);
        PutInt32(out, object.y);
        PutPlainName(out, object.label);
        PutZeros(out, 4 + 4 + kPlainName);
        PutPlainName(out, object.aniName);
        PutZeros(out, kPlainName + 4 + 4);
    }
    PutPlainName(out, info.sheetName);
    return true;
}
