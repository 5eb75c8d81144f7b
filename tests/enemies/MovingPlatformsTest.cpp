// Moving platforms: the map table, the motion with its clamps, the host's
// turns and their message 56/1, the landing test's strict edges, received
// states applied on the main thread, and the sample field of map 671.
#include <vector>

#include "EnemyFixture.h"
#include "enemies/EnemyLoop.h"
#include "enemies/FightSeamsInstall.h"
#include "enemies/MovingPlatforms.h"
#include "enemies/WorldSeamsInstall.h"
#include "fight/FightSeams.h"
#include "fight/MapContact.h"
#include "support/SendRecorder.h"
#include "world/MapInfo.h"
#include "world/WorldSeams.h"
#include "writers/SpriteWriter.h"

namespace {

// Board sizes of the test's sheet: frame -> width x height.
constexpr int kW6 = 128, kH6 = 48;

// Gives each test an empty list of its own with a lent sprite sheet. The list holds only a pointer
// to the sheet, so sheet_ is declared before list_ and destroyed after it.
class PlatformTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // Frames 2, 5, 6 and 7 have the size of boards; the 8 x 8 ones between them keep the frame
        // indices in place.
        std::vector<SpriteImage> frames(8);
        const int sizes[8][2] = {{8, 8}, {8, 8}, {160, 80}, {8, 8}, {8, 8}, {192, 80}, {kW6, kH6}, {96, 48}};
        for (int i = 0; i < 8; ++i) {
            frames[size_t(i)].width = sizes[i][0];
            frames[size_t(i)].height = sizes[i][1];
            frames[size_t(i)].pixels.assign(size_t(sizes[i][0] * sizes[i][1]), 0x1234);
        }
        ASSERT_TRUE(sheet_.LoadFromMemory("P.spr", "P.spr", BuildSpriteFile("P.spr", frames)));
        list_.LendSheet(&sheet_);
    }
    void TearDown() override {
        ResetMovingPlatforms();
        // The shared list outlives the fixture, so it must drop its pointer to sheet_ before that
        // is destroyed.
        GetMovingPlatforms().LendSheet(nullptr);
        ClearHooks();
        EnemyTest::TearDown();
    }

    // The zone host's step: turns, then motion. True when the state changed.
    bool HostStep(MovingPlatformList& list, size_t i) {
        // Turns run before the motion, so a board that Move clamps at a bound turns in the next
        // step and has already moved one step back when that step returns.
        const int before = list.At(i).state;
        list.UpdateTurns();
        list.Move();
        return list.At(i).state != before;
    }

    Sprite sheet_;
    MovingPlatformList list_;
    SendRecorder sent_;
};

TEST_F(PlatformTest, EachMapAddsItsRowsAndOtherMapsNothing) {
    const struct {
        int map;
        size_t rows;
    } cases[] = {{671, 4}, {658, 1}, {662, 0}, {643, 3}, {660, 12}, {665, 14}, {0, 0}, {429, 0}};
    for (const auto& c : cases) {
        list_.Clear();
        list_.LoadForMap(c.map);
        EXPECT_EQ(list_.Count(), c.rows) << c.map;
        for (size_t i = 0; i < list_.Count(); ++i) EXPECT_EQ(list_.At(i).id, int(i)) << c.map;
    }
    // The last case added no rows, so the list is empty here and two loads of one row give 2.
    list_.LoadForMap(658);
    list_.LoadForMap(658);
    EXPECT_EQ(list_.Count(), 2u) << "the list is not emptied first";
}

TEST_F(PlatformTest, TableRowsBecomePlatformsStartingRightOrUp) {
    list_.LoadForMap(671);
    const MovingPlatform& across = list_.At(2);
    EXPECT_EQ(across.axis, kPlatformHorizontal);
    EXPECT_FLOAT_EQ(across.x, 3459);
    EXPECT_FLOAT_EQ(across.y, 3802);
    EXPECT_EQ(across.minX, 3459);
    EXPECT_EQ(across.maxX, 5692);
    // The row's lower bound is stored for both axes, so minY holds 3459 although the board's y is
    // 3802.
    EXPECT_EQ(across.minY, 3459);
    EXPECT_FLOAT_EQ(across.speedX, 4);
    EXPECT_FLOAT_EQ(across.speedY, 0);
    EXPECT_EQ(across.state, kPlatformRight);
    EXPECT_EQ(across.topOffset, 32);
    const MovingPlatform& lift = list_.At(3);
    EXPECT_EQ(lift.axis, kPlatformVertical);
    EXPECT_FLOAT_EQ(lift.speedX, 0);
    EXPECT_FLOAT_EQ(lift.speedY, 3);
    EXPECT_EQ(lift.state, kPlatformUp);
    list_.Clear();
    list_.LoadForMap(643);
    EXPECT_EQ(list_.At(0).topOffset, 55) << "frame 2";
    EXPECT_FALSE(list_.Add(9, 0, 0, 2, 0, 10, 6, 1, 0)) << "no third axis";
}

