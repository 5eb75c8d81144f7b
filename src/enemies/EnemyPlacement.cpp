/*
 * Reads the placement file of a zone or room into g_EnemySpawns and readies the slots it fills.
 * The bytes are fetched first, then the name in the enciphered header is compared with the file's
 * own name, and the records go into a copy that replaces the table after a match. Enemy::Spawn
 * later takes its type and position from this table by slot number, so loading has to come before
 * spawning.
 */
#include "enemies/EnemyPlacement.h"

#include <cstring>
#include <utility>

#include "core/GameState.h"
#include "core/UpperCaseAscii.h"
#include "enemies/EnemySlots.h"
#include "media/ArkArchive.h"
#include "media/Tea.h"
#include "media/TextTable.h"
#include "platform/MessageBox.h"
#include "platform/WinTypes.h"
#include "player/User.h"
#include "world/MapClass.h"
#include "world/Mission.h"
#include "world/UserList.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

// Indexed by slot number. Before the first load the types are 0, not -1, so an untouched table
// does not read as empty.
std::array<EnemySpawn, kPlacementSpawnCount> g_EnemySpawns = {};

namespace {

// Built byte by byte, so p needs no alignment. The bytes are widened to unsigned before the
// shifts, and four bytes of FF come out as -1, the empty slot.
int32_t WordAt(const uint8_t* p) {
    return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

// The deciphered header's name: the bytes before its zero. A header with no
// zero in its 256 bytes names nothing.
bool HeaderName(const uint8_t* header, std::string& name) {
    uint8_t plain[kPlacementHeaderSize];
    TeaDecrypt32(header, plain, static_cast<int>(kPlacementHeaderSize), NameHeaderKey());
    const void* zero = std::memchr(plain, 0, sizeof plain);
    if (!zero) return false;
    name.assign(reinterpret_cast<const char*>(plain), static_cast<const uint8_t*>(zero) - plain);
    return true;
}

// Compares whole names with case ignored. A name of 256 bytes or more is refused at once, since
// the header would have no room for its zero.
bool SameName(const std::string& read, const char* expected) {
    const size_t n = std::strlen(expected);
    if (n >= kPlacementHeaderSize || read.size() != n) return false;
    std::string got = read, want = expected;
    UpperCaseAscii(got);
    UpperCaseAscii(want);
    return got == want;
}

const char* Text(const char* key, const char* fallback) { return TextTable::GetInstance()->GetText(key, fallback); }

// read is empty when the header held no name. The quit flag is set after the box has been shown.
void RefusePlacement(const std::string& read, const char* expected) {
    LogMapProblem(std::string(Text("_TEXT_LOG_READED_FILENAME__", "읽어들인파일명")) + " : " + read);
    LogMapProblem(std::string(Text("_TEXT_LOG_FILE_NAME__", "파일명")) + " : " + expected);
    plat::SystemMessageBox(Text("_TEXT_MSGBOX_NOT_DATA_FILE__", "데이타 파일이 아닙니다"), "", MB_OK);
    SetQuitFlag(true);
}

}  // namespace

PlacementRead ParseEnemySpawnFile(const std::vector<uint8_t>& bytes, const char* expectedName,
                                  std::array<EnemySpawn, kPlacementSpawnCount>& out) {
    // The order of the tests matters: the size check guards the 256 bytes HeaderName reads, and
    // the null check guards the strlen in SameName.
    std::string read;
    if (bytes.size() < kPlacementHeaderSize || !HeaderName(bytes.data(), read) || !expectedName ||
        !SameName(read, expectedName))
        return PlacementRead::kForeign;
    // A file cut short is read as far as it goes: a word past its end keeps
    // what it held (the caller's type -1 leaves a missing record empty).
    const size_t words = (bytes.size() - kPlacementHeaderSize) / 4;
    const uint8_t* body = bytes.data() + kPlacementHeaderSize;
    for (int n = 0; n < kPlacementSpawnCount; ++n) {
        // Record 2 starts at word 32, so its king flag, word 9 of the record, is word 41: byte 164
        // of the body and 420 of the file.
        const size_t first = size_t(n) * kPlacementRecordWords;
        EnemySpawn& s = out[n];
        const std::pair<size_t, int32_t*> fields[] = {{0, &s.type}, {1, &s.x}, {2, &s.y}, {3, &s.facing}, {9, &s.king}};
        for (const auto& [word, field] : fields)
            if (first + word < words) *field = WordAt(body + (first + word) * 4);
    }
    return PlacementRead::kRead;
}

void LoadEnemySpawnFile(const char* path, const char* fileName, const char* folder, const char* archive) {
    // Done before anything can fail, so that each early return below leaves a table that places
    // nothing.
    g_MissionCleared = 0;
    for (EnemySpawn& s : g_EnemySpawns) s.type = -1;
    const User* local = LocalUser();
    // The boss sheets are dropped unless someone in the zone is transformed. Enemy::Spawn loads a
    // sheet again when it finds it without frames.
    const UserList* zoneUsers = local ? ZoneUserList(local->zone) : nullptr;
    // a transformed player draws with these sheets
    if (!zoneUsers || !zoneUsers->AnyTransformed())
        for (Sprite& s : g_BossSprites) s.Release();

    std::vector<uint8_t> bytes;
    if (!path || !fileName || !IsPlainFileName(fileName) ||
        !LoadMemberOrFile(path, fileName, folder ? folder : "", archive ? archive : "", bytes))
        return;  // no placement: nothing spawns
    // The copy already has type -1 everywhere, so records a short file lacks stay empty.
    std::array<EnemySpawn, kPlacementSpawnCount> spawns = g_EnemySpawns;
    switch (ParseEnemySpawnFile(bytes, fileName, spawns)) {
    case PlacementRead::kRead: break;
    case PlacementRead::kForeign: {
        // The header is deciphered again just for the report; a file too short to hold one reports
        // an empty name.
        std::string read;
        if (bytes.size() >= kPlacementHeaderSize) HeaderName(bytes.data(), read);
        RefusePlacement(read, fileName);
        return;
    }
    }
    g_EnemySpawns = spawns;
    for (int n = 0; n < kPlacementSpawnCount; ++n) {
        if (g_EnemySpawns[n].type == -1) continue;
        Enemy* e = EnemySlot(n);
        if (!e) continue;
        // This turns live off, so live has to be set after it. The type stays -1 until Spawn takes
        // it from the table.
        e->ClearDroppedItems();
        e->type = -1;
        e->live = true;
        for (uint8_t& d : e->dropActive) d = 0;
    }
}

void SetupZoneEnemyPlacement(int zone) {
    const ZoneRecord* record = FindZone(zone);
    if (!record) return;
    // Freed before the file is read, so enemies of the last zone do not stay when the new zone's
    // file is missing.
    for (Enemy* e : g_Enemies)
        if (e) e->lifeState = kEnemyFree;
    const std::string& name = record->ZONE_DATFILE;
    const std::string path = kDataFolder + name;
    LoadEnemySpawnFile(path.c_str(), name.c_str(), kDataFolder, kZoneDataArchive);
}
