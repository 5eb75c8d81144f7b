// Boss mode marks each team's boss member: a ring at its feet and its team's
// mark over its head; the other members stay unmarked.
#include <gtest/gtest.h>

#include <vector>

#include "app/rooms/RoomScreens.h"
#include "app/rooms/RoomSheets.h"
#include "core/GameState.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "support/ManualClock.h"
#include "support/SeamOverride.h"
#include "support/TempDir.h"
#include "world/MapClass.h"
#include "world/Room.h"
#include "world/WorldRows.h"
#include "zone/PracticeGame.h"

namespace {

constexpr int kBossModeKind = 10;  // category 6, variant 5
constexpr int kBossModeMap = 5;
constexpr int kBossA = 3, kBossB = 4, kPlain = 5;
constexpr uint16_t kMarkA = 0x07E0, kMarkB = 0xF800;

struct BossModeDraw : ::testing::Test {
    InGameFolder game;
    ManualClock clock;
    SeamOverrides seams;

    void SetUp() override {
        ASSERT_TRUE(game.ok());
        StartFightingGame(seams);
        InstallBattleRoom();
        g_localUserIndex = kPlain;
        g_RoomNumber = 3;
        g_RoomList[3].InitForKind(kBossModeKind);
        g_RoomList[3].playerCount = 3;
        g_MatchMapIndex = kBossModeMap;
        Room& r = g_Room;
        r.ResetSlots();
        const int seats[][2] = {{0, kBossA}, {10, kBossB}, {1, kPlain}};
        int x = 100;
        for (const auto& [seat, row] : seats) {
            r.players[seat] = static_cast<int16_t>(row);
            r.teams[seat] = seat < kRoomTeamSeats ? kTeamA : kTeamB;
            User& u = *FighterRow(row);
            u.present = 1;
            u.hp = 1000;
            u.visible = 1;
            u.x = static_cast<int16_t>(x);
            u.y = 400;
            x += 200;
        }
        r.ConfirmSlots();
        r.bossMembers[0] = kBossA;
        r.bossMembers[1] = kBossB;
        g_OwnSlot = 1;
        GAME_SUN = kStateMatch;
        g_RoomMap.SetSize(40, 30);
        g_RoomMap.SetCamera(0, 0);
        CreatePage(1, 800, 600);
        const std::vector<uint16_t> a(16 * 16, kMarkA), b(16 * 16, kMarkB);
        g_RoomMarkSprite.SetFrame(86, 16, 16, a.data());
        g_RoomMarkSprite.SetFrame(87, 16, 16, b.data());
    }
    void TearDown() override {
        g_RoomMarkSprite.Release();
        ResetGameState();
    }
    static int MarkAbove(int row) {
        const User& u = *FighterRow(row);
        return ReadPixel(u.x - GetMapViewX() - 28 + 8, u.y - GetMapViewY() - 130 + 8);
    }
};

TEST_F(BossModeDraw, EachTeamsBossCarriesItsTeamsMarkAndNobodyElseDoes) {
    FetchPagePointer(1);
    ClearPage(1, 0);
    DrawMatch(g_Room);
    EXPECT_EQ(MarkAbove(kBossA), kMarkA);
    EXPECT_EQ(MarkAbove(kBossB), kMarkB);
    EXPECT_NE(MarkAbove(kPlain), kMarkA);
    EXPECT_NE(MarkAbove(kPlain), kMarkB);
}

}  // namespace
