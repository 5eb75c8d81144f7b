// The sky zone's item spots: only the zone's host tells them, a reroll every
// 30 s sends all nine, and a changed spot goes out once.
#include <gtest/gtest.h>

#include <vector>

#include "core/GameData.h"
#include "core/GameState.h"
#include "support/SendRecorder.h"
#include "platform/GameRandom.h"
#include "player/User.h"
#include "support/ManualClock.h"
#include "world/MapInfo.h"
#include "world/SkyZoneSpots.h"
#include "world/ZoneHost.h"
#include "world/UserList.h"
#include "support/CoreReset.h"

namespace {

// Each test starts with cleared users, lists and spots, and with the fixture's own map lent out as
// the current one. The earlier pointer has to go back at the end, because map dies with the
// fixture.
class SkyZoneSpots : public ::testing::Test {
protected:
    void SetUp() override {
        ResetCoreState();
        SetUsers(MakeOwnedArray<User>(kUserCount));
        ClearAllUserLists();
        g_SkyZoneItemSpots = SkyZoneItemSpots{};
        saved = g_MapInfo;
        map.zone = kSkyZoneId;
        g_MapInfo = &map;
        GAME_SUN = kStateZone;
        // The fixed seed makes the reroll repeatable. The reroll test seeds with 1 again and
        // expects the same kinds, so nothing before the reroll may draw a number.
        GameSrand(1);
    }
    void TearDown() override {
        g_MapInfo = saved;
        GAME_SUN = 0;
    }
    // The user goes into the row and into the zone's list alike. The entry's names are empty; its
    // key is the row.
    static void Join(int row, int zone = kSkyZoneId) {
        User& u = GameData::Instance()->GetUsers()[row];
        u.present = 1;
        u.zone = static_cast<int16_t>(zone);
        ZoneUserList(zone)->AddUser("", "", row);
    }
    MapInfo map;
    MapInfo* saved = nullptr;
    ManualClock clock;
    SendRecorder sent;
};

TEST_F(SkyZoneSpots, OnlyTheLowestRowOfTheZoneSends) {
    Join(2, 5);  // lower, but in another zone
    Join(4);
    Join(9);
    g_localUserIndex = 9;
    SendUdpPlatformSync(2);
    EXPECT_TRUE(sent.PeerMessages().empty());
    EXPECT_EQ(FindPresentUserInZone(kSkyZoneId), 4);
    EXPECT_EQ(FindPresentUserInZone(30), 0);  // nobody there

    g_localUserIndex = 4;
    map.zone = 0;  // the host, but not in the sky zone
    SendUdpPlatformSync(2);
    EXPECT_TRUE(sent.PeerMessages().empty());
}

TEST_F(SkyZoneSpots, ModeTwoSendsTheNineSpotsToEveryOtherPlayerOfTheZone) {
    Join(4);
    Join(9);
    Join(12);
    g_localUserIndex = 4;
    g_SkyZoneItemSpots.spots[0] = {100, -20, 7, 7};
    g_SkyZoneItemSpots.spots[8] = {300, 40, 1, 1};
    SendUdpPlatformSync(2);
    const auto m = sent.PeerMessages();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].userIndex, 9);
    EXPECT_EQ(m[1].userIndex, 12);
    EXPECT_EQ(m[0].opcode, kPeerPlatformSync);
    const std::vector<uint8_t>& b = m[0].body;
    ASSERT_EQ(b.size(), 2u + 1 + 9 * 5);  // target, kind, nine spots
    EXPECT_EQ(b[0], 9);
    EXPECT_EQ(b[2], 2);
    // A spot takes five bytes: x and y as 16-bit words, low byte first, then the kind. -20 is
    // 0xFFEC and goes out as EC FF; 300 is 0x012C and goes out as 2C 01.
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 3, b.begin() + 8), (std::vector<uint8_t>{100, 0, 0xEC, 0xFF, 7}));
    EXPECT_EQ(std::vector<uint8_t>(b.end() - 5, b.end()), (std::vector<uint8_t>{0x2C, 1, 40, 0, 1}));
}

TEST_F(SkyZoneSpots, ModeOneRerollsAfterThirtySecondsAndSendsEachChangeOnce) {
    Join(4);
    Join(9);
    g_localUserIndex = 4;
    SendUdpPlatformSync(1);  // starts the timer
    clock.Advance(29999);
    SendUdpPlatformSync(1);
    EXPECT_TRUE(sent.PeerMessages().empty());

    clock.Advance(1);
    SendUdpPlatformSync(1);
    auto m = sent.PeerMessages();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].body[2], 2);
    GameSrand(1);
    // Replays the rolls, one draw for each spot in index order. A draw of 4096 gives 4096 * 8 /
    // 32768 = 1, and 32767 gives 7.
    for (int i = 0; i < kSkyZoneSpotCount; ++i) {
        const int kind = GameRand() * 8 / 32768;
        EXPECT_EQ(g_SkyZoneItemSpots.spots[i].kind, kind) << i;
        EXPECT_EQ(m[0].body[3 + i * 5 + 4], kind) << i;
    }

    // 9 is above the 7 a roll can reach, so the kind surely differs from the one just sent. The
    // second call finds nothing new, which leaves two messages in all.
    g_SkyZoneItemSpots.spots[5].kind = 9;  // a pick-up changed it
    SendUdpPlatformSync(1);
    SendUdpPlatformSync(1);
    m = sent.PeerMessages();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[1].body[2], 3);
    EXPECT_EQ(m[1].body[3], 5);  // spot index
    EXPECT_EQ(m[1].body.back(), 9);
}

}  // namespace
