/*
 * Launches thrown objects from a fighter row and steps them until they end, checking start
 * position, speed, collisions and lifetime against small ASCII maps. Throw puts the row on the
 * launch step of an action and runs the launchers; the object then lives in the row's throwSlots,
 * where UpdateThrownObjects moves it one step at a time. The tests hold references to those slots
 * and so read each step's result directly. Effects spawned on the way are caught in g_effects
 * through a replaced seam.
 */
#include <gtest/gtest.h>

#include <vector>

#include "fight/FightRow.h"
#include "fight/SkillActionMessage.h"
#include "fight/ThrownObjects.h"
#include "support/SendRecorder.h"
#include "player/PlayerSeams.h"
#include "player/UserOperations.h"
#include "support/SeamOverride.h"

namespace {

struct Effect {
    int row, kind, x, y;
};
std::vector<Effect> g_effects;

struct ThrownObjects : FightRowFixture {
    SeamOverrides seams;
    void SetUp() override {
        FightRowFixture::SetUp();
        // Empty slots matter here: action 19 picks the lowest free one and action 24 gives way to
        // a busy shared one, so a leftover object would change what a launch does.
        Row().throwSlots = ThrowSlots{};
        g_effects.clear();
        // The lambda captures nothing, so it records into the namespace-level list, which outlives
        // a test and is therefore cleared just above.
        seams.Put(g_PlayerSeams.SpawnUserEffect, 
            [](int row, int kind, int x, int y) { g_effects.push_back({row, kind, x, y}); });
    }
    void TearDown() override {
        FightRowFixture::TearDown();
    }
    // The row in action `id` on the first step of frame 1, at (x, kStandY).
    static void Throw(int id, int x, int facing = kFacingRight) {
        User& u = Row();
        u.x = static_cast<int16_t>(x);
        u.y = kStandY;
        u.facing = static_cast<uint8_t>(facing);
        u.actionId = static_cast<uint8_t>(id);
        // Clearing before SetFrame leaves frame 1 with none of its steps played, the moment at
        // which a launcher fires.
        u.bodyAni.Clear();
        u.bodyAni.SetFrame(1);
        using Launch = void (*)(User&);
        const Launch all[] = {LaunchSkillObject19, LaunchSkillObject20, LaunchSkillObject21,
                              LaunchSkillObject22, LaunchSkillObject23, LaunchSkillObject24,
                              LaunchSkillObject25, LaunchSkillObject26, LaunchSkillObject27};
        // All nine run whatever the id, so a launcher that ignored the row's action would show up
        // as a second active slot.
        for (Launch launch : all) launch(Row());
    }
    // Steps until the slot is free; the number of steps it flew.
    static int StepsUntilEnd(const ThrowSlot& s, int limit = 5000) {
        int n = 0;
        // The slot is the live one in the row, so its flag is read anew after each update. An
        // object that does not end makes the result equal the limit instead of hanging the test.
        while (s.active && n < limit) {
            UpdateThrownObjects(Row());
            ++n;
        }
        return n;
    }
};

TEST_F(ThrownObjects, LaunchesOnlyOnTheFirstStepOfFrameOneWithTheirOwnId) {
    BuildAsciiMap(kFloor);
    User& u = Row();
    Throw(22, 100);
    const ThrowSlot& s = u.throwSlots.action22;
    ASSERT_EQ(s.active, 1);
    // The launch point is 30 px ahead of the thrower: 100 + 30 facing right, and 100 - 30 = 70 for
    // the left throw below.
    EXPECT_EQ(s.x, 130);
    EXPECT_EQ(s.y, kStandY - 30);
    EXPECT_EQ(s.horizontalSpeed, 8);
    EXPECT_EQ(s.verticalSpeed, 6);
    EXPECT_FALSE(u.throwSlots.action21.active || u.throwSlots.action19[0].active);

    u.throwSlots = ThrowSlots{};
    // Same action, slot free, but a later frame: the frame alone must hold the launch back.
    u.bodyAni.SetFrame(2);
    LaunchSkillObject22(Row());
    EXPECT_EQ(u.throwSlots.action22.active, 0);

    Throw(26, 100, kFacingLeft);
    const ThrowSlot& r = u.throwSlots.action26;
    EXPECT_EQ(r.x, 70);
    EXPECT_EQ(r.y, kStandY - 90);
    EXPECT_EQ(r.horizontalSpeed, -1);
    EXPECT_EQ(u.throwSlots.action26Extra1, -1);  // acceleration towards the facing
}

TEST_F(ThrownObjects, Action19TakesTheLowestFreeOfThreeSlots) {
    BuildAsciiMap(kFloor);
    ThrowSlot* slots = Row().throwSlots.action19;
    for (int i = 0; i < 3; ++i) Throw(19, 100 + i);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(slots[i].x, 130 + i);
    Throw(19, 200);  // all three fly: nothing
    for (int i = 0; i < 3; ++i) EXPECT_EQ(slots[i].x, 130 + i);
    // Freeing the middle slot tells "lowest free" from "next in turn": the throw at 300 must land
    // in slot 1 at 300 + 30.
    slots[1].active = 0;
    Throw(19, 300);
    EXPECT_EQ(slots[1].active, 1);
    EXPECT_EQ(slots[1].x, 330);
}

TEST_F(ThrownObjects, Action23ReplacesTheSharedSlotAndAction24Waits) {
    BuildAsciiMap(kFloor);
    User& u = Row();
    Throw(24, 100);
    EXPECT_EQ(u.throwKind23, 2);
    EXPECT_EQ(u.throwSlots.action23.horizontalSpeed, 5);
    // Action 23 overwrites the slot although action 24's object is still in it; throwKind23 tells
    // whose object it holds, 1 for 23 and 2 for 24.
    Throw(23, 200);
    EXPECT_EQ(u.throwKind23, 1);
    EXPECT_EQ(u.throwSlots.action23.x, 230);
    EXPECT_EQ(u.throwSlots.action23.verticalSpeed, 2);
    // The other way round the throw is dropped: taken, it would have moved x to 430.
    Throw(24, 400);
    EXPECT_EQ(u.throwKind23, 1);
    EXPECT_EQ(u.throwSlots.action23.x, 230);
}

TEST_F(ThrownObjects, ArcsPassCeilingsWhileRisingAndEndOnceFalling) {
    // A ceiling band at rows 6..7 (y 192..255) over the thrower.
    std::vector<std::string> map = kFloor;
    map[6] = map[7] = std::string(27, 'C');
    for (int id : {22, 19, 21, 27}) {
        SCOPED_TRACE(id);
        BuildAsciiMap(map);
        Row().throwSlots = ThrowSlots{};
        g_effects.clear();
        Throw(id, 100);
        const ThrowSlot& s = id == kActionItemThrow     ? Row().throwSlots.action19[0]
                             : id == kActionItemThrow21 ? Row().throwSlots.action21
                             : id == kActionItemThrow22 ? Row().throwSlots.action22
                                                        : Row().throwSlots.action27;
        bool passedInside = false;
        int steps = 0;
        while (s.active && steps < 200) {
            UpdateThrownObjects(Row());
            ++steps;
            // Still active above y 256 means that the band's lower edge did not stop it on the way
            // up.
            if (s.active && s.y < 256) passedInside = true;
        }
        EXPECT_TRUE(passedInside);
        EXPECT_EQ(s.active, 0);
        // Positive vertical speed rises and negative falls, so the object ended on its way down.
        EXPECT_LT(s.verticalSpeed, 0);
        EXPECT_GE(s.y, 192);
        EXPECT_LT(s.y, 256);  // ended inside the ceiling, not on the floor
        if (id == kActionItemThrow22) {
            ASSERT_EQ(g_effects.size(), 1u);
            EXPECT_EQ(g_effects[0].kind, 136);
            EXPECT_EQ(g_effects[0].row, kRow);
            EXPECT_EQ(g_effects[0].x, s.x);
            EXPECT_EQ(g_effects[0].y, s.y);
        } else {
            EXPECT_TRUE(g_effects.empty());
        }
    }
}

TEST_F(ThrownObjects, StraightObjectsCrossWallsAndLiveByTheirStepCounts) {
    std::vector<std::string> map = kFloor;
    for (auto& line : map) line[6] = 'W';
    BuildAsciiMap(map);
    Throw(20, 100);
    Throw(25, 100);
    const ThrowSlot& a20 = Row().throwSlots.action20;
    const ThrowSlot& a25 = Row().throwSlots.action25;
    EXPECT_EQ(a20.y, kStandY - 45);
    EXPECT_EQ(a25.y, kStandY - 60);
    // The launch is at x 130, short of the wall at x 192..223, so the flight of 71 steps at 15 px
    // goes through it.
    EXPECT_EQ(StepsUntilEnd(a20), 71);
    EXPECT_EQ(a20.x, 130 + 71 * 15);
    // Every update moves both objects, so this one has already spent 71 of its 151 steps while the
    // first was being counted.
    EXPECT_EQ(StepsUntilEnd(a25), 151 - 71);
    EXPECT_EQ(a25.x, 130 + 151 * 10);
}

TEST_F(ThrownObjects, Resting23ObjectEnds1206StepsAfterItLands) {
    BuildAsciiMap(kFloor);
    Throw(23, 100);
    const ThrowSlot& s = Row().throwSlots.action23;
    int steps = 0;
    // Horizontal speed drops to 0 on landing, which starts the count of resting steps below.
    while (s.horizontalSpeed != 0 && steps < 500) {
        UpdateThrownObjects(Row());
        ++steps;
    }
    ASSERT_EQ(s.active, 1);
    EXPECT_EQ(s.y, CellTop(kFloorRow) - 35);
    EXPECT_EQ(StepsUntilEnd(s), 1206);
}

TEST_F(ThrownObjects, RollingObjectAcceleratesOnLevelGround) {
    BuildAsciiMap(kFloor);
    Throw(26, 100);
    const ThrowSlot& s = Row().throwSlots.action26;
    int steps = 0;
    // Let it drop to its rolling height first, 76 px above the floor's top, so that the samples
    // hold level rolling only.
    while (s.y != CellTop(kFloorRow) - 76 && steps < 50) {
        UpdateThrownObjects(Row());
        ++steps;
    }
    ASSERT_LT(steps, 50);
    std::vector<int> speeds;
    for (int i = 0; i < 50 && s.active; ++i) {
        const int before = s.x;
        UpdateThrownObjects(Row());
        EXPECT_EQ(s.y, CellTop(kFloorRow) - 76);  // never falls on level ground
        EXPECT_GE(s.x, before);
        speeds.push_back(s.horizontalSpeed);
    }
    // Fifty steps leave room for about ten gains of 1, so ending on 8 shows a cap and not just
    // slow growth.
    EXPECT_EQ(speeds.back(), 8);
    int lastChange = -1;  // the first change depends on the tick's phase at landing
    for (size_t i = 1; i < speeds.size(); ++i) {
        if (speeds[i] == speeds[i - 1]) continue;
        EXPECT_EQ(speeds[i], speeds[i - 1] + 1) << i;
        if (lastChange >= 0) { EXPECT_EQ(int(i) - lastChange, 5) << i; }
        lastChange = int(i);
    }
}

TEST_F(ThrownObjects, RollingObjectIsHeldByWallsAndTheLeftEdge) {
    std::vector<std::string> map = kFloor;
    for (int r = 5; r < kFloorRow; ++r) map[r][6] = 'W';  // x 192..223
    BuildAsciiMap(map);
    Throw(26, 150);  // object at x 180: its right probe (x + 38) is in the wall
    const ThrowSlot& held = Row().throwSlots.action26;
    int steps = 0, maxSpeed = 0;
    while (held.active && steps < 400) {
        UpdateThrownObjects(Row());
        ++steps;
        EXPECT_LE(held.x, 180);
        maxSpeed = std::max<int>(maxSpeed, held.horizontalSpeed);
    }
    // Being blocked does not prolong its life: it ends by its step count while still at the wall.
    EXPECT_EQ(steps, 202);
    EXPECT_GT(maxSpeed, 1);  // it kept pushing against the wall

    BuildAsciiMap(kFloor);
    // The launch point is 10 - 30 = -20, so the very first step already has to bring it back to 24
    // or more.
    Throw(26, 10, kFacingLeft);  // launched beyond the left edge
    const ThrowSlot& edge = Row().throwSlots.action26;
    for (int i = 0; i < 150; ++i) {
        UpdateThrownObjects(Row());
        EXPECT_GE(edge.x, 32 - 8);
    }
    EXPECT_EQ(edge.horizontalSpeed, -8);
}

TEST_F(ThrownObjects, RollingObjectClimbsAndDescendsSlopes) {
    struct Case {
        const char* name;
        char cell;
        int facing;
        int dy;  // y change for speed 3
    } cases[] = {
        {"right up a '/'", '/', kFacingRight, -3}, {"right down a '\\'", '\\', kFacingRight, 3},
        {"left up a '<'", '<', kFacingLeft, -3},   {"left down a '>'", '>', kFacingLeft, 3},
        {"flat", '=', kFacingRight, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> map = kFloor;
        map[8][4] = c.cell;  // x 128..159, y 256..287
        BuildAsciiMap(map);
        ThrowSlot& s = Row().throwSlots.action26;
        s.x = 100;  // probe at x 138
        s.y = 256 - 74 + 4;
        const int before = s.y;
        // The result tells whether a slope was followed, so the flat cell must give false and
        // leave y alone.
        EXPECT_EQ(RollObjectAlongSlope(Row(), c.facing, 3), c.dy != 0);
        EXPECT_EQ(s.y, before + c.dy);
    }
    EXPECT_FALSE(RollObjectAlongSlope(Row(), 0, 3));
}

TEST_F(ThrownObjects, ItemThrowStartsTheActionAndTellsThePeers) {
    BuildAsciiMap(kFloor);
    SendRecorder sent;
    // A peer in the zone gives the skill message somebody to go to.
    ZoneUserList(kZone)->AddUser("peer", "peer", 7);
    g_localUserIndex = kRow;
    User& u = Row();
    u.x = 100;
    u.y = kStandY;
    u.actionState = u.previousActionState = 0;
    // Set beforehand so that the check below can see the start of the action clear it.
    u.moveSetFlag = 1;
    StartItemThrowAction(26);
    EXPECT_EQ(u.actionState, kActAction);
    EXPECT_EQ(u.actionId, kActionItemThrow26);
    EXPECT_EQ(u.stateEntered, 1);
    EXPECT_EQ(u.moveSetFlag, 0);
    EXPECT_EQ(u.previousActionState, kActAction);
    ExpectOneSkillAction(sent, 26);
}

}  // namespace
