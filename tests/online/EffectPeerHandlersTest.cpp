// The effect messages (53, 54, 55) through the peer dispatcher: bodies
// written from the protocol's layouts, what each does to the sender's row,
// the shared effect list and the enemies, and which senders and indexes are
// refused.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "PeerFixture.h"
#include "effects/AfterEffectList.h"
#include "enemies/EnemySlots.h"
#include "items/ItemInfo.h"
#include "online/peer/EffectPeerHandlers.h"
#include "support/ManualClock.h"

namespace {

constexpr uint32_t kArrival = 4321;

class EffectMessages : public PeerTest {
protected:
    void SetUp() override {
        PeerTest::SetUp();
        AfterEffectList::Instance().Clear();
        CreateEnemySlots();
    }
    void TearDown() override {
        AfterEffectList::Instance().Clear();
        ReleaseEnemySlots();
        PeerTest::TearDown();
    }
    // Through the relay, which any sender may use; the target is the local row 0.
    static void Send(int number, const Body& afterTarget) {
        Body b;
        b.I16(0);
        for (uint8_t byte : afterTarget.Bytes()) b.I8(byte);
        DispatchPeerMessage(static_cast<uint16_t>(number), b, kUdpServer, kArrival);
    }
    static Body Motion(int kind, int sender, int x, int y, int facing, int id) {
        return Body().I8(kind).I16(sender).I16(x).I16(y).I8(facing).I32(id);
    }
    static User& A() { return Row(kPeerA); }
    using Effect = std::tuple<int, int, int, int, int, int>;  // id, x, y, kind, facing, parameter
    static std::vector<Effect> EffectsOf(const User& u) {
        std::vector<Effect> out;
        for (const UserAfterEffect& e : u.afterEffects) out.emplace_back(e.serial, e.x, e.y, e.kind, e.facing, e.vy);
        return out;
    }
    static void WearPet(User& u) {
        static ItemInfo pet;
        u.GetEquipmentSet(u.characterType)[kEquipSlotPet].Bind(3000, &pet);
    }
};

TEST_F(EffectMessages, MotionSyncPlacesTheKindsEffectsUnderTheSendersIds) {
    constexpr int R = kFacingRight, L = kFacingLeft;
    struct Case {
        int kind, facing;
        std::vector<Effect> effects;
        int counterAfter;
    } cases[] = {
        {1, R, {{100, 1040, 155, 0, R, 0}}, 100},
        {3, L, {{100, 905, 155, 0, L, 0}}, 100},
        {12, R, {{100, 1040, 140, 12, R, 0}}, 100},
        {12, L, {{100, 905, 140, 12, L, 0}}, 100},
        {7, R, {{100, 1040, 104, 4, R, 0}, {101, 1040, 164, 4, R, 0}, {102, 1040, 234, 4, R, 0}}, 103},
        {8, L, {{100, 1000, -150, 5, R, 200}, {100, 720, -450, 5, R, 200}, {100, 1280, -450, 5, R, 200},
                {100, 1000, -750, 5, R, -60}, {100, 1000, -750, 5, R, 460}}, 100},
        {9, L, {{100, 905, 104, 6, L, 0}, {101, 905, 164, 6, L, 0}, {102, 905, 234, 6, L, 0}}, 103},
        {10, R, {{100, 1040, 164, 7, R, -6}, {101, 1040, 164, 7, R, -3}, {102, 1040, 164, 7, R, 0},
                 {103, 1040, 164, 7, R, 3}, {104, 1040, 164, 7, R, 6}}, 105},
        {11, R, {{100, 1040, 104, 8, R, 0}, {101, 1040, 164, 8, R, 0}, {102, 1040, 234, 8, R, 0},
                 {103, 1040, 134, 8, R, 0}, {104, 1040, 194, 8, R, 0}}, 105},
        {13, L, {{100, 905, 136, 14, L, 0}}, 100},
        {14, R, {{100, 1000, 106, 13, R, 0}}, 100},
        {6, L, {}, 100},
    };
    for (const Case& c : cases) {
        A().afterEffects.clear();
        A().effectCounter = 0;
        Send(54, Motion(c.kind, kPeerA, 1000, 200, c.facing, 100));
        EXPECT_EQ(EffectsOf(A()), c.effects) << "kind " << c.kind;
        EXPECT_EQ(A().effectCounter, c.counterAfter) << "kind " << c.kind;
        EXPECT_EQ(A().x, 1000);
        EXPECT_EQ(A().y, 200);
        EXPECT_EQ(A().facing, c.facing);
        EXPECT_EQ(A().lastReceiveTime, kArrival) << "kind " << c.kind;
    }
}

TEST_F(EffectMessages, MotionSyncRemovesByIdAndMovesTheRide) {
    A().effectCounter = 7;
    Send(54, Motion(1, kPeerA, 0, 100, kFacingRight, 7));
    Send(54, Motion(1, kPeerA, 0, 100, kFacingRight, 8));
    Send(54, Motion(1, kPeerA, 0, 100, kFacingRight, 7));
    Send(54, Body().I8(2).I16(kPeerA).I32(7));
    ASSERT_EQ(A().afterEffects.size(), 2u) << "only the first with the id";
    EXPECT_EQ(A().afterEffects.front().serial, 8);
    Send(54, Body().I8(4).I16(kPeerA).I32(99));  // no such id
    Send(54, Body().I8(4).I16(kPeerA).I32(8));
    ASSERT_EQ(A().afterEffects.size(), 1u);
    EXPECT_EQ(A().afterEffects.front().serial, 7);

    // kind 0: the placed object
    Send(54, Body().I8(0).I16(kPeerA).I16(333).I16(444));
    EXPECT_EQ(A().mobileRamActive, 1);
    EXPECT_EQ(A().mobileRamX, 333);
    EXPECT_EQ(A().mobileRamY, 444);
    // kind 5: the counter always, the ride motion only while no object is out
    Send(54, Body().I8(5).I16(kPeerA).I8(kFacingLeft).I32(40));
    EXPECT_EQ(A().effectCounter, 40);
    EXPECT_EQ(A().moveSetFlag, 0);
    A().mobileRamActive = 0;
    Send(54, Body().I8(5).I16(kPeerA).I8(kFacingLeft).I32(41));
    EXPECT_EQ(A().effectCounter, 41);
    EXPECT_EQ(A().moveSetFlag, 1);
    EXPECT_EQ(A().mobileRamKind, kFacingLeft);
    // kind 55: the ride action, the position not taken
    A().moveSetFlag = 0;
    A().x = 5;
    Send(54, Body().I8(55).I16(kPeerA).I16(900).I16(900).I8(12));
    EXPECT_EQ(A().actionId, 12);
    EXPECT_EQ(A().moveSetFlag, 1);
    EXPECT_EQ(A().x, 5);
    EXPECT_EQ(A().mobileAni.GetFrame(), 0);
    // the rides of animation 24 and 26 under status icon 15 jump to frame 8
    for (int ride : {8314, 8326, 8320}) {
        A().mobileId = static_cast<int16_t>(ride);
        for (int icon : {15, 14}) {
            A().arenaItemEffect = static_cast<uint8_t>(icon);
            Send(54, Body().I8(55).I16(kPeerA).I16(0).I16(0).I8(11));
            EXPECT_EQ(A().mobileAni.GetFrame(), ride != 8320 && icon == 15 ? 8 : 0) << ride << "/" << icon;
        }
    }
}

TEST_F(EffectMessages, MotionSyncKindThreeReadsThePlacementForm) {
    // The pair removal (sender, other user, the sender's id, the other's id)
    // shares the kind: read as a placement, it removes nothing (and places
    // one more, facing 0).
    Send(54, Motion(1, kPeerA, 0, 100, kFacingRight, 5));
    Send(54, Motion(1, kPeerB, 0, 100, kFacingRight, 6));
    Send(54, Body().I8(3).I16(kPeerA).I16(kPeerB).I32(5).I32(6));
    EXPECT_EQ(A().afterEffects.size(), 2u);
    EXPECT_EQ(A().afterEffects.front().serial, 5);
    EXPECT_EQ(Row(kPeerB).afterEffects.size(), 1u);
    Send(54, Motion(3, kPeerA, 10, 100, kFacingLeft, 8));
    EXPECT_EQ(EffectsOf(A()).back(), (Effect{8, -85, 55, 0, kFacingLeft, 0}));
}

TEST_F(EffectMessages, BadSendersChangeNothingAndAreNotStamped) {
    Row(kPeerB).present = 0;
    for (int sender : {kPeerB, 400, -1, 0}) {
        Send(54, Motion(7, sender, 1000, 200, kFacingRight, 100));
        Send(54, Body().I8(0).I16(sender).I16(1).I16(2));
        Send(53, Body().I8(4).I16(sender).I16(1).I16(2));
        Send(55, Body().I16(sender).I8(3).I8(15).I16(1).I16(2).I32(1));
    }
    for (int row : {kPeerB, 0}) {
        EXPECT_TRUE(Row(row).afterEffects.empty());
        EXPECT_EQ(Row(row).mobileRamActive, 0);
        EXPECT_EQ(Row(row).arenaItemEffect, 255);
        EXPECT_EQ(Row(row).lastReceiveTime, 0u);
    }
    EXPECT_TRUE(AfterEffectList::Instance().Effects().empty());
    // a body cut short is dropped where it ends
    Send(54, Body().I8(7).I16(kPeerA).I16(1000));
    EXPECT_TRUE(A().afterEffects.empty());
    EXPECT_EQ(A().lastReceiveTime, 0u);
}

TEST_F(EffectMessages, EffectNoticeKinds) {
    ManualClock clock;
    clock.now = 50000;
    // 1: a spent set object, slots 0..2 only
    for (ThrowSlot& s : A().throwSlots.action19) s.active = 1;
    Send(53, Body().I8(1).I16(kPeerA).I8(2));
    Send(53, Body().I8(1).I16(kPeerA).I8(3));
    Send(53, Body().I8(1).I16(kPeerA).I8(-1));
    EXPECT_EQ(A().throwSlots.action19[0].active, 1);
    EXPECT_EQ(A().throwSlots.action19[1].active, 1);
    EXPECT_EQ(A().throwSlots.action19[2].active, 0);
    EXPECT_EQ(A().lastReceiveTime, kArrival);

    // 2: the stun object spent on an enemy, which is stunned unless a king
    Enemy& plain = *g_Enemies[3];
    Enemy& king = *g_Enemies[4];
    king.king = true;
    A().throwSlots.action25.active = 1;
    Send(53, Body().I8(2).I16(kPeerA).I8(3));
    Send(53, Body().I8(2).I16(kPeerA).I8(4));
    EXPECT_EQ(A().throwSlots.action25.active, 0);
    EXPECT_EQ(plain.moveState, kMoveStunned);
    EXPECT_EQ(plain.busy, 1);
    EXPECT_EQ(plain.busyTimer, 1500);
    EXPECT_EQ(king.moveState, kMoveStand);
    A().throwSlots.action25.active = 1;
    Send(53, Body().I8(2).I16(kPeerA).I8(50));
    EXPECT_EQ(A().throwSlots.action25.active, 1) << "an enemy slot out of range ends it";

    // 3: a sound only
    Send(53, Body().I8(3).I16(10).I16(20));
    EXPECT_TRUE(AfterEffectList::Instance().Effects().empty());

    // 4: the status icon and two effects, the second following the sender
    Send(53, Body().I8(4).I16(kPeerA).I16(700).I16(300));
    EXPECT_EQ(A().arenaItemEffect, 98);
    EXPECT_EQ(A().arenaItemEffectStart, 50000u);
    EXPECT_EQ(A().arenaItemEffectDuration, 10000u);
    const auto& list = AfterEffectList::Instance().Effects();
    ASSERT_EQ(list.size(), 2u);
    const AfterEffect& blast = *list.front();
    const AfterEffect& daze = *list.back();
    EXPECT_EQ(std::tuple(blast.x, blast.y, blast.owner, blast.looping, blast.duration), std::tuple(700, 300, -1, 0, 10000));
    EXPECT_EQ(std::tuple(daze.x, daze.y, daze.owner, daze.looping, daze.duration), std::tuple(0, 0, kPeerA, 1, 10000));

    // 5: one effect standing alone
    Send(53, Body().I8(5).I16(-20).I16(40));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(std::tuple(list.back()->x, list.back()->y, list.back()->owner), std::tuple(-20, 40, -1));

    // a flood stops at a bound (the list lets one effect go per step)
    for (int i = 0; i < 1000; ++i) Send(53, Body().I8(5).I16(i).I16(40));
    EXPECT_EQ(list.size(), 256u);
}

TEST_F(EffectMessages, EffectSyncPetEffects) {
    // without a pet, kinds 1 and 2 do nothing
    Send(55, Body().I16(kPeerA).I8(2).I8(13).I16(10).I16(20).I8(kFacingLeft).I32(9));
    Send(55, Body().I16(kPeerA).I8(1));
    EXPECT_TRUE(A().petMissiles.empty());
    EXPECT_EQ(A().petActing, 0);

    WearPet(A());
    Send(55, Body().I16(kPeerA).I8(1));
    EXPECT_EQ(A().petActing, 1);
    EXPECT_EQ(A().petMotion, 2);
    Send(55, Body().I16(kPeerA).I8(2).I8(13).I16(10).I16(20).I8(kFacingLeft).I32(9));
    Send(55, Body().I16(kPeerA).I8(2).I8(15).I16(30).I16(40).I8(kFacingRight).I32(10));
    ASSERT_EQ(A().petMissiles.size(), 2u);
    const PetMissile& first = A().petMissiles.front();
    EXPECT_EQ(std::tuple(first.serial, first.x, first.y, first.kind, int(first.facing)),
              std::tuple(9, 10, 20, 13, int(kFacingLeft)));
    EXPECT_EQ(A().lastReceiveTime, kArrival);

    // kind 3 removes by id even when the pet is gone
    A().GetEquipmentSet(A().characterType)[kEquipSlotPet].Reset();
    Send(55, Body().I16(kPeerA).I8(3).I8(15).I16(30).I16(40).I32(9));
    ASSERT_EQ(A().petMissiles.size(), 1u);
    EXPECT_EQ(A().petMissiles.front().serial, 10);
    Send(55, Body().I16(kPeerA).I8(3).I8(15).I16(30).I16(40).I32(77));  // no such id
    EXPECT_EQ(A().petMissiles.size(), 1u);
}

}  // namespace
