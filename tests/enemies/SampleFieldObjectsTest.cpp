// The sample game's trap animations and platform sheet load the way the
// program loads them, and its platform field (map 671) shows its boards once
// the local player enters it; a fighter jumps onto a board there and rides it.
#include "../../tools/make_sample/ZonePlan.h"
#include "EnemyFixture.h"
#include "core/Game.h"
#include "core/InputLatches.h"
#include "fight/CommonKeys.h"
#include "fight/moves/MoveSets.h"
#include "player/CharacterAssetSet.h"
#include "player/FighterDispatch.h"
#include "enemies/BoobyTraps.h"
#include "enemies/FightSeamsInstall.h"
#include "enemies/MovingPlatforms.h"
#include "enemies/WorldSeamsInstall.h"
#include "fight/FightSeams.h"
#include "fight/MapContact.h"
#include "world/MapInfo.h"

namespace {

class SampleFieldObjects : public EnemyTest {
protected:
    void TearDown() override {
        for (uint8_t& held : g_KeyHeld) held = 0;
        g_AnyKeyDown = 0;
        ResetCommonKeyLatches();
        if (g_pGame == &game_) g_pGame = nullptr;
        GetMovingPlatforms().Clear();
        ClearMoveSets();
        ClearHooks();
        EnemyTest::TearDown();
        // the rows outlive a test: the fighter made here must not carry its
        // animation and boxes into the next one
        SetUsers(MakeOwnedArray<User>(kUserCount));
    }

    // The local player in the sample's platform field, as its gate brings it.
    void EnterPlatformField() {
        ASSERT_TRUE(SampleTablesLent());
        InstallWorld();
        InstallMovingPlatforms();
        InstallWorldSeamsFromEnemies();
        InstallFightSeamsFromEnemies();
        ChangeLocalZone(zone_plan::kPlatformField, 0);
        ASSERT_EQ(g_MapInfo->zone, zone_plan::kPlatformField);
    }

    // The entered map's boards, which come with their first use after the entry.
    static const MovingPlatform& Board(size_t id) {
        int x = 0, offset = 0, top = 0;
        FindEnteredPlatformAt(0, 0, x, offset, top);
        return GetMovingPlatforms().At(id);
    }

    // Row 0 as a fighter of the sample game, standing.
    void MakeFighter() {
        g_pGame = &game_;
        InstallMoveSets();
        InitBodySizeTable();
        User& u = Row(0);
        CharacterAssetSet assets;
        assets.Load(0);
        u.characterType = 0;
        assets.ApplyTo(u.Row());
        u.mobileId = -1;
        u.monsterChange.SetId(-1);
        u.visible = 1;
        u.ResetAction();
        u.actionState = u.previousActionState = kActStand;
    }

    // One zone step on the host, in the zone screen's order: the fighter's
    // keys, the host's turns of the boards, the platforms' move, the
    // fighter's move.
    void Step(bool up = false) {
        g_KeyHeld[game_.keys[kKeyUp]] = up ? 1 : 0;
        if (up) g_AnyKeyDown = 1;
        HandleLocalFighterInput(Row(0).characterType);
        UpdateMovingPlatformTurns();
        StepMovingPlatforms();
        UpdateUserFighter(Row(0), Row(0).characterType);
    }

