// Placement files: reading, refusing, and spawning the slots from them.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "EnemyFixture.h"
#include "writers/ArkWriter.h"
#include "writers/SpriteWriter.h"
#include "writers/game/EnemyPlacementWriter.h"

namespace {

std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

// WritePlacement makes the input, SetupZoneEnemyPlacement fills g_EnemySpawns from it, and
// SpawnAll turns those records into enemies in their slots.
class EnemyPlacementTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        AddEnemy(kOrdinary, [](EnemyRecord&, EnemyBase& b) { b.HP = 500; });
    }

    // A new zone whose placement is in "ZoneData.ark" under that name.
    int WritePlacement(const std::string& name, const std::vector<uint8_t>& file) {
        // The archive is written with this one entry, so each call replaces the placement of the
        // call before.
        EXPECT_TRUE(WriteArk("Data/ZoneData.ark", {{name, file}}));
        // A fresh zone number per call lets one test load several files in turn.
        const int zone = nextZone_++;
        AddZone(zone, [&](ZoneRecord& r, ZoneBase& b) {
            r.ZONE_DATFILE = name;
            b.MISSIONZONE = 1;
            b.NAVI_WORLD = 4;
        });
        return zone;
    }
    int nextZone_ = 600;

    static std::vector<EnemySpawn> Spawns() {
        // Type -1 marks a record that places nothing. Records 0, 7 and 49 cover both ends and a
        // slot between, and 49 holds a negative x and a y too large for 16 bits.
        std::vector<EnemySpawn> s(50, EnemySpawn{-1, 0, 0, 0, 0});
        s[0] = {kOrdinary, 300, 639, 0, 0};
        s[7] = {kOrdinary, 900, 415, 1, 1};
        s[49] = {kOrdinary, -5, 70000, 0, 0};
        return s;
    }

    // The arcade dungeon's loop: every slot from its record.
    static void SpawnAll() {
        // Clearing comes first because a record of type -1 does not touch its slot, so an enemy
        // from an earlier placement would stay there.
        ResetAllEnemies();
        for (int n = 0; n < kEnemySlots; ++n) {
            // Passing -1 as the type makes Spawn take the type from record n.
            g_Enemies[n]->Spawn(n, 0, -1);
            g_Enemies[n]->ApplyRecord(n);
        }
    }
};

TEST_F(EnemyPlacementTest, RecordNSpawnsSlotN) {
    std::vector<uint8_t> file;
    ASSERT_TRUE(BuildEnemySpawnFile("Stage1.dat", Spawns(), file));
    // A 256-byte header, 200 records of 64 bytes and a 4-byte trailer: 256 + 12800 + 4 = 13060.
    // Only the first 50 records are read.
    ASSERT_EQ(file.size(), 13060u);
    SetupZoneEnemyPlacement(WritePlacement("Stage1.dat", file));
    // No box is expected; one that appears fails the test with its text turned into UTF-8 for the
    // log.
    for (const auto& c : boxes_.calls) ADD_FAILURE() << plat::Cp949ToUtf8(c.text);
    for (int n = 0; n < 50; ++n) EXPECT_EQ(g_EnemySpawns[n], Spawns()[n]) << n;
    // the slots to fill are emptied, not spawned
    EXPECT_EQ(g_Enemies[7]->type, -1);
    EXPECT_TRUE(g_Enemies[7]->live);

    SpawnAll();
    for (int n : {0, 7, 49}) {
        const Enemy& e = *g_Enemies[n];
        EXPECT_EQ(e.type, kOrdinary) << n;
        EXPECT_EQ(e.lifeState, kEnemyAlive) << n;
        EXPECT_EQ(e.x, static_cast<int16_t>(Spawns()[n].x)) << n;
        // The comparison is made in 16 bits, so record 49's y of 70000 is expected as 70000 -
        // 65536 = 4464.
        EXPECT_EQ(e.y, static_cast<int16_t>(Spawns()[n].y)) << n;
        EXPECT_EQ(e.hp, 500) << n;
        EXPECT_EQ(e.facing, 2) << n;  // record facing is for types 140 and 162 only
    }
    EXPECT_TRUE(g_Enemies[7]->king);
    EXPECT_FALSE(g_Enemies[0]->king);
    // a record of type -1 leaves its slot alone
    EXPECT_EQ(g_Enemies[1]->lifeState, kEnemyFree);
    EXPECT_FALSE(g_Enemies[1]->live);
}

