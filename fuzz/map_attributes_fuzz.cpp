// Attribute files (".att") from arbitrary bytes, then probed and drawn.
#include "MapFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    mapfuzz::SetUpOnce();
    MapClass& map = g_RoomMap;
    map.ReadAttributeFile("f", mapfuzz::Raw(data, size));
    mapfuzz::CheckMap(map);
    mapfuzz::Exercise(map);
    return 0;
}
