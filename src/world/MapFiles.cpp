// The readers of the grid files: ".map" (grid), ".til" (tile images), the zone
// grid files (tile images and grid in one) and ".att" (attributes alone).
// Files are read whole into memory (archive members straight from the
// archive); every count and size is checked against the bytes that are there.
#include <algorithm>
#include <cstring>
#include <string>

#include "core/GameState.h"
#include "core/UpperCaseAscii.h"
#include "media/ArkArchive.h"
#include "media/Display.h"
#include "media/Sprite.h"
#include "media/Tea.h"
#include "media/TextTable.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/WinTypes.h"
#include "world/MapClass.h"
#include "world/MapFiles.h"

namespace {

// The bytes are joined as unsigned values, so the shift into the top bit is defined and the result
// does not hang on the host's byte order: FF FF FF FF gives -1. Nothing is checked here; the
// caller must have four bytes at p.
int32_t Int32At(const uint8_t* p) {
    return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

// Reads the next little-endian i32; false when fewer than four bytes remain.
bool NextInt32(const std::vector<uint8_t>& bytes, size_t& pos, int32_t& out) {
    // The first test keeps the subtraction from wrapping: pos may already lie past the end, as
    // when ReadTileFile starts at 4 in an empty file.
    if (bytes.size() < pos || bytes.size() - pos < 4) return false;
    out = Int32At(&bytes[pos]);
    pos += 4;
    return true;
}

const char* Text(const char* key, const char* fallback) { return TextTable::GetInstance()->GetText(key, fallback); }

void ShowMapBox(const char* key, const char* fallback, const char* caption) {
    plat::SystemMessageBox(Text(key, fallback), caption ? caption : "", MB_OK);
}

// A file with another name, or a count or size the grid cannot hold: the
// file's box, and the game ends at the end of the step.
void RefuseMapFile(const char* key, const char* fallback) {
    ShowMapBox(key, fallback, "");
    SetQuitFlag(true);
}

bool CheckHeader(const std::vector<uint8_t>& bytes, const char* name, bool zoneGrid) {
    // The size is tested first because ReadMapNameHeader reads 256 bytes whatever the file holds.
    // A null name matches nothing, so the file is refused.
    if (bytes.size() >= kMapNameHeaderSize && SameMapFileName(ReadMapNameHeader(bytes.data()), name)) return true;
    const std::string read = bytes.size() >= kMapNameHeaderSize ? ReadMapNameHeader(bytes.data()) : std::string();
    LogMapProblem(std::string(Text("_TEXT_LOG_FILE_NAME__", "파일명")) + " : " + (name ? name : "") + ", " +
                  Text("_TEXT_LOG_READED_FILENAME__", "읽어들인파일명") + " : " + read);
    if (zoneGrid)
        RefuseMapFile("_TEXT_LOG_NO_MAP_FILE_OR_CHANGED__", "맵 파일이 아니거나 변경되었습니다");
    else
        RefuseMapFile("_TEXT_LOG_NO_MAP_FILE__", "맵 파일이 아닙니다");
    return false;
}

void LogShort(const char* path, const char* what) {
    LogMapProblem(std::string(path ? path : "") + ": the file ends inside " + what + "; the rest keeps its cells");
}

}  // namespace

std::string ReadMapNameHeader(const uint8_t* header256) {
    uint8_t plain[kMapNameHeaderSize];
    TeaDecrypt32(header256, plain, static_cast<int>(kMapNameHeaderSize), NameHeaderKey());
    const void* zero = std::memchr(plain, 0, sizeof plain);
    // Without a zero byte all 256 bytes are the name; passing the length keeps the string from
    // running past the buffer.
    const size_t n = zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - plain) : sizeof plain;
    return std::string(reinterpret_cast<const char*>(plain), n);
}

bool SameMapFileName(const std::string& read, const char* expected) {
    if (!expected) return false;
    std::string got = read, want = expected;
    UpperCaseAscii(got);
    UpperCaseAscii(want);
    return got == want;
}

