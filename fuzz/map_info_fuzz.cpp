// Map-information files from arbitrary bytes, as they stand and with the right
// name header: every name kept must be terminated and stay in its folder.
#include <cstring>

#include "MapFuzz.h"
#include "world/MapInfo.h"

namespace {
template <size_t N>
void CheckName(const char (&name)[N], bool fileName) {
    const size_t n = strnlen(name, N);
    if (n == N) std::abort();
    if (fileName && n && !IsPlainFileName(name)) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    mapfuzz::SetUpOnce();
    static MapInfo* info = new MapInfo();
    for (const auto& bytes : {mapfuzz::Raw(data, size), mapfuzz::WithHeader(data, size, "Info.sm")}) {
        info->ReadFile("Info.sm", bytes, false);
        volatile int zone = MapInfo::ReadZoneIdFromBytes("Info.sm", bytes);
        (void)zone;
        CheckName(info->mapFileName, true);
        CheckName(info->objectSheetName, true);
        for (const auto& target : info->gateTargets) CheckName(target, true);
        for (const MapObject& o : info->objects) {
            CheckName(o.label, false);
            CheckName(o.aniName, true);
        }
        info->UpdateObjects();
        info->DrawObjects();
    }
    return 0;
}
