// The sample maps' ground under fighters of every walking and running speed.
// Walked down a slope or off a ledge or step, a fighter may leave it a few
// pixels over the ground below and fall too slowly for a thin floor: ground
// whose top is a thin floor over solid cells lets it sink a cell and walk on
// inside the ground. Only the tutorial's course is laid that way on purpose
// (its fighters stand in its thin top row).
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "FightRow.h"
#include "fight/FighterTables.h"
#include "support/TempDir.h"
#include "world/MapClass.h"

namespace {

constexpr int kGroundY = 639;  // the village plateau's feet
constexpr int kHillTopY = 543;

struct GroundFixture : FightRowFixture {
    InGameFolder game;
    void SetUp() override {
        FightRowFixture::SetUp();
        ASSERT_TRUE(game.ok());
        GAME_SUN = kStateZone;
        g_FieldMap.Reset();
    }
    void TearDown() override {
        g_FieldMap.Reset();
        FightRowFixture::TearDown();
    }
    static void Place(int type, int x, int y) {
        User& u = Row();
        u.characterType = static_cast<int8_t>(type);
        u.ResetAction();
        u.x = static_cast<int16_t>(x);
        u.y = static_cast<int16_t>(y);
    }
    // One step of a held arrow key (a landing stands the fighter up, the key
    // walks or runs it on).
    static void HoldArrow(int direction, bool run) {
        User& u = Row();
        if (u.actionState == kActStand)
            u.actionState = direction == kFacingRight ? (run ? kActRunRight : kActWalkRight)
                                                      : (run ? kActRunLeft : kActWalkLeft);
        ApplyWallsAndMapBounds(u);
        Step();
    }
};

struct VillageGround : GroundFixture {
    void SetUp() override {
        GroundFixture::SetUp();
        g_FieldMap.LoadMapWithTiles(".\\DATA\\SmData\\MainWorld.sm", "MainWorld.sm", ".\\Data\\SmData\\", "SmData1.ark");
    }
    // Walks until x passes `until`; the deepest feet on the way.
    static int WalkUntil(int direction, int until) {
        User& u = Row();
        int deepest = u.y;
        for (int step = 0; step < 2000; ++step) {
            if (direction == kFacingRight ? u.x >= until : u.x <= until) break;
            HoldArrow(direction, false);
            if (direction == kFacingRight ? u.x > 735 : u.x < 384) deepest = std::max(deepest, int(u.y));
        }
        return deepest;
    }
};

TEST_F(VillageGround, EveryWalkingSpeedComesDownTheHillOntoTheGround) {
    struct Case {
        int type;  // walk speeds 3, 4 and 5
        int fromX, fromY, direction, untilX;
        const char* what;
    } cases[] = {
        {6, 560, kHillTopY, kFacingRight, 880, "down the right slope"},
        {0, 560, kHillTopY, kFacingRight, 880, "down the right slope"},
        {2, 560, kHillTopY, kFacingRight, 880, "down the right slope"},
        {6, 560, kHillTopY, kFacingLeft, 250, "down the left slope"},
        {0, 560, kHillTopY, kFacingLeft, 250, "down the left slope"},
        {2, 560, kHillTopY, kFacingLeft, 250, "down the left slope"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ", type " + std::to_string(c.type));
        Place(c.type, c.fromX, c.fromY);
        EXPECT_LE(WalkUntil(c.direction, c.untilX), kGroundY);
        EXPECT_EQ(Row().y, kGroundY);
    }
}

// ---- every sample map: each edge of the ground it has, walked off both ways

struct SampleMap {
    const char* path;
    const char* name;
    const char* folder;
    const char* archive;  // the archive that may hold it
    bool zoneGrid;        // a zone's grid with its tiles, else a map file
};

void PrintTo(const SampleMap& m, std::ostream* os) { *os << m.name; }

// A cell a fighter walks on the top of: ground under open air.
bool IsSurface(int column, int row) {
    const int code = GetGroundAttributeAt(column * 32 + 16, row * 32 + 16);
    const bool walkable = code != 0 && code != kCellWall && code != kCellSideWall &&
                          !(code >= kCellSpring && code <= kCellSpringLeft);
    return walkable && GetGroundAttributeAt(column * 32 + 16, row * 32 - 16) == 0;
}

// The fault: feet inside a thin floor cell, standing on the solid one under
// it, or deep in a solid cell (a slope may leave the feet a pixel or two in).
bool SunkIntoGround(const User& u) {
    return GetMapAttribute(u.x, u.y - 8) == kCellSolid ||
           (GetMapAttribute(u.x, u.y) == kAttrFloor && GetMapAttribute(u.x, u.y + 6) == kCellSolid);
}

bool InHazard(const User& u) {
    for (int y : {int(u.y), u.y + 6}) {
        const int code = GetMapAttribute(u.x, y);
        if (code == kAttrRidge || code == kAttrPit) return true;
    }
    return false;
}

bool OnItsFeet(const User& u) {
    return u.actionState == kActStand || u.actionState == kActWalkLeft || u.actionState == kActWalkRight ||
           u.actionState == kActRunLeft || u.actionState == kActRunRight;
}

struct Edge {
    int column, row, direction;
};

// Where the surface ends in a direction: the next column has no surface on
// that row (a drop, a slope's next cell, a rise).
std::vector<Edge> EdgesOfCurrentMap() {
    std::vector<Edge> edges;
    const int columns = g_FieldMap.max_x - 2, rows = g_FieldMap.max_y - 2;
    for (int c = 1; c < columns - 1; ++c)
        for (int r = 1; r < rows; ++r) {
            if (!IsSurface(c, r)) continue;
            for (int d : {1, -1})
                if (!IsSurface(c + d, r)) edges.push_back({c, r, d});
        }
    return edges;
}

struct SampleGround : GroundFixture, ::testing::WithParamInterface<SampleMap> {};

TEST_P(SampleGround, EveryWalkingAndRunningSpeedLeavesEachEdgeOntoTheGroundNotIntoIt) {
    const SampleMap& m = GetParam();
    if (m.zoneGrid) g_FieldMap.LoadMapWithTiles(m.path, m.name, m.folder, m.archive);
    else g_FieldMap.LoadMap(m.path, m.name, m.folder, m.archive);
    ASSERT_GT(g_FieldMap.max_x, 0) << m.name;
    const std::vector<Edge> edges = EdgesOfCurrentMap();
    ASSERT_FALSE(edges.empty());
    int sunk = 0;
    for (const Edge& e : edges)
        for (int type : {6, 0, 2})  // walks 3, 4, 5; runs 5, 7, 8
            for (bool run : {false, true}) {
                const FighterTypeParams& p = GetFighterTypeParams(type);
                const int speed = run ? p.runSpeed : p.walkSpeed;
                const int direction = e.direction > 0 ? kFacingRight : kFacingLeft;
                // from the cell before the edge where the surface goes on there
                const int from = IsSurface(e.column - e.direction, e.row) ? e.column - e.direction : e.column;
                const int until = (e.column + 4 * e.direction) * 32 + 16;
                for (int phase = 0; phase < speed; ++phase) {
                    Place(type, from * 32 + 16 - e.direction * phase, e.row * 32 - 1);
                    User& u = Row();
                    bool sank = false;
                    int lastX = u.x, still = 0;
                    // until past the edge and on its feet, or stopped against a rise
                    for (int step = 0; step < 400 && still < 8 && !sank; ++step) {
                        const bool past = e.direction > 0 ? u.x >= until : u.x <= until;
                        if (past && OnItsFeet(u)) break;
                        HoldArrow(direction, run);
                        if (InHazard(u)) break;  // the zone takes it away or puts it back
                        sank = SunkIntoGround(u);
                        still = u.x == lastX && OnItsFeet(u) ? still + 1 : 0;
                        lastX = u.x;
                    }
                    if (sank && ++sunk <= 12)
                        ADD_FAILURE() << m.name << ": a fighter " << (run ? "running" : "walking") << " at " << speed
                                      << " from (" << from << ", " << e.row << ") "
                                      << (e.direction > 0 ? "right" : "left") << " sank into the ground at ("
                                      << u.x << ", " << u.y << ")";
                }
            }
    EXPECT_EQ(sunk, 0) << m.name << ": walks that sank into the ground";
}

// The tutorial's course stays out: its fighters stand in its thin top row.
INSTANTIATE_TEST_SUITE_P(
    Maps, SampleGround,
    ::testing::Values(
        SampleMap{".\\DATA\\SmData\\MainWorld.sm", "MainWorld.sm", ".\\Data\\SmData\\", "SmData1.ark", true},
        SampleMap{".\\DATA\\SmData\\Dungeon1.sm", "Dungeon1.sm", ".\\Data\\SmData\\", "SmData1.ark", true},
        SampleMap{".\\DATA\\SmData\\Dungeon2.sm", "Dungeon2.sm", ".\\Data\\SmData\\", "SmData1.ark", true},
        SampleMap{".\\DATA\\SmData\\Dungeon3.sm", "Dungeon3.sm", ".\\Data\\SmData\\", "SmData1.ark", true},
        SampleMap{".\\DATA\\SmData\\Dungeon4.sm", "Dungeon4.sm", ".\\Data\\SmData\\", "SmData1.ark", true},
        SampleMap{".\\DATA\\SmData\\DungeonEntrance.sm", "DungeonEntrance.sm", ".\\Data\\SmData\\", "SmData1.ark",
                  true},
        SampleMap{".\\DATA\\SmData\\PlatformField.sm", "PlatformField.sm", ".\\Data\\SmData\\", "SmData1.ark", true},
        SampleMap{".\\DATA\\SmData\\MonsterSquare.sm", "MonsterSquare.sm", ".\\Data\\SmData\\", "SmData1.ark", true},
        SampleMap{".\\DATA\\SmData\\Market.sm", "Market.sm", ".\\Data\\SmData\\", "SmData1.ark", true},
        SampleMap{".\\DATA\\SmData\\IrasiaVillage.sm", "IrasiaVillage.sm", ".\\Data\\SmData\\", "SmData1.ark", true},
        SampleMap{".\\DATA\\SmData\\CliffVillage.sm", "CliffVillage.sm", ".\\Data\\SmData\\", "SmData1.ark", true},
        SampleMap{".\\DATA\\SmData\\QuizZone.sm", "QuizZone.sm", ".\\Data\\SmData\\", "SmData1.ark", true},
        SampleMap{".\\DATA\\SmData\\WarField0.sm", "WarField0.sm", ".\\Data\\SmData\\", "SmData1.ark", true},
        SampleMap{".\\DATA\\SmData\\WarField3.sm", "WarField3.sm", ".\\Data\\SmData\\", "SmData1.ark", true},
        SampleMap{".\\Data\\practice.map", "practice.map", ".\\Data\\", "MapTil.ark", false},
        SampleMap{".\\Data\\Oraksil.map", "Oraksil.map", ".\\Data\\", "MapTil.ark", false},
        SampleMap{".\\Data\\SingleMap.map", "SingleMap.map", ".\\Data\\", "MapTil.ark", false},
        SampleMap{".\\Data\\VolleyBall.map", "VolleyBall.map", ".\\Data\\", "MapTil.ark", false},
        SampleMap{".\\Data\\soccer.map", "soccer.map", ".\\Data\\", "MapTil.ark", false},
        SampleMap{".\\Data\\Castle.map", "Castle.map", ".\\Data\\", "MapTil.ark", false},
        SampleMap{".\\Data\\Juwel.map", "Juwel.map", ".\\Data\\", "MapTil.ark", false},
        SampleMap{".\\Data\\JumpJump.map", "JumpJump.map", ".\\Data\\", "MapTil.ark", false}),
    [](const ::testing::TestParamInfo<SampleMap>& info) {
        std::string n = info.param.name;
        return n.substr(0, n.find('.'));
    });

}  // namespace
