/*
 * Checks how fighters meet the map: foot and chest probes, walls, ceilings, map edges, slopes,
 * springs, bumpers and moving platforms. A test draws a small map with BuildAsciiMap, where a cell
 * is 32 px wide and high and extra letters can be given tile codes, then sets a fighter down with
 * Place and calls one contact function on its row. Expected positions follow from CellLeft and
 * CellTop. Sliding keeps a memory per row outside the User, and springs and bumpers also read the
 * held keys or the zone's user list, so those are set up and cleared around the cases.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/GameState.h"
#include "fight/AsciiMap.h"
#include "core/Game.h"
#include "core/InputLatches.h"
#include "fight/FightSeams.h"
#include "fight/MapContact.h"
#include "fight/PlayerSeamsInstall.h"
#include "support/SendRecorder.h"
#include "player/PlayerSeams.h"
#include "player/UserMovement.h"
#include "player/User.h"
#include "player/UserUpkeep.h"
#include "world/UserList.h"
#include "support/SeamOverride.h"

namespace {

User& Row(int row) {
    // Called again on each access while tests still hold a User& from before, so it has to leave
    // rows that exist where they are.
    CreateUserRows();
    return GameData::Instance()->GetUsers()[row];
}

class MapContact : public ::testing::Test {
protected:
    void SetUp() override {
        g_localUserIndex = 0;
        // The slide memory is not part of the row, so Place cannot clear it and a slope blocked by
        // one test would stay blocked in the next.
        ResetSlideMemory();
        ClearAllUserLists();
        Place(0, 0, 0);
    }
    void TearDown() override {
        ClearAllUserLists();
    }
    // A standing fighter with HP, nothing left from an earlier case.
    User& Place(int row, int x, int y) {
        User& u = Row(row);
        u.x = static_cast<int16_t>(x);
        u.y = static_cast<int16_t>(y);
        // The same zone as the user list that the spring and bumper tests fill, which is how their
        // messages find the peer.
        u.zone = 3;
        u.hp = 100;
        u.actionState = 0;
        u.previousActionState = 0;
        u.verticalImpulse = 0;
        u.moveSpeed = 0;
        // The ceiling test counts on this height: the head is 60 px above the feet.
        u.bodyHeight = 60;
        u.falling = 0;
        u.facing = 1;
        u.jumpDrift = 0;
        u.stateEntered = 0;
        // Starts at 1 so that the bumper test can see a launch set it to 0.
        u.launched = 1;
        u.slopeSlideCounters[0] = u.slopeSlideCounters[1] = u.slopeSlideCounters[2] = 0;
        return u;
    }
};

// Feet at y: the foot probe reads y + 6, so y 58 stands on picture row 2 (top 64).
TEST_F(MapContact, FootProbeFindsGroundAndTheLandingsUseTheProbedCell) {
    BuildAsciiMap({
        "........",
        "........",
        "../=xpgh",
    }, {{'x', 21}, {'p', 34}, {'g', 50}, {'h', 49}});
    struct Case {
        int column;
        int code;  // what the filtered foot probe answers
    } cases[] = {{1, 0}, {2, 15}, {3, 1}, {4, 0}, {5, 0}, {6, 0}, {7, 49}};
    // The feet at 58 put the probe at 64, the first pixel of row 2. Of the extra codes only 49
    // comes through the filter; 21, 34 and 50 answer 0 like empty air.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        Place(0, CellLeft(c.column) + 10, CellTop(2) - 6);
        EXPECT_EQ(GetFootTileAttribute(Row(0)), c.code);
    }
    // a slope landing puts the feet 16 px into the cell, a flat one a pixel above it
    Place(0, CellLeft(2) + 10, 58);
    // GetProbedCellTop takes no position and answers for the cell of the last foot probe, so the
    // probe has to run just before it. With the cell top at 64 the slope landing gives 80 and the
    // flat one 63.
    ASSERT_EQ(GetFootTileAttribute(Row(0)), 15);
    EXPECT_EQ(GetProbedCellTop(16), CellTop(2) + 16);
    Place(0, CellLeft(3) + 10, 58);
    ASSERT_EQ(GetFootTileAttribute(Row(0)), 1);
    EXPECT_EQ(GetProbedCellTop(-1), CellTop(2) - 1);
    // the raw probe does not filter
    EXPECT_EQ(GetRawAttributeAt(CellLeft(4), CellTop(2)), 21);
}

TEST_F(MapContact, ProbesOffTheMapReadTheEdgeCellOrNothing) {
    BuildAsciiMap({"W."});
    EXPECT_EQ(GetRawAttributeAt(-50, -900), 3);  // negative coordinates read the cell at 0
    // Column 1 at y -1 reads the empty cell of row 0. Past the right or the bottom edge the answer
    // is 0 and not the nearest cell.
    EXPECT_EQ(GetRawAttributeAt(40, -1), 0);
    EXPECT_EQ(GetRawAttributeAt(100000, 5), 0);
    EXPECT_EQ(GetRawAttributeAt(5, 100000), 0);
}

// Chest 15 px above the feet; the chest probes look one cell (32 px) aside.
TEST_F(MapContact, WallsBesideTheChestPushTheFighterBackBySpeed) {
    struct Case {
        char cell;
        bool onRight;
        int dx;  // change of x with move speed 6
    } cases[] = {
        {'W', true, -6}, {'#', true, -6}, {'|', true, -6}, {'C', true, -6}, {'=', true, 0}, {'/', true, 0},
        {'W', false, 6}, {'#', false, 6}, {'|', false, 6}, {'C', false, 6}, {'=', false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.cell) + (c.onRight ? " right" : " left"));
        std::string middle = "...";
        middle[c.onRight ? 2 : 0] = c.cell;
        BuildAsciiMap({"...", middle, "..."}, {{'|', 20}});
        // The feet at y 74 put the chest at 59, inside row 1 (32 to 63). From x 48 the probes read
        // x 16 and x 80, the middles of columns 0 and 2, where the tested cell stands.
        User& u = Place(0, CellLeft(1) + 16, CellTop(2) + 10);  // chest in row 1
        u.moveSpeed = 6;
        ApplyWallsAndMapBounds(Row(0));
        // The push is exactly the move speed, so it takes back one step towards the wall. A floor
        // or a slope beside the chest does not push.
        EXPECT_EQ(u.x, CellLeft(1) + 16 + c.dx);
    }
}

TEST_F(MapContact, ACeilingAtTheHeadPushesTheFighterDown) {
    BuildAsciiMap({"...", ".C.", "...", "...", "..."});
    // The feet at 120 put the head at 60, inside the ceiling cell of row 1. One push of 16 brings
    // the head to 76, in the empty row below, so the second call finds nothing to do.
    User& u = Place(0, CellLeft(1) + 10, CellTop(1) + 28 + 60);  // head near the ceiling cell's foot
    ApplyWallsAndMapBounds(Row(0));
    EXPECT_EQ(u.y, CellTop(1) + 88 + 16);
    ApplyWallsAndMapBounds(Row(0));  // the head has left the ceiling
    EXPECT_EQ(u.y, CellTop(1) + 88 + 16);
}

TEST_F(MapContact, TheMapEdgesClampAndAFallOutOfTheBottomLands) {
    BuildAsciiMap({"."});
    struct Case {
        int x, y;
        int wantX, wantY;
        uint8_t wantState;
    } cases[] = {
        {10, 5, 32, 33, 13},      {400, 300, 400, 300, 13}, {900, 300, 768, 300, 13},
        {400, 600, 400, 544, 0},  {-1000, -1000, -1000, -1000, 13},
    };
    // x is held between 32 and 768 and y is kept from going above 33 or below 544. A fighter far
    // outside, at -1000, is left where it is. Only the bottom edge also ends the fall, by turning
    // state 13 into 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        User& u = Place(0, c.x, c.y);
        u.actionState = 13;
        ApplyWallsAndMapBounds(Row(0));
        EXPECT_EQ(u.x, c.wantX);
        EXPECT_EQ(u.y, c.wantY);
        EXPECT_EQ(u.actionState, c.wantState);
    }
}

TEST_F(MapContact, FollowSlopeClimbsDescendsAndSnapsToSteps) {
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        int direction;
        int y;  // feet, in picture row 2 unless said
        int wantDy;
        bool acted;
    } cases[] = {
        {"climb right on 15", {"...", "...", "./."}, 1, CellTop(2) + 20, -4, true},
        {"climb right undone by a wall", {"...", "...", "./W"}, 1, CellTop(2) + 20, 0, true},
        {"descend right on 16", {"...", "...", ".\\."}, 1, CellTop(2) + 20, 4, true},
        {"climb left on 16", {"...", "...", ".\\."}, 2, CellTop(2) + 20, -4, true},
        {"climb left on 18", {"...", "...", ".<."}, 2, CellTop(2) + 20, -4, true},
        {"descend left on 17", {"...", "...", ".>."}, 2, CellTop(2) + 20, 4, true},
        {"step top below the feet", {"...", "...", ".s."}, 1, CellTop(2) - 10, -1 + 10, true},
        {"flat floor", {"...", "...", ".=."}, 1, CellTop(2) - 1, 0, false},
    };
    // Direction 1 is right and 2 is left, with a step of 4 px, so a slope changes y by 4. The
    // climb stopped by a wall still returns true although y ends where it began, so the result
    // does not mean that the fighter moved.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildAsciiMap(c.picture, {{'s', 19}});
        User& u = Place(0, CellLeft(1) + 10, c.y);
        // For the step tile the feet start 10 px above its top and end 1 px above it, from 54 to
        // 63, whatever the step length is.
        EXPECT_EQ(FollowSlope(Row(0), c.direction, 4, false), c.acted);
        EXPECT_EQ(u.y, c.y + c.wantDy);
    }
    BuildAsciiMap({"...", "...", "./."});
    User& u = Place(0, CellLeft(1) + 10, CellTop(2) + 20);
    // Two ways to be refused on a slope that would otherwise lift the fighter: an upward impulse
    // with the last argument true, and a direction that is neither 1 nor 2. Neither may touch y.
    u.verticalImpulse = 1;  // still rising
    EXPECT_FALSE(FollowSlope(Row(0), 1, 4, true));
    EXPECT_FALSE(FollowSlope(Row(0), 3, 4, false));
    EXPECT_EQ(u.y, CellTop(2) + 20);
}

TEST_F(MapContact, SlopeWallsUndoTheStep) {
    BuildAsciiMap({"...", "\\.>", "..."});
    User& u = Place(0, CellLeft(1) + 10, CellTop(1) + 20);
    u.moveSpeed = 5;
    BlockAtSlopeWalls(Row(0));  // 16 on the left pushes right, 17 on the right pushes left
    // The pushes of +5 and -5 cancel out, which looks the same as no push at all. The second map
    // keeps only the right wall and so proves that a push happens.
    EXPECT_EQ(u.x, CellLeft(1) + 10);
    BuildAsciiMap({"...", "..>", "..."});
    BlockAtSlopeWalls(Row(0));
    EXPECT_EQ(u.x, CellLeft(1) + 5);
}

TEST_F(MapContact, ASteepSlopeSlidesAfterSevenStillStepsAndSpeedsUp) {
    BuildAsciiMap({"......", "......", "......", ">>>>>>", ">>>>>>", ">>>>>>"});
    User& u = Place(0, CellLeft(4), CellTop(3) + 4);
    std::vector<int> moves;
    for (int step = 0; step < 24; ++step) {
        const int before = u.x;
        EXPECT_TRUE(SlideDownSlope(Row(0)));
        // Positive values are moves to the left, which is downhill on this slope. After seven
        // still steps the speed is 1 for eight steps, then 2 for eight, and the last step shows
        // the start of 3.
        moves.push_back(before - u.x);
    }
    const std::vector<int> expected = {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2,
                                       2, 2, 2, 2, 2, 2, 2, 3};
    EXPECT_EQ(moves, expected);
    EXPECT_EQ(GetSlideMemory(0).lastSlope, 1);
    // Sliding on tile 17 blocks the opposite slope, 18. The valley test shows what this block is
    // for.
    EXPECT_EQ(GetSlideMemory(0).block18, 1);
}

// A valley of two steep slopes: the fighter slides down the right one, climbs
// the left one while slowing, stops, and eight steps later both slopes are
// free again, so it slides back down to the right instead of creeping on up.
TEST_F(MapContact, AValleyStopsTheClimbAndFreesBothSlopesEightStepsLater) {
    std::vector<std::string> valley(14, "<<<<<<<<<<>>>>>>");
    BuildAsciiMap(valley);
    // Starts in column 12, on the right slope, and has to cross x 320, the left edge of column 10,
    // to reach the other one.
    User& u = Place(0, CellLeft(12) + 16, CellTop(3));
    int stop = -1, freed = -1, stopX = 0, stopY = 0;
    for (int step = 0; step < 200 && freed < 0; ++step) {
        ASSERT_TRUE(SlideDownSlope(Row(0)));
        const SlideMemory m = GetSlideMemory(0);
        // At rest means that the last slide was still the one from the right slope, the fighter is
        // past the bottom and its first counter has run down to 0. The position alone would not
        // do, since the fighter is also on the left slope while it climbs.
        if (stop < 0 && m.lastSlope == 1 && u.x < CellLeft(10) && u.slopeSlideCounters[0] == 0) {
            stop = step;
            stopX = u.x;
            stopY = u.y;
        }
        if (stop >= 0) {
            // Checked from the stopping step on, so even one pixel of creeping during the wait
            // fails the test.
            EXPECT_EQ(u.x, stopX) << "step " << step;
            EXPECT_EQ(u.y, stopY) << "step " << step;
        }
        if (stop >= 0 && m.block17 == 0 && m.block18 == 0) freed = step;
    }
    ASSERT_GE(stop, 0) << "never came to rest on the far slope";
    ASSERT_GE(freed, 0) << "the slopes stay blocked";
    EXPECT_EQ(freed - stop, 8);
    // Enough steps for the still ones at the start of a slide and some that move. The slide now
    // belongs to the left slope, so the memory is the mirror of before: slope 2, with 17 blocked.
    for (int step = 0; step < 16; ++step) ASSERT_TRUE(SlideDownSlope(Row(0)));
    EXPECT_GT(u.x, stopX) << "slides back down to the right";
    EXPECT_EQ(GetSlideMemory(0).lastSlope, 2);
    EXPECT_EQ(GetSlideMemory(0).block17, 1);
}

TEST_F(MapContact, EachFighterSlidesOnItsOwnAndTheLocalKeysHoldOnlyTheLocalOne) {
    BuildAsciiMap({"......", "......", "......", ">>>>>>", ">>>>>>", ">>>>>>"});
    User& remote = Place(1, CellLeft(4), CellTop(3) + 4);
    // Seven still steps and one that moves, so the remote fighter is already sliding when the key
    // goes down.
    for (int step = 0; step < 8; ++step) EXPECT_TRUE(SlideDownSlope(Row(1)));
    EXPECT_EQ(GetSlideMemory(1).lastSlope, 1);
    EXPECT_EQ(GetSlideMemory(0).lastSlope, 0) << "another row's slide leaves the local memory alone";
    // the local player holds an arrow: the local fighter stays, the remote one slides on
    Game game;
    Game* saved = g_pGame;
    g_pGame = &game;
    g_AppActive = 1;
    g_KeyHeld[game.keys[kKeyLeft]] = 1;
    Place(0, CellLeft(4), CellTop(3) + 4);
    // The false answer means that the slope did not hold the local fighter this step, which leaves
    // it to the arrow key.
    EXPECT_FALSE(SlideDownSlope(Row(0)));
    const int before = remote.x;
    EXPECT_TRUE(SlideDownSlope(Row(1)));
    EXPECT_LT(remote.x, before);
    g_KeyHeld[game.keys[kKeyLeft]] = 0;
    // The Game object is local to this test, so the global pointer must not outlive it, and the
    // key is released for the same reason.
    g_pGame = saved;
}

TEST_F(MapContact, SpringsThrowTheLocalFighterIntoAHighJump) {
    struct Case {
        const char* name;
        char cell;
        uint8_t state;
        int hp;
        bool fires;
        uint8_t drift, facing;
        std::vector<KeySlot> arrows = {};
    } cases[] = {
        {"spring while standing", '^', 0, 100, true, 0, 1},
        {"spring steered right", '^', 0, 100, true, 2, 1, {kKeyRight}},
        {"spring steered left", '^', 0, 100, true, 1, 2, {kKeyLeft}},
        {"spring with both arrows goes right", '^', 0, 100, true, 2, 1, {kKeyLeft, kKeyRight}},
        {"spring drifting right", 'R', 1, 100, true, 2, 1},
        {"spring drifting left", 'L', 5, 100, true, 1, 2},
        {"a drifting spring ignores the arrows", 'L', 0, 100, true, 1, 2, {kKeyRight}},
        {"no spring while guarding", '^', 3, 100, false, 0, 1},
        {"no spring when knocked out", '^', 0, 0, false, 0, 1},
    };
    Game game;
    Game* saved = g_pGame;
    g_pGame = &game;
    g_AppActive = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The keys are global, so arrows held in the case before would steer this one.
        for (uint8_t& held : g_KeyHeld) held = 0;
        for (KeySlot k : c.arrows) g_KeyHeld[game.keys[k]] = 1;
        BuildAsciiMap({"...", "...", std::string(".") + c.cell + "."}, {{'R', 13}, {'L', 14}});
        // Both users are added again in each case, and still exactly one message is expected. The
        // local user gets none.
        g_ZoneUserLists[3].AddUser("me", "me", 0);
        g_ZoneUserLists[3].AddUser("peer", "peer", 7);
        // Created inside the loop, so each case counts its messages from zero.
        SendRecorder sent;
        // The feet are at 54, above the spring's cell, and the point 15 px lower is at 69, inside
        // it. Firing then sets the feet to 63, one pixel above the cell.
        User& u = Place(0, CellLeft(1) + 10, CellTop(2) - 10);  // y + 15 inside the spring
        u.actionState = c.state;
        u.hp = c.hp;
        ApplySpringTiles();
        const auto messages = sent.PeerMessages();
        if (!c.fires) {
            EXPECT_EQ(u.actionState, c.state);
            EXPECT_TRUE(messages.empty());
            continue;
        }
        EXPECT_EQ(u.actionState, kActHighJump);
        EXPECT_EQ(u.y, CellTop(2) - 1);
        EXPECT_EQ(u.stateEntered, 1);
        EXPECT_EQ(u.jumping, 0);
        EXPECT_EQ(u.jumpDrift, c.drift);
        EXPECT_EQ(u.facing, c.facing);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].opcode, 7);
        EXPECT_EQ(messages[0].userIndex, 7);
        const uint16_t y = static_cast<uint16_t>(CellTop(2) - 1);
        // Receiver 7, sender row 0, x 42, then y 63 with its low byte first, the drift and state
        // 11.
        const std::vector<uint8_t> body = {7, 0, 0, 0, 42, 0, uint8_t(y), uint8_t(y >> 8), c.drift, 11, 1, 0, 0};
        EXPECT_EQ(messages[0].body, body);
        // The state is noted as already sent, so that it does not count as a change later.
        EXPECT_EQ(u.previousActionState, 11);
    }
    for (uint8_t& held : g_KeyHeld) held = 0;
    g_pGame = saved;
}

TEST_F(MapContact, BumpersLaunchTheLocalFighterAndTellThePeers) {
    struct Case {
        const char* name;
        const char* chestRow;
        int hp;
        uint8_t state;  // 0: no launch
    } cases[] = {
        {"bumper 12 on the right", "...B", 100, 8},
        {"bumper 11 on the left", ".b..", 100, 9},
        {"bumper 12 on the left does nothing", ".B..", 100, 0},
        {"no launch without HP", "...B", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildAsciiMap({"....", c.chestRow, "...."}, {{'B', 12}, {'b', 11}});
        g_ZoneUserLists[3].AddUser("me", "me", 0);
        g_ZoneUserLists[3].AddUser("peer", "peer", 12);
        SendRecorder sent;
        // At x 72 the chest probes read columns 1 and 3, and the feet at 74 put the chest at 59,
        // in row 1. The letter's place in the picture thus decides the side: code 12 launches from
        // the right only, while 11 is tested on the left.
        User& u = Place(0, CellLeft(1) + 40, CellTop(2) + 10);  // chest in row 1, column 2
        u.facing = 2;
        u.hp = c.hp;
        ApplySpringTiles();
        const auto messages = sent.PeerMessages();
        if (c.state == kActStand) {
            EXPECT_EQ(u.actionState, kActStand);
            EXPECT_TRUE(messages.empty());
            continue;
        }
        EXPECT_EQ(u.actionState, c.state);
        EXPECT_EQ(u.launched, 0);
        EXPECT_EQ(u.stateEntered, 1);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].opcode, 5);
        // Receiver 12, a byte of 1, sender row 0, x 72, y 74, then the state and the facing. The
        // facing is still the 2 set above, so the launch does not turn the fighter.
        const std::vector<uint8_t> body = {12, 0, 1, 0, 0, 72, 0, 74, 0, c.state, 2};
        EXPECT_EQ(messages[0].body, body);
    }
}

TEST_F(MapContact, ABumperOfflineStillLaunchesAndTheMessageIsDropped) {
    BuildAsciiMap({"....", "...B", "...."}, {{'B', 12}});
    g_ZoneUserLists[3].AddUser("peer", "peer", 12);
    // The count is global, so it is cleared to make the 1 below belong to this launch. With no
    // recorder in place the message has no link to go out on, and the launch must not depend on
    // that.
    ResetSendDropCounts();
    User& u = Place(0, CellLeft(1) + 40, CellTop(2) + 10);
    ApplySpringTiles();
    EXPECT_EQ(u.actionState, kActLaunchLeft);
    EXPECT_EQ(GetSendDropCounts().noPeerLink, 1u);
}

TEST_F(MapContact, MovingPlatformsCarryAndCatchTheFighter) {
    BuildAsciiMap({"."});
    SeamOverride fakeFindPlatformAt(g_FightSeams.FindPlatformAt, [](int x, int y, int& platformX, int& offset, int& top) {
        // A platform from x 200 to 296 with its top at 300, found within 15 px above or below. The
        // fighter at 230, 305 is inside, 30 px from the left end.
        if (x <= 200 || x >= 296 || y <= 285 || y >= 315) return -1;
        platformX = 200;
        offset = x - 200;
        top = 300;
        return 1;
    });
    User& u = Place(0, 230, 305);
    u.actionState = 13;
    u.verticalImpulse = 6;  // not yet falling fast enough
    // The fighter is over the platform both times; only the impulse differs. At 6 it keeps
    // falling, at 7 it lands and is lifted from 305 to the top at 300.
    LandOnPlatformFromFall(Row(0));
    EXPECT_EQ(u.actionState, kActFall);
    u.verticalImpulse = 7;
    LandOnPlatformFromFall(Row(0));
    EXPECT_EQ(u.actionState, kActStand);
    EXPECT_EQ(u.y, 300);
    EXPECT_EQ(u.platformOffsetX, 30);
    EXPECT_TRUE(IsOnPlatform(Row(0)));
    // the platform moves on; the fighter keeps its offset
    SeamOverride fakeFindPlatformAt2(g_FightSeams.FindPlatformAt, [](int, int, int& platformX, int& offset, int& top) {
        platformX = 220;
        // The offset reported here is 0, but the fighter must end at 220 + 30 = 250. The offset
        // stored at the landing is the one that counts.
        offset = 0;
        top = 290;
        return 1;
    });
    EXPECT_TRUE(MoveWithPlatform(Row(0)));
    EXPECT_EQ(u.x, 250);
    EXPECT_EQ(u.y, 290);
    // a reset re-tests the platform under the feet (as the program installs it)
    SeamOverride attach(g_PlayerSeams.AttachToPlatform, [](int row) {
        if (User* r = FighterRow(row)) AttachToPlatform(*r);
    });
    u.y = 310;
    u.ResetAction();
    EXPECT_EQ(u.y, 290);
    // Without a platform finder both calls must answer false and leave x alone, although the row
    // still holds an offset from the landing.
    SeamOverride noPlatform(g_FightSeams.FindPlatformAt, nullptr);
    EXPECT_FALSE(IsOnPlatform(Row(0)));
    EXPECT_FALSE(MoveWithPlatform(Row(0)));
    EXPECT_EQ(u.x, 250);
}

}  // namespace