TEST_F(PlatformTest, AHorizontalBoardClampsAtItsBoundsAndTurnsOnTheHostsNextStep) {
    // The arguments are id, x, y, axis, lower and upper bound, sheet frame, x speed and y speed.
    ASSERT_TRUE(list_.Add(0, 100, 500, kPlatformHorizontal, 100, 300, 6, 3, 0));
    MovingPlatform& p = list_.At(0);
    // 24 steps of 3 take x from 100 to 172. The 25th would put the right edge at 175 + 128 = 303,
    // so x is held at 172.
    for (int i = 0; i < 24; ++i) list_.Move();
    EXPECT_FLOAT_EQ(p.x, 172);  // 172 + 128 = 300: not past the bound yet
    list_.Move();
    EXPECT_FLOAT_EQ(p.x, 300 - kW6) << "clamped";
    list_.Move();
    EXPECT_FLOAT_EQ(p.x, 300 - kW6) << "a client without the host's turn stays at the bound";
    EXPECT_EQ(p.state, kPlatformRight);
    // Touching the bound is enough for a turn: the right edge is at exactly 300.
    list_.UpdateTurns();
    EXPECT_EQ(p.state, kPlatformLeft);
    list_.UpdateTurns();
    EXPECT_EQ(p.state, kPlatformLeft) << "away from the bound it heads for: no second turn";
    // Going left, 24 steps bring x back to 100; the 25th turns first and then moves, leaving 103.
    // The limit of 100 keeps a missing turn from looping forever.
    int steps = 0;
    while (p.state == kPlatformLeft && steps++ < 100) HostStep(list_, 0);
    EXPECT_EQ(p.state, kPlatformRight);
    EXPECT_GE(p.x, 100);
}

TEST_F(PlatformTest, AVerticalBoardSwingsBetweenItsBounds) {
    list_.LoadForMap(661);  // platform 4 starts below its range, moving up
    MovingPlatform& p = list_.At(4);
    int turns = 0;
    // Each turn adds 1. Three turns mean that the board has come in from below and met both bounds
    // before its position is checked.
    for (int i = 0; i < 2000; ++i) turns += HostStep(list_, 4);
    EXPECT_GE(turns, 3);
    EXPECT_GE(p.y, 4794);
    // The upper bound limits the bottom edge, so y itself stops at 5330 - 48 = 5282.
    EXPECT_LE(p.y + kH6, 5330);
}

TEST_F(PlatformTest, ABoardOutsideItsRangeTravelsInAndThenStaysIn) {
    list_.LoadForMap(666);  // platform 2: x 2196, range 6053..6583
    MovingPlatform& p = list_.At(2);
    // At 3 a step, the way from 2196 to the far stop at 6583 - 128 = 6455 takes at most 1420
    // moves, well within 3000.
    int steps = 0;
    while (p.state == kPlatformRight && steps++ < 3000) HostStep(list_, 2);
    EXPECT_FLOAT_EQ(p.x, 6583 - kW6 - 3) << "turned at the far bound, one step back";
    // The board has 6455 - 6053 = 402 units of play, 134 steps one way, so 1000 steps include
    // turns at both bounds.
    for (int i = 0; i < 1000; ++i) {
        HostStep(list_, 2);
        ASSERT_GE(p.x, 6053);
        ASSERT_LE(p.x + kW6, 6583);
    }
}

TEST_F(PlatformTest, ABoardStartingAtItsRightBoundIsClampedThenTurned) {
    list_.LoadForMap(661);
    MovingPlatform& p = list_.At(6);
    list_.Move();
    EXPECT_FLOAT_EQ(p.x, 8515 - kW6);
    list_.UpdateTurns();
    EXPECT_EQ(p.state, kPlatformLeft);
}

TEST_F(PlatformTest, TheHostsTurnGoesToEveryOtherUserOfTheZone) {
    Join(5, 100, 639);
    Join(6, 100, 639);
    // The sender's own entry is in the zone's list too, and the two messages expected below show
    // that it is skipped.
    g_ZoneUserLists[kZone].AddUser("me", "me", 0);
    ASSERT_TRUE(list_.Add(3, 1000, 1991, kPlatformVertical, 1990, 3000, 6, 0, 2.5f));
    list_.Move();  // 1988.5 -> clamped at 1990
    // The message carries the clamped y: 1990 is 0x07C6, written low byte first as C6 07.
    list_.UpdateTurns();
    const auto sent = sent_.PeerMessages();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].userIndex, 5);
    EXPECT_EQ(sent[1].userIndex, 6);
    EXPECT_EQ(sent[0].opcode, kPeerFieldObject);
    // target, kind 1, id 3, x 1000, y 1990, state 4
    EXPECT_EQ(sent[0].body, (std::vector<uint8_t>{5, 0, 1, 3, 0, 0xE8, 0x03, 0xC6, 0x07, 4}));
}

