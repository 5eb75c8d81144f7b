// The server's room messages through the seams the game installs, on the
// sample game folder: a room the local player creates opens the real waiting
// room, a kick brings it back to the lobby where it stood before, and goals
// reach the match's scores.
#include <gtest/gtest.h>

#include <vector>

#include "app/rooms/RoomScreens.h"
#include "app/rooms/RoomSheets.h"
#include "app/frame/seams/OnlineSeamsInstall.h"
#include "core/GameState.h"
#include "net/Send.h"
#include "support/SendRecorder.h"
#include "online/place/OwnInfo.h"
#include "online/road/GameDispatcher.h"
#include "player/User.h"
#include "support/MessageBoxRecorder.h"
#include "world/Room.h"
#include "world/RoomLobby.h"
#include "world/WorldRows.h"
#include "zone/PracticeGame.h"
#include "support/WorldResets.h"

namespace {

constexpr int kLocal = 2;
constexpr int16_t kRoom = 4;

struct InstalledRoomMessages : ::testing::Test {
    InGameFolder game;
    ZoneTable zones;
    SeamOverrides seams;
    SendRecorder recorder;
    MessageBoxRecorder boxes;

    void SetUp() override {
        ASSERT_TRUE(game.ok());
        zones.ParseText("*ZONE_INFO\n{\n*INDEX 0\n}\n");
        StartFightingGame(seams, &zones);
        InstallBattleRoom();
        InstallOnlineSeams();
        ResetRoomLobbyShared();
        SetGameServerLoggedIn(true);
        g_localUserIndex = kLocal;
        User& l = *LocalUser();
        l.accountId = "me";
        l.nickname = "me";
        l.present = 1;
        l.zone = 0;
        l.roomNumber = -1;
        l.x = 300;
        l.y = 200;
        GetOwnInfo().lobbyCharacter = 1;
        GAME_SUN = kStateFade;  // the creation request awaits its answer
    }
    void TearDown() override {
        SetGameServerLoggedIn(false);
        LendZoneTable(nullptr);
        ClearMoveSets();
        ResetGameState();
    }
    static void Send(const std::vector<uint8_t>& message) { DispatchGameMessage(message); }
};

TEST_F(InstalledRoomMessages, ACreatedRoomIsLeftByAKickIntoTheLobbyWhereThePlayerStood) {
    // type 6: created by row 2 as room 4, kind 3, no items, "t", no password,
    // no guilds, grade flag 1, levels 1..65, reserved
    Send({6, 1, kLocal, 0, kRoom, 0, 3, 0, 1, 0, 't', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 65, 0, 0});
    ASSERT_EQ(GAME_SUN, kStateWaitingRoom);
    EXPECT_EQ(g_RoomNumber, kRoom);
    EXPECT_EQ(g_Room.players[0], kLocal);
    EXPECT_EQ(LocalUser()->roomNumber, kRoom);

    LocalUser()->x = 17;  // the room moves the fighter about
    LocalUser()->characterType = 5;
    g_MatchEnded = 1;
    Send({29, kLocal, 0, kRoom, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(GAME_SUN, kStateRoomLobby);
    EXPECT_EQ(g_RoomNumber, -1);
    EXPECT_EQ(g_MatchEnded, 0);
    EXPECT_EQ(LocalUser()->x, 300);
    EXPECT_EQ(LocalUser()->y, 200);
    EXPECT_EQ(LocalUser()->characterType, 1);
    EXPECT_GT(g_LobbySheet.FrameCount(), 0);
    ASSERT_EQ(recorder.Requests().size(), 1u);
    EXPECT_EQ(recorder.Requests()[0].body, (std::vector<uint8_t>{23, 1, 1}));
}

TEST_F(InstalledRoomMessages, GoalsReachTheMatchScores) {
    g_TeamScoreA = 0;
    g_TeamScoreB = 32767;
    Send({26, 'A'});
    Send({26, 'B'});
    EXPECT_EQ(g_TeamScoreA, 1);
    EXPECT_EQ(g_TeamScoreB, -32768) << "16-bit counters wrap";
}

}  // namespace
