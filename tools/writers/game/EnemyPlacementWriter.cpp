/*
 * Builds a placement file of fixed size, however few spawns are given. The file starts as zeros
 * and fields are stored at computed positions, so bytes that no field covers stay zero. The output
 * is cleared first and filled only on success, so a refusal leaves it empty.
 */
#include "writers/game/EnemyPlacementWriter.h"

#include <cstring>

#include "media/Tea.h"

namespace {
void PutWord(std::vector<uint8_t>& out, size_t pos, int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out[pos + i] = static_cast<uint8_t>(u >> (8 * i));
}
}  // namespace

bool BuildEnemySpawnFile(const std::string& name, const std::vector<EnemySpawn>& spawns, std::vector<uint8_t>& out) {
    out.clear();
    // A name as long as the header is refused too, which keeps at least one zero after it.
    if (name.size() >= kPlacementHeaderSize || name.find('\0') != std::string::npos ||
        spawns.size() > size_t(kPlacementSpawnCount))
        return false;
    std::vector<uint8_t> file(kPlacementFileSize, 0);
    uint8_t header[kPlacementHeaderSize] = {};
    std::memcpy(header, name.data(), name.size());
    TeaEncrypt32(header, file.data(), static_cast<int>(kPlacementHeaderSize), NameHeaderKey());
    for (size_t n = 0; n < kPlacementRecordCount; ++n) {
        const size_t pos = kPlacementHeaderSize + n * kPlacementRecordSize;
        EnemySpawn s;
        s.type = -1;
        if (n < spawns.size()) s = spawns[n];
        PutWord(file, pos, s.type);
        PutWord(file, pos + 4, s.x);
        PutWord(file, pos + 8, s.y);
        PutWord(file, pos + 12, s.facing);
        // Bytes 16 to 35 of the record are skipped and stay zero.
        PutWord(file, pos + 36, s.king);
    }
    out = std::move(file);
    return true;
}
