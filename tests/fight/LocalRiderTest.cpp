/*
 * Feeds held keys to UpdateLocalRider and checks the ride state it picks for the local player and
 * the messages that tell other users about it. The fixture puts the rider on kRow at x 300, with
 * kPeer and kWatcher in the same zone list, and its Step presses a set of keys, runs one update
 * and moves the clock 20 ms on. Tests change the mobile to reach the different rules for legged,
 * direction and hopping rides. The recorder keeps what was sent for the whole test, so later
 * checks compare against earlier counts.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "LocalFight.h"
#include "support/SentPeerEffects.h"
#include "core/CommandInput.h"
#include "core/InputLatches.h"
#include "fight/AfterEffects.h"
#include "fight/FightSeams.h"
#include "fight/LocalRider.h"
#include "support/SendRecorder.h"
#include "world/ZoneTable.h"
#include "support/SeamOverride.h"
#include "support/WireBytes.h"

namespace {

constexpr int kArc = 5110;        // mobile 15, a flyer
constexpr int kBroom = 9;         // mobile 0, direction states
constexpr int kHopper = 30;       // mobile 7
constexpr int kActingPet = 5136;  // pet animation 15 acts by itself
constexpr int kRideState = 40;

struct LocalRider : LocalFightFixture {
    SendRecorder sent;
    // a third player of the zone, who hears the pet effect messages
    static constexpr int kWatcher = 9;
    // Reads what one listener received, so an effect sent to the whole zone counts once and not
    // once per user.
    std::vector<int> PetSyncs() const {
        std::vector<int> kinds;
        for (const auto& e : sent_effects::EffectSyncs(sent, kWatcher)) kinds.push_back(e.kind);
        return kinds;
    }
    // The bodies of one opcode that reached one peer, in order.
    std::vector<std::vector<uint8_t>> To(int peer, uint16_t opcode) const {
        std::vector<std::vector<uint8_t>> bodies;
        for (const SentPeerMessage& m : sent.PeerMessages())
            if (m.userIndex == peer && m.opcode == opcode) bodies.push_back(m.body);
        return bodies;
    }
    size_t CountOf(uint16_t opcode) const {
        size_t n = 0;
        for (const SentPeerMessage& m : sent.PeerMessages()) n += m.opcode == opcode;
        return n;
    }
    // Ride state kind 1 (velocities) and kind 3 (none) to kPeer from the rider.
    static std::vector<uint8_t> FullState(int x, int y, int vx, int vy, int state, int facing) {
        // The receiver is written first, so the copies for kPeer and kWatcher differ in their
        // bytes and the tests compare the ones for kPeer. Velocities go out as 16-bit values: -5
        // is expected as 0xFFFB.
        return Bytes().u16(kPeer).u8(1).u16(kRow).u16(x).u16(y).u16(vx).u16(vy).u8(state).u8(facing).v;
    }
    static std::vector<uint8_t> ActionState(int x, int y, int state, int facing) {
        return Bytes().u16(kPeer).u8(3).u16(kRow).u16(x).u16(y).u8(state).u8(facing).v;
    }
    static LocalRider* current;

    SeamOverrides seams;
    void SetUp() override {
        LocalFightFixture::SetUp();
        current = this;
        BuildAsciiMap(kFloor);
        g_AppActive = 1;
        g_Minimized = 0;
        // Keys, command input and the rider's memory live outside the fixture, so an earlier test
        // could leave a key counted as already held. The keys are released first so that
        // CommandInput::Update reads none of them down.
        Release();
        CommandInput::Update();
        CommandInput::Reset();
        ResetLocalRider();
        g_localUserIndex = kRow;
        User& u = Row();
        u.x = 300;
        u.y = kStandY;
        u.mobileId = kArc;
        u.actionState = 0;
        u.stateEntered = u.guarding = u.running = u.jumping = 0;
        u.rideJumpRequest = 0;
        for (int r : {int(kRow), int(kPeer), kWatcher}) {
            const std::string name = "u" + std::to_string(r);
            ZoneUserList(kZone)->AddUser(name.c_str(), name.c_str(), r);
        }
    }
    void TearDown() override {
        Release();
        // The row is dismounted and its pet slot emptied so that no later test starts with a ride
        // or a pet left here.
        Row().mobileId = -1;
        Row().equipment[0][kEquipSlotPet].Reset();
        LocalFightFixture::TearDown();
    }
    void Release() {
        for (uint8_t& held : g_KeyHeld) held = 0;
    }
    // One rider step with these keys held.
    void Step(std::initializer_list<KeySlot> keys) {
        // The list is the complete key state: a key from the step before that is not named again
        // counts as let go. Slots go through game.keys to find the key to press.
        Release();
        for (KeySlot k : keys) g_KeyHeld[game.keys[k]] = 1;
        UpdateLocalRider();
        // The clock moves after the update, so the first step of a test sees the time at which the
        // test was set up.
        clock.Advance(20);
    }
};
LocalRider* LocalRider::current = nullptr;

TEST_F(LocalRider, AFlyerWalksJumpsAndStandsByItsKeys) {
    Step({kKeyRight});
    EXPECT_EQ(Row().actionState, 2);
    Step({kKeyLeft});
    EXPECT_EQ(Row().actionState, 4);
    Step({});
    EXPECT_EQ(Row().actionState, 0);
    Step({kKeyUp, kKeyRight});
    EXPECT_EQ(Row().actionState, 6);
    EXPECT_EQ(Row().stateEntered, 1);
    EXPECT_EQ(Row().rideJumpRequest, 1);
    // a running ride action holds the keys off
    Step({kKeyLeft});
    // Left alone would give state 4. The jump still has stateEntered at 1, so the keys are not
    // read into a new state.
    EXPECT_EQ(Row().actionState, 6);
}

TEST_F(LocalRider, ActionKeyOneCountsOnlyOnItsFirstStep) {
    Step({kKeyZ});
    EXPECT_EQ(Row().actionState, 11);
    EXPECT_EQ(Row().stateEntered, 1);
    // the mobile's step ends the ride action
    Row().actionState = 0;
    Row().stateEntered = 0;
    // The key was never let go in between, so this is no new press, even though the ride is free
    // to act again.
    Step({kKeyZ});
    EXPECT_EQ(Row().actionState, 0);
    // A step without keys lets the release be seen; the next step then counts as a first one.
    Step({});
    Step({kKeyZ});
    EXPECT_EQ(Row().actionState, 11);
}

TEST_F(LocalRider, TheGuardKeyHoldsUntilReleased) {
    Step({kKeyC});
    EXPECT_EQ(Row().actionState, 20);
    EXPECT_EQ(Row().guarding, 1);
    Step({kKeyC});
    EXPECT_EQ(Row().actionState, 20);
    Step({});
    EXPECT_EQ(Row().guarding, 0);
    EXPECT_EQ(Row().actionState, 0);
}

TEST_F(LocalRider, DirectionStatesWithTheLaterRuleWinningAndTheWallStop) {
    Row().mobileId = kBroom;
    Step({kKeyLeft, kKeyDown});
    EXPECT_EQ(Row().actionState, 7);
    Step({kKeyRight, kKeyUp});
    // Right alone gives 2 on this ride, as the send test below shows, so the up key has decided
    // the state here.
    EXPECT_EQ(Row().actionState, 6);
    BuildAsciiMap({"...........................", "...........................",
                   "...........................", "...........................",
                   "...........................", "...........................",
                   "...........................", "...........................",
                   "..........W................", "==========================="});
    Row().x = 300;  // the wall cell spans x 320..351
    // The rider stands 20 px left of the wall cell. Right would give state 2, but the wall turns
    // it into standing.
    Step({kKeyRight});
    EXPECT_EQ(Row().actionState, 0);
}

TEST_F(LocalRider, AHopperJumpEntersItsState) {
    Row().mobileId = kHopper;
    Step({kKeyUp, kKeyLeft});
    EXPECT_EQ(Row().actionState, 5);
    EXPECT_EQ(Row().stateEntered, 1);
    EXPECT_EQ(Row().verticalImpulse, 10);  // StartMobileMotion lifts it
}

TEST_F(LocalRider, APetThatActsBySelfActsEveryFiveSeconds) {
    Row().equipment[0][kEquipSlotPet].SetIndexUnchecked(kActingPet);
    // The wait counts from this time. The first step comes with nothing elapsed and must stay
    // silent; the second comes after 5020 ms and acts; the third comes 20 ms later and shows that
    // the wait has started over.
    Row().petActionTime = clock.now;
    Row().petMotion = 0;
    Step({});
    EXPECT_TRUE(PetSyncs().empty());
    clock.Advance(5000);
    Step({});
    EXPECT_EQ(PetSyncs(), std::vector<int>{1});
    EXPECT_EQ(Row().petMotion, 2);
    Step({});
    EXPECT_EQ(PetSyncs().size(), 1u);
}

TEST_F(LocalRider, DirectionRidesSendTheirFullStateOncePerChange) {
    Row().mobileId = kBroom;
    Row().mobileSpeedX = -5;  // 0xFFFB
    Row().mobileSpeedY = 7;
    Step({kKeyRight});
    ASSERT_EQ(To(kPeer, kRideState).size(), 1u);
    EXPECT_EQ(To(kPeer, kRideState)[0], FullState(300, kStandY, 0xFFFB, 7, 2, 1));
    EXPECT_EQ(To(kWatcher, kRideState).size(), 1u);  // the zone list
    EXPECT_EQ(Row().previousActionState, 2);
    EXPECT_EQ(Row().mobileSyncX, -5);
    EXPECT_EQ(Row().mobileSyncY, 7);
    // the same state again: nothing, whatever the velocities do
    Row().mobileSpeedX = 3;
    Step({kKeyRight});
    EXPECT_EQ(To(kPeer, kRideState).size(), 1u);
    // letting go stands the ride and tells it
    Step({});
    ASSERT_EQ(To(kPeer, kRideState).size(), 2u);
    EXPECT_EQ(To(kPeer, kRideState)[1], FullState(300, kStandY, 3, 7, 0, 1));
    EXPECT_EQ(CountOf(5), 0u);  // no fighter action states while riding
}

TEST_F(LocalRider, LeggedRidesSendTheirActionStateOncePerChange) {
    // Cleared so that the 1 checked below has to come from this step.
    game.pickUpPressed = 0;
    Step({kKeyLeft});
    ASSERT_EQ(To(kPeer, kRideState).size(), 1u);
    // The facing stays 1 although the ride walks left: the direction is told by state 4 alone.
    EXPECT_EQ(To(kPeer, kRideState)[0], ActionState(300, kStandY, 4, 1));
    EXPECT_EQ(To(kWatcher, kRideState).size(), 1u);
    EXPECT_EQ(game.pickUpPressed, 1);
    EXPECT_EQ(Row().previousActionState, 4);
    Step({kKeyLeft});
    EXPECT_EQ(To(kPeer, kRideState).size(), 1u);
    Step({kKeyRight});
    ASSERT_EQ(To(kPeer, kRideState).size(), 2u);
    EXPECT_EQ(To(kPeer, kRideState)[1], ActionState(300, kStandY, 2, 1));
    EXPECT_EQ(CountOf(5), 0u);
}

TEST_F(LocalRider, AHeldJumpSendsTheWholeStateEveryTimeAndDrivingOnlySpeedChanges) {
    Row().mobileId = kHopper;
    Row().mobileSpeedX = 4;
    Row().mobileSpeedY = -2;  // 0xFFFE
    Step({kKeyUp});
    ASSERT_EQ(To(kPeer, kRideState).size(), 1u);
    EXPECT_EQ(To(kPeer, kRideState)[0], FullState(300, kStandY, 4, 0xFFFE, 1, 1));
    EXPECT_EQ(CountOf(7), 0u);  // the jump goes out as a ride state, not a move state
    // landed with the key still held: the same state goes out again
    Row().stateEntered = 0;
    Row().actionState = 0;
    Step({kKeyUp});
    ASSERT_EQ(To(kPeer, kRideState).size(), 2u);
    EXPECT_EQ(To(kPeer, kRideState)[1], FullState(300, kStandY, 4, 0xFFFE, 1, 1));
    EXPECT_EQ(Row().mobileSyncX, 0);  // a full state marks nothing sent
    // driving: only a new horizontal velocity goes out, the new state alone does not
    Row().stateEntered = 0;
    Row().actionState = 0;
    // The jump messages left mobileSyncX at 0, so the speed of 4 counts as new and goes out with
    // state 2.
    Step({kKeyRight});
    ASSERT_EQ(To(kPeer, kRideState).size(), 3u);
    EXPECT_EQ(To(kPeer, kRideState)[2], FullState(300, kStandY, 4, 0xFFFE, 2, 1));
    // The state changes from 2 to 4 here, but the horizontal speed of 4 is already sent. The
    // vertical speed set next does not cause a message either; it travels with the one that the
    // speed of -1 causes.
    Step({kKeyLeft});
    Row().mobileSpeedY = 5;
    Step({kKeyLeft});
    EXPECT_EQ(To(kPeer, kRideState).size(), 3u);
    Row().mobileSpeedX = -1;
    Step({kKeyLeft});
    ASSERT_EQ(To(kPeer, kRideState).size(), 4u);
    EXPECT_EQ(To(kPeer, kRideState)[3], FullState(300, kStandY, 0xFFFF, 5, 4, 1));
}

TEST_F(LocalRider, AStateForcedInTheAirGoesOutAsAnActionStateForAnyRide) {
    struct Case {
        const char* what;
        int mobile;
        int before;
        std::initializer_list<KeySlot> keys;
        bool doubleJump;
        int after;
    };
    const Case cases[] = {
        {"a legged ride turns right", kArc, 1, {kKeyRight}, false, 22},
        {"a direction ride turns left", kBroom, 1, {kKeyLeft}, false, 21},
        {"a legged ride jumps again", kArc, 6, {kKeyUp, kKeyLeft}, true, 5},
        {"a hopper jumps again", kHopper, 1, {kKeyUp}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a full SetUp and TearDown of its own, inside the ones the test framework
        // runs. This works because the saved game pointer is taken at construction and not in
        // SetUp.
        SetUp();
        Row().mobileId = c.mobile;
        Row().jumping = 1;
        Row().stateEntered = 1;  // in the air: only the air rules run
        Row().actionState = static_cast<uint8_t>(c.before);
        // already sent: only forcing the sent state makes it go out
        Row().previousActionState = static_cast<uint8_t>(c.after);
        // A second jump needs the first one on record: the request is already 1, as after a jump
        // from the ground, and the vertical impulse stands at 2.
        if (c.doubleJump) {
            Row().rideJumpRequest = 1;
            Row().verticalImpulse = 2;
        }
        const size_t before = To(kPeer, kRideState).size();  // the recorder spans the cases
        Step(c.keys);
        ASSERT_EQ(To(kPeer, kRideState).size(), before + 1);
        EXPECT_EQ(To(kPeer, kRideState).back(), ActionState(300, kStandY, c.after, 1));
        EXPECT_EQ(Row().previousActionState, c.after);
        TearDown();
    }
}

}  // namespace

TEST_F(LocalRider, ArmedFlyersStartTheirShotOnActionKeyOneWhileNoneFlies) {
    constexpr int kBoard = 5126, kDragonMount = 2000;
    for (const int item : {kBoard, kDragonMount}) {
        for (const bool flying : {false, true}) {
            Release();
            // An empty step first, because the action key counts only on its first step and the
            // round before ended with it held.
            Step({});
            User& u = Row();
            u.mobileId = static_cast<int16_t>(item);
            u.facing = kFacingLeft;
            // A round without a flying shot leaves these set, so they are cleared before the next
            // one is judged.
            u.moveSetFlag = 0;
            u.mobileRamKind = 0;
            u.mobileRamActive = flying ? 1 : 0;
            const size_t before = To(kWatcher, 54).size();
            Step({kKeyZ});
            EXPECT_EQ(u.moveSetFlag, flying ? 0 : 1) << item;
            // The ram kind takes the facing of the rider, here left, and stays 0 while a shot is
            // still flying.
            EXPECT_EQ(u.mobileRamKind, flying ? 0 : kFacingLeft) << item;
            // the motion message of kind 5 tells the peers the shot's facing
            const auto syncs = To(kWatcher, 54);
            ASSERT_EQ(syncs.size(), before + (flying ? 0 : 1)) << item;
            if (!flying) {
                // The kind is byte 2 of the body, behind the two bytes of the receiver.
                EXPECT_EQ(syncs.back()[2], 5) << item;
            }
        }
    }
}