    Game game_;
};

TEST_F(SampleFieldObjects, TrapTemplatesAndBoardsLoad) {
    InGameFolder game;
    ASSERT_TRUE(game.ok());
    BoobyTrapManager traps;
    traps.Load();
    for (int i = 0; i < kTrapTemplateCount; ++i) EXPECT_EQ(traps.Template(i).AnimationCount(), 3) << i;
    EXPECT_GT(traps.Sheet().FrameCount(), 0);
    MovingPlatformList platforms;
    platforms.LoadSheet();
    for (int frame : {2, 5, 6, 7}) {
        EXPECT_GT(platforms.Sheet().GetWidth(frame), 32) << frame;
        EXPECT_GT(platforms.Sheet().GetHeight(frame), 32) << frame;
    }
    EXPECT_TRUE(boxes_.calls.empty());
}

TEST_F(SampleFieldObjects, EnteringThePlatformFieldBringsItsFourBoards) {
    InGameFolder game;
    ASSERT_TRUE(game.ok());
    EnterPlatformField();
    EXPECT_EQ(Row(0).x, 2900);
    int px = 0, offset = 0, top = 0;
    // the long board of the map: x 3459, its walkable top 32 px under y 3802
    ASSERT_EQ(g_FightSeams.FindPlatformAt(3500, 3834, px, offset, top), 1);
    EXPECT_EQ(px, 3459);
    EXPECT_EQ(top, 3834);
    EXPECT_EQ(GetMovingPlatforms().Count(), 4u);
    for (int i = 0; i < 50; ++i) StepMovingPlatforms();
    EXPECT_FLOAT_EQ(GetMovingPlatforms().At(2).x, 3459 + 50 * 4);
    // back in the village: no boards
    ChangeLocalZone(0, 0);
    EXPECT_EQ(g_FightSeams.FindPlatformAt(3500, 3834, px, offset, top), -1);
    EXPECT_EQ(GetMovingPlatforms().Count(), 0u);
    LendZoneTable(nullptr);
    EXPECT_TRUE(boxes_.calls.empty());
}

// The lowest board (id 1, x 3109, 96 wide) sinks to a top 53 px over the
// ground: a fighter under it jumps on, rides it up to its high bound and
// down again, its feet on the board's top at every step.
TEST_F(SampleFieldObjects, AFighterJumpsOntoTheLowestBoardAndRidesIt) {
    InGameFolder game;
    ASSERT_TRUE(game.ok());
    EnterPlatformField();
    MakeFighter();
    User& me = Row(0);
    me.x = 3150;
    me.y = 4479;
    const MovingPlatform& board = Board(1);
    constexpr int kLowTop = 4442 - 48 + 32, kHighTop = 3856 + 32;
    // the jump lifts the feet 156 px: it starts as the sinking board's top
    // passes 126 px over its low bound, and the falling fighter meets it
    int steps = 0;
    while (!(board.state == kPlatformDown && int(board.y) + 32 >= kLowTop - 126) && steps++ < 800) Step();
    ASSERT_EQ(board.state, kPlatformDown);
    ASSERT_EQ(me.y, 4479);  // on the ground under it
    Step(true);
    for (steps = 0; steps < 120 && !(me.actionState == kActStand && me.y != 4479); ++steps) Step();
    ASSERT_EQ(me.actionState, kActStand);
    ASSERT_EQ(me.y, int(board.y) + 32) << "landed on the ground, not on the board";
    const int x = me.x;
    int highest = me.y;
    for (int i = 0; i < 600; ++i) {
        Step();
        ASSERT_EQ(me.y, int(board.y) + 32) << "step " << i;
        highest = std::min(highest, int(me.y));
    }
    EXPECT_EQ(highest, kHighTop);
    EXPECT_EQ(me.x, x);
}

// The long board (id 2) travels right 4 px a step: a fighter standing on it
// keeps its place on the board.
TEST_F(SampleFieldObjects, AFighterOnTheLongBoardTravelsWithIt) {
    InGameFolder game;
    ASSERT_TRUE(game.ok());
    EnterPlatformField();
    MakeFighter();
    User& me = Row(0);
    const MovingPlatform& board = Board(2);
    me.x = static_cast<int16_t>(board.x + 40);
    me.y = static_cast<int16_t>(board.y + 32);
    me.platformOffsetX = 40;
    for (int i = 0; i < 100; ++i) {
        Step();
        ASSERT_EQ(me.x, int(board.x) + 40) << "step " << i;
        ASSERT_EQ(me.y, int(board.y) + 32) << "step " << i;
    }
    EXPECT_EQ(me.x, 3459 + 40 + 100 * 4);
}

}  // namespace