TEST_F(PlatformTest, FindPlatformAtHasStrictEdges) {
    ASSERT_TRUE(list_.Add(0, 100, 500, kPlatformHorizontal, 0, 1000, 6, 3, 0));  // top 532, x 100..228
    // A hit needs x strictly between 100 and 228 and y less than 15 from the top at 532: 518 and
    // 546 are 14 away and hit, 517 and 547 are 15 away and miss.
    const struct {
        int x, y, found;
    } cases[] = {{100, 532, -1}, {101, 532, 1}, {227, 532, 1}, {228, 532, -1},
                 {150, 517, -1}, {150, 518, 1}, {150, 546, 1}, {150, 547, -1}};
    for (const auto& c : cases) {
        int px = -5, offset = -5, top = -5;
        EXPECT_EQ(list_.FindPlatformAt(c.x, c.y, px, offset, top), c.found) << c.x << "," << c.y;
        if (c.found == 1) {
            EXPECT_EQ(px, 100);
            EXPECT_EQ(offset, c.x - 100);
            // The board's own top comes back, not the y asked for, so 518 and 546 both give 532.
            EXPECT_EQ(top, 532);
        } else {
            EXPECT_EQ(px, -5) << "nothing written";
        }
    }
    ASSERT_TRUE(list_.Add(1, 120, 500, kPlatformHorizontal, 0, 1000, 6, 3, 0));
    int px = 0, offset = 0, top = 0;
    list_.FindPlatformAt(150, 532, px, offset, top);
    EXPECT_EQ(px, 100) << "overlapping boards: the one added first";
}

TEST_F(PlatformTest, ApplyStateSetsTheFirstBoardOfTheIdOnly) {
    list_.LoadForMap(654);  // two horizontal boards
    list_.ApplyState(1, 4700, 5552, kPlatformLeft);
    EXPECT_FLOAT_EQ(list_.At(1).x, 4700);
    EXPECT_EQ(list_.At(1).state, kPlatformLeft);
    EXPECT_FLOAT_EQ(list_.At(0).x, 5600);
    list_.ApplyState(7, 1, 1, kPlatformLeft);  // no such board
    list_.ApplyState(0, 1, 1, kPlatformDown);  // a state of the other axis
    // Both calls carried x 1, so the unchanged 5600 shows that each was dropped whole. A state of
    // the wrong axis discards the position as well.
    EXPECT_FLOAT_EQ(list_.At(0).x, 5600);
    EXPECT_EQ(list_.At(0).state, kPlatformRight);
}

TEST_F(PlatformTest, AHostsSyncSetsTheBoardAtOnce) {
    // ApplyPlatformSync and StepMovingPlatforms work on this shared list, not on the fixture's
    // list_.
    MovingPlatformList& list = GetMovingPlatforms();
    list.LendSheet(&sheet_);
    list.Clear();
    list.LoadForMap(658);
    ApplyPlatformSync(0, 11600, 2700, kPlatformDown);
    EXPECT_EQ(list.At(0).state, kPlatformDown);
    EXPECT_FLOAT_EQ(list.At(0).x, 11600);
    EXPECT_FLOAT_EQ(list.At(0).y, 2700);
    StepMovingPlatforms();
    EXPECT_FLOAT_EQ(list.At(0).y, 2702) << "moved down by its speed from there";
}

TEST_F(PlatformTest, ZoneEntryFillsTheListWithTheEnteredMapsBoards) {
    MovingPlatformList& list = GetMovingPlatforms();
    list.LendSheet(&sheet_);
    list.LoadForMap(643);
    InstallMovingPlatforms();
    InstallWorldSeamsFromEnemies();
    InstallFightSeamsFromEnemies();
    list.LendSheet(&sheet_);  // over the (absent) sheet file
    // The hook only empties the list. The first use afterwards, here the lookup, fills it for the
    // map that g_MapInfo names by then.
    g_WorldSeams.ClearMovingPlatforms();
    EXPECT_EQ(list.Count(), 0u);
    g_MapInfo->zone = 671;
    int px = 0, offset = 0, top = 0;
    EXPECT_EQ(g_FightSeams.FindPlatformAt(3109 + 10, 3254 + 32, px, offset, top), 1);
    EXPECT_EQ(list.Count(), 4u);
    EXPECT_EQ(top, 3254 + 32);
    // Neither call may load the rows again; loading appends, so a second fill would show as 8
    // boards.
    UpdateMovingPlatformTurns();
    StepMovingPlatforms();
    EXPECT_EQ(list.Count(), 4u) << "filled once per entry";
}

}  // namespace