void MapClass::ReadLayers(const uint8_t* data, size_t size, size_t& pos, const char* path) {
    // The file holds two more columns and rows than max_x and max_y say: 27 x 20 gives 29 x 22 =
    // 638 cells a layer, and 500 x 500 fills the 502 x 502 grid exactly.
    const int columns = max_x + 2, rows = max_y + 2;
    for (int layer = 0; layer <= kMapTileLayers; ++layer) {
        int32_t* cells = layer < kMapTileLayers ? tile_layers[layer].Cells() : attributes.Cells();
        // The file runs row by row, while CellIndex keeps a column's cells together (column 3, row
        // 5 is 3 * 502 + 5 = 1511), so a layer cannot be copied as one block.
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                // ReadSizedGrid comes here only after two checked reads, so pos is not past size
                // and the subtraction cannot wrap.
                if (size - pos < 4) {
                    LogShort(path, "the grid layers");
                    return;
                }
                cells[CellIndex(c, r)] = Int32At(data + pos);
                pos += 4;
            }
        }
    }
}

// Returns count when every image was whole, else the index of the one the file ended in. That
// index is below count, which is how ReadZoneGridFile tells the two apart; a count of 0 returns 0
// and passes as whole.
int32_t MapClass::ReadTileImages(const uint8_t* data, size_t size, size_t& pos, int32_t count, const char* path) {
    for (int32_t k = 0; k < count; ++k) {
        const size_t left = size - pos;
        if (left == 0) {
            LogShort(path, "the tile images");
            return k;
        }
        uint16_t pixels[kTilePixelCount];
        const size_t take = std::min(left, size_t(kTileBytes));
        // A pixel needs both its bytes: with 5 bytes left, pixels 0 and 1 are read, the odd byte
        // is dropped and pixels 2 to 1023 get the key colour. The part image is still stored
        // below.
        for (size_t i = 0; i < size_t(kTilePixelCount); ++i)
            pixels[i] = 2 * i + 1 < take ? static_cast<uint16_t>(data[pos + 2 * i] | data[pos + 2 * i + 1] << 8)
                                         : kTileKeyColor;
        pos += take;
        SetTileImage(k, pixels);
        if (take < size_t(kTileBytes)) {
            LogShort(path, "the tile images");
            return k;
        }
    }
    return count;
}

namespace {

// The next i32, or false with the short read logged.
bool TakeInt32(const std::vector<uint8_t>& bytes, size_t& pos, int32_t& out, const char* path, const char* what) {
    if (NextInt32(bytes, pos, out)) return true;
    LogShort(path, what);
    return false;
}

// Each image index becomes a tile slot, so the count is bounded before ReadTileImages runs; 0 and
// 15000 both pass.
bool TileCountFits(int32_t count, const char* path) {
    if (count >= 0 && count <= kMapTileSlots) return true;
    LogMapProblem(std::string(path ? path : "") + ": tile count " + std::to_string(count) + " refused");
    return false;
}

}  // namespace

void MapClass::ReadSizedGrid(const char* path, const std::vector<uint8_t>& bytes, size_t pos) {
    int32_t maxX = 0, maxY = 0;
    if (!TakeInt32(bytes, pos, maxX, path, "the grid size") || !TakeInt32(bytes, pos, maxY, path, "the grid size"))
        return;
    // Both numbers are in hand before SetSize runs, so a file cut inside them leaves the old grid
    // alone. ReadLayers then takes its loop bounds from the clamped max_x and max_y, not from the
    // file's numbers, which keeps its writes within the grid.
    SetSize(maxX, maxY);
    ReadLayers(bytes.data(), bytes.size(), pos, path);
}

bool MapClass::ReadMapFile(const char* path, const char* name, const std::vector<uint8_t>& bytes) {
    if (!CheckHeader(bytes, name, false)) return false;
    // Four bytes after the name header are stepped over unread, so the size begins at 260.
    ReadSizedGrid(path, bytes, kMapNameHeaderSize + 4);
    return true;
}

