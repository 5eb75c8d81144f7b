/*
 * Turns the text of the zone table into records and answers lookups by zone id. Load and ParseFile
 * differ only in the file form they accept; both hand the text to ParseText, which cuts it into
 * blocks, and ParseBlock fills one record through the key list and files it under its INDEX.
 * Parsing adds to what the table already holds, and the first record of an index stays. The
 * mission lookups split one number of a record into group and stage.
 */
#include "world/ZoneTable.h"

#include <boost/format.hpp>

#include "media/DataFile.h"
#include "media/TableText.h"
#include "media/TextTable.h"
#include "platform/MessageBox.h"
#include "platform/WinTypes.h"

namespace {

// The four names sit in ZoneRecord itself; ZoneBase fields are reached through the TablePart
// specialisation in the header. AppendZoneBlock spells out the same keys by hand, so a key added
// here needs a line there too or it is lost on writing.
constexpr TableKey<ZoneRecord> kKeys[] = {
    {"*INDEX", At<&ZoneBase::INDEX>},
    {"*PROJECT", At<&ZoneRecord::PROJECT>, TableRule::FileName, kZoneTextWidth},
    {"*ZONENAME", At<&ZoneRecord::ZONENAME>, TableRule::Text, kZoneTextWidth},
    {"*BACKGROUNDNAME", At<&ZoneRecord::BACKGROUNDNAME>, TableRule::FileName, kZoneTextWidth},
    {"*ZONE_DATFILE", At<&ZoneRecord::ZONE_DATFILE>, TableRule::FileName, kZoneTextWidth},
    {"*LEVEL", At<&ZoneBase::LEVEL>},
    // whatever the file says, the limit stays kZoneLevelLimit
    {"*LEVEL_LIMIT", At<&ZoneBase::LEVEL_LIMIT>, TableRule::Ignored},
    {"*NAVIGATION", At<&ZoneBase::NAVIGATION>},
    {"*MISSIONZONE", At<&ZoneBase::MISSIONZONE>, TableRule::Flag},
    {"*ENABLE_NOGAME", At<&ZoneBase::ENABLE_NOGAME>, TableRule::Flag},
    {"*ENABLE_CLOUD", At<&ZoneBase::ENABLE_CLOUD>, TableRule::Flag},
    {"*ENABLE_CASTLEMSG", At<&ZoneBase::ENABLE_CASTLEMSG>, TableRule::Flag},
    {"*ENABLE_MOBILE", At<&ZoneBase::ENABLE_MOBILE>, TableRule::Flag},
    {"*ENABLE_MINIMAPZOOM", At<&ZoneBase::ENABLE_MINIMAPZOOM>, TableRule::Flag},
    {"*ENABLE_FISHING", At<&ZoneBase::ENABLE_FISHING>, TableRule::Flag},
    {"*ENABLE_SNOW", At<&ZoneBase::ENABLE_SNOW>, TableRule::Flag},
    {"*ENABLE_CHATBG", At<&ZoneBase::ENABLE_CHATBG>, TableRule::Flag},
    {"*ENABLE_MAPVIEW", At<&ZoneBase::ENABLE_MAPVIEW>, TableRule::Flag},
    {"*ENABLE_PARTY", At<&ZoneBase::ENABLE_PARTY>, TableRule::Flag},
    {"*ENABLE_MISSION_START", At<&ZoneBase::ENABLE_MISSION_START>, TableRule::Flag},
    {"*MISSION_TYPE", At<&ZoneBase::MISSION_TYPE>},
    {"*EXIT_ZONE", At<&ZoneBase::EXIT_ZONE>},
    {"*EXIT_START_POINT", At<&ZoneBase::EXIT_START_POINT>},
    {"*DUNGEON_ZONE", At<&ZoneBase::DUNGEON_ZONE>},
    {"*ENABLE_LOGOUT_POINT", At<&ZoneBase::ENABLE_LOGOUT_POINT>, TableRule::Flag},
    {"*FIELD_MOP_ZONE", At<&ZoneBase::FIELD_MOP_ZONE>},
    {"*GROUP_MISSION", At<&ZoneBase::GROUP_MISSION>},
    {"*LOGOUT_X", At<&ZoneBase::LOGOUT_X>},
    {"*LOGOUT_Y", At<&ZoneBase::LOGOUT_Y>},
    {"*PARTY_MANAGER_ZONE", At<&ZoneBase::PARTY_MANAGER_ZONE>},
    {"*NAVI_X", At<&ZoneBase::NAVI_X>},
    {"*NAVI_Y", At<&ZoneBase::NAVI_Y>},
    {"*BOSSLIVE_X", At<&ZoneBase::BOSSLIVE_X>},
    {"*BOSSLIVE_Y", At<&ZoneBase::BOSSLIVE_Y>},
    {"*PACK_INDEX", At<&ZoneBase::PACK_INDEX>},
    {"*NAVI_WORLD", At<&ZoneBase::NAVI_WORLD>},
    {"*NAVI_LOCAL", At<&ZoneBase::NAVI_LOCAL>},
};

// A line ends at its first NUL, as a C buffer does.
constexpr TableFormat<ZoneRecord> kFormat{.header = "*ZONE_INFO", .keys = kKeys, .lineEnd = TableLineEnd::AtNul};

// Boost.Format without exceptions: a broken text from the table still shows.
std::string FormatIndex(const char* format, int index) {
    std::string out;
    try {
        // With the error bits off, a text that lacks %1% is shown as it stands instead of throwing
        // over the unused index; a null text counts as empty.
        boost::format f;
        f.exceptions(boost::io::no_error_bits);
        f.parse(format ? format : "");
        f % index;
        out = f.str();
    } catch (...) {
        out = format ? format : "";
    }
    return out;
}

void ShowDuplicateIndex(int index) {
    TextTable* texts = TextTable::GetInstance();
    std::string text = FormatIndex(texts->GetText("_TEXT_DUPLICATE_ZONE_DEFINE_IDX__", "존 디파인 인덱스 중복임 %1%"), index);
    std::string caption = texts->GetText("_TEXT_MSGBOX_ERROR__", "에러");
    plat::SystemMessageBox(text, caption, MB_OK);
}

}  // namespace

