// Placement files: where the enemies of a place stand. A file of 13,060
// bytes: a 256-byte enciphered name header (the file's own name), 50 spawn
// records of 16 little-endian words for slots 0..49, 150 records and a word
// that are not used. Zones keep theirs in "ZoneData.ark"; room matches read
// ".\Data\ZizovuzAdador.dat".
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr size_t kPlacementHeaderSize = 256;
inline constexpr size_t kPlacementRecordWords = 16;
inline constexpr size_t kPlacementRecordSize = kPlacementRecordWords * 4;
inline constexpr size_t kPlacementRecordCount = 200;  // only the first 50 are read
inline constexpr size_t kPlacementFileSize = kPlacementHeaderSize + kPlacementRecordCount * kPlacementRecordSize + 4;
static_assert(kPlacementFileSize == 13060);
inline constexpr const char* kZoneDataArchive = "ZoneData.ark";
inline constexpr const char* kDataFolder = ".\\Data\\";
inline constexpr const char* kRoomPlacementPath = ".\\Data\\ZizovuzAdador.dat";
inline constexpr const char* kRoomPlacementName = "ZizovuzAdador.dat";

// One record of a placement file; the words the client does not read are not kept.
struct EnemySpawn {
    int32_t type = 0;  // -1: no enemy in this slot
    int32_t x = 0, y = 0;
    int32_t facing = 0;  // taken by types 140 and 162 only
    int32_t king = 0;
    bool operator==(const EnemySpawn&) const = default;
};

inline constexpr int kPlacementSpawnCount = 50;
extern std::array<EnemySpawn, kPlacementSpawnCount> g_EnemySpawns;

enum class PlacementRead { kRead, kForeign };
// Reads the spawn records of a file held in memory into out, when its header
// names expectedName (case of a..z ignored); out is left alone otherwise. A
// file cut short is read as far as it holds whole words; the words past its
// end keep what out held.
PlacementRead ParseEnemySpawnFile(const std::vector<uint8_t>& bytes, const char* expectedName,
                                  std::array<EnemySpawn, kPlacementSpawnCount>& out);

// Fills g_EnemySpawns from the placement file (the member fileName of
// folder + archive when archive is not empty, else the file at path): every
// type -1 first, so a missing file places nothing and a file cut short
// places only the records it holds; a foreign file shows the "not a data
// file" box and asks the game to end. Each slot the file places is emptied
// for its spawn.
void LoadEnemySpawnFile(const char* path, const char* fileName, const char* folder, const char* archive);
// The zone's placement (its ZONE_DATFILE in "ZoneData.ark"), every slot
// free first; nothing for a zone without a record.
void SetupZoneEnemyPlacement(int zone);
