// Shared by the fuzz targets of the map files: quiet boxes and log, a drawing
// page in memory, and the input with its 256-byte name header rewritten so the
// body reader is always reached.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "TargetBasics.h"
#include "core/GameState.h"
#include "media/Display.h"
#include "media/Tea.h"
#include "world/MapClass.h"
#include "world/MapFiles.h"

namespace mapfuzz {

inline void SetUpOnce() {
    static const bool done = [] {
        fuzzsupport::AnswerBoxesUnseen();
        SetMapProblemsQuiet(true);
        OpenDisplayInMemory(5);
        CreatePage(1, 800, 600);
        CreatePage(2, 800, 600);
        FetchPagePointer(1);
        return true;
    }();
    (void)done;
    SetQuitFlag(false);
    ClearMapProblems();
}

inline std::vector<uint8_t> Raw(const uint8_t* data, size_t size) { return std::vector<uint8_t>(data, data + size); }

inline std::vector<uint8_t> WithHeader(const uint8_t* data, size_t size, const char* name) {
    std::vector<uint8_t> out(data, data + size);
    if (out.size() < kMapNameHeaderSize) out.resize(kMapNameHeaderSize);
    uint8_t plain[kMapNameHeaderSize] = {};
    std::memcpy(plain, name, std::strlen(name));
    TeaEncrypt32(plain, out.data(), static_cast<int>(kMapNameHeaderSize), NameHeaderKey());
    return out;
}

// What every reader must leave: a size the grid holds and tiles that are whole.
inline void CheckMap(const MapClass& map) {
    if (map.max_x < 0 || map.max_x > 500 || map.max_y < 0 || map.max_y > 500) std::abort();
    for (int i = 0; i < kMapTileSlots; ++i) {
        const TileImage* t = map.GetTileImage(i);
        if (t && t->kind != TileImage::kOpaque && t->kind != TileImage::kMixed && t->kind != TileImage::kClear)
            std::abort();
    }
}

// Probes and draws over the whole map after a load.
inline void Exercise(MapClass& map) {
    map.SetCamera(map.max_x * 16, map.max_y * 16);
    map.Draw();
    map.SetMinimapView(map.max_x * 2, map.max_y * 2);
    map.DrawMinimap();
    FetchPagePointer(1);
    volatile unsigned sum = 0;
    for (int x = -70; x < map.max_x * 32 + 70; x += 61)
        sum = sum + unsigned(map.ProbeAttribute(x, x / 2)) + unsigned(GetMapAttribute(x, -x));
    (void)sum;
}

// A file with a name header (grid or zone grid): read as it stands and with
// the right header, then checked, probed and drawn.
inline void FuzzNamedGrid(const uint8_t* data, size_t size, const char* name,
                          bool (MapClass::*read)(const char*, const char*, const std::vector<uint8_t>&)) {
    SetUpOnce();
    MapClass& map = g_FieldMap;
    (map.*read)("f", name, Raw(data, size));
    (map.*read)("f", name, WithHeader(data, size, name));
    CheckMap(map);
    Exercise(map);
}

}  // namespace mapfuzz
