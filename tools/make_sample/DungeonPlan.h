// The dungeon world map's places in the sample. Two dungeon entrances stand
// off the village: the Darkwood dungeons' (zone 95) and the Silver Mountain
// dungeons' (zone 325). Each has a portal into its map's place, whose entry
// shows the map: the Darkwood map (zone 96, page 0) and the Silver map (zone
// 326, page 4), whose hard tab leads to the hard Silver map (zone 327, page 5).
// Leaving a map puts the player back on its entrance's portal (start point 3
// of zone 95, start point 1 of zone 325). The stages of those pages are zone
// records without maps: entering one alone ends in the arcade dungeon (429),
// as the loading view always does. Group 0 is the arcade dungeon's, whose
// cleared stage leads on to the group's next: the Darkwood stages are group 1,
// the Silver Mountain's groups 4 and 5.
//
// Files named here for the map and background makers:
//   95, 325   map information "DarkwoodEntranceInfo.sm", "SilverEntranceInfo.sm"
//             on the grid "DungeonEntrance.sm" (in "SmData1.ark"), backgrounds
//             "DarkwoodBack.spr", "SilverBack.spr"
//   96, 326, 327  map information "DarkwoodMapInfo.sm", "SilverMapInfo.sm",
//             "SilverHardMapInfo.sm" on the same grid and backgrounds
#pragma once
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "platform/TextCodec.h"
#include "world/ZoneTable.h"

