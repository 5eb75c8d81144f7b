// The zones of the arcade edition: the main village (zone 0, which the
// practice map and the battle room also count as), the second and third
// villages (527, 528), the tutorial (15) and the four stages of the arcade
// dungeon (429 to 432). The maker writes
// Data/ZoneInfo.dat from this list and the tests read the file back against it.
//
// Files named here for the map and background makers:
//   zone 0    map information "MainWorldInfo.sm", background "WorldBack.spr",
//             grid "MainWorld.sm" in "SmData1.ark"; the sky "WorldBack_Sky.spr"
//   zone 15   map information "TutorialInfo.sm", background "TutorialBack.spr",
//             grid archive "SmData2.ark" (PACK_INDEX 2, holds "Tutorial.sm")
//   429..432  map information "ArcadeDungeon1.sm" .. "ArcadeDungeon4.sm",
//             background "DungeonBack.spr", grids "Dungeon1.sm" .. "Dungeon4.sm"
//             in "SmData1.ark", enemy placement
//             "ArcadeDungeon1.dat" .. "ArcadeDungeon4.dat" (in "ZoneData.ark")
//   671       the moving-platform field: map information "PlatformFieldInfo.sm",
//             background "DungeonBack.spr", grid "PlatformField.sm" in "SmData1.ark"
//   324       the monster-change square: map information "MonsterSquareInfo.sm",
//             background "WorldBack.spr", grid "MonsterSquare.sm" in "SmData1.ark"
//   14        the quiz zone: map information "QuizZoneInfo.sm", background
//             "QuizBack.spr", grid "QuizZone.sm" in "SmData1.ark" (the quiz step's)
//   1         the tournament arena: map information "TournamentInfo.sm",
//             background "WorldBack.spr", grid "Tournament.sm" in "SmData1.ark"
//   23, 22    the colosseum and the sky arena: map information
//             "ColosseumInfo.sm" and "SkyArenaInfo.sm", grids "Colosseum.sm" and
//             "SkyArena.sm" in "SmData1.ark", background "WorldBack.spr"
//   3         the castle town: map information "CastleTownInfo.sm" on the
//             village's grid "MainWorld.sm", background "WorldBack.spr"
//   321       the room lobby: map information "RoomLobbyInfo.sm" on the
//             village's grid "MainWorld.sm", background "WorldBack.spr"; its
//             entry opens the lobby, reached by the village's gate at columns 8 to 11
//   11        the market: map information "MarketInfo.sm", background
//             "MarketBack.spr", grid "Market.sm" in "SmData1.ark"; its stall
//             spots stand on the floors at y 575, 703, 991 and 1279
//   4..7      the guild war's fields: map information "WarField0Info.sm" ..
//             "WarField3Info.sm", grids "WarField0.sm" .. "WarField3.sm" in
//             "SmData1.ark", background "WorldBack.spr"
//   95, 96, 325..327 and the stages of the dungeon world map: DungeonPlan.h
//   527       the Irasia village of the Dark Wood: map information
//             "IrasiaVillageInfo.sm", grid "IrasiaVillage.sm" in "SmData1.ark",
//             background "IrasiaBack.spr"
//   528       the Cliff village of the volcano: map information
//             "CliffVillageInfo.sm", grid "CliffVillage.sm" in "SmData1.ark",
//             background "CliffBack.spr"
//   323, 427, 428 the fishing ground and Tantaloose: FieldPlan.h
//   433       the goblin den: EnemyPlan.h
#pragma once
#include <string>
#include <tuple>
#include <vector>

#include "BossPlan.h"
#include "DungeonPlan.h"
#include "EnemyPlan.h"
#include "FieldPlan.h"
#include "platform/TextCodec.h"
#include "world/ZoneTable.h"