bool MapClass::ReadTileFile(const char* path, const std::vector<uint8_t>& bytes) {
    size_t pos = 4;
    int32_t count = 0;
    // True here means not refused: the short read is logged and the tiles stay as they were.
    if (!TakeInt32(bytes, pos, count, path, "its header")) return true;
    if (!TileCountFits(count, path)) {
        ShowMapBox("_TEXT_MSGBOX_NO_EXIST_TILE__", "타일이 없습니다", path);
        return false;
    }
    ReadTileImages(bytes.data(), bytes.size(), pos, count, path);
    return true;
}

bool MapClass::ReadZoneGridFile(const char* path, const char* name, const std::vector<uint8_t>& bytes) {
    if (!CheckHeader(bytes, name, true)) return false;
    size_t pos = kMapNameHeaderSize + 4;
    int32_t count = 0;
    if (!TakeInt32(bytes, pos, count, path, "its header")) return true;
    if (!TileCountFits(count, path)) {
        RefuseMapFile("_TEXT_LOG_NO_MAP_FILE_OR_CHANGED__", "맵 파일이 아니거나 변경되었습니다");
        return false;
    }
    // The grid starts right after the last image, at 264 + count * 2048, so 3 images put it at
    // 6408. After a cut image no grid bytes can follow, and the old grid stays.
    if (ReadTileImages(bytes.data(), bytes.size(), pos, count, path) == count) ReadSizedGrid(path, bytes, pos);
    return true;
}

bool MapClass::ReadAttributeFile(const char* path, const std::vector<uint8_t>& bytes) {
    size_t pos = 0;
    int32_t maxX = 0, maxY = 0;
    if (!TakeInt32(bytes, pos, maxX, path, "its header") || !TakeInt32(bytes, pos, maxY, path, "its header"))
        return true;
    // the sizes are taken as they stand, so they must fit the grid
    if (maxX < kMapMinWidth || maxX > kMapMaxWidth || maxY < kMapMinHeight || maxY > kMapMaxHeight) {
        LogMapProblem(std::string(path ? path : "") + ": size " + std::to_string(maxX) + " x " +
                      std::to_string(maxY) + " refused");
        RefuseMapFile("_TEXT_LOG_NO_MAP_FILE__", "맵 파일이 아닙니다");
        return false;
    }
    // Set directly and not through SetSize, which would also reset the view start and fill cells;
    // the tile layers keep their contents here.
    max_x = maxX;
    max_y = maxY;
    const int columns = maxX + 2, rows = maxY + 2;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            int32_t code = 0;
            if (!TakeInt32(bytes, pos, code, path, "the attribute layer")) return true;
            attributes[CellIndex(c, r)] = code;
        }
    return true;
}

void MapClass::LoadMap(const char* path, const char* name, const char* folder, const char* archive) {
    std::vector<uint8_t> bytes;
    if (LoadMemberOrFile(path, name, folder, archive, bytes)) ReadMapFile(path, name, bytes);
}

void MapClass::LoadTiles(const char* path, const char* name, const char* folder, const char* archive) {
    std::vector<uint8_t> bytes;
    if (!LoadMemberOrFile(path, name, folder, archive, bytes)) {
        ShowMapBox("_TEXT_MSGBOX_NO_EXIST_TILE__", "타일이 없습니다", path);
        return;
    }
    ReadTileFile(path, bytes);
}

void MapClass::LoadMapWithTiles(const char* path, const char* name, const char* folder, const char* archive) {
    std::vector<uint8_t> bytes;
    if (LoadMemberOrFile(path, name, folder, archive, bytes)) ReadZoneGridFile(path, name, bytes);
}

void MapClass::LoadAttributes(const char* path) {
    std::vector<uint8_t> bytes;
    if (path && plat::ReadWholeFile(path, bytes)) ReadAttributeFile(path, bytes);
}
