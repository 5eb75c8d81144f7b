/*
 * Turns row indexes and zone numbers into pointers into the registry's tables, passing a missing
 * table or row on as null so that callers test one pointer.
 */
#include "world/WorldRows.h"

#include "core/GameData.h"
#include "player/User.h"
#include "world/ZoneTable.h"

User* UserRow(int index) {
    User* rows = GameData::Instance()->GetUsers();
    return rows && IsValidUserIndex(index) ? &rows[index] : nullptr;
}

User* LocalUser() { return UserRow(g_localUserIndex); }

namespace {
// Borrowed, not owned: the lender keeps the table alive until it lends null.
const ZoneTable* g_lentTable = nullptr;
}

const ZoneTable* GameZoneTable() { return g_lentTable ? g_lentTable : GameData::Instance()->GetZoneTable(); }
void LendZoneTable(const ZoneTable* table) { g_lentTable = table; }

const ZoneRecord* FindZone(int zone) {
    const ZoneTable* table = GameZoneTable();
    return table ? table->Get(zone) : nullptr;
}

const ZoneBase* FindZoneBase(int zone) {
    const ZoneRecord* record = FindZone(zone);
    return record ? record->GetBase() : nullptr;
}
