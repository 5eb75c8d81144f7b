#include "world/ZoneTable.h"

#include <boost/format.hpp>

#include <cstring>
#include <type_traits>

#include "media/DataFile.h"
#include "media/TableText.h"
#include "media/TextTable.h"
#include "platform/MessageBox.h"
#include "platform/WinTypes.h"

namespace {

// Each store keeps the bits its field holds: the low 8 or 16 bits of the
// scanned int, or 1 for any nonzero flag.
template <auto Field>
void StoreLow(ZoneBase& base, int value) {
    using T = std::remove_reference_t<decltype(base.*Field)>;
    base.*Field = static_cast<T>(value);
}
template <auto Field>
void StoreFlag(ZoneBase& base, int value) {
    base.*Field = value != 0 ? 1 : 0;
}
void StoreLevelLimit(ZoneBase& base, int) { base.LEVEL_LIMIT = kZoneLevelLimit; }

struct IntKey {
    const char* key;
    void (*store)(ZoneBase&, int);
};

const IntKey kIntKeys[] = {
    {"*INDEX", &StoreLow<&ZoneBase::INDEX>},
    {"*LEVEL", &StoreLow<&ZoneBase::LEVEL>},
    {"*LEVEL_LIMIT", &StoreLevelLimit},
    {"*NAVIGATION", &StoreLow<&ZoneBase::NAVIGATION>},
    {"*MISSIONZONE", &StoreFlag<&ZoneBase::MISSIONZONE>},
    {"*ENABLE_NOGAME", &StoreFlag<&ZoneBase::ENABLE_NOGAME>},
    {"*ENABLE_CLOUD", &StoreFlag<&ZoneBase::ENABLE_CLOUD>},
    {"*ENABLE_CASTLEMSG", &StoreFlag<&ZoneBase::ENABLE_CASTLEMSG>},
    {"*ENABLE_MOBILE", &StoreFlag<&ZoneBase::ENABLE_MOBILE>},
    {"*ENABLE_MINIMAPZOOM", &StoreFlag<&ZoneBase::ENABLE_MINIMAPZOOM>},
    {"*ENABLE_FISHING", &StoreFlag<&ZoneBase::ENABLE_FISHING>},
    {"*ENABLE_SNOW", &StoreFlag<&ZoneBase::ENABLE_SNOW>},
    {"*ENABLE_CHATBG", &StoreFlag<&ZoneBase::ENABLE_CHATBG>},
    {"*ENABLE_MAPVIEW", &StoreFlag<&ZoneBase::ENABLE_MAPVIEW>},
    {"*ENABLE_PARTY", &StoreFlag<&ZoneBase::ENABLE_PARTY>},
    {"*ENABLE_MISSION_START", &StoreFlag<&ZoneBase::ENABLE_MISSION_START>},
    {"*MISSION_TYPE", &StoreLow<&ZoneBase::MISSION_TYPE>},
    {"*EXIT_ZONE", &StoreLow<&ZoneBase::EXIT_ZONE>},
    {"*EXIT_START_POINT", &StoreLow<&ZoneBase::EXIT_START_POINT>},
    {"*DUNGEON_ZONE", &StoreLow<&ZoneBase::DUNGEON_ZONE>},
    {"*ENABLE_LOGOUT_POINT", &StoreFlag<&ZoneBase::ENABLE_LOGOUT_POINT>},
    {"*FIELD_MOP_ZONE", &StoreLow<&ZoneBase::FIELD_MOP_ZONE>},
    {"*GROUP_MISSION", &StoreLow<&ZoneBase::GROUP_MISSION>},
    {"*LOGOUT_X", &StoreLow<&ZoneBase::LOGOUT_X>},
    {"*LOGOUT_Y", &StoreLow<&ZoneBase::LOGOUT_Y>},
    {"*PARTY_MANAGER_ZONE", &StoreLow<&ZoneBase::PARTY_MANAGER_ZONE>},
    {"*PACK_INDEX", &StoreLow<&ZoneBase::PACK_INDEX>},
    {"*NAVI_X", &StoreLow<&ZoneBase::NAVI_X>},
    {"*NAVI_Y", &StoreLow<&ZoneBase::NAVI_Y>},
    {"*BOSSLIVE_X", &StoreLow<&ZoneBase::BOSSLIVE_X>},
    {"*BOSSLIVE_Y", &StoreLow<&ZoneBase::BOSSLIVE_Y>},
    {"*NAVI_WORLD", &StoreLow<&ZoneBase::NAVI_WORLD>},
    {"*NAVI_LOCAL", &StoreLow<&ZoneBase::NAVI_LOCAL>},
};

struct TextKey {
    const char* key;
    std::string ZoneRecord::*field;
};

const TextKey kTextKeys[] = {
    {"*PROJECT", &ZoneRecord::PROJECT},
    {"*ZONENAME", &ZoneRecord::ZONENAME},
    {"*BACKGROUNDNAME", &ZoneRecord::BACKGROUNDNAME},
    {"*ZONE_DATFILE", &ZoneRecord::ZONE_DATFILE},
};

// Boost.Format without exceptions: a broken text from the table still shows.
std::string FormatIndex(const char* format, int index) {
    std::string out;
    try {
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

void ZoneRecord::SetDefaults() {
    int32_t index = GetBase()->INDEX;  // the index has no default
    *GetBase() = ZoneBase{};
    GetBase()->INDEX = index;
}

ZoneTable::~ZoneTable() { zones_.clear(); }

int ZoneTable::Load(const char* path) {
    return ReadTableFile(path, true, [this](std::string_view text) { ParseText(text); });
}

int ZoneTable::ParseFile(const char* path) {
    return ReadTableFile(path, false, [this](std::string_view text) { ParseText(text); });
}

int ZoneTable::ParseText(std::string_view text) {
    // a line ends at its first NUL, as a C buffer does
    ForEachTableBlock(
        text, "*ZONE_INFO", [this](TableLineReader& reader) { ParseBlock(reader); }, TableLineEnd::AtNul);
    return 0;
}

int ZoneTable::ParseBlock(TableLineReader& reader) {
    auto record = std::make_unique<ZoneRecord>();
    ZoneBase& base = *record->GetBase();
    int value = 0;  // the block's current integer: a key without a number stores it again
    bool hasIndex = false;
    for (std::string line; reader.Next(line);) {
        line.resize(std::strlen(line.c_str()));
        std::string_view word = FirstWord(line);
        if (word == "}") break;
        bool known = false;
        for (const IntKey& k : kIntKeys) {
            if (!EqualsNoCase(word, k.key)) continue;
            ScanWordInt(line, value);
            k.store(base, value);
            if (&k == &kIntKeys[0]) hasIndex = true;
            known = true;
            break;
        }
        if (known) continue;
        for (const TextKey& k : kTextKeys) {
            if (!EqualsNoCase(word, k.key)) continue;
            (*record).*k.field = CutToWidth(ExtractQuotedValue(line), kZoneTextWidth);
            break;
        }
    }

    // A record without an index or with a name outside the game folder is not
    // kept; a later block may still define that zone.
    if (!hasIndex || !HasSafeZoneFileNames(*record)) return -1;
    if (zones_.count(base.INDEX)) {
        ShowDuplicateIndex(base.INDEX);
        return -1;
    }
    zones_.emplace(base.INDEX, std::move(record));
    return 0;
}

std::string ZoneTable::ExtractQuotedValue(std::string_view line) {
    return QuotedPiece(line, 0);
}

ZoneRecord* ZoneTable::Get(int zone) {
    auto it = zones_.find(zone);
    return it == zones_.end() ? nullptr : it->second.get();
}

const ZoneRecord* ZoneTable::Get(int zone) const {
    auto it = zones_.find(zone);
    return it == zones_.end() ? nullptr : it->second.get();
}

int ZoneTable::GetMissionGroup(int zone) const {
    const ZoneRecord* record = Get(zone);
    if (!record) return -1;
    int group = record->GetBase()->GROUP_MISSION;
    return group >= 0 && group <= 59 ? group / 10 : -1;
}

int ZoneTable::GetMissionStage(int zone) const {
    const ZoneRecord* record = Get(zone);
    if (!record) return -1;
    return record->GetBase()->GROUP_MISSION % 10;
}

bool HasSafeZoneFileNames(const ZoneRecord& record) {
    return IsGameFolderName(record.PROJECT) && IsGameFolderName(record.BACKGROUNDNAME) &&
           IsGameFolderName(record.ZONE_DATFILE);
}
