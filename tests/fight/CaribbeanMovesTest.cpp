/*
 * Plays the actions of fighter types 2 and 14 one step at a time and compares position, impulses,
 * frames, sounds, spawns and sent messages with fixed numbers. A test puts the row into an action
 * with Begin, may then lift it into the air, and goes on with Update, Steps or RunToEnd while rec
 * notes what happened on which step. The checks count on two steps per frame, so frame n begins
 * after 2n steps. The teleport tests also depend on global state, the held keys, the command
 * history and the local user index, which they set before Begin.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "MoveSetFixture.h"
#include "core/CommandInput.h"
#include "core/InputLatches.h"
#include "fight/moves/CaribbeanMoves.h"
#include "fight/moves/CaribbeanUp01Moves.h"
#include "fight/moves/CroMoves.h"
#include "media/Draw16.h"
#include "support/SendRecorder.h"
#include "player/UserSounds.h"
#include "world/ZoneTable.h"

using namespace moves;
using namespace move_set_fixture;

namespace {

using CaribbeanMoves_ = MoveSetPairFixture<2, &CaribbeanMoves::Update, &CaribbeanUp01Moves::Update>;

TEST_F(CaribbeanMoves_, SetUpRowsOfBothForms) {
    const SetUpCase cases[] = {
        {2, 10, 21, kSkill[1], 0, {}, {&PlayMoveSoundXC}, 99, kMoved},
        {2, 9, 22, kSkill[2], 0, {}, {&PlayMoveSoundCV}, 99, 0},
        {14, 9, 22, kSkill[2], 0, {}, {&PlayMoveSoundCV}, 99, 0},
        {2, 11, 24, kSkill[3], 0, {3}, {&PlayMoveSoundZC}, 99, kMoved},
        {2, 13, 25, kSpecialPower, 0, {10}, {&PlayMoveSoundV}, 99, 12, true},
        {2, 17, 31, kPunch, 0, {}, {}, 15, kMoved},
        {2, 20, 27, 0, 1, {14}, {}, 99, 0},  // every item throw takes the item-throw motion
        {2, 41, 38, kSkill[1], 0, {}, {&PlayMoveSoundSD}, 99, kMoved},
        {2, 42, 37, kSkill[2], 1, {}, {&PlayMoveSoundDF}, 99, kMoved},
        {14, 12, 35, kSkill[4], 0, {}, {&PlayMoveSoundXV}, 99, 0},
        {14, 14, 36, kSpecialPower, 0, {10}, {&PlayMoveSoundV2}, 99, 0, true},
        {14, 41, 38, kSkill[1], 1, {}, {&PlayMoveSoundSD}, 99, 0},
        {14, 44, 41, kSkill[4], 1, {}, {&PlayMoveSoundSF}, 99, 10},
    };
    for (const SetUpCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.id);
        // Seeded with 7 so that the check below can tell a counter set back to 0, as
        // kActionSpecial must do, from one that the other actions leave alone.
        ActionCounter(Row()) = 7;
        ExpectSetUp(c.type == kFighterCaribbeanUp01 ? &CaribbeanUp01Moves::Update : &CaribbeanMoves::Update, c);
        EXPECT_EQ(ActionCounter(Row()), c.id == kActionSpecial ? 0 : 7);
    }
}

TEST_F(CaribbeanMoves_, JumpsFallUnderFullGravityAndBumperFlightsAreFaster) {
    // Type 0 is the yardstick: it goes through the same steps, and types 2 and 14 must differ from
    // it in both numbers.
    for (int type : {0, 2, 14}) {
        SCOPED_TRACE(type);
        const Update1 fn = type == kFighterCro         ? &CroMoves::Update
                           : type == kFighterCaribbean ? &CaribbeanMoves::Update
                                                       : &CaribbeanUp01Moves::Update;
        Start(fn, type, 0);
        User& u = Row();
        u.ResetAction();
        u.actionState = kActJump;
        std::vector<int> impulses;
        for (int s = 0; s < 5; ++s) {
            Update();
            impulses.push_back(u.verticalImpulse);
        }
        // Three updates lie between samples 1 and 4. Losing 1 on each of them gives 3; losing 1 on
        // every second step gives 1, because only one such step falls between these two samples.
        const int drop = impulses[1] - impulses[4];
        EXPECT_EQ(drop, type == kFighterCro ? 1 : 3);  // every second step against every step

        Start(fn, type, 0);
        u.ResetAction();
        u.actionState = kActLaunchRight;
        Update();
        EXPECT_EQ(u.x - kX0, type == kFighterCro ? 18 : 21);
    }
}

TEST_F(CaribbeanMoves_, Move11SpinsThroughFrames3To9UntilItLandsFallingFasterThan7) {
    for (int id : {11, 17}) {
        SCOPED_TRACE(id);
        LoadMotions(Row(), 12, 0);  // would end on step 24 without the loop
        Begin(2, id);
        User& u = Row();
        u.y = kStandY - 150;
        int highest = 0, loops = 0, last = 0;
        // The cap of 300 steps ends the loop if the fighter never lands, so the test fails instead
        // of hanging.
        while (u.actionState == kActAction && rec.step < 300) {
            // Taken before the update, because a pass of the loop shows as a frame of 9 or more
            // before the step and 4 or less after it.
            const int before = u.bodyAni.GetFrame();
            Update();
            highest = std::max(highest, before);
            loops += before >= 9 && u.actionState == kActAction && u.bodyAni.GetFrame() <= 4;
            last = u.verticalImpulse;
        }
        EXPECT_EQ(highest, 9);
        EXPECT_GE(loops, 1);
        EXPECT_GT(rec.step, 24);
        EXPECT_EQ(u.y, kStandY);
        // Falling impulses are negative, and last holds the one left by the final update, so -8 or
        // less means a landing faster than 7.
        EXPECT_LE(last, -8);
        EXPECT_EQ(SoundEffects().back(), 8);
    }
}

TEST_F(CaribbeanMoves_, Skill42DiveWhoseAnimationEndsInTheAirHoldsItsLastFrameUntilItLands) {
    LoadMotions(Row(), 3, 0);
    Begin(2, 42);
    User& u = Row();
    u.y = kStandY - 200;
    // Three frames of two steps are over after 6 steps, so ten steps go past the end of the
    // animation while the 200 px of height keep the fighter in the air.
    Steps(10);
    EXPECT_EQ(u.actionState, kActAction);
    EXPECT_EQ(u.bodyAni.GetFrame(), 2);
    EXPECT_GT(RunToEnd(), 0);
    EXPECT_EQ(u.y, kStandY);
    EXPECT_TRUE(rec.sounds.empty());
}

TEST_F(CaribbeanMoves_, Up01Skill41ShootsOneKind21OnFrame7) {
    for (int facing : {kFacingRight, kFacingLeft}) {
        Begin(14, 41, facing);
        EXPECT_EQ(RunToEnd(), 80);
        // The first field is the step of the spawn: frame 7 begins after 7 * 2 = 14 steps.
        // Comparing the whole list also rules out a second shot.
        EXPECT_EQ(rec.spawns, (std::vector<MoveSetRecorder::Spawn>{
                                  {14, kRow, 21, Ahead(facing, 80), kStandY, facing, kSkill[1], 0}}));
        EXPECT_EQ(Row().x, kX0);
    }
}

TEST_F(CaribbeanMoves_, Up01Skill44LandingOnFrame12SkipsToFrame13) {
    Begin(14, 44);
    User& u = Row();
    while (!(u.bodyAni.GetFrame() == 12 && u.bodyAni.Tick() == 0) && rec.step < 100) Update();
    // The loop above also stops at 100 steps, so this makes sure the action is still running
    // before the row is changed by hand.
    ASSERT_EQ(u.actionState, kActAction);
    u.y = kStandY - 2;  // falling onto the floor in this step
    u.verticalImpulse = -5;
    Update();
    EXPECT_EQ(u.y, kStandY);
    // From tick 0 an ordinary update would still be in frame 12, which lasts two steps. Frame 13
    // shows that the landing cut it short.
    EXPECT_EQ(u.bodyAni.GetFrame(), 13);
}

// --- the teleport of new skill 43, computed by the local machine only

struct CaribbeanTeleport : CaribbeanMoves_ {
    // LendZoneTable gets the address of this table, so it is a member that outlives SetUp and
    // lasts through the test.
    ZoneTable zones;
    SendRecorder sent;

    void SetUp() override {
        CaribbeanMoves_::SetUp();
        zones.ParseText("*ZONE_INFO\n{\n*INDEX 2\n}\n");
        LendZoneTable(&zones);
        ZoneUserList(kZone)->AddUser("peer", "peer", 7);
        g_AppActive = 1;
        g_Minimized = 0;
    }
    void TearDown() override {
        // Held keys and command history are globals; left as they are, they would reach into the
        // next test.
        Hold({});
        CommandInput::Reset();
        CaribbeanMoves_::TearDown();
    }
    void Hold(std::initializer_list<KeySlot> slots) {
        // Clearing every key first makes a call replace the earlier set instead of adding to it.
        // Slots go through game.keys because g_KeyHeld is indexed by the bound key, not by the
        // slot.
        for (uint8_t& held : g_KeyHeld) held = 0;
        for (KeySlot s : slots) g_KeyHeld[game.keys[s]] = 1;
        g_AnyKeyDown = slots.size() > 0;
    }
    // The last two direction presses were `key` (4 left, 6 right).
    static void DoubleTapped(int key) {
        CommandInput::Reset();
        CommandInput::history[0] = CommandInput::history[1] = key;
        CommandInput::count = 2;
    }
};

TEST_F(CaribbeanTeleport, MovesTheLocalRowOnFrame1AndTellsTheOthers) {
    BuildAsciiMap(kFloor, {});
    struct Case {
        bool local;
        std::vector<KeySlot> keys;
        int doubleTap;  // 0 none
        // The held key gives 150 px, doubled when the last two presses went the same way: left
        // after 4 is -300, but right after 4 stays 150. Both keys together, or none, give 0.
        int dx;
    } cases[] = {
        {true, {kKeyLeft}, 0, -150},  {true, {kKeyLeft}, 4, -300},  {true, {kKeyRight}, 0, 150},
        {true, {kKeyRight}, 6, 300},  {true, {kKeyRight}, 4, 150},  {true, {kKeyLeft, kKeyRight}, 0, 0},
        {true, {}, 0, 0},             {false, {kKeyLeft}, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.local << "/" << c.keys.size() << "/" << c.doubleTap << "/" << c.dx);
        // With kPeer as the local user the tested row belongs to someone else, so even a held and
        // double-tapped left must neither move it nor send anything.
        g_localUserIndex = c.local ? kRow : kPeer;
        for (uint8_t& held : g_KeyHeld) held = 0;
        for (KeySlot s : c.keys) g_KeyHeld[game.keys[s]] = 1;
        if (c.doubleTap) DoubleTapped(c.doubleTap);
        else CommandInput::Reset();
        // The recorder keeps the messages of earlier cases, so only the difference counts.
        const size_t before = sent.PeerMessages().size();
        Begin(2, 43);
        User& u = Row();
        Steps(2);
        EXPECT_EQ(u.x, kX0);
        Update();  // the first step of frame 1
        EXPECT_EQ(u.x, kX0 + c.dx);
        EXPECT_EQ(u.facing, kFacingRight);
        const auto messages = sent.PeerMessages();
        // ASSERT rather than EXPECT, since back() below needs a list that is not empty.
        ASSERT_EQ(messages.size() - before, c.dx ? 1u : 0u);
        if (c.dx) {  // message 5 of kind 1 with the new x: receiver, kind, row, x
            const std::vector<uint8_t>& body = messages.back().body;
            EXPECT_EQ(messages.back().opcode, 5);
            ASSERT_GE(body.size(), 7u);
            EXPECT_EQ(body[2], 1);
            // The x is sent low byte first: 300, for example, is 0x012C and travels as 0x2C, 0x01.
            EXPECT_EQ(body[5] | body[6] << 8, kX0 + c.dx);
        }
        Update();  // frame 1 holds the fighter in the air; no second jump
        EXPECT_EQ(u.x, kX0 + c.dx);
        EXPECT_GT(RunToEnd(), 0);
        EXPECT_EQ(u.y, kStandY);
    }
}

TEST_F(CaribbeanTeleport, IsRefusedIntoACellThatIsNotEmpty) {
    std::vector<std::string> map = kFloor;
    for (int r = 5; r <= 8; ++r) map[size_t(r)][7] = 'W';  // x 224..255, left of x0 by 150
    BuildAsciiMap(map);
    g_localUserIndex = kRow;
    // Left alone with an empty history asks for 150 px, which puts the target inside the wall of
    // column 7 (7 * 32 = 224).
    Hold({kKeyLeft});
    CommandInput::Reset();
    const size_t before = sent.PeerMessages().size();
    Begin(2, 43);
    // Two steps of frame 0 and the first of frame 1, the step on which an allowed teleport moves
    // the row.
    Steps(3);
    EXPECT_EQ(Row().x, kX0);
    EXPECT_EQ(sent.PeerMessages().size(), before);
}

TEST_F(CaribbeanMoves_, EveryMovePlaysOutOnTheSampleFighters) {
    CheckEveryMovePlaysOutOnTheSampleBody(&CaribbeanMoves::Update, CaribbeanMoves::Data());
    CheckEveryMovePlaysOutOnTheSampleBody(&CaribbeanUp01Moves::Update, CaribbeanUp01Moves::Data(), {44});
}

}  // namespace
