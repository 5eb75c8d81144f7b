// Leaving the game server, by the box's mode 2 and by the channel change's
// countdown: nothing of the session's place stays (users, rows, rooms, the
// battle room, projectiles; with the channel change the trade and the place's
// music), and the keep-alive waits for the next own-player record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RoadFixture.h"
#include "fight/Projectiles.h"
#include "items/TradeState.h"
#include "net/GameUdpSocket.h"
#include "online/OnlineSeams.h"
#include "online/peer/PeerLink.h"
#include "online/road/GameServerLink.h"
#include "online/road/OnlineRoad.h"
#include "online/road/ServerSockets.h"
#include "player/User.h"
#include "servers/GameServer.h"
#include "servers/PortLease.h"
#include "servers/ServerListServer.h"
#include "servers/Village.h"
#include "support/ManualClock.h"
#include "support/SeamOverride.h"
#include "ui/UiState.h"
#include "world/MapInfo.h"
#include "world/Room.h"
#include "world/UserList.h"
#include "world/WorldSeams.h"

namespace {

int g_roomScreensLaidOut = 0;

class LeaveGameServerTest : public RoadFixture {
protected:
    void SetUp() override {
        RoadFixture::SetUp();
        SetUsers(MakeOwnedArray<User>(kUserCount));
        ClearAllUserLists();
        GetProjectileManager().Clear();
        g_roomScreensLaidOut = 0;
        seams_.Put(g_OnlineSeams.InitRoomScreens, [] { ++g_roomScreensLaidOut; });
        seams_.Put(g_WorldSeams.ClearProjectiles, [] { GetProjectileManager().Clear(); });
        g_MapInfo = &info_;
        g_pUiState = &ui_;
    }
    void TearDown() override {
        g_MapInfo = savedInfo_;
        g_pUiState = savedUi_;
        ClearAllUserLists();
        GetProjectileManager().Clear();
        EmptyTradeSides();
        for (RoomListEntry& e : g_RoomList) e = RoomListEntry();
        g_Room.ResetSlots();
        g_InWorld = false;
        RoadFixture::TearDown();
    }

    // A session's place: users 0 (local) and 1 in the village, in a party
    // and as friends, a listed room with its kind's values, a seated battle
    // room, a projectile in flight, a good on the trade, the own record, the
    // village's music playing.
    void FillSession() {
        User* users = GameData::Instance()->GetUsers();
        for (int row : {0, 1}) {
            users[row].present = 1;
            users[row].zone = 0;
            users[row].roomNumber = 3;
            const std::string id = "user" + std::to_string(row);
            g_ZoneUserLists[0].AddUser(id.c_str(), id.c_str(), row);
            g_PlaceUsers.AddUser(id.c_str(), id.c_str(), row);
            g_PartyList.AddUser(id.c_str(), id.c_str(), row);
        }
        g_ZoneUserLists[42].AddUser("user2", "user2", 2);
        g_WaitingUsers.AddUser("user1", "user1", 1);
        g_FriendList.AddUser("user1", "user1", 1);
        g_DroppedItems.AddRecord(7, 0, 0, 0, 0, 0);
        RoomListEntry& listed = g_RoomList[5];
        listed.inUse = 1;
        listed.title = "ghost room";
        listed.playerCount = 2;
        listed.category = 4;
        listed.kind = 6;
        listed.guildIds[0] = 1001;
        g_Room.players[0] = 0;
        g_Room.ready[0] = 1;
        g_Room.seatOpen[3] = 0;
        ASSERT_TRUE(GetProjectileManager().Spawn(1, 0, 300, 400, kFacingRight, 100, 0));
        g_Trade.sides[0].items[0].SetIndexUnchecked(3001);
        g_Trade.sides[1].money = 300;
        ui_.tradeCommandReady = 1;
        info_.playingTrack = info_.musicTrack = 4;
        g_InWorld = true;
    }

    static int ListedUsers() {
        int n = 0;
        for (const UserList& list : g_ZoneUserLists) n += list.Count();
        for (const UserList* list : {&g_PlaceUsers, &g_FriendList, &g_WaitingUsers, &g_PartyList, &g_GuildMembers,
                                     &g_PartyBoard, &g_DroppedItems, &g_SpareNameList})
            n += list->Count();
        return n;
    }