TEST_F(EnemyPlacementTest, HeaderNameIgnoresLetterCase) {
    std::vector<uint8_t> file;
    // Only the name inside the header differs in case; the archive entry and the zone agree
    // exactly.
    ASSERT_TRUE(BuildEnemySpawnFile("stage1.DAT", Spawns(), file));
    SetupZoneEnemyPlacement(WritePlacement("Stage1.dat", file));
    EXPECT_TRUE(boxes_.calls.empty());
    EXPECT_EQ(g_EnemySpawns[7].type, kOrdinary);
}

TEST_F(EnemyPlacementTest, ForeignFileIsRefusedWithTheBoxAndQuit) {
    std::vector<uint8_t> good, foreign;
    ASSERT_TRUE(BuildEnemySpawnFile("Stage1.dat", Spawns(), good));
    ASSERT_TRUE(BuildEnemySpawnFile("Other.dat", Spawns(), foreign));
    std::vector<uint8_t> tiny(good.begin(), good.begin() + 100);  // no whole header
    std::vector<uint8_t> noTerminator(256, 0x41);  // deciphers to no zero byte
    for (const auto& [label, bytes] : std::vector<std::pair<const char*, std::vector<uint8_t>>>{
             {"foreign", foreign}, {"tiny", tiny}, {"no zero", noTerminator}}) {
        SCOPED_TRACE(label);
        boxes_.calls.clear();
        g_bGameExit = false;
        // None of the files places slot 3, so finding -1 there afterwards shows that a refusal
        // also clears an older placement.
        g_EnemySpawns[3].type = kOrdinary;
        SetupZoneEnemyPlacement(WritePlacement("Stage1.dat", bytes));
        EXPECT_TRUE(BoxShown("데이타 파일이 아닙니다"));
        EXPECT_TRUE(g_bGameExit);
        for (const EnemySpawn& s : g_EnemySpawns) EXPECT_EQ(s.type, -1);
    }
}

TEST_F(EnemyPlacementTest, AFileCutShortPlacesTheRecordsItHolds) {
    std::vector<uint8_t> good;
    ASSERT_TRUE(BuildEnemySpawnFile("Stage1.dat", Spawns(), good));
    const struct {
        const char* label;
        size_t size;
        std::vector<int> placed;  // of the records 0, 7 and 49
    } cases[] = {
        {"no trailer", 13056, {0, 7, 49}},
        {"the 50 records read, none of the 150 ignored", 256 + 50 * 64, {0, 7, 49}},
        {"half of record 7's first word", 256 + 7 * 64 + 2, {0}},
        {"the header alone", 256, {}},
    };
    // No file is longer than the one before it, so records left from an earlier case would show up
    // as failures. At 256 + 7 x 64 + 2 = 706 bytes, records 0 to 6 are whole and record 7 is
    // dropped. Unlike a file shorter than its header, these cuts raise no box and do not quit.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        boxes_.calls.clear();
        g_bGameExit = false;
        std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(c.size));
        SetupZoneEnemyPlacement(WritePlacement("Stage1.dat", cut));
        EXPECT_TRUE(boxes_.calls.empty());
        EXPECT_FALSE(g_bGameExit);
        for (int n = 0; n < 50; ++n) {
            const bool placed = std::find(c.placed.begin(), c.placed.end(), n) != c.placed.end();
            if (placed) {
                EXPECT_EQ(g_EnemySpawns[n], Spawns()[n]) << n;
            }
            else EXPECT_EQ(g_EnemySpawns[n].type, -1) << n;
        }
    }
}

TEST_F(EnemyPlacementTest, MissingFileLeavesEverySlotEmpty) {
    std::vector<uint8_t> file;
    ASSERT_TRUE(BuildEnemySpawnFile("Stage1.dat", Spawns(), file));
    SetupZoneEnemyPlacement(WritePlacement("Stage1.dat", file));
    // The slots are filled from a good file first, so that the missing one has something to clear.
    SpawnAll();
    AddZone(kZone + 10, [](ZoneRecord& r, ZoneBase& b) {
        r.ZONE_DATFILE = "Nowhere.dat";
        b.NAVI_WORLD = 4;
    });
    SetupZoneEnemyPlacement(kZone + 10);
    SpawnAll();
    // An absent file means no enemies, without the box and quit that a foreign file brings.
    EXPECT_TRUE(boxes_.calls.empty());
    EXPECT_FALSE(g_bGameExit);
    for (const Enemy* e : g_Enemies) {
        EXPECT_EQ(e->lifeState, kEnemyFree);
        EXPECT_FALSE(e->live);
    }
}

