// Writes zone records in the text form the zone table reads, for the sample
// maker and the tests.
#pragma once
#include <string>
#include <vector>

#include "world/ZoneTable.h"

// Appends one "*ZONE_INFO" block holding every key of the record (names only
// when not empty; an empty quoted value would read back as the line end).
// False, with nothing appended, for a record the reader could not give back:
// a name with a double quote, a line break or a NUL, a line longer than the
// reader takes, a name outside the game folder, a flag other than 0 or 1, or a
// LEVEL_LIMIT other than 66.
bool AppendZoneBlock(const ZoneRecord& record, std::string& text);
// The whole table text (CP949, CR LF lines); false when a record is refused or
// two records share an index.
bool MakeZoneTableText(const std::vector<ZoneRecord>& records, std::string& text);
// The enciphered game-data file the client loads.
bool WriteZoneTableFile(const char* path, const std::vector<ZoneRecord>& records);
