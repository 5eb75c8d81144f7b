// The table "## Rooms" of docs/kinds.md against the sample folder and the local
// servers: each row's room kinds map to their arena and battle map, the map
// file is read by the game's own reader and holds the cells its rule needs
// (goal columns, pits, nets, the castle's jewel cells), the room's monster
// placement names enemies of the sample's table, the creation grid offers
// the kinds a row says it does, and the local servers take the options a row
// names. A row without a check, a check without a row, or a row whose
// content has left the sample fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/rooms/RoomMenus.h"
#include "app/rooms/RoomScreens.h"
#include "enemies/EnemyInfo.h"
#include "enemies/EnemyPlacement.h"
#include "media/ArkArchive.h"
#include "media/Sprite.h"
#include "media/TextTable.h"
#include "platform/GameRandom.h"
#include "servers/tool/LocalServers.h"
#include "support/DocTable.h"
#include "support/TempDir.h"
#include "world/BattleRoomTables.h"
#include "world/MapClass.h"
#include "player/User.h"
#include "world/QuizZone.h"
#include "world/WorldRows.h"
#include "world/Room.h"

namespace {

constexpr int kGoalCell = 8, kPitCell = 9, kTrapCell = 20, kLeftSide = 4, kRightSide = 6, kJewelA = 30, kJewelB = 31;

struct Arena {
    int category, variant;
};

// The kind's arena as the kind table gives it (the variant its room starts with).
Arena ArenaOf(int kind) {
    const RoomKindRow* row = FindRoomKind(kind);
    EXPECT_NE(row, nullptr) << "kind " << kind;
    return row ? Arena{row->category, row->variant} : Arena{-1, -1};
}

// The attributes of a battle map's cells, read as the match loading reads it;
// with its size in cells.
struct MapCells {
    std::set<int> attributes;
    int width = 0, height = 0;
};
MapCells ReadBattleMap(const char* file) {
    static MapClass map;
    map.Reset();
    const std::string path = std::string(".\\Data\\") + file;
    map.LoadMap(path.c_str(), file, ".\\Data\\", "MapTil.ark");
    MapCells cells;
    cells.width = map.max_x;
    cells.height = map.max_y;
    for (int column = 0; column < map.max_x + 4; ++column)
        for (int row = 0; row < map.max_y + 4; ++row) cells.attributes.insert(map.AttributeAt(column, row));
    return cells;
}

// The record's map file is in the sample and holds every cell named.
void ExpectMap(Arena a, const char* file, std::initializer_list<int> cells = {}) {
    const BattleMapRecord& record = FindBattleMap(a.category, a.variant);
    EXPECT_STREQ(record.mapFile, file) << a.category << "/" << a.variant;
    const MapCells read = ReadBattleMap(file);
    EXPECT_GE(read.width, kMapMinWidth) << file << " is not in the sample";
    for (int c : cells) EXPECT_TRUE(read.attributes.count(c)) << file << " has no cell " << c;
}

// The fighters of a match whose map lays them out by rows of the map's
// height (x 65 + k (W - 3) 32 / 6, y (H - 7) 32) come in over its ground,
// not inside it, where nothing reaches them.
void ExpectStartsOverTheGround(Arena a) {
    const BattleMapRecord& record = FindBattleMap(a.category, a.variant);
    static MapClass map;
    map.Reset();
    const std::string path = std::string(".\\Data\\") + record.mapFile;
    map.LoadMap(path.c_str(), record.mapFile, ".\\Data\\", "MapTil.ark");
    ASSERT_GE(map.max_x, kMapMinWidth) << record.mapFile;
    for (int k = 0; k < 6; ++k) {
        const int x = 65 + k * ((map.max_x - 3) * 32 / 6), y = (map.max_y - 7) * 32;
        EXPECT_EQ(map.GetAttribute(x, y), kAttrEmpty) << record.mapFile << ": start " << k << " at " << x << "," << y;
    }
}

void ExpectMode(Arena a, int mode) { EXPECT_EQ(FindBattleMap(a.category, a.variant).mode, mode); }

// The creation grid's cells offer the kinds (cell n is button n - 1).
void ExpectGridCells(std::initializer_list<std::pair<int, int>> cellKinds) {
    for (const auto& [cell, kind] : cellKinds) EXPECT_EQ(kRoomModeButtonTable[cell - 1].kind, kind) << "cell " << cell;
}

// The local servers take the command line.
void ExpectServerOption(const std::vector<std::string>& args) {
    std::string error;
    EXPECT_TRUE(wire::ParseLocalServersOptions(args, error).has_value()) << error;
}

// The room sheet has these frames.
void ExpectRoomFrames(std::initializer_list<int> frames) {
    Sprite sheet;
    ASSERT_TRUE(sheet.LoadIfPresent(".\\Data\\GameRoom.spr", "GameRoom.spr", ".\\Data\\", ""));
    for (int f : frames) EXPECT_GT(sheet.GetWidth(f), 0) << "GameRoom.spr frame " << f;
}

// The words the typing room sends flying at the own fighter, as it draws
// them from the sample's text table: every word it can draw has letters to
// type, and no two are the same.
void ExpectTypableWords() {
    TextTable::DestroyAndFree();  // read afresh from the sample folder
    const uint32_t seed = GameRandomState();
    GameSrand(7);
    std::set<std::string> words;
    size_t empty = 0;
    for (int i = 0; i < 3000; ++i) {
        g_Room.SpawnWord(0);
        for (TypingWordLine& line : g_Room.words[0]) {
            if (!line.active) continue;
            if (line.text[0]) words.insert(line.text);
            else ++empty;
            line.active = 0;
        }
    }
    GameSrand(seed);
    TextTable::DestroyAndFree();
    EXPECT_EQ(empty, 0u) << "words with nothing to type";
    EXPECT_EQ(words.size(), static_cast<size_t>(kTypingWordsDrawn));
}

// The quiz room's floor as a player meets it in an answer phase: the
// attribute layer the phase loads over the room's map, and the walls that
// then close the strips. The room map's own cells are wiped first, so only
// that layer can give the strips: each of the five holds ground to stand on,
// and a wall rises between each two.
void ExpectAnswerStrips() {
    User* me = LocalUser();
    const int16_t room = me ? me->roomNumber : -1;
    if (me) me->roomNumber = 1;
    MapClass& map = me ? g_RoomMap : g_FieldMap;  // the phase loads into the room's map inside a room
    map.Reset();
    map.LoadMap(".\\Data\\Quiz.map", "Quiz.map", ".\\Data\\", "MapTil.ark");
    const int drawnWidth = (map.max_x + 4) * 32;
    for (int column = 0; column < kMapGridSize; ++column)
        for (int row = 0; row < kMapGridSize; ++row) map.SetAttributeAt(column, row, kAttrEmpty);
    g_QuizState.active = 1;
    QuizZone::Arm();
    QuizZone::OpenAnswerFloors();
    // the layer brings its own size
    const int width = (map.max_x + 4) * 32, height = (map.max_y + 4) * 32;
    // the room's own map is drawn under every strip the layer lays
    EXPECT_GE(drawnWidth, width);
    // the highest ground under x: a cell one can stand on, air above it
    auto ground = [&](int x) {
        for (int y = 32; y < height; y += 32)
            if (map.GetAttribute(x, y - 32) == kAttrEmpty && map.GetAttribute(x, y) != kAttrEmpty &&
                map.GetAttribute(x, y) != kAttrWall)
                return y;
        return -1;
    };
    std::set<int> standable;
    int lastStrip = 0, floorY = -1;
    bool walled = true, wallSince = false;
    for (int x = 0; x < width; x += 8) {
        const int strip = QuizZone::AnswerAt(x);
        const int y = ground(x);
        if (strip && y >= 0) {
            standable.insert(strip);
            floorY = y;
        }
        if (floorY >= 0 && map.GetAttribute(x, floorY - 32) == kAttrWall) wallSince = true;
        if (strip && strip != lastStrip) {
            if (lastStrip) walled = walled && wallSince;
            lastStrip = strip;
            wallSince = false;
        }
    }
    g_QuizState = QuizState();
    map.Reset();
    if (me) me->roomNumber = room;
    EXPECT_EQ(standable, (std::set<int>{1, 2, 3, 4, 5})) << "strips with ground to stand on";
    EXPECT_TRUE(walled) << "a strip open to the next";
}

const std::vector<std::pair<std::string, std::function<void()>>> kChecks{
    {"Team fight, all at once (kinds 2, 9)",
     [] {
         for (int kind : {2, 9}) EXPECT_EQ(FindRoomKind(kind)->extra, 4);
         ExpectMap(ArenaOf(2), "DarkField.map", {kGoalCell});
         ExpectMap(ArenaOf(9), "DarkField.map", {kGoalCell});
         ExpectMap({3, 6}, "DropMap.map", {kPitCell});
         ExpectMode({3, 6}, kModeDrop);
         ExpectGridCells({{2, 2}, {4, 9}});
     }},
    {"One at a time, with tags (kinds 3, 8)",
     [] {
         for (int kind : {3, 8}) EXPECT_EQ(FindRoomKind(kind)->extra, 5);
         ExpectMap(ArenaOf(3), "ShortTagMap.map");
         ExpectMap(ArenaOf(8), "ShortTagMap.map");
         ExpectGridCells({{1, 3}, {3, 8}});
     }},
    {"Guild against guild (kind 7)",
     [] {
         EXPECT_EQ(ArenaOf(7).category, 5);
         ExpectMap(ArenaOf(7), "LongTagMap.map");
         ExpectMap({5, 0}, "forest.map");
         ExpectGridCells({{5, 7}});
     }},
    {"Knock-out count (kinds 0, 1, 16)",
     [] {
         for (int kind : {0, 1, 16}) EXPECT_EQ(ArenaOf(kind).category, 8);
         ExpectMap(ArenaOf(1), "DragonMap.map");
         ExpectMap({8, 1}, "treasure1.map", {kGoalCell});
         EXPECT_EQ(FindBattleMap(8, 0).suddenDeath, 1);
         ExpectRoomFrames({9, 10, 11});
         ExpectGridCells({{6, 1}});
         ExpectServerOption({"--room-kind", "0"});
         ExpectServerOption({"--room-kind", "16"});
     }},
    {"Soccer (kind 4)",
     [] {
         ExpectMap(ArenaOf(4), "soccer.map", {kLeftSide, kRightSide});
         ExpectMode(ArenaOf(4), kModeSoccer);
         ExpectRoomFrames({4, 5, 6});
         ExpectGridCells({{10, 4}});
         ExpectServerOption({"--goals", "3"});
     }},
    {"Volleyball (kind 5)",
     [] {
         ExpectMap(ArenaOf(5), "VolleyBall.map", {kLeftSide, kRightSide});
         ExpectMode(ArenaOf(5), kModeVolleyball);
         ExpectRoomFrames({12, 13, 14});
         ExpectGridCells({{11, 5}});
     }},
    {"Gatekeeper (kind 6)",
     [] {
         ExpectMap(ArenaOf(6), "Castle.map", {kJewelA, kJewelB});
         ExpectMode(ArenaOf(6), kModeCastle);
         ExpectRoomFrames({15, 16});
         ExpectGridCells({{13, 6}});
     }},
    {"Boss (kind 10)",
     [] {
         ExpectMap(ArenaOf(10), "MonsterJapki.map");
         ExpectMode(ArenaOf(10), kModeBoss);
         ExpectRoomFrames({86, 87});
         ExpectGridCells({{7, 10}});
     }},
    {"Jewel (kind 11)",
     [] {
         ExpectMap(ArenaOf(11), "Juwel.map");
         ExpectMode(ArenaOf(11), kModeJewel);
         ExpectRoomFrames({3});
         ExpectGridCells({{8, 11}});
     }},
    {"Race (kinds 12, 14)",
     [] {
         ExpectMap(ArenaOf(12), "JumpJump.map", {kGoalCell});
         EXPECT_EQ(ArenaOf(14).variant, ArenaOf(12).variant);
         ExpectMode(ArenaOf(12), kModeRace);
         // the line that counts at the end of the count-down lies within the map
         EXPECT_GT(ReadBattleMap("JumpJump.map").height * 32, 2000);
         ExpectGridCells({{12, 12}});
         ExpectServerOption({"--room-kind", "14"});
     }},
    {"Monster hunt (kind 13)",
     [] {
         ExpectMap(ArenaOf(13), "MonsterJapki.map");
         ExpectMode(ArenaOf(13), kModeMonsterHunt);
         std::vector<uint8_t> file;
         ASSERT_TRUE(LoadMemberOrFile(kRoomPlacementPath, kRoomPlacementName, kDataFolder, kZoneDataArchive, file));
         std::array<EnemySpawn, kPlacementSpawnCount> spawns;
         for (EnemySpawn& s : spawns) s.type = -1;
         ASSERT_EQ(ParseEnemySpawnFile(file, kRoomPlacementName, spawns), PlacementRead::kRead);
         EnemyTable enemies;
         ASSERT_EQ(enemies.Load(kEnemyInfoFile), 0);
         std::set<int> types;
         for (const EnemySpawn& s : spawns)
             if (s.type != -1) {
                 EXPECT_EQ(enemies.Exists(s.type), 0) << "enemy type " << s.type;
                 types.insert(s.type);
             }
         EXPECT_EQ(types.size(), 4u) << "a slime, a bat, a goblin and a spear goblin";
         ExpectServerOption({"--room-kind", "13"});
     }},
    {"Missile avoidance (kind 15)",
     [] {
         ExpectMap(ArenaOf(15), "Missile.map");
         ExpectMode(ArenaOf(15), kModeMissile);
         ExpectStartsOverTheGround(ArenaOf(15));
         ExpectRoomFrames({9, 10, 11});
         ExpectServerOption({"--room-kind", "15"});
     }},
    {"Typing (map 4 of arena category 6)",
     [] {
         ExpectMap({6, 4}, "Taja.map");
         ExpectMode({6, 4}, kModeTyping);
         ExpectTypableWords();
         ExpectServerOption({"--room-kind", "13", "--room-map", "4"});
     }},
    {"Two characters each (kind 18)",
     [] {
         EXPECT_EQ(ArenaOf(18).category, 1);
         ExpectMap(ArenaOf(18), "TagModeMap.map", {kGoalCell});
         ExpectGridCells({{9, 18}});
     }},
    {"Quiz (kinds 17, 19, 20)",
     [] {
         for (int kind : {17, 19, 20}) ExpectMap(ArenaOf(kind), "Quiz.map");
         ExpectAnswerStrips();
         std::vector<uint8_t> sheet;
         EXPECT_TRUE(LoadMemberOrFile(".\\Data\\Quiz.spr", "Quiz.spr", ".\\Data\\", "Sprite0002.ark", sheet));
         ExpectServerOption({"--quiz-room"});
         ExpectServerOption({"--room-kind", "19"});
         ExpectServerOption({"--room-kind", "20"});
     }},
    {"Practice against computer fighters (kind 21)",
     [] {
         ExpectMap(ArenaOf(21), "Oraksil.map", {kPitCell, kTrapCell});
         ExpectMap({10, 2}, "SingleMap.map", {kGoalCell});
         ExpectGridCells({{14, 21}});
     }},
};

TEST(RoomKinds, EveryRowOfTheTableHasACheckAndEveryCheckARow) {
    std::vector<std::string> rows, checks;
    for (const auto& row : doc::TableRows("docs/kinds.md", "## Rooms")) rows.push_back(row.at(0));
    for (const auto& [kind, check] : kChecks) checks.push_back(kind);
    std::sort(rows.begin(), rows.end());
    std::sort(checks.begin(), checks.end());
    EXPECT_EQ(rows, checks);
}

TEST(RoomKinds, EachRowsContentIsInTheSample) {
    InGameFolder inside;
    ASSERT_TRUE(inside.ok());
    for (const auto& [kind, check] : kChecks) {
        SCOPED_TRACE(kind);
        check();
    }
}

}  // namespace