namespace dungeon_plan {

inline constexpr int kDarkwoodEntrance = 95, kDarkwoodMap = 96;
inline constexpr int kSilverEntrance = 325, kSilverMap = 326, kSilverHardMap = 327;
// the regions of the world map the stages belong to (the loading view's picture follows them)
inline constexpr int kDarkwoodRegion = 2, kSilverRegion = 6;
// where a map's cancel and a player coming from the village stand in an entrance
inline constexpr int kPortalX = 320, kArrivalX = 192;
// the village's start points in front of the gates to the two entrances
inline constexpr int kVillageFromDarkwood = 9, kVillageFromSilver = 10;

// A stage the sample holds: its zone, GROUP_MISSION (tens the group, units the
// stage), the level its page asks, its name and the label of its picture.
struct Stage {
    int zone, groupMission, level;
    const char* nameUtf8;
    const char* label;
};

// Page 0, entry by entry.
inline constexpr Stage kDarkwoodStages[] = {
    {19, 10, 1, "시루키아던전", "SIROOKIA"},   {29, 11, 3, "누크던전", "NOOKE"},
    {39, 12, 5, "쿤타던전", "KOONTA"},         {50, 13, 7, "머큐리던전", "MERCURY"},
    {60, 14, 9, "페르시스던전", "PERSIS"},     {70, 15, 11, "티리안던전", "TYRIAN"},
    {8, 16, 13, "카라틴던전", "KARATIN"},      {80, 17, 15, "헬스톤던전", "HELLSTONE"},
    {91, 18, 30, "크리스탈감옥", "CRYSTAL PRISON"},
};
// Page 4, entry by entry; the stages count up with the levels.
inline constexpr Stage kSilverStages[] = {
    {328, 40, 33, "바쿠스던전", "BAQUUS"},    {336, 41, 35, "가루다던전", "GARUDA"},
    {341, 42, 37, "제롬던전", "JEROME"},      {351, 44, 41, "파라키엘던전", "PARAKIEL"},
    {346, 43, 39, "카이론던전", "KAIRON"},    {357, 45, 43, "레토나던전", "RETONA"},
    {363, 46, 45, "발키리던전", "VALKYRIE"},  {370, 47, 47, "불칸던전", "VOLKAN"},
};
// Page 5, the same dungeons' hard stages.
inline constexpr Stage kSilverHardStages[] = {
    {377, 50, 49, "상급 바쿠스던전", "BAQUUS"},    {382, 51, 51, "상급 가루다던전", "GARUDA"},
    {387, 52, 53, "상급 제롬던전", "JEROME"},      {397, 54, 57, "상급 파라키엘던전", "PARAKIEL"},
    {392, 53, 55, "상급 카이론던전", "KAIRON"},    {403, 55, 59, "상급 레토나던전", "RETONA"},
    {409, 56, 60, "상급 발키리던전", "VALKYRIE"},  {416, 57, 60, "상급 불칸던전", "VOLKAN"},
};

// The label of a page's entry on its picture: the stages above, and for the
// pages without a place in the sample the dungeons of their regions.
inline std::string StageLabel(int page, int entry) {
    static const char* const kVolcano[] = {"BESERKER", "BIGHEIT", "CYCLON", "ENIGMA",
                                           "GAIA",     "HESTIA",  "LIZAD",  "MAYTAN"};
    if (entry < 0 || entry > 8) return "";
    switch (page) {
    case 0: return kDarkwoodStages[entry].label;
    case 1: return entry == 8 ? kDarkwoodStages[8].label : std::string(kDarkwoodStages[entry].label) + " II";
    case 2: return entry < 8 ? kVolcano[entry] : "";
    case 3: return entry < 8 ? std::string(kVolcano[entry]) + " II" : "";
    case 4: return entry < 8 ? kSilverStages[entry].label : "";
    case 5: return entry < 8 ? kSilverHardStages[entry].label : "";
    default: return "";
    }
}

namespace detail {

inline ZoneRecord Place(int zone, const char* project, const char* nameUtf8, const char* background) {
    ZoneRecord r;
    r.GetBase()->INDEX = zone;
    r.PROJECT = project;
    r.ZONENAME = plat::Utf8ToCp949(nameUtf8);
    r.BACKGROUNDNAME = background;
    return r;
}

inline void AddStages(std::vector<ZoneRecord>& zones, const Stage* stages, int count, int region) {
    for (int i = 0; i < count; ++i) {
        const Stage& s = stages[i];
        ZoneRecord r = Place(s.zone, "", s.nameUtf8, "DungeonBack.spr");
        ZoneBase& b = *r.GetBase();
        b.LEVEL = static_cast<uint8_t>(s.level);
        b.MISSIONZONE = 1;
        b.ENABLE_PARTY = 1;
        b.DUNGEON_ZONE = 1;
        b.GROUP_MISSION = static_cast<int16_t>(s.groupMission);
        b.NAVI_WORLD = static_cast<int8_t>(region);
        zones.push_back(r);
    }
}

}  // namespace detail

// The entrances, the maps' places and the stages, for the sample's zone table.
inline void AddDungeonMapZones(std::vector<ZoneRecord>& zones) {
    for (const auto& [zone, project, name, background] :
         {std::tuple{kDarkwoodEntrance, "DarkwoodEntranceInfo.sm", "다크우드 던전 입구", "DarkwoodBack.spr"},
          std::tuple{kSilverEntrance, "SilverEntranceInfo.sm", "실버마운틴 던전 입구", "SilverBack.spr"}}) {
        ZoneRecord entrance = detail::Place(zone, project, name, background);
        // a party forms here before its leader takes it in
        entrance.GetBase()->ENABLE_PARTY = 1;
        entrance.GetBase()->ENABLE_MAPVIEW = 1;
        zones.push_back(entrance);
    }
    zones.push_back(detail::Place(kDarkwoodMap, "DarkwoodMapInfo.sm", "다크우드 던전 지도", "DarkwoodBack.spr"));
    zones.push_back(detail::Place(kSilverMap, "SilverMapInfo.sm", "실버마운틴 던전 지도", "SilverBack.spr"));
    zones.push_back(
        detail::Place(kSilverHardMap, "SilverHardMapInfo.sm", "실버마운틴 상급 던전 지도", "SilverBack.spr"));
    detail::AddStages(zones, kDarkwoodStages, static_cast<int>(std::size(kDarkwoodStages)), kDarkwoodRegion);
    detail::AddStages(zones, kSilverStages, static_cast<int>(std::size(kSilverStages)), kSilverRegion);
    detail::AddStages(zones, kSilverHardStages, static_cast<int>(std::size(kSilverHardStages)), kSilverRegion);
}

}  // namespace dungeon_plan
