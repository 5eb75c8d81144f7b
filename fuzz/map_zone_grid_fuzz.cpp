// Zone grid files (tile images and grid in one) from arbitrary bytes, as they
// stand and with the right name header, then probed and drawn.
#include "MapFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    mapfuzz::FuzzNamedGrid(data, size, "Zone.sm", &MapClass::ReadZoneGridFile);
    return 0;
}
