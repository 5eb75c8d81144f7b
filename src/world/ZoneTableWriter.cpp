/*
 * Writes zone records back as the block text that ZoneTable reads. MakeZoneTableText joins the
 * blocks made by AppendZoneBlock, and WriteZoneTableFile enciphers the result with the game-data
 * stamp, the form Load expects. One refused record fails the whole call before the caller's text
 * or the file is touched.
 */
#include "world/ZoneTableWriter.h"

#include <string_view>

#include "media/DataFile.h"
#include "media/TableWriterText.h"

namespace {

// The keys are short enough for any number to fit the line.
void PutInt(std::string& out, const char* key, int value) { AppendKeyLine(out, key, std::to_string(value)); }

// An empty text is left out.
bool PutText(std::string& out, const char* key, const std::string& value) {
    // Leaving the line out reads back the same, because a new record's names start empty.
    if (value.empty()) return true;
    return IsQuotable(value) && AppendKeyLine(out, key, "\"" + value + "\"");
}

}  // namespace

bool AppendZoneBlock(const ZoneRecord& record, std::string& text) {
    const ZoneBase& b = *record.GetBase();
    // The reader ignores *LEVEL_LIMIT and keeps 66, so a record with 50, say, would come back
    // changed; it is refused instead.
    if (!HasSafeZoneFileNames(record) || b.LEVEL_LIMIT != kZoneLevelLimit) return false;
    // Built apart from the caller's text, so a name refused halfway leaves no partial block
    // behind.
    std::string out = "*ZONE_INFO\r\n{\r\n";
    PutInt(out, "*INDEX", b.INDEX);
    if (!PutText(out, "*PROJECT", record.PROJECT) || !PutText(out, "*ZONENAME", record.ZONENAME) ||
        !PutText(out, "*BACKGROUNDNAME", record.BACKGROUNDNAME) || !PutText(out, "*ZONE_DATFILE", record.ZONE_DATFILE))
        return false;
    // PutInt takes an int, so one-byte fields come out as digits: a LEVEL of 65 is written 65, not
    // as a letter.
    PutInt(out, "*LEVEL", b.LEVEL);
    PutInt(out, "*LEVEL_LIMIT", b.LEVEL_LIMIT);
    PutInt(out, "*NAVIGATION", b.NAVIGATION);
    PutInt(out, "*MISSIONZONE", b.MISSIONZONE);
    PutInt(out, "*ENABLE_NOGAME", b.ENABLE_NOGAME);
    PutInt(out, "*ENABLE_CLOUD", b.ENABLE_CLOUD);
    PutInt(out, "*ENABLE_CASTLEMSG", b.ENABLE_CASTLEMSG);
    PutInt(out, "*ENABLE_MOBILE", b.ENABLE_MOBILE);
    PutInt(out, "*ENABLE_MINIMAPZOOM", b.ENABLE_MINIMAPZOOM);
    PutInt(out, "*ENABLE_FISHING", b.ENABLE_FISHING);
    PutInt(out, "*ENABLE_SNOW", b.ENABLE_SNOW);
    PutInt(out, "*ENABLE_CHATBG", b.ENABLE_CHATBG);
    PutInt(out, "*ENABLE_MAPVIEW", b.ENABLE_MAPVIEW);
    PutInt(out, "*ENABLE_PARTY", b.ENABLE_PARTY);
    PutInt(out, "*ENABLE_MISSION_START", b.ENABLE_MISSION_START);
    PutInt(out, "*MISSION_TYPE", b.MISSION_TYPE);
    PutInt(out, "*EXIT_ZONE", b.EXIT_ZONE);
    PutInt(out, "*EXIT_START_POINT", b.EXIT_START_POINT);
    PutInt(out, "*DUNGEON_ZONE", b.DUNGEON_ZONE);
    PutInt(out, "*ENABLE_LOGOUT_POINT", b.ENABLE_LOGOUT_POINT);
    PutInt(out, "*FIELD_MOP_ZONE", b.FIELD_MOP_ZONE);
    PutInt(out, "*GROUP_MISSION", b.GROUP_MISSION);
    PutInt(out, "*LOGOUT_X", b.LOGOUT_X);
    PutInt(out, "*LOGOUT_Y", b.LOGOUT_Y);
    PutInt(out, "*PARTY_MANAGER_ZONE", b.PARTY_MANAGER_ZONE);
    PutInt(out, "*NAVI_X", b.NAVI_X);
    PutInt(out, "*NAVI_Y", b.NAVI_Y);
    PutInt(out, "*BOSSLIVE_X", b.BOSSLIVE_X);
    PutInt(out, "*BOSSLIVE_Y", b.BOSSLIVE_Y);
    PutInt(out, "*PACK_INDEX", b.PACK_INDEX);
    PutInt(out, "*NAVI_WORLD", b.NAVI_WORLD);
    PutInt(out, "*NAVI_LOCAL", b.NAVI_LOCAL);
    out += "}\r\n\r\n";
    text += out;
    return true;
}

bool MakeZoneTableText(const std::vector<ZoneRecord>& records, std::string& text) {
    std::string out;
    // Indices are not compared here; of two equal ones ParseBlock keeps the first when the text is
    // read.
    for (const ZoneRecord& r : records)
        if (!AppendZoneBlock(r, out)) return false;
    // Replaces the caller's text, where AppendZoneBlock adds to it; no records give an empty text
    // and true.
    text = std::move(out);
    return true;
}

bool WriteZoneTableFile(const char* path, const std::vector<ZoneRecord>& records) {
    std::string text;
    return MakeZoneTableText(records, text) && WriteEncipheredAnsiFile(path, text, kGameDataStamp);
}
