// The enemy and field-object messages through the peer dispatcher: bodies
// written from the protocol's layouts, the target and sender checks on the
// way in, and what reaches the enemies, the platforms, the sky-zone spots and
// the dungeon map. None of them stamps a sender.
#include <gtest/gtest.h>

#include "PeerFixture.h"
#include "enemies/EnemySlots.h"
#include "enemies/MovingPlatforms.h"
#include "online/peer/FieldPeerHandlers.h"
#include "world/DungeonWorld.h"
#include "world/SkyZoneSpots.h"

namespace {

constexpr uint32_t kArrival = 777;

class FieldMessages : public PeerTest {
protected:
    void SetUp() override {
        PeerTest::SetUp();
        CreateEnemySlots();
        ResetMovingPlatforms();
        g_SkyZoneItemSpots = SkyZoneItemSpots{};
        g_DungeonWorld = DungeonWorld{};
        // another client decides for the zone: the host is the lowest row in
        // use there, so the local row 0 leaves the count to kPeerA
        Row(0).present = 0;
        Place(kOtherZoneRow, kPeerZone + 1, kStrangerAddress);
    }
    void TearDown() override {
        ReleaseEnemySlots();
        ResetMovingPlatforms();
        g_SkyZoneItemSpots = SkyZoneItemSpots{};
        g_DungeonWorld = DungeonWorld{};
        PeerTest::TearDown();
    }
    // Through the relay, to target.
    static void Send(int number, const Body& afterTarget, int target = 0) {
        Body b;
        b.I16(target);
        for (uint8_t byte : afterTarget.Bytes()) b.I8(byte);
        DispatchPeerMessage(static_cast<uint16_t>(number), b, kUdpServer, kArrival);
    }
    static Body Move(int slot, int x, int sender) {
        return Body().I16(slot).I8(1).I16(x).I16(639).I8(kMoveWalk).I8(2).I8(-3).I16(sender).I8(5);
    }
    static Enemy& E() { return *g_Enemies[4]; }
    static constexpr int kOtherZoneRow = 77;
};

TEST_F(FieldMessages, EnemyMoveStateFromTheZonesPeersOnly) {
    Send(28, Move(4, 1200, kPeerA), 1);  // for another user
    Send(28, Move(4, 1300, kOtherZoneRow));
    Send(28, Move(50, 1400, kPeerA));
    EXPECT_EQ(E().x, 0);
    Send(28, Move(4, 1500, kPeerA));
    EXPECT_EQ(E().x, 1500);
    EXPECT_EQ(E().y, 639);
    EXPECT_EQ(E().moveState, kMoveWalk);
    EXPECT_EQ(E().facing, 2);
    EXPECT_EQ(E().vx, -3);
    EXPECT_EQ(E().actionChoice, 5);
    EXPECT_TRUE(E().live);
    EXPECT_EQ(Row(kPeerA).lastReceiveTime, 0u) << "enemy messages stamp nobody";
}

TEST_F(FieldMessages, EnemySlotMessagesReachTheSlots) {
    Send(49, Body().I16(4).I8(1));
    EXPECT_EQ(E().enraged, 1);
    EXPECT_EQ(E().damageType, 0);
    Send(49, Body().I16(4).I8(0));
    EXPECT_EQ(E().damageType, 1);
    Send(46, Body().I16(4).I8(1).I8(1));
    EXPECT_EQ(E().invincible, 1);
    Send(45, Body().I16(4).I8(2).I16(349).I16(1000).I16(559).I16(-2).I16(5));
    Send(45, Body().I16(4).I8(3).I16(349).I16(1000).I16(559).I16(-2).I16(5));
    EXPECT_EQ(E().dropActive[2], 1);
    EXPECT_EQ(E().dropItem[2], 349);
    EXPECT_EQ(E().dropVx[2], -2);
    Send(32, Body().I16(4).I8(3));
    EXPECT_EQ(E().dropActive[2], 1);
    Send(32, Body().I16(4).I8(2));
    EXPECT_EQ(E().dropActive[2], 0);
    // the dispatcher sees a cut body as undecodable, not a crash
    const auto before = GetPeerDispatchCounts().undecodable;
    Send(46, Body().I16(4));
    EXPECT_EQ(GetPeerDispatchCounts().undecodable, before + 1);
}

TEST_F(FieldMessages, PartyDungeonChoiceIsTheLeadersPointer) {
    Send(50, Body().I16(3));
    EXPECT_EQ(g_DungeonWorld.leaderChoice, 3);
    Send(50, Body().I16(-1));
    EXPECT_EQ(g_DungeonWorld.leaderChoice, -1);
    // only an entry of the page (0..14) or -1
    Send(50, Body().I16(14));
    EXPECT_EQ(g_DungeonWorld.leaderChoice, 14);
    Send(50, Body().I16(15));
    Send(50, Body().I16(-2));
    EXPECT_EQ(g_DungeonWorld.leaderChoice, 14);
}

TEST_F(FieldMessages, PlatformSyncMovesThePlatformAndFillsTheSpots) {
    MovingPlatformList& platforms = GetMovingPlatforms();
    ASSERT_TRUE(platforms.Add(3, 100, 200, kPlatformVertical, 150, 400, 6, 0, 2));
    Send(56, Body().I8(1).I16(3).I16(110).I16(300).I8(kPlatformDown));
    EXPECT_FLOAT_EQ(platforms.At(0).x, 110);
    EXPECT_FLOAT_EQ(platforms.At(0).y, 300);
    EXPECT_EQ(platforms.At(0).state, kPlatformDown);

    Body all;
    all.I8(2);
    for (int i = 0; i < kSkyZoneSpotCount; ++i) all.I16(100 * i).I16(-i).I8(i + 1);
    Send(56, all);
    for (int i = 0; i < kSkyZoneSpotCount; ++i) {
        const SkyZoneSpot& s = g_SkyZoneItemSpots.spots[i];
        EXPECT_EQ(s.x, 100 * i);
        EXPECT_EQ(s.y, -i);
        EXPECT_EQ(s.kind, i + 1);
    }
    Send(56, Body().I8(3).I8(8).I16(5).I16(6).I8(200));
    EXPECT_EQ(g_SkyZoneItemSpots.spots[8].kind, 200);
    EXPECT_EQ(g_SkyZoneItemSpots.spots[8].x, 5);
    for (int bad : {9, -1}) Send(56, Body().I8(3).I8(bad).I16(5).I16(6).I8(0));
    // nine spots cut to eight change nothing
    Body cut;
    cut.I8(2);
    for (int i = 0; i < kSkyZoneSpotCount - 1; ++i) cut.I16(0).I16(0).I8(0);
    Send(56, cut);
    EXPECT_EQ(g_SkyZoneItemSpots.spots[0].kind, 1);
    EXPECT_EQ(g_SkyZoneItemSpots.spots[8].kind, 200);
}

}  // namespace
