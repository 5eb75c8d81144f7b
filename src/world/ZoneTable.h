// The zone table: one record per place of the game, read once at start-up
// from ".\Data\ZoneInfo.dat" ("*ZONE_INFO" blocks of key-value lines) and
// looked up by zone id for the rest of the run.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/GameData.h"
#include "media/TableText.h"

inline constexpr const char* kZoneTableFile = ".\\Data\\ZoneInfo.dat";
// Quoted values come from lines of at most 259 bytes, and the zone entry copies
// the names into buffers of that size.
inline constexpr size_t kZoneTextWidth = 259;
// Whatever the file says, every zone admits characters up to this level.
inline constexpr uint8_t kZoneLevelLimit = 66;

// The numeric fields of a zone, named after their keys. The layout is the
// 52-byte block the rest of the game reads by offset.
struct ZoneBase {
    int32_t INDEX = 0;
    uint8_t LEVEL = 1;
    uint8_t LEVEL_LIMIT = kZoneLevelLimit;
    int32_t NAVIGATION = -1;
    uint8_t MISSIONZONE = 0;
    uint8_t ENABLE_NOGAME = 0;
    uint8_t ENABLE_CLOUD = 0;
    uint8_t ENABLE_CASTLEMSG = 0;
    uint8_t ENABLE_MOBILE = 0;
    uint8_t ENABLE_MINIMAPZOOM = 0;
    uint8_t ENABLE_FISHING = 0;
    uint8_t ENABLE_SNOW = 0;
    uint8_t ENABLE_CHATBG = 0;
    uint8_t ENABLE_MAPVIEW = 0;
    uint8_t ENABLE_PARTY = 0;
    uint8_t ENABLE_MISSION_START = 0;
    uint8_t MISSION_TYPE = 255;
    int16_t EXIT_ZONE = -1;
    int16_t EXIT_START_POINT = -1;
    int16_t DUNGEON_ZONE = -2;
    uint8_t ENABLE_LOGOUT_POINT = 0;
    int16_t FIELD_MOP_ZONE = -1;
    int16_t GROUP_MISSION = -1;
    int16_t LOGOUT_X = 0;
    int16_t LOGOUT_Y = 0;
    int16_t PARTY_MANAGER_ZONE = 0;
    int8_t NAVI_X = -1;
    int8_t NAVI_Y = -1;
    int8_t BOSSLIVE_X = -1;
    int8_t BOSSLIVE_Y = -1;
    int16_t PACK_INDEX = 1;
    int8_t NAVI_WORLD = -1;
    int8_t NAVI_LOCAL = -1;

    bool operator==(const ZoneBase&) const = default;
};
static_assert(sizeof(ZoneBase) == 52);
static_assert(offsetof(ZoneBase, MISSIONZONE) == 12 && offsetof(ZoneBase, ENABLE_PARTY) == 22 &&
              offsetof(ZoneBase, MISSION_TYPE) == 24 && offsetof(ZoneBase, FIELD_MOP_ZONE) == 34);

// Owns the record's numeric block.
class ZoneBaseHolder {
public:
    ZoneBaseHolder() : base_(std::make_unique<ZoneBase>()) {}
    ZoneBaseHolder(const ZoneBaseHolder& other) : base_(std::make_unique<ZoneBase>(*other.base_)) {}
    ZoneBaseHolder& operator=(const ZoneBaseHolder& other) {
        *base_ = *other.base_;
        return *this;
    }
    virtual ~ZoneBaseHolder() = default;

    ZoneBase* GetBase() { return base_.get(); }
    const ZoneBase* GetBase() const { return base_.get(); }

private:
    std::unique_ptr<ZoneBase> base_;
};

class ZoneRecord {
public:
    ZoneRecord() { SetDefaults(); }
    virtual ~ZoneRecord() = default;
    ZoneRecord(const ZoneRecord&) = default;
    ZoneRecord& operator=(const ZoneRecord&) = default;

    void SetDefaults();
    ZoneBase* GetBase() { return holder.GetBase(); }
    const ZoneBase* GetBase() const { return holder.GetBase(); }

    bool operator==(const ZoneRecord& o) const {
        return PROJECT == o.PROJECT && ZONENAME == o.ZONENAME && BACKGROUNDNAME == o.BACKGROUNDNAME &&
               ZONE_DATFILE == o.ZONE_DATFILE && *GetBase() == *o.GetBase();
    }

    std::string PROJECT;         // map-information file
    std::string ZONENAME;        // shown name (CP949)
    std::string BACKGROUNDNAME;  // background sprite sheet
    std::string ZONE_DATFILE;    // enemy placement file
    ZoneBaseHolder holder;
};

template <>
struct TablePart<ZoneRecord, ZoneBase> {
    static auto& Get(auto& record) { return *record.GetBase(); }
};

// The keys of a "*ZONE_INFO" block, which the reader and the writer walk.
const TableFormat<ZoneRecord>& ZoneTableKeys();

class ZoneTable {
public:
    ZoneTable() = default;
    virtual ~ZoneTable();
    ZoneTable(const ZoneTable&) = delete;
    ZoneTable& operator=(const ZoneTable&) = delete;

    // Reads an enciphered game-data file; 0 on success, -1 when it is missing,
    // not enciphered or carries the wrong stamp.
    int Load(const char* path);
    // A plain text file; -1 when it cannot be read, else 0.
    int ParseFile(const char* path);
    // The table text already in memory; always 0.
    int ParseText(std::string_view text);
    // One block, from the line after "*ZONE_INFO" up to "}" or the end of the
    // text: 0 when the record was added, -1 when it was dropped (duplicate
    // index, no index, or a file name that leaves the game folder).
    int ParseBlock(TableLineReader& reader);
    // The text between the first and the second double quote of the line as
    // read, empty pieces skipped; "" for a line without one.
    static std::string ExtractQuotedValue(std::string_view line);

    // The record of the zone, or null. The table keeps it.
    const ZoneRecord* Get(int zone) const;
    ZoneRecord* Get(int zone) { return const_cast<ZoneRecord*>(std::as_const(*this).Get(zone)); }
    // Tens digit of GROUP_MISSION for 0..59, else -1 (also for unknown zones).
    int GetMissionGroup(int zone) const;
    // GROUP_MISSION % 10 with its sign; -1 for an unknown zone.
    int GetMissionStage(int zone) const;

    const std::map<int, std::unique_ptr<ZoneRecord>>& GetRecords() const { return zones_; }

private:
    std::map<int, std::unique_ptr<ZoneRecord>> zones_;
};

// The registry's zone table (null until the start-up makes it).