namespace zone_plan {

inline constexpr int kDungeonFirst = 429;
inline constexpr int kDungeonLast = 432;
// A map id of the platform table: the field that shows moving platforms.
inline constexpr int kPlatformField = 671;
// The only zone where players may change into monsters.
inline constexpr int kMonsterSquare = 324;
inline constexpr int kQuizZone = 14;
inline constexpr int kTournamentZone = 1;
inline constexpr int kSkyArena = 22, kColosseum = 23;
inline constexpr int kCastleTown = 3;
inline constexpr int kFirstWarField = 4, kLastWarField = 7;
inline constexpr int kRoomLobby = 321;
inline constexpr int kMarket = 11;
// Where the village stands on the world map: region 1 (the oriental region),
// its spot 0. The tutorial, the dungeon stages and the two fields stay off it.
inline constexpr int kVillageRegion = 1;
inline constexpr int kVillageSpot = 0;
// The second and third villages: the world map's overview teleports to them
// straight (its regions 3 and 5, single places without a map of their own).
inline constexpr int kIrasiaVillage = 527, kCliffVillage = 528;
inline constexpr int kIrasiaRegion = 3, kCliffRegion = 5;

inline std::vector<ZoneRecord> SampleZones() {
    std::vector<ZoneRecord> zones;

    ZoneRecord village;
    village.GetBase()->INDEX = 0;
    village.PROJECT = "MainWorldInfo.sm";
    // the name the return scroll's town list gives it
    village.ZONENAME = plat::Utf8ToCp949("오리엔탈마을");
    village.BACKGROUNDNAME = "WorldBack.spr";
    village.GetBase()->ENABLE_MAPVIEW = 1;
    // the village's roads may be ridden
    village.GetBase()->ENABLE_MOBILE = 1;
    // parties form here: a leader takes its party through the village's dungeon
    // gate only while every member stands beside it
    village.GetBase()->ENABLE_PARTY = 1;
    // the village of the oriental region: the world map opens on that region's map, marked on its village
    village.GetBase()->NAVI_WORLD = kVillageRegion;
    village.GetBase()->NAVI_LOCAL = kVillageSpot;
    // the guild war's notices and, while it runs, its button to the battlefields
    village.GetBase()->ENABLE_CASTLEMSG = 1;
    zones.push_back(village);

    ZoneRecord tutorial;
    ZoneBase& t = *tutorial.GetBase();
    t.INDEX = 15;
    tutorial.PROJECT = "TutorialInfo.sm";
    tutorial.ZONENAME = plat::Utf8ToCp949("튜토리얼");
    tutorial.BACKGROUNDNAME = "TutorialBack.spr";
    t.PACK_INDEX = 2;
    zones.push_back(tutorial);

    for (int zone = kDungeonFirst; zone <= kDungeonLast; ++zone) {
        int stage = zone - kDungeonFirst + 1;
        ZoneRecord dungeon;
        ZoneBase& d = *dungeon.GetBase();
        d.INDEX = zone;
        dungeon.PROJECT = "ArcadeDungeon" + std::to_string(stage) + ".sm";
        dungeon.ZONENAME = plat::Utf8ToCp949("아케이드 던전 " + std::to_string(stage));
        dungeon.BACKGROUNDNAME = "DungeonBack.spr";
        dungeon.ZONE_DATFILE = "ArcadeDungeon" + std::to_string(stage) + ".dat";
        d.MISSIONZONE = 1;
        d.MISSION_TYPE = 1;  // the arcade dungeon
        d.ENABLE_MAPVIEW = 1;
        d.ENABLE_PARTY = 1;
        d.DUNGEON_ZONE = 1;
        d.GROUP_MISSION = static_cast<int16_t>(stage);  // group 0, stages 1..4
        d.NAVI_X = static_cast<int8_t>(stage - 1);
        d.NAVI_Y = 0;
        d.EXIT_ZONE = static_cast<int16_t>(zone < kDungeonLast ? zone + 1 : -1);
        d.EXIT_START_POINT = static_cast<int16_t>(zone < kDungeonLast ? 0 : -1);
        zones.push_back(dungeon);
    }
    // the boss halls, a dungeon of their own
    boss_plan::AddHallZones(zones);

    // The goblin den: a mission whose clearing opens its gate home and marks
    // its cell of the dungeon grid (no board: that comes by the server's word).
    ZoneRecord den;
    ZoneBase& g = *den.GetBase();
    g.INDEX = enemy_plan::kDenZone;
    den.PROJECT = enemy_plan::kDenInfo;
    den.ZONENAME = plat::Utf8ToCp949("고블린 소굴");
    den.BACKGROUNDNAME = "DungeonBack.spr";
    den.ZONE_DATFILE = enemy_plan::kDenPlacement;
    g.MISSIONZONE = 1;
    g.MISSION_TYPE = 0;
    g.ENABLE_PARTY = 1;
    g.DUNGEON_ZONE = 1;
    g.NAVI_WORLD = static_cast<int8_t>(dungeon_plan::kDarkwoodRegion);
    g.NAVI_X = static_cast<int8_t>(enemy_plan::kDenNaviX);
    g.NAVI_Y = static_cast<int8_t>(enemy_plan::kDenNaviY);
    zones.push_back(den);

    ZoneRecord platforms;
    platforms.GetBase()->INDEX = kPlatformField;
    platforms.PROJECT = "PlatformFieldInfo.sm";
    platforms.ZONENAME = plat::Utf8ToCp949("움직이는 발판");
    platforms.BACKGROUNDNAME = "DungeonBack.spr";
    // a field of its own: its minimap and name show as in the other fields
    platforms.GetBase()->ENABLE_MAPVIEW = 1;
    zones.push_back(platforms);

    ZoneRecord square;
    square.GetBase()->INDEX = kMonsterSquare;
    square.PROJECT = "MonsterSquareInfo.sm";
    square.ZONENAME = plat::Utf8ToCp949("몬스터 변신 광장");
    square.BACKGROUNDNAME = "WorldBack.spr";
    // its minimap names the place a server's invitation leads to
    square.GetBase()->ENABLE_MAPVIEW = 1;
    zones.push_back(square);

    ZoneRecord quiz;
    quiz.GetBase()->INDEX = kQuizZone;
    quiz.PROJECT = "QuizZoneInfo.sm";
    quiz.ZONENAME = plat::Utf8ToCp949("퀴즈존");
    quiz.BACKGROUNDNAME = "QuizBack.spr";
    zones.push_back(quiz);

    ZoneRecord tournament;
    tournament.GetBase()->INDEX = kTournamentZone;
    tournament.PROJECT = "TournamentInfo.sm";
    tournament.ZONENAME = plat::Utf8ToCp949("토너먼트존");
    tournament.BACKGROUNDNAME = "WorldBack.spr";
    zones.push_back(tournament);

    for (const auto& [zone, project, name] : {std::tuple{kColosseum, "ColosseumInfo.sm", "콜로세움"},
                                              std::tuple{kSkyArena, "SkyArenaInfo.sm", "스카이 경기장"}}) {
        ZoneRecord arena;
        arena.GetBase()->INDEX = zone;
        arena.PROJECT = project;
        arena.ZONENAME = plat::Utf8ToCp949(name);
        arena.BACKGROUNDNAME = "WorldBack.spr";
        zones.push_back(arena);
    }

    ZoneRecord town;
    town.GetBase()->INDEX = kCastleTown;
    town.PROJECT = "CastleTownInfo.sm";
    town.ZONENAME = plat::Utf8ToCp949("성 마을");
    town.BACKGROUNDNAME = "WorldBack.spr";
    zones.push_back(town);

    for (int zone = kFirstWarField; zone <= kLastWarField; ++zone) {
        const std::string field = std::to_string(zone - kFirstWarField);
        ZoneRecord war;
        war.GetBase()->INDEX = zone;
        war.PROJECT = "WarField" + field + "Info.sm";
        war.ZONENAME = plat::Utf8ToCp949("공성전 " + field);
        war.BACKGROUNDNAME = "WorldBack.spr";
        zones.push_back(war);
    }
    ZoneRecord lobby;
    lobby.GetBase()->INDEX = kRoomLobby;
    lobby.PROJECT = "RoomLobbyInfo.sm";
    lobby.ZONENAME = plat::Utf8ToCp949("대전 로비");
    lobby.BACKGROUNDNAME = "WorldBack.spr";
    zones.push_back(lobby);

    ZoneRecord market;
    market.GetBase()->INDEX = kMarket;
    market.PROJECT = "MarketInfo.sm";
    market.ZONENAME = plat::Utf8ToCp949("투보시장");
    market.BACKGROUNDNAME = "MarketBack.spr";
    zones.push_back(market);
    dungeon_plan::AddDungeonMapZones(zones);
    const struct {
        int zone, region;
        const char* project;
        const char* name;
        const char* background;
    } towns[] = {{kIrasiaVillage, kIrasiaRegion, "IrasiaVillageInfo.sm", "이라시아 마을", "IrasiaBack.spr"},
                 {kCliffVillage, kCliffRegion, "CliffVillageInfo.sm", "클리프 마을", "CliffBack.spr"}};
    for (const auto& t : towns) {
        ZoneRecord town;
        town.GetBase()->INDEX = t.zone;
        town.PROJECT = t.project;
        town.ZONENAME = plat::Utf8ToCp949(t.name);
        town.BACKGROUNDNAME = t.background;
        town.GetBase()->ENABLE_MAPVIEW = 1;
        town.GetBase()->ENABLE_MOBILE = 1;
        // marked on the overview; no spot of a region map (NAVI_LOCAL stays -1)
        town.GetBase()->NAVI_WORLD = static_cast<int8_t>(t.region);
        // the Dark Wood's ground hides Tubo: the random find searches it
        if (t.zone == kIrasiaVillage) town.GetBase()->ENABLE_FISHING = 1;
        zones.push_back(town);
    }
    field_plan::AddFieldZones(zones);
    return zones;
}

}  // namespace zone_plan
