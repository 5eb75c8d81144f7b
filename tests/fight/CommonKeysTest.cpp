/*
 * Drives the local fighter row with simulated held keys and checks the action state, movement
 * fields and peer messages that come out. Some tests use StepWith, which writes the key table,
 * runs the common input handler, steps the state machine and moves the test clock on; others call
 * Hold and then a single handler, so that no physics step changes the row in between. Latches,
 * chords and the key table live outside the fixture, so Restart puts them back for each fresh
 * start. Recorded messages survive a Restart, which is why tests compare a count with one taken
 * earlier.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "LocalFight.h"
#include "core/CommandInput.h"
#include "core/GameData.h"
#include "core/InputLatches.h"
#include "core/Options.h"
#include "fight/AttackInput.h"
#include "fight/CommonKeys.h"
#include "fight/FightSeams.h"
#include "fight/FighterMessages.h"
#include "fight/FighterTables.h"
#include "fight/KeyChords.h"
#include "support/SendRecorder.h"
#include "world/UserList.h"
#include "world/ZoneTable.h"
#include "support/SeamOverride.h"

namespace {

struct CommonKeys : LocalFightFixture {
    ZoneTable zones;
    SendRecorder sent;

    // The base fixture goes first, because the zone table, the map and the user list are put on
    // top of what it builds. The table is lent by pointer and stays owned by this fixture.
    void SetUp() override {
        LocalFightFixture::SetUp();
        zones.ParseText("*ZONE_INFO\n{\n*INDEX 2\n}\n");
        LendZoneTable(&zones);
        BuildAsciiMap(kFloor);
        GAME_SUN = kStateZone;
        ZoneUserList(kZone)->AddUser("peer", "peer", 7);
        Restart();
    }
    // Brings the row back to standing with no key history, so one test can run several cases. The
    // keys must go up before CommandInput::Update reads them, and Reset then drops the commands
    // gathered so far. The messages in sent are not cleared.
    void Restart() {
        g_AppActive = 1;
        g_Minimized = 0;
        ResetCommonKeyLatches();
        ResetChordState();
        ReleaseAll();
        CommandInput::Update();  // its direction latches see the keys up
        CommandInput::Reset();
        User& u = Row();
        u.ResetAction();
        u.x = 200;
        u.y = kStandY;
        // Both states are set alike, so the row starts with no state change still waiting to be
        // told to the peers.
        u.actionState = u.previousActionState = kActStand;
    }
    // The key table is global, so a key left down here would still be held when the next test
    // starts.
    void TearDown() override {
        ReleaseAll();
        LocalFightFixture::TearDown();
    }

    void ReleaseAll() {
        for (uint8_t& held : g_KeyHeld) held = 0;
        g_AnyKeyDown = 0;
    }
    // The keys held on this step; a key not held before counts as a key message.
    void Hold(std::initializer_list<KeySlot> slots) {
        // The snapshot has to be taken before ReleaseAll; afterwards each slot would look as if it
        // had been up and a held key would count as newly pressed.
        uint8_t before[kKeySlotCount];
        for (int s = 0; s < kKeySlotCount; ++s) before[s] = g_KeyHeld[game.keys[s]];
        ReleaseAll();
        for (KeySlot s : slots) {
            g_KeyHeld[game.keys[s]] = 1;
            // Holding Left on two steps running gives 1 on the first and 0 on the second, because
            // ReleaseAll clears the flag and just a key that was up raises it again.
            if (!before[s]) g_AnyKeyDown = 1;
        }
    }
    // One step of the local player: keys, then the state machine.
    void StepWith(std::initializer_list<KeySlot> slots) {
        Hold(slots);
        HandleCommonFighterInput(Row().characterType);
        Step();
        // The clock moves last, so the input handler and the state machine of one step see the
        // same time.
        clock.Advance(20);
    }
    // Counts over the whole life of the fixture, so a test with several cases must subtract the
    // count it took before the action.
    int Count(uint16_t opcode) {
        int n = 0;
        for (const auto& m : sent.PeerMessages()) n += m.opcode == opcode;
        return n;
    }
};

TEST_F(CommonKeys, DoubleTapOfAnArrowRunsOnlyWithinTheCommandWindow) {
    struct Case {
        int idleSteps;  // with no arrow between the taps
        // With 20 on the clock per step, 8 idle steps put the second press 180 after the first and
        // 9 put it 200 after. The first still runs and the second only walks, so the edge of the
        // window lies between them.
        int state;
    } cases[] = {{1, kActRunLeft}, {8, kActRunLeft}, {9, kActWalkLeft}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idleSteps);
        Restart();
        StepWith({kKeyLeft});
        EXPECT_EQ(Row().actionState, kActWalkLeft);
        for (int i = 0; i < c.idleSteps; ++i) StepWith({});
        EXPECT_EQ(Row().actionState, kActStand);
        // Taken after the idle steps, so that the one message expected below belongs to the second
        // tap, whether it ends in a run or a walk.
        const int before = Count(kPeerActionState);
        StepWith({kKeyLeft});
        EXPECT_EQ(Row().actionState, c.state);
        EXPECT_EQ(Row().running, c.state == kActRunLeft);
        EXPECT_EQ(Count(kPeerActionState), before + 1);
    }
}

TEST_F(CommonKeys, ReleasingTheRunArrowSendsTheNextStateAndArrowsTogetherStand) {
    StepWith({kKeyRight});
    StepWith({});
    StepWith({kKeyRight});
    ASSERT_EQ(Row().actionState, kActRunRight);
    // One more step with the arrow still held shows that the run is under way before the release
    // is measured.
    StepWith({kKeyRight});
    const int before = Count(kPeerActionState);
    StepWith({});
    EXPECT_EQ(Row().running, 0);
    EXPECT_EQ(Row().actionState, kActStand);
    EXPECT_EQ(Count(kPeerActionState), before + 1);
    StepWith({kKeyLeft, kKeyRight});
    EXPECT_EQ(Row().actionState, kActStand);
}

// The first matching case: one arrow with Up and Down together still walks.
TEST_F(CommonKeys, ArrowsTogetherStandUnlessOneSideArrowIsHeld) {
    struct Case {
        // Each list is only a view of an array that lives as long as cases does. Copying a Case
        // does not copy its keys, so moving these rows into a container would leave the lists
        // dangling.
        std::initializer_list<KeySlot> keys;
        int state;
    } cases[] = {
        {{kKeyLeft, kKeyRight}, kActStand},
        {{kKeyUp, kKeyDown}, kActStand},
        {{kKeyLeft, kKeyUp, kKeyDown}, kActWalkLeft},
        {{kKeyRight, kKeyUp, kKeyDown}, kActWalkRight},
        {{kKeyLeft, kKeyRight, kKeyUp, kKeyDown}, kActStand},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        Restart();
        StepWith(c.keys);
        EXPECT_EQ(Row().actionState, c.state);
    }
}

// The state handlers tell nobody: a landing reaches the peers once, through
// the next key step, whatever state that step chooses.
TEST_F(CommonKeys, ALandingIsToldOnceByTheNextKeyStep) {
    struct Case {
        std::initializer_list<KeySlot> keys;
        int state;
    } cases[] = {{{}, kActStand}, {{kKeyLeft}, kActWalkLeft}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Restart();
        User& u = Row();
        // Heights grow downwards, so subtracting 100 puts the row above the floor.
        u.y = static_cast<int16_t>(kStandY - 100);
        u.actionState = u.previousActionState = kActFall;
        u.verticalImpulse = 1;
        u.stateEntered = 1;
        const int before = Count(kPeerActionState);
        // Stops on the very step that lands, before another key step can run. The limit of 40
        // turns a fall that never ends into a failed assertion instead of a hang.
        for (int i = 0; i < 40 && u.actionState == kActFall; ++i) StepWith(c.keys);
        ASSERT_EQ(u.actionState, kActStand);
        EXPECT_EQ(Count(kPeerActionState), before);
        StepWith(c.keys);
        // The second step with the same keys shows that the message is not sent again.
        StepWith(c.keys);
        EXPECT_EQ(u.actionState, c.state);
        ASSERT_EQ(Count(kPeerActionState), before + 1);
        EXPECT_EQ(sent.PeerMessages().back().body[9], c.state);  // after receiver, kind, row, x, y
    }
}

TEST_F(CommonKeys, UpJumpsAndASecondUpBelowImpulse3JumpsAgain) {
    StepWith({kKeyUp});
    User& u = Row();
    EXPECT_EQ(u.actionState, kActJump);
    EXPECT_EQ(u.jumping, 1);
    EXPECT_EQ(u.jumpKeyCounter, 1);
    // Shared by both waiting loops, which is why the second limit is 200: it covers the steps
    // already spent in the first. The limits only guard against an impulse that never drops.
    int steps = 0;
    while (u.verticalImpulse >= 3 && steps++ < 100) StepWith({});
    // The loop above ended on the first impulse below 3, and its empty steps let Up go, so this is
    // a new press inside the range for the second jump. It uses up jumpKeyCounter, which goes from
    // 1 to 0.
    StepWith({kKeyUp});
    EXPECT_EQ(u.jumpKeyCounter, 0);
    EXPECT_EQ(u.actionState, kActJump);
    EXPECT_GT(u.verticalImpulse, 3);  // the jump started afresh
    int jumpStarts = 0;
    for (const auto& m : sent.PeerMessages()) jumpStarts += m.opcode == kPeerMoveState;
    EXPECT_EQ(jumpStarts, 2);
    // No third jump.
    while (u.verticalImpulse >= 3 && steps++ < 200) StepWith({});
    // The impulse is below 3 again here, so a third jump would lift it and fail the check that
    // follows.
    StepWith({kKeyUp});
    EXPECT_LT(u.verticalImpulse, 3);
}

TEST_F(CommonKeys, JumpIsRefusedInAClosedEventZone) {
    zones.ParseText("*ZONE_INFO\n{\n*INDEX 14\n}\n");
    Row().zone = 14;
    StepWith({kKeyUp});
    EXPECT_EQ(Row().actionState, kActStand);
    // The override lasts until the end of the test, so from here on the same zone counts as having
    // its event running.
    SeamOverride fakeZoneEventActive(g_FightSeams.ZoneEventActive, [] { return true; });
    // Lets Up go, so that the next step is a new press rather than a key that has been held since
    // the refused jump.
    StepWith({});
    StepWith({kKeyUp});
    EXPECT_EQ(Row().actionState, kActJump);
}

TEST_F(CommonKeys, AnArrowWhileRisingFastMakesALongLeapOncePerJump) {
    struct Case {
        int impulse;
        // Impulse 9 is the lowest that leaps here: the speed becomes 10 and the impulse drops from
        // 9 to 7. With 8 both values stay, though the drift and the facing are still set.
        bool leap;
    } cases[] = {{9, true}, {8, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.impulse);
        User& u = Row();
        u.jumping = 1;
        // Zero means no drift chosen yet. It must be cleared for each case, because the case
        // before leaves 2 here and Restart is not called.
        u.jumpDrift = 0;
        u.moveSpeed = 3;
        u.actionState = kActJump;
        u.verticalImpulse = static_cast<int16_t>(c.impulse);
        Hold({kKeyRight});
        HandleJumpStateKeys();
        EXPECT_EQ(u.jumpDrift, 2);
        EXPECT_EQ(u.facing, 1);
        EXPECT_EQ(u.moveSpeed, c.leap ? 10 : 3);
        EXPECT_EQ(u.verticalImpulse, c.leap ? 7 : c.impulse);
        // the drift is chosen once
        u.verticalImpulse = 12;
        // An impulse of 12 would be enough for a leap, so only the drift already chosen keeps Left
        // from changing anything.
        Hold({kKeyLeft});
        HandleJumpStateKeys();
        EXPECT_EQ(u.jumpDrift, 2);
        EXPECT_EQ(u.verticalImpulse, 12);
    }
}

TEST_F(CommonKeys, CrouchWithGuardKeyDropsThroughAThinFloor) {
    StepWith({kKeyDown});
    StepWith({kKeyDown});
    User& u = Row();
    ASSERT_EQ(u.actionState, kActCrouch);
    ASSERT_EQ(u.actionFlag, 1);
    const int before = Count(kPeerActionState);
    // The second Down step has set actionFlag, and the guard key then acts as the drop. The
    // handler clears the flag, and the peers get one message for it.
    StepWith({kKeyDown, kKeyC});
    EXPECT_EQ(u.stateEntered, 1);
    EXPECT_EQ(u.actionFlag, 0);
    EXPECT_EQ(Count(kPeerActionState), before + 1);
    for (int i = 0; i < 10; ++i) StepWith({});
    // A larger y is lower, so this shows the row has passed through the floor it was standing on.
    EXPECT_GT(u.y, kStandY);
}

TEST_F(CommonKeys, CrouchOnSolidGroundDoesNotDrop) {
    // Replaces the thin floor of SetUp with a row of solid ground. The keys follow the same
    // pattern as the drop test but use D, so the ground has to be what stops the drop.
    BuildAsciiMap({"...", "...", "...", "...", "...", "...", "...", "...", "...", "##########"});
    StepWith({kKeyDown});
    StepWith({kKeyDown});
    StepWith({kKeyDown, kKeyD});
    EXPECT_EQ(Row().actionState, kActCrouch);
}

TEST_F(CommonKeys, GuardEndsWhenItsKeysAreUpAndNotWhileHurt) {
    User& u = Row();
    const auto guard = [&] {
        u.guarding = 1;
        u.stateEntered = 1;
        u.actionState = u.previousActionState = kActGuard;
    };
    guard();
    Hold({kKeyC});
    EndGuardOnKeyRelease();
    EXPECT_EQ(u.guarding, 1);
    // Here the guard keys are already up, so suspended alone keeps the guard going. Clearing it
    // below lets the very same call end the guard.
    u.suspended = 1;
    Hold({});
    EndGuardOnKeyRelease();
    EXPECT_EQ(u.guarding, 1);
    u.suspended = 0;
    EndGuardOnKeyRelease();
    EXPECT_EQ(u.guarding, 0);
    EXPECT_EQ(u.stateEntered, 0);
    EXPECT_EQ(u.actionState, kActStand);
    EXPECT_EQ(u.moveSpeed, GetFighterTypeParams(0).walkSpeed);
    // Three calls were made, but only the one that really ended the guard sends a message.
    EXPECT_EQ(Count(kPeerActionState), 1);
}

TEST_F(CommonKeys, GuardKeyWithAnAttackKeyOfItsGroupDoesNotGuard) {
    struct Case {
        std::initializer_list<KeySlot> keys;
        // Z blocks the guard on C, and S blocks it on D. An attack key from the other side, such
        // as A with C or V with D, does not.
        bool guards;
    } cases[] = {
        {{kKeyC}, true}, {{kKeyC, kKeyZ}, false}, {{kKeyC, kKeyA}, true},
        {{kKeyD}, true}, {{kKeyD, kKeyS}, false}, {{kKeyD, kKeyV}, true},
    };
    for (const Case& c : cases) {
        Restart();
        Hold(c.keys);
        HandleCommonMoveKeys();
        EXPECT_EQ(Row().actionState == kActGuard, c.guards) << c.keys.size();
    }
}

TEST_F(CommonKeys, DownLateInAKnockDownFlightRecoversIntoABackDash) {
    struct Case {
        const char* name;
        int impulse;
        int hp;
        int dy;  // above the floor
        // The first row meets all conditions and each later row breaks exactly one: impulse -5
        // instead of -6, no HP, or a floor 60 away instead of 20.
        bool recovers;
    } cases[] = {
        {"falling fast near the floor", -6, 100, 20, true},
        {"too slow", -5, 100, 20, false},
        {"no HP", -6, 0, 20, false},
        {"floor too far", -6, 100, 60, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Down stays held from one case to the next, so without this its latch would hide the
        // press and the later cases would fail to recover for the wrong reason.
        ResetCommonKeyLatches();
        User& u = Row();
        u.hitReaction = 2;
        u.actionState = kActLaunchLeft;
        u.verticalImpulse = static_cast<int16_t>(c.impulse);
        u.hp = c.hp;
        u.y = static_cast<int16_t>(kStandY - c.dy);
        Hold({kKeyDown});
        HandleLandingRecoveryKey();
        EXPECT_EQ(u.actionState == kActDashBack, c.recovers);
        if (c.recovers) {
            // The recovery also puts the row on the floor, here 20 lower, instead of letting it
            // fall the rest of the way.
            EXPECT_EQ(u.y, kStandY);
        }
    }
}

TEST_F(CommonKeys, LinkedCrouchKeysShareOneLatch) {
    User& u = Row();
    const auto crouch = [&] {
        u.actionState = u.previousActionState = kActCrouch;
        u.actionFlag = 1;
        u.moveSetFlag = 0;
        // A value that is not the punch, so a punch seen after the handler must have been started
        // by it.
        u.actionId = 255;
    };
    crouch();
    Hold({kKeyDown, kKeyZ});
    HandleCrouchKeys(kCrouchBase);
    EXPECT_EQ(u.actionId, kActionCrouchPunch);
    crouch();
    // Z is still down and its latch is shared, so adding A is not a new press and no punch starts.
    Hold({kKeyDown, kKeyZ, kKeyA});
    HandleCrouchKeys(kCrouchBase);
    EXPECT_EQ(u.actionId, kActionNone);

    auto options = MakeOwned<GameOptions>();
    // With the link off A has a latch of its own, so the same key sequence now ends in a punch.
    options->bytes[GameOptions::kAttackKeyLink] = 0;
    GameData::Instance()->SetGameOptions(std::move(options));
    ResetCommonKeyLatches();
    crouch();
    Hold({kKeyDown, kKeyZ});
    HandleCrouchKeys(kCrouchBase);
    crouch();
    Hold({kKeyDown, kKeyZ, kKeyA});
    HandleCrouchKeys(kCrouchBase);
    EXPECT_EQ(u.actionId, kActionCrouchPunch);
    // GameData outlives the test, so the options are taken out again and later tests see the
    // default, which links the keys.
    GameData::Instance()->SetGameOptions(nullptr);
}

// The key model sets a latch on every step its key is held, so a held key
// never counts as pressed again, whichever group clears which latch.
TEST_F(CommonKeys, AHeldCrouchKeyPunchesOnce) {
    for (KeySlot key : {kKeyZ, kKeyA}) {
        SCOPED_TRACE(key);
        Restart();
        User& u = Row();
        int punches = 0;
        for (int step = 0; step < 5; ++step) {
            // The crouch is rebuilt on every step, so only the latch can keep the held key from
            // punching again: five steps, one punch.
            u.actionState = u.previousActionState = kActCrouch;
            u.actionFlag = 1;
            u.moveSetFlag = 0;
            u.actionId = 255;
            Hold({kKeyDown, key});
            HandleCrouchKeys(kCrouchBase);
            punches += u.actionId == kActionCrouchPunch;
        }
        EXPECT_EQ(punches, 1);
    }
}

TEST_F(CommonKeys, AirPunchAndKickOnOneStepStartThePunchAndTheKickLater) {
    User& u = Row();
    u.jumping = 1;
    u.actionState = kActJump;
    Hold({kKeyZ, kKeyX});
    HandleJumpStateKeys();
    EXPECT_EQ(u.motion, 5);
    EXPECT_EQ(Count(kPeerAttackStart), 1);
    // Stands for the end of the punch. The keys are not pressed anew, so the kick that starts next
    // shows that its press was not used up while it had to wait.
    u.moveSetFlag = 0;
    HandleJumpStateKeys();
    EXPECT_EQ(u.motion, 6);
    EXPECT_EQ(Count(kPeerAttackStart), 2);
}

// What the peers see: the guard key while running is the forward dash (one
// state message); an attack key while falling is an air attack that stays in
// the fall state, and the second key waits for it to end.
TEST_F(CommonKeys, ADashFromTheRunAndAnAirAttackFromTheFall) {
    User& u = Row();
    u.actionState = u.previousActionState = kActRunRight;
    u.running = 1;
    const int states = Count(kPeerActionState);
    Hold({kKeyRight, kKeyC});
    HandleRunKeys();
    EXPECT_EQ(u.actionState, kActDashForward);
    EXPECT_EQ(u.previousActionState, kActDashForward);
    EXPECT_EQ(u.dashing, 0);
    EXPECT_EQ(u.stateEntered, 1);
    EXPECT_EQ(Count(kPeerActionState), states + 1);

    struct Case {
        KeySlot key;
        int motion;
    } cases[] = {{kKeyZ, 5}, {kKeyX, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.motion);
        Restart();
        u.actionState = u.previousActionState = kActFall;
        u.falling = 1;
        u.jumpDrift = 1;
        const int attacks = Count(kPeerAttackStart);
        Hold({c.key});
        HandleFallStateKeys();
        EXPECT_EQ(u.actionState, kActFall);
        EXPECT_EQ(u.motion, c.motion);
        EXPECT_EQ(u.moveSetFlag, 1);
        EXPECT_EQ(Count(kPeerAttackStart), attacks + 1);
        // moveSetFlag is still 1 from the first attack, so neither key may start another one. Both
        // the motion and the message count have to stay.
        Hold({kKeyZ, kKeyX});
        HandleFallStateKeys();
        EXPECT_EQ(u.motion, c.motion);
        EXPECT_EQ(Count(kPeerAttackStart), attacks + 1);
    }
}

TEST_F(CommonKeys, FirstSnowballPressOnlyStampsTheTimerAndLaterNewPressesThrow) {
    SeamOverride fakeSeasonEffectOn(g_FightSeams.SeasonEffectOn, [] { return true; });
    g_GuildWarPhase = 0;
    SeamOverride fakeFallingParticlePhase(g_FightSeams.FallingParticlePhase, [] { return 1; });
    const int32_t savedFight = g_FightEnabled;
    g_FightEnabled = 1;
    User& u = Row();
    // Writes the key table directly, as this key has no slot in Hold. The row is put back to
    // standing each time so that an earlier throw cannot block the next. A release also runs the
    // handler, which has to see the key up.
    const auto press = [&](bool down) {
        u.actionState = u.previousActionState = kActStand;
        u.actionId = 255;
        g_KeyHeld[65] = down;
        HandleCommonMoveKeys();
        return u.actionId == kActionItemThrow && u.actionState == kActAction;
    };
    EXPECT_FALSE(press(true));
    press(false);
    clock.Advance(1001);
    EXPECT_TRUE(press(true));
    EXPECT_EQ(Count(kPeerSkillAction), 1);
    clock.Advance(500);
    EXPECT_FALSE(press(true));  // still held
    press(false);
    EXPECT_FALSE(press(true));  // too soon after the last throw
    press(false);
    // 500 and 501 make 1001 since the last throw, the same wait that was enough the first time.
    // The refused press in between did not use up the throw.
    clock.Advance(501);
    EXPECT_TRUE(press(true));

    // where players may not hurt each other no snowball flies, however long the wait
    press(false);
    g_FightEnabled = 0;
    clock.Advance(5000);
    EXPECT_FALSE(press(true));
    EXPECT_EQ(Count(kPeerSkillAction), 2);
    // This is a plain global without a SeamOverride, so it has to be put back by hand.
    g_FightEnabled = savedFight;
}

}  // namespace
