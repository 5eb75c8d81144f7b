// The login road over real loopback connections: small servers written from
// the message tables check every byte the client sends.
#include <gtest/gtest.h>

#include <string>

#include "online/GameServerLink.h"
#include "online/OnlineRoad.h"
#include "support/ManualClock.h"
#include "RawPeer.h"
#include "RoadFixture.h"

namespace {

class Connections : public RoadFixture {
protected:
    void ConfigureServerList(uint16_t port) {
        dir().Write("Settings.ini", "ServerListAddress = localhost\nServerListPort = " + std::to_string(port) + "\n");
        plat::ReloadSettings();
    }
    // What the server list's row click does.
    static void ClickServerRow(int row) {
        LoginState& s = GetLoginState();
        s.selectedServer = row;
        GAME_SUN = kStateFade;
        DisconnectServerList();
        ConnectChannelServer(s.servers[row].address, s.servers[row].port);
    }
    // What the channel list's row click does.
    static int ClickChannelRow(int row) {
        LoginState& s = GetLoginState();
        s.selectedChannel = row;
        GAME_SUN = kStateFade;
        DisconnectChannelServer();
        return ConnectGameServer(s.channels[row].address, static_cast<uint16_t>(s.channels[row].port));
    }
};

TEST_F(Connections, TheRoadFromTheServerListToTheGameServer) {
    RawPeer serverList, channel, game;
    ConfigureServerList(serverList.port());
    g_AuthCookie = "auth-cookie";

    // the title's START: a host name is looked up; the server's answer is awaited
    StartOnlineRoad();
    ASSERT_TRUE(serverList.Accept());
    EXPECT_TRUE(g_MessageBox.open);
    EXPECT_FALSE(g_MessageBox.closable);
    serverList.Send(1, {});
    PeerFrame f;
    ASSERT_TRUE(serverList.Receive(f));
    EXPECT_EQ(f.sequence, 1);
    EXPECT_EQ(f.opcode, 2);
    EXPECT_TRUE(CarriesBody(f, Body().U32(1).bytes));
    serverList.Send(2, Body().U8(0).bytes);
    ASSERT_TRUE(serverList.Receive(f));
    EXPECT_EQ(GAME_SUN, kStateServerSelect);
    EXPECT_FALSE(g_MessageBox.open);
    EXPECT_EQ(f.sequence, 2);
    EXPECT_EQ(f.opcode, 4);
    EXPECT_TRUE(CarriesBody(f, {}));
    serverList.Send(4, Body().U32(1).U32(3).U32(1).Text("127.0.0.1").U16(channel.port()).U32(10).U32(100).bytes);
    ASSERT_TRUE(RawPeer::WaitFor([] { return GetLoginState().servers[0].id == 3; }));

    ClickServerRow(0);
    EXPECT_TRUE(serverList.WaitForClose());
    ASSERT_TRUE(channel.Accept());
    EXPECT_EQ(GAME_SUN, kStateFighterSelect);
    channel.Send(1, {});
    ASSERT_TRUE(channel.Receive(f));
    EXPECT_EQ(f.sequence, 1);
    EXPECT_EQ(f.opcode, 3);
    EXPECT_TRUE(CarriesBody(f, Body().Text("auth-cookie").bytes));
    // no character yet: the creation screen, then the creation request
    channel.Send(3, Body().U8(2).Text("one").Text("two").Text("three").bytes);
    ASSERT_TRUE(RawPeer::WaitFor([] { return GAME_SUN == kStateCharacterCreate; }));
    SendCharacterCreate("brawler", 3);
    ASSERT_TRUE(channel.Receive(f));
    EXPECT_EQ(f.opcode, 5);
    EXPECT_TRUE(CarriesBody(f, Body().Text("brawler").U8(3).bytes));
    channel.Send(5, Body().U8(0).Text("brawler's").bytes);
    ASSERT_TRUE(channel.Receive(f));
    EXPECT_EQ(f.opcode, 4);
    EXPECT_EQ(GetLoginState().loginTexts[0], "brawler's");
    EXPECT_EQ(GetLoginState().loginTexts[2], "three");
    channel.Send(4, Body().U16(1).U16(5).Text("127.0.0.1").Text("first").U32(game.port()).bytes);
    ASSERT_TRUE(RawPeer::WaitFor([] { return GetLoginState().channels[0].port != 0; }));
    EXPECT_EQ(GAME_SUN, kStateChannelSelect);

    ASSERT_EQ(ClickChannelRow(0), 0);
    EXPECT_TRUE(channel.WaitForClose());
    ASSERT_TRUE(game.Accept());
    // the first message's key holds from the very next frame on
    const uint8_t key[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    SetGameServerKey(key);
    game.SetKey(key);
    SendSink* previous = SetSendSink(&GameServerSendSink());
    const uint8_t login[] = {0, 0xAB};
    EXPECT_TRUE(SendToGameServer(login, sizeof login));
    ASSERT_TRUE(game.Receive(f));
    EXPECT_EQ(f.sequence, 1);
    EXPECT_EQ(f.opcode, 0);
    EXPECT_TRUE(CarriesBody(f, {0, 0xAB}));
    // type 9 waits for the login
    const uint8_t alive[] = {9};
    EXPECT_FALSE(SendToGameServer(alive, sizeof alive));
    SetSendSink(previous);
    g_AuthCookie.clear();
}

TEST_F(Connections, RefusedConnectsEndInTheirBoxes) {
    uint16_t port = 0;
    {
        RawPeer gone;
        port = gone.port();
    }
    EXPECT_EQ(ConnectServerList("127.0.0.1", port), -1);
    ExpectBox(kStateServerSelect, "_TEXT_MSGBOX_SERVER_CHANGE_FAIL__", kMessageBoxLeaveGameServer);
    EXPECT_EQ(ConnectChannelServer("127.0.0.1", port), -1);
    ExpectBox(kStateServerSelect, "_TEXT_MSGBOX_SERVER_CONNECT_FAIL_USE_ANOTHER_SERVER__", kMessageBoxBackToServerList);
    g_MessageBox = MessageBoxState{};
    EXPECT_EQ(ConnectServerList("no.such.host.invalid", port), -1);
    ExpectBox(kStateServerSelect, "_TEXT_MSGBOX_SERVER_CHANGE_FAIL__", kMessageBoxLeaveGameServer);
}

TEST_F(Connections, ServersThatNeverAnswerEndInABoxAfterThirtySeconds) {
    ManualClock clock;
    RawPeer serverList, channel, game;

    ASSERT_EQ(ConnectServerList("127.0.0.1", serverList.port()), 0);
    ASSERT_TRUE(serverList.Accept());
    clock.Advance(kLoginAnswerTimeoutMs);
    UpdateServerConnections();
    EXPECT_FALSE(g_MessageBox.closable);  // still waiting
    clock.Advance(1);
    UpdateServerConnections();
    ExpectBox(GAME_SUN, "_TEXT_MSGBOX_DISCONECTED_FROM_SERVER__", kMessageBoxQuit);
    EXPECT_FALSE(GetServerListSocket().IsConnected());

    // the channel answers its login but never sends the list
    ASSERT_EQ(ConnectChannelServer("127.0.0.1", channel.port()), 0);
    ASSERT_TRUE(channel.Accept());
    channel.Send(3, Body().U8(0).Text("a").Text("b").Text("c").bytes);
    PeerFrame f;
    ASSERT_TRUE(channel.Receive(f));  // the list request
    clock.Advance(kLoginAnswerTimeoutMs + 1);
    UpdateServerConnections();
    ExpectBox(kStateServerSelect, "_TEXT_MSGBOX_FAIL_SEVER_CONNECT_USE_ANOTHER_SERVER__", kMessageBoxBackToServerList);

    GAME_SUN = kStateFade;
    ASSERT_EQ(ConnectGameServer("127.0.0.1", game.port()), 0);
    ASSERT_TRUE(game.Accept());
    clock.Advance(kLoginAnswerTimeoutMs + 1);
    UpdateServerConnections();
    ExpectBox(kStateChannelSelect, "_TEXT_MSGBOX_FAIL_CHANNEL_SEVER_CONNECT_USE_ANOTHER_CHANNEL_SERVER__",
              kMessageBoxPlain);
    EXPECT_FALSE(GetGameServerSocket().IsConnected());
    EXPECT_EQ(GetLoginState().iReConnectCount, 0);
}

TEST_F(Connections, TheLoginResultEndsTheGameServersWait) {
    ManualClock clock;
    RawPeer game;
    GAME_SUN = kStateFade;
    ASSERT_EQ(ConnectGameServer("127.0.0.1", game.port()), 0);
    ASSERT_TRUE(game.Accept());
    game.Send(1, Body().U8(1).U8(0).U16(0).bytes);
    ASSERT_TRUE(RawPeer::WaitFor([] { return !GetGameServerSocket().awaitingLogin; }));
    clock.Advance(kLoginAnswerTimeoutMs + 1);
    UpdateServerConnections();
    EXPECT_TRUE(GetGameServerSocket().IsConnected());
    EXPECT_EQ(GAME_SUN, kStateFade);
}

TEST_F(Connections, ClosesByTheServersShowTheirBoxes) {
    RawPeer serverList, channel;
    ASSERT_EQ(ConnectServerList("127.0.0.1", serverList.port()), 0);
    ASSERT_TRUE(serverList.Accept());
    serverList.Hangup();
    ASSERT_TRUE(RawPeer::WaitFor([] { return !GetServerListSocket().IsConnected(); }));
    ExpectBox(kStateFade, "_TEXT_MSGBOX_DISCONECTED_FROM_SERVER__", kMessageBoxQuit);

    // the channel during its login (state 1): back to the server list
    ASSERT_EQ(ConnectChannelServer("127.0.0.1", channel.port()), 0);
    ASSERT_TRUE(channel.Accept());
    channel.Hangup();
    ASSERT_TRUE(RawPeer::WaitFor([] { return !GetChannelServerSocket().IsConnected(); }));
    ExpectBox(kStateServerSelect, "_TEXT_MSGBOX_FAIL_SEVER_CONNECT_USE_ANOTHER_SERVER__", kMessageBoxBackToServerList);

    // on the channel list the loss ends the program when the box closes
    RawPeer again;
    ASSERT_EQ(ConnectChannelServer("127.0.0.1", again.port()), 0);
    ASSERT_TRUE(again.Accept());
    GAME_SUN = kStateChannelSelect;
    again.Hangup();
    ASSERT_TRUE(RawPeer::WaitFor([] { return !GetChannelServerSocket().IsConnected(); }));
    ExpectBox(kStateChannelSelect, "_TEXT_MSGBOX_DISCONECTED_FROM_SERVER__", kMessageBoxQuit);
}

TEST_F(Connections, KeepAlivesGoOutAfterTheirPeriods) {
    ManualClock clock;
    RawPeer serverList;
    ASSERT_EQ(ConnectServerList("127.0.0.1", serverList.port()), 0);
    ASSERT_TRUE(serverList.Accept());
    serverList.Send(2, Body().U8(0).bytes);
    PeerFrame f;
    ASSERT_TRUE(serverList.Receive(f));  // the list request
    clock.Advance(20000);
    UpdateServerConnections();
    clock.Advance(1);
    UpdateServerConnections();
    ASSERT_TRUE(serverList.Receive(f));
    EXPECT_EQ(f.opcode, 3);
    EXPECT_TRUE(CarriesBody(f, {}));
}

}  // namespace
