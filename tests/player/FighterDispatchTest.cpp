/*
 * Checks how a row's type leads to a registered move set, for the frame update and for the local
 * player's keys. The fixture registers recording handlers, so g_updated and g_inputs show what was
 * dispatched. UpdateUserFighter also does work common to the types, such as ending hit stops and
 * timed flags, and several tests tell that work apart from the move set's. HandleLocalFighterInput
 * acts for the row in g_localUserIndex. Time comes from a manual clock, so limits can be met to
 * the millisecond.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameState.h"
#include "player/FighterDispatch.h"
#include "player/PlayerSeams.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "player/UserOperations.h"
#include "support/ManualClock.h"
#include "writers/SpriteWriter.h"
#include "support/SeamOverride.h"

namespace {

constexpr int kLocal = 3;
constexpr int kRemote = 4;

std::vector<int> g_updated;
int g_inputs = 0;
int g_beastInputs = 0;
bool g_mission = false;

void RecordUpdate(User& u) { g_updated.push_back(u.Row()); }
// Adds 1000 so that one list shows both the row and the set that ran: 1003 is row 3 through the
// beast set, 3 is the same row through the normal one.
void RecordBeastUpdate(User& u) { g_updated.push_back(1000 + u.Row()); }

struct DispatchFixture : ::testing::Test {
    ManualClock clock;
    // Both saved values are read when the fixture is constructed, before SetUp overwrites the
    // globals, and TearDown puts them back.
    int savedState = GAME_SUN;
    int16_t savedLocal = g_localUserIndex;

    SeamOverrides seams;
    void SetUp() override {
        CreateUserRows();
        ClearMoveSets();
        g_updated.clear();
        g_inputs = g_beastInputs = 0;
        g_mission = false;
        g_localUserIndex = kLocal;
        GAME_SUN = kStateZone;
        seams.Put(g_PlayerSeams.FighterTypeEnabled, [](int type) { return type != kFighterRyol; });
        seams.Put(g_PlayerSeams.ZoneIsMissionZone, [](int) { return g_mission; });
        for (int row : {kLocal, kRemote}) {
            User& u = Row(row);
            u.actionState = 0;
            u.hitStopTaken = 0;
            u.hitStopDuration = 0;
            u.beastForm = 0;
            // -1 means no monster change; an id such as 12 would keep the move set from running.
            u.monsterChange.SetId(-1);
            u.SetTimedFlag(0, -1);
            u.bodyAni.Clear();
        }
        // The switched-off type gets a move set too, so its silence in the tests comes from the
        // switch and not from a missing registration.
        for (int type = 0; type < kFighterTypeCount; ++type)
            RegisterMoveSet(type, {[] { ++g_inputs; }, &RecordUpdate});
    }
    void TearDown() override {
        ClearMoveSets();
        GAME_SUN = savedState;
        g_localUserIndex = savedLocal;
    }
    static User& Row(int row) { return *FighterRow(row); }

    // Puts the row into a hit stop that began now.
    void StartHitStop(int row, uint8_t resumeState) {
        User& u = Row(row);
        // The state to return to when the stop ends; the tests recognise the end by it, for
        // example 2 comes back as kActWalkRight.
        u.savedActionState = resumeState;
        u.actionState = 18;
        u.hitStopTime = clock.now;
    }
};

TEST_F(DispatchFixture, TypesOutsideTheTableOrSwitchedOffAreFrozen) {
    // 26 and -1 lie outside the table; 7 is switched off by the options
    for (int type : {26, -1, 7}) {
        SCOPED_TRACE(type);
        User& u = Row(kRemote);
        u.SetTimedFlag(1, -1);
        StartHitStop(kRemote, 2);
        // 100 ms is well past the stop lengths of 6 and 15 ms, so a state that is still
        // kActHitStop shows that not even the common work ran.
        clock.Advance(100);
        UpdateUserFighter(Row(kRemote), type);
        HandleLocalFighterInput(type);
        EXPECT_TRUE(g_updated.empty());
        EXPECT_EQ(g_inputs, 0);
        EXPECT_EQ(u.actionState, kActHitStop);
        // In the monster change test the same 7000 ms end the timed flag; here it has to stay 1.
        clock.Advance(7000);
        UpdateUserFighter(Row(kRemote), type);
        EXPECT_EQ(u.timedFlag, 1);
    }
    EXPECT_FALSE(RegisterMoveSet(26, {}));
    EXPECT_FALSE(RegisterMoveSet(-1, {}));
}

TEST_F(DispatchFixture, EnabledTypeRunsItsUpdateAndLocalInput) {
    UpdateUserFighter(Row(kRemote), 0);
    EXPECT_EQ(g_updated, std::vector<int>{kRemote});
    HandleLocalFighterInput(0);
    EXPECT_EQ(g_inputs, 1);
    HandleLocalFighterInput(25);  // the robot takes no keys
    EXPECT_EQ(g_inputs, 1);
}

TEST_F(DispatchFixture, BeastFormPicksTheSecondSetOfTypesTenAndTwentyTwo) {
    // The last argument registers a second set beside the normal one, so both stay available and
    // beastForm picks between them at each call.
    for (int type : {10, 22}) RegisterMoveSet(type, {[] { ++g_beastInputs; }, &RecordBeastUpdate}, true);
    Row(kLocal).beastForm = 1;
    UpdateUserFighter(Row(kLocal), 10);
    UpdateUserFighter(Row(kLocal), 22);
    UpdateUserFighter(Row(kLocal), 0);  // other types ignore the flag
    HandleLocalFighterInput(10);
    Row(kLocal).beastForm = 0;
    UpdateUserFighter(Row(kLocal), 10);
    HandleLocalFighterInput(10);
    // In call order: types 10 and 22 in beast form, type 0 with the flag ignored, then type 10
    // after the flag was taken back.
    EXPECT_EQ(g_updated, (std::vector<int>{1000 + kLocal, 1000 + kLocal, kLocal, kLocal}));
    EXPECT_EQ(g_beastInputs, 1);
    EXPECT_EQ(g_inputs, 1);
}

TEST_F(DispatchFixture, MissingMoveSetDoesNothing) {
    ClearMoveSets();
    StartHitStop(kRemote, 2);
    // 6 ms is the length of a stop in the field, so the first update below already ends it.
    clock.Advance(6);
    testing::internal::CaptureStderr();
    UpdateUserFighter(Row(kRemote), 5);
    UpdateUserFighter(Row(kRemote), 5);
    HandleLocalFighterInput(5);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, "fighter type 5 has no move set yet; its rows stand still\n") << "said once";
    EXPECT_EQ(Row(kRemote).actionState, kActWalkRight);  // the common work still runs
}

TEST_F(DispatchFixture, HitStopEndsAfterSixOrFifteenMilliseconds) {
    struct Case {
        const char* name;
        int state;
        bool mission;
        int16_t ownDuration;
        uint32_t length;
    };
    const Case cases[] = {
        {"field", kStateZone, false, 0, 6},
        {"field ignores the attack's own length", kStateZone, false, 40, 6},
        {"mission zone", kStateZone, true, 0, 15},
        {"mission zone, attack's own length", kStateZone, true, 30, 30},
        {"mission zone outside zone play", kStateWaitingRoom, true, 30, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GAME_SUN = c.state;
        g_mission = c.mission;
        Row(kRemote).hitStopDuration = c.ownDuration;
        StartHitStop(kRemote, 5);
        // Each length is tried from both sides: with 6, the row still stands at 5 ms and is
        // released at 6. The attack's own 30 counts only in a mission zone during zone play, and
        // 15 applies there when it is 0.
        clock.Advance(c.length - 1);
        UpdateUserFighter(Row(kRemote), 0);
        EXPECT_EQ(Row(kRemote).actionState, kActHitStop);
        clock.Advance(1);
        UpdateUserFighter(Row(kRemote), 0);
        EXPECT_EQ(Row(kRemote).actionState, kActRunRight);
    }
    // The second update of each case ends the stop, so the empty list also shows that the call
    // that ends it does not go on to the move set.
    EXPECT_TRUE(g_updated.empty()) << "no move set runs during the stop";
}

TEST_F(DispatchFixture, HitStopEndsAcrossClockWrap) {
    clock.now = 0xFFFFFFFEu;
    StartHitStop(kRemote, 4);
    // The difference is taken in unsigned 32-bit arithmetic: 4 - 0xFFFFFFFE wraps to 6, just the
    // length of a stop. Comparing the two times directly would fail here.
    clock.now = 4;
    UpdateUserFighter(Row(kRemote), 0);
    EXPECT_EQ(Row(kRemote).actionState, kActRunLeft);
}

TEST_F(DispatchFixture, MonsterChangeSkipsTheMoveSetButNotTheCommonWork) {
    User& u = Row(kLocal);
    u.monsterChange.SetId(12);
    u.SetTimedFlag(1, -1);
    StartHitStop(kLocal, 2);
    clock.Advance(7000);
    UpdateUserFighter(Row(kLocal), 0);
    HandleLocalFighterInput(0);
    EXPECT_TRUE(g_updated.empty());
    EXPECT_EQ(g_inputs, 0);
    EXPECT_EQ(u.actionState, kActWalkRight);
    EXPECT_EQ(u.timedFlag, 0);
}

TEST_F(DispatchFixture, HitStopKeepsLocalKeysAway) {
    StartHitStop(kLocal, 2);
    HandleLocalFighterInput(0);
    EXPECT_EQ(g_inputs, 0);
}

// A body animation of one frame that never advances on its own.
void StallFor(User& u, int steps) {
    // A new animation is loaded on each call, so steps counts from zero and does not add to an
    // earlier stall.
    AniRecord a{0, {{0, 0, 0, 0, 100000}}};
    ASSERT_TRUE(u.bodyAni.LoadFromMemory("p", "Stall.ani", 8, BuildAniFile("Stall.ani", 8, {a})));
    for (int i = 0; i < steps; ++i) u.bodyAni.Play(0, true);
}

TEST_F(DispatchFixture, StalledAnimationResetsOnlyTheLocalRowInGroundStates) {
    struct Case {
        int row;
        uint8_t state;
        int ticks;
        bool reset;
    };
    // The limit lies between 250 and 251 steps. The rows with 400 are far past it, so there the
    // row or the state alone prevents the reset.
    const Case cases[] = {
        {kLocal, 0, 251, true},   {kLocal, 0, 250, false}, {kRemote, 0, 400, false},
        {kLocal, 1, 400, true},   {kLocal, 3, 400, false}, {kLocal, 8, 400, false},
        {kLocal, 13, 400, false}, {kLocal, 15, 400, false}, {kLocal, 19, 400, false},
    };
    for (const Case& c : cases) {
        // The state is cast because a uint8_t would be printed as a character.
        SCOPED_TRACE(testing::Message() << "row " << c.row << " state " << int(c.state) << " ticks " << c.ticks);
        User& u = Row(c.row);
        StallFor(u, c.ticks);
        u.actionState = c.state;
        u.running = 1;  // a reset action clears it
        UpdateUserFighter(u, 0);
        EXPECT_EQ(u.running == 0, c.reset);
    }
}

TEST_F(DispatchFixture, TakenHitStopLengthClearsOnAFreshFrame) {
    User& u = Row(kRemote);
    u.hitStopTaken = 1;
    u.hitStopDuration = 30;
    StallFor(u, 3);
    UpdateUserFighter(Row(kRemote), 0);
    EXPECT_EQ(u.hitStopDuration, 30);
    // After three plays on one frame the length was kept; an emptied animation counts as a fresh
    // frame, so the next update clears both fields.
    u.bodyAni.Clear();
    UpdateUserFighter(Row(kRemote), 0);
    EXPECT_EQ(u.hitStopDuration, 0);
    EXPECT_EQ(u.hitStopTaken, 0);
}

TEST(FighterTypes, BaseAndUpgradedTypes) {
    // Types 12 to 23 are upgrades and lose 12: 12 becomes 0 and 23 becomes 11. 24 lies above that
    // range and -3 below it, so both come back unchanged.
    EXPECT_EQ(ToBaseCharacterType(24), 24);
    EXPECT_EQ(ToBaseCharacterType(12), 0);
    EXPECT_EQ(ToBaseCharacterType(23), 11);
    EXPECT_EQ(ToBaseCharacterType(-3), -3);
    User u;
    u.SetCharacterType(20);
    EXPECT_FALSE(u.IsUpgradedType(15, 0));
    // With 1 as second argument type 20 answers true for 15 and for -1 alike, while type 8 below
    // answers false.
    EXPECT_TRUE(u.IsUpgradedType(15, 1));
    EXPECT_TRUE(u.IsUpgradedType(-1, 1));
    u.SetCharacterType(8);
    EXPECT_FALSE(u.IsUpgradedType(-1, 1));
    EXPECT_FALSE(u.IsUpgradedType(24, 1));
}

TEST_F(DispatchFixture, ComboCountsOnlyLocalHits) {
    g_LocalCombo = {};
    CountLocalComboHit(kRemote);
    EXPECT_EQ(g_LocalCombo.active, 0);
    CountLocalComboHit(kLocal);
    clock.Advance(50);
    CountLocalComboHit(kLocal);
    EXPECT_EQ(g_LocalCombo.active, 1);
    EXPECT_EQ(g_LocalCombo.count, 2);
    EXPECT_EQ(g_LocalCombo.lastHitTime, clock.now);
    // Both times move on with each counted hit, so they hold the second hit's time, 50 ms after
    // the first.
    EXPECT_EQ(g_LocalCombo.displayStartTime, clock.now);
    g_LocalCombo.active = 0;  // the screen hid it: the next hit starts over
    CountLocalComboHit(kLocal);
    EXPECT_EQ(g_LocalCombo.count, 1);
}

}  // namespace