TEST_F(EnemyPlacementTest, UnsafeOrOverlongNamesAreRefused) {
    std::vector<uint8_t> out;
    // 255 characters and a closing zero fill the 256-byte header, so a name of 256 cannot be
    // stored.
    EXPECT_FALSE(BuildEnemySpawnFile(std::string(256, 'a'), {}, out));
    EXPECT_TRUE(BuildEnemySpawnFile(std::string(255, 'a'), {}, out));
    std::array<EnemySpawn, 50> spawns{};
    EXPECT_EQ(ParseEnemySpawnFile(out, std::string(255, 'A').c_str(), spawns), PlacementRead::kRead);
    // a name the header cannot hold never matches, even by its first 255 bytes
    EXPECT_EQ(ParseEnemySpawnFile(out, std::string(256, 'a').c_str(), spawns), PlacementRead::kForeign);
    // a name that would leave the folder is not looked up
    dir_.Write("Secret.dat", Bytes(out));
    // Secret.dat does exist at that path, but its header holds another name, so reading it would
    // count as foreign. The empty box list shows that it was not read.
    LoadEnemySpawnFile(".\\Data\\..\\Secret.dat", "..\\Secret.dat", ".\\Data\\", "");
    EXPECT_TRUE(boxes_.calls.empty());
    for (const EnemySpawn& s : g_EnemySpawns) EXPECT_EQ(s.type, -1);
}

// The whole way: the type's sheet, animation and hit boxes come out of its
// archive into the shared cache and the slot.
TEST_F(EnemyPlacementTest, SpawnLoadsTheTypesSheetAnimationAndBoxes) {
    AddEnemy(kOrdinary + 1, [](EnemyRecord& r, EnemyBase& b) {
        r.BOSS_SPR = "Blob.spr";
        r.BOSS_ANI = "Blob.ani";
        r.BOSS_COL = "Blob.col";
        // SPRITE_INDEX picks the place in the shared sheet cache, and PACK_INDEX the archive, here
        // Boss3.ark.
        b.SPRITE_INDEX = 42;
        b.PACK_INDEX = 3;
        b.HP = 100;
    });
    SpriteImage frame{4, 4, std::vector<uint16_t>(16, 0xF800)};
    AniRecord stand{0, {AniSlot{0, 0, 0, 0, 5}}};
    std::vector<std::vector<ColRecord>> boxes(4);
    // Only kind 3 gets a box; its first field, 1, is what GetKind(3, 0) must return.
    boxes[3] = {ColRecord{1, 5, -40, 30, -10}};
    ASSERT_TRUE(WriteArk("Data/Boss/Boss3.ark", {{"Blob.spr", BuildSpriteFile("Blob.spr", {frame})},
                                                  {"Blob.ani", BuildAniFile("Blob.ani", 21, {stand, stand})},
                                                  {"Blob.col", BuildColFile("Blob.col", 21, boxes)}}));
    ASSERT_TRUE(WriteArk("Data/Boss/Boss14.ark", {{"KingTantalooseMissile.spr",
                                                   BuildSpriteFile("KingTantalooseMissile.spr", {frame})}}));
    AddZone(777, [](ZoneRecord&, ZoneBase&) {});  // a world that uses the king's missile
    // The zone has to be set before Spawned, because the spawn loads the sheets.
    Row(0).zone = 777;
    Enemy& e = Spawned(4, kOrdinary + 1);
    EXPECT_TRUE(boxes_.calls.empty());
    EXPECT_FALSE(g_bGameExit);
    EXPECT_EQ(g_BossSprites[42].FrameCount(), 1);
    EXPECT_EQ(g_KingMissileSprite.FrameCount(), 1);
    EXPECT_EQ(e.ani.AnimationCount(), 2);
    EXPECT_EQ(e.collision.GetKind(3, 0), 1);
}

}  // namespace