const TableFormat<ZoneRecord>& ZoneTableKeys() { return kFormat; }

void ZoneRecord::SetDefaults() {
    // Only the numeric block is reset; the four names keep their values. For a new record the
    // saved index is the 0 of a fresh ZoneBase.
    int32_t index = GetBase()->INDEX;  // the index has no default
    *GetBase() = ZoneBase{};
    GetBase()->INDEX = index;
}

ZoneTable::~ZoneTable() { zones_.clear(); }

int ZoneTable::Load(const char* path) {
    // The result speaks for reading the file alone: blocks dropped by ParseBlock do not change it.
    return ReadTableFile(path, true, [this](std::string_view text) { ParseText(text); });
}

int ZoneTable::ParseFile(const char* path) {
    return ReadTableFile(path, false, [this](std::string_view text) { ParseText(text); });
}

int ZoneTable::ParseText(std::string_view text) {
    ForEachTableBlock(text, kFormat, [this](TableLineReader& reader) { ParseBlock(reader); });
    return 0;
}

int ZoneTable::ParseBlock(TableLineReader& reader) {
    auto record = std::make_unique<ZoneRecord>();
    // A record without an index or with a name outside the game folder is not
    // kept; a later block may still define that zone.
    if (!ReadTableBlock(reader, kFormat, *record).Complete()) return -1;
    const int32_t index = record->GetBase()->INDEX;
    if (zones_.count(index)) {
        ShowDuplicateIndex(index);
        return -1;
    }
    zones_.emplace(index, std::move(record));
    return 0;
}

std::string ZoneTable::ExtractQuotedValue(std::string_view line) {
    return QuotedPiece(line, 0);
}

const ZoneRecord* ZoneTable::Get(int zone) const {
    // Records are held by pointer and none is removed before the table dies, so a returned pointer
    // stays valid while more blocks are parsed.
    auto it = zones_.find(zone);
    return it == zones_.end() ? nullptr : it->second.get();
}

int ZoneTable::GetMissionGroup(int zone) const {
    const ZoneRecord* record = Get(zone);
    if (!record) return -1;
    int group = record->GetBase()->GROUP_MISSION;
    // GROUP_MISSION 12 is group 1 and 7 is group 0; the default -1 and anything from 60 up give
    // -1.
    return group >= 0 && group <= 59 ? group / 10 : -1;
}

int ZoneTable::GetMissionStage(int zone) const {
    const ZoneRecord* record = Get(zone);
    if (!record) return -1;
    // 12 gives stage 2 and the default -1 gives -1. A value of 60 still gives stage 0 though its
    // group is -1, so test the group first.
    return record->GetBase()->GROUP_MISSION % 10;
}

