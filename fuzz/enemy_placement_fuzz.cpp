// The placement-file reader over arbitrary bytes. With the first byte odd the
// rest gets a true name header first, so the records behind it are reached.
// Whatever is read must be written back to a file that reads the same; a
// file cut short leaves the records past its end empty.
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "TargetBasics.h"
#include "enemies/EnemyPlacement.h"
#include "writers/game/EnemyPlacementWriter.h"

namespace {

constexpr const char* kName = "Fuzz.dat";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::vector<uint8_t> bytes(data + 1, data + size);
    if (data[0] & 1) {
        std::vector<uint8_t> header;
        Check(BuildEnemySpawnFile(kName, {}, header));
        if (bytes.size() < kPlacementHeaderSize) bytes.resize(kPlacementHeaderSize);
        std::memcpy(bytes.data(), header.data(), kPlacementHeaderSize);
    }
    std::array<EnemySpawn, kPlacementSpawnCount> spawns{};
    for (EnemySpawn& s : spawns) s.type = -1;
    const PlacementRead result = ParseEnemySpawnFile(bytes, kName, spawns);
    if (result != PlacementRead::kRead) return 0;
    // a record past the end of a file cut short stays empty
    for (size_t n = 0; n < spawns.size(); ++n)
        if (bytes.size() < kPlacementHeaderSize + n * kPlacementRecordSize + 4) Check(spawns[n].type == -1);
    std::vector<uint8_t> written;
    Check(BuildEnemySpawnFile(kName, std::vector<EnemySpawn>(spawns.begin(), spawns.end()), written));
    std::array<EnemySpawn, kPlacementSpawnCount> back{};
    Check(ParseEnemySpawnFile(written, "FUZZ.DAT", back) == PlacementRead::kRead && back == spawns);
    return 0;
}