    SeamOverrides seams_;
    MapInfo info_;
    MapInfo* savedInfo_ = g_MapInfo;
    UiState ui_;
    UiState* savedUi_ = g_pUiState;
};

TEST_F(LeaveGameServerTest, EachWayForgetsTheSessionsPlaceAndTheChannelChangeAlsoItsTradeAndMusic) {
    struct Case {
        const char* way;
        bool channelChange;
    } cases[] = {{"box mode 2", false}, {"channel change", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        SetUp();
        wire::GameServer game{wire::GameServerConfig{}};
        wire::ServerListServer list{wire::ServerListConfig{}};
        ASSERT_EQ(ConnectGameServer("127.0.0.1", game.Port()), 0);
        ASSERT_EQ(ConnectServerList("127.0.0.1", list.Port()), 0);
        const wire::PortLease udpPort;
        ASSERT_NE(OpenPeerSocket(udpPort.First()), 0);
        FillSession();

        LeaveGameServer(c.channelChange);

        EXPECT_EQ(ListedUsers(), 0);
        for (int row = 0; row < kPlaceUserCount; ++row) {
            ASSERT_EQ(GameData::Instance()->GetUsers()[row].present, 0) << row;
            ASSERT_EQ(GameData::Instance()->GetUsers()[row].roomNumber, -1) << row;
        }
        // the listed room is a new record, its kind's values gone with it
        const RoomListEntry& listed = g_RoomList[5];
        EXPECT_EQ(listed.inUse, 0);
        EXPECT_EQ(listed.title, "");
        EXPECT_EQ(listed.playerCount, 0);
        EXPECT_EQ(listed.category, 0);
        EXPECT_EQ(listed.kind, 0);
        EXPECT_EQ(listed.guildIds[0], 0);
        EXPECT_EQ(g_roomScreensLaidOut, 1);
        EXPECT_EQ(g_Room.players[0], -1);
        EXPECT_EQ(g_Room.ready[0], 0);
        EXPECT_EQ(g_Room.seatOpen[3], 1);
        EXPECT_EQ(GetProjectileManager().Count(), 0);
        EXPECT_FALSE(g_InWorld);
        EXPECT_FALSE(GetGameServerSocket().IsConnected());
        EXPECT_FALSE(GetServerListSocket().IsConnected());
        EXPECT_FALSE(GetGameUdpSocket().IsOpen());
        // the box's way leaves the trade and the music as they are
        EXPECT_EQ(g_Trade.sides[0].CellFilled(0), !c.channelChange);
        EXPECT_EQ(g_Trade.sides[1].money, c.channelChange ? 0 : 300);
        EXPECT_EQ(ui_.tradeCommandReady, c.channelChange ? 0 : 1);
        EXPECT_EQ(info_.playingTrack, c.channelChange ? -1 : 4);
        EXPECT_EQ(info_.musicTrack, 4);
        TearDown();
    }
}

TEST_F(LeaveGameServerTest, AfterLeavingTheKeepAliveWaitsForTheNextOwnRecord) {
    ManualClock clock;
    wire::GameServerConfig config;
    // the new session: the login, then only the keep-alive after the own record
    config.script = {wire::GameStep::Push({wire::LoginAccepted(0)}), wire::GameStep::ExpectType(9)};
    wire::GameServer game(config);
    FillSession();
    LeaveGameServer(true);
    GAME_SUN = kStateZone;
    ASSERT_EQ(ConnectGameServer("127.0.0.1", game.Port()), 0);
    SetGameServerKey(config.sessionKey.data());
    ASSERT_TRUE(Pumping(game, [] { return GameServerLoggedIn(); }));
    SendSink* previous = SetSendSink(&GameServerSendSink());
    clock.Advance(40001);
    UpdateServerConnections();  // logged in again, no own record yet: nothing
    clock.Advance(40001);
    UpdateServerConnections();
    // the own-player record of the new session
    g_InWorld = true;
    clock.Advance(40001);
    UpdateServerConnections();
    // the one keep-alive of the script: none went out before it
    ASSERT_TRUE(game.WaitFor([&] { return game.StepsDone() == 2u; }));
    EXPECT_EQ(game.Log().size(), 1u);
    EXPECT_EQ(game.Failures(), std::vector<std::string>{});
    SetSendSink(previous);
}

}  // namespace
