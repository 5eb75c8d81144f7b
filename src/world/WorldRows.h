// The registry lookups the world code makes everywhere: the player rows and
// the zone records, each null while the registry has none.
#pragma once

struct User;
class ZoneRecord;
class ZoneTable;
struct ZoneBase;

// The local player's row.
User* LocalUser();
// Rows 0..410; null outside.
User* UserRow(int index);
// The registry's zone table, or the one lent in its place.
const ZoneTable* GameZoneTable();
// The tests' injection point: without the registry's start-up they lend a
// table; null gives it back.
void LendZoneTable(const ZoneTable* table);
const ZoneRecord* FindZone(int zone);
const ZoneBase* FindZoneBase(int zone);
