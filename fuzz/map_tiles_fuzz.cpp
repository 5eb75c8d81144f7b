// Tile files (".til") from arbitrary bytes; the images are drawn afterwards.
#include "MapFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    mapfuzz::SetUpOnce();
    MapClass& map = g_FieldMap;
    map.ReadTileFile("f", mapfuzz::Raw(data, size));
    mapfuzz::CheckMap(map);
    for (int i = 0; i < 8; ++i) {
        map.DrawTile(i * 100 - 16, i * 70 - 16, i);
        map.DrawTileScaled(i * 10, 5, i, 13, 13);
    }
    return 0;
}
