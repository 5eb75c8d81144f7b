/*
 * Ties the zone keys to the shared table writers; appending a single block does not look for a
 * repeated index, while the whole table does, before its file is written.
 */
#include "writers/game/ZoneTableWriter.h"

#include "media/DataFile.h"
#include "writers/DataFileWriter.h"
#include "writers/TableWriterText.h"

bool AppendZoneBlock(const ZoneRecord& record, std::string& text) {
    return AppendTableBlock(ZoneTableKeys(), record, text);
}

bool MakeZoneTableText(const std::vector<ZoneRecord>& records, std::string& text) {
    return MakeTableText(ZoneTableKeys(), records, text);
}

bool WriteZoneTableFile(const char* path, const std::vector<ZoneRecord>& records) {
    std::string text;
    return MakeZoneTableText(records, text) && WriteEncipheredAnsiFile(path, text, kGameDataStamp);
}
