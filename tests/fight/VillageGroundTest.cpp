// The sample village's ground under fighters of every walking speed: walked
// down either slope of the hill, a fighter may leave the slope a few pixels
// over the ground and fall too slowly for a thin floor, so the plateau's
// ground must be solid to its top or the fighter sinks a cell into it and
// walks on inside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "FightRow.h"
#include "fight/FighterTables.h"
#include "support/TempDir.h"
#include "world/MapClass.h"

namespace {

constexpr int kGroundY = 639;  // the plateau's feet
constexpr int kHillTopY = 543;

struct VillageGround : FightRowFixture {
    InGameFolder game;
    void SetUp() override {
        FightRowFixture::SetUp();
        ASSERT_TRUE(game.ok());
        GAME_SUN = kStateZone;
        g_FieldMap.Reset();
        g_FieldMap.LoadMapWithTiles(".\\DATA\\SmData\\MainWorld.sm", "MainWorld.sm", ".\\Data\\SmData\\", "SmData1.ark");
    }
    void TearDown() override {
        g_FieldMap.Reset();
        FightRowFixture::TearDown();
    }
    // Walks as a held arrow key does (a landing stands the fighter up, the
    // key walks it on) until x passes `until`; the deepest feet on the way.
    static int WalkUntil(int direction, int until) {
        User& u = Row();
        int deepest = u.y;
        for (int step = 0; step < 2000; ++step) {
            if (direction == kFacingRight ? u.x >= until : u.x <= until) break;
            if (u.actionState == kActStand) u.actionState = direction == kFacingRight ? kActWalkRight : kActWalkLeft;
            ApplyWallsAndMapBounds(u);
            Step();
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
        User& u = Row();
        u.characterType = static_cast<int8_t>(c.type);
        u.ResetAction();
        u.x = static_cast<int16_t>(c.fromX);
        u.y = static_cast<int16_t>(c.fromY);
        EXPECT_LE(WalkUntil(c.direction, c.untilX), kGroundY);
        EXPECT_EQ(u.y, kGroundY);
    }
}

}  // namespace
