#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "LocalFight.h"
#include "support/SentPeerEffects.h"
#include "core/CommandInput.h"
#include "core/InputLatches.h"
#include "fight/AfterEffects.h"
#include "fight/FightSeams.h"
#include "fight/LocalRider.h"
#include "net/SendRecorder.h"
#include "world/ZoneTable.h"
#include "support/SeamOverride.h"

namespace {

constexpr int kArc = 5110;        // mobile 15, a flyer
constexpr int kBroom = 9;         // mobile 0, direction states
constexpr int kHopper = 30;       // mobile 7
constexpr int kActingPet = 5136;  // pet animation 15 acts by itself

struct LocalRider : LocalFightFixture {
    SendRecorder sent;
    // a third player of the zone, who hears the pet effect messages
    static constexpr int kWatcher = 9;
    std::vector<int> PetSyncs() const {
        std::vector<int> kinds;
        for (const auto& e : sent_effects::EffectSyncs(sent, kWatcher)) kinds.push_back(e.kind);
        return kinds;
    }
    static LocalRider* current;

    SeamOverrides seams;
    void SetUp() override {
        LocalFightFixture::SetUp();
        current = this;
        BuildAsciiMap(kFloor);
        g_AppActive = 1;
        g_Minimized = 0;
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
        Row().mobileId = -1;
        Row().equipment[0][kEquipSlotPet].Reset();
        LocalFightFixture::TearDown();
    }
    void Release() {
        for (uint8_t& held : g_KeyHeld) held = 0;
    }
    // One rider step with these keys held.
    void Step(std::initializer_list<KeySlot> keys) {
        Release();
        for (KeySlot k : keys) g_KeyHeld[game.keys[k]] = 1;
        UpdateLocalRider();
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
    EXPECT_EQ(Row().actionState, 6);
}

TEST_F(LocalRider, ActionKeyOneCountsOnlyOnItsFirstStep) {
    Step({kKeyZ});
    EXPECT_EQ(Row().actionState, 11);
    EXPECT_EQ(Row().stateEntered, 1);
    // the mobile's step ends the ride action
    Row().actionState = 0;
    Row().stateEntered = 0;
    Step({kKeyZ});
    EXPECT_EQ(Row().actionState, 0);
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
    EXPECT_EQ(Row().actionState, 6);
    BuildAsciiMap({"...........................", "...........................",
                   "...........................", "...........................",
                   "...........................", "...........................",
                   "...........................", "...........................",
                   "..........W................", "==========================="});
    Row().x = 300;  // the wall cell spans x 320..351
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

}  // namespace
