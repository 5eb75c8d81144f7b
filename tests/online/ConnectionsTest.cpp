// The login road over real loopback connections to the test servers, which
// check every byte the client sends.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "net/GameUdpSocket.h"
#include "net/LocalAddress.h"
#include "net/NetSeams.h"
#include "net/SessionRequests.h"
#include "net/SocketPump.h"
#include "online/peer/PeerDispatcher.h"
#include "online/peer/PeerLink.h"
#include "online/road/GameServerLink.h"
#include "platform/Clock.h"
#include "platform/Tcp.h"
#include "player/User.h"
#include "online/road/OnlineRoad.h"
#include "online/road/ServerSockets.h"
#include "servers/ChannelServer.h"
#include "servers/GameServer.h"
#include "servers/ServerListServer.h"
#include "servers/UdpServer.h"
#include "servers/Village.h"
#include "support/ManualClock.h"
#include "support/SeamOverride.h"
#include "RoadFixture.h"
#include "TwoClients.h"

namespace {

using wire::Writer;

// The server has received a frame with this opcode.
bool Heard(const wire::LoopbackServer& server, uint16_t opcode) {
    for (const wire::Received& r : server.Log())
        if (r.opcode == opcode) return true;
    return false;
}

std::vector<uint16_t> Opcodes(const wire::LoopbackServer& server) {
    std::vector<uint16_t> out;
    for (const wire::Received& r : server.Log()) out.push_back(r.opcode);
    return out;
}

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
    wire::GameServerConfig gameConfig;
    gameConfig.script = {wire::GameStep::ExpectType(0, {wire::LoginAccepted(7)})};
    wire::GameServer game(gameConfig);
    wire::ChannelConfig channelConfig;
    channelConfig.loginResult = 2;  // no character yet
    channelConfig.expectedCookie = "auth-cookie";
    channelConfig.rows = {{.users = 5, .name = "first"}};
    wire::ServerListConfig listConfig;
    listConfig.rows = {{.id = 3, .users = 10}};
    two_clients::RoadServers road(game.Port(), channelConfig, listConfig);
    ConfigureServerList(road.serverList.Port());
    g_AuthCookie = "auth-cookie";
    g_Cpcookie = "cp-cookie";
    SendSink* previousSink = SetSendSink(&GameServerSendSink());  // as the game does when the road is set

    // the title's START: a host name is looked up; the server's answer is awaited
    StartOnlineRoad();
    EXPECT_TRUE(g_MessageBox.open);
    EXPECT_FALSE(g_MessageBox.closable);
    ASSERT_TRUE(Pumping(road.serverList, [] { return GetLoginState().servers[0].id == 3; }));
    EXPECT_EQ(GAME_SUN, kStateServerSelect);
    EXPECT_FALSE(g_MessageBox.open);
    EXPECT_EQ(GetLoginState().servers[0].port, road.channel.Port());

    ClickServerRow(0);
    EXPECT_EQ(GAME_SUN, kStateFighterSelect);  // the channel's login runs
    ASSERT_TRUE(Pumping(road.channel, [] { return GAME_SUN == kStateCharacterCreate; }));
    EXPECT_EQ(GetLoginState().loginTexts[2], "third");
    SendCharacterCreate("brawler", 3);
    ASSERT_TRUE(Pumping(road.channel, [] { return GetLoginState().channels[0].port != 0; }));
    EXPECT_EQ(GAME_SUN, kStateChannelSelect);
    EXPECT_EQ(GetLoginState().loginTexts[0], "created");
    EXPECT_EQ(GetLoginState().channels[0].name, "first");

    ASSERT_EQ(ClickChannelRow(0), 0);
    ASSERT_TRUE(Pumping(game, [&] { return game.Accepted() == 1 && road.serverList.PeerCloses() == 1; }));
    ASSERT_TRUE(Pumping(road.channel, [&] { return road.channel.PeerCloses() == 1; }));
    // the server's key, then the login request under it, then the login reply
    ASSERT_TRUE(Pumping(game, [] { return GameServerLoggedIn(); }));
    EXPECT_EQ(g_localUserIndex, 7);
    EXPECT_EQ(game.Failures(), std::vector<std::string>{});
    // request 0: the LAN address at the port the peer socket took (the
    // channel's port + 10 unless another socket holds it), the second cookie,
    // the third login text
    ASSERT_TRUE(GetGameUdpSocket().IsOpen());
    const uint16_t bound = GetGameUdpSocket().GetPort();
    const SockAddr lan = GetLocalAddress(bound);
    const uint8_t ip[4] = {lan.ip[0], lan.ip[1], lan.ip[2], lan.ip[3]};
    ASSERT_EQ(game.Log().size(), 1u);
    EXPECT_EQ(game.Log()[0].body, wire::Padded(wire::LoginRequest(ip, bound, "cp-cookie", "third")));

    // what the servers saw, each frame checked against its table
    EXPECT_EQ(Opcodes(road.serverList), (std::vector<uint16_t>{2, 4}));
    EXPECT_EQ(Opcodes(road.channel), (std::vector<uint16_t>{3, 5, 4}));
    EXPECT_EQ(road.channel.Log()[1].body, wire::Padded(Writer().Str32("brawler").I8(3)));
    EXPECT_EQ(road.serverList.Failures(), std::vector<std::string>{});
    EXPECT_EQ(road.channel.Failures(), std::vector<std::string>{});
    SetSendSink(previousSink);
    g_AuthCookie.clear();
    g_Cpcookie.clear();
}

TEST_F(Connections, TheKeyOfTheFirstMessageHoldsForTheVeryNextFrame) {
    wire::GameServerConfig config;
    config.script = {wire::GameStep::Expect(Writer().U8(0).U8(0xAB))};
    wire::GameServer game(config);
    GAME_SUN = kStateFade;
    ASSERT_EQ(ConnectGameServer("127.0.0.1", game.Port()), 0);
    ASSERT_TRUE(Pumping(game, [&] { return game.Accepted() == 1; }));
    SetGameServerKey(config.sessionKey.data());
    SendSink* previous = SetSendSink(&GameServerSendSink());
    const uint8_t login[] = {0, 0xAB};
    EXPECT_TRUE(SendToGameServer(login, sizeof login));
    // a request above type 0 waits for the login
    const uint8_t alive[] = {9};
    EXPECT_FALSE(SendToGameServer(alive, sizeof alive));
    SetSendSink(previous);
    ASSERT_TRUE(game.WaitForFrames(1));
    EXPECT_EQ(game.Log()[0].sequence, 1);
    EXPECT_EQ(game.StepsDone(), 1u);
    EXPECT_EQ(game.Failures(), std::vector<std::string>{});
}

TEST_F(Connections, RefusedConnectsEndInTheirBoxes) {
    wire::ServerListConfig config;
    config.faults.refuse = true;
    wire::ServerListServer refusing(config);
    // the server list's failure lands on the title, whose START tries again;
    // its box leads nowhere else (no channel reconnect with an empty row)
    EXPECT_EQ(ConnectServerList("127.0.0.1", refusing.Port()), -1);
    ExpectBox(kStateTitle, "_TEXT_MSGBOX_SERVER_CHANGE_FAIL__", kMessageBoxPlain);
    EXPECT_EQ(ConnectChannelServer("127.0.0.1", refusing.Port()), -1);
    ExpectBox(kStateServerSelect, "_TEXT_MSGBOX_SERVER_CONNECT_FAIL_USE_ANOTHER_SERVER__", kMessageBoxBackToServerList);
    g_MessageBox = MessageBoxState{};
    EXPECT_EQ(ConnectServerList("no.such.host.invalid", refusing.Port()), -1);
    ExpectBox(kStateTitle, "_TEXT_MSGBOX_SERVER_CHANGE_FAIL__", kMessageBoxPlain);
}

// Each connection of the road whose server takes it and stays silent: after
// the wait the connection goes and the player is back where the connect
// started, with one box that says so and, past the title, connects the
// server before it again when it closes.
TEST_F(Connections, ServersThatNeverAnswerEndInABoxAfterThirtySeconds) {
    ManualClock clock;
    wire::ServerListConfig listConfig;
    listConfig.faults.silent = true;
    wire::ServerListServer serverList(listConfig);
    GAME_SUN = kStateTitle;
    ASSERT_EQ(ConnectServerList("127.0.0.1", serverList.Port()), 0);
    clock.Advance(kLoginAnswerTimeoutMs);
    UpdateServerConnections();
    EXPECT_FALSE(g_MessageBox.closable);  // still waiting
    clock.Advance(1);
    UpdateServerConnections();
    ExpectBox(kStateTitle, kNoAnswerTextKey, kMessageBoxPlain);
    EXPECT_TRUE(g_MessageBox.closable);
    EXPECT_FALSE(GetServerListSocket().IsConnected());

    wire::ChannelConfig channelConfig;
    channelConfig.faults.silent = true;
    wire::ChannelServer channel(channelConfig);
    ASSERT_EQ(ConnectChannelServer("127.0.0.1", channel.Port()), 0);
    clock.Advance(kLoginAnswerTimeoutMs + 1);
    UpdateServerConnections();
    ExpectBox(kStateServerSelect, kNoAnswerTextKey, kMessageBoxBackToServerList);
    EXPECT_FALSE(GetChannelServerSocket().IsConnected());

    wire::GameServerConfig gameConfig;
    gameConfig.faults.silent = true;
    wire::GameServer game(gameConfig);
    GAME_SUN = kStateFade;
    ASSERT_EQ(ConnectGameServer("127.0.0.1", game.Port()), 0);
    clock.Advance(kLoginAnswerTimeoutMs + 1);
    UpdateServerConnections();
    ExpectBox(kStateChannelSelect, kNoAnswerTextKey, kMessageBoxLeaveGameServer);
    EXPECT_FALSE(GetGameServerSocket().IsConnected());
    EXPECT_EQ(GetLoginState().iReConnectCount, 0);
}

// Result 0 alone does not end the game server's wait (the village entry may
// never follow); the player's arrival in the field, which the own record
// brings, does.
TEST_F(Connections, TheGameServersWaitLastsUntilTheField) {
    ManualClock clock;
    wire::GameServerConfig config;
    config.script = {wire::GameStep::Push({wire::LoginAccepted(0)})};
    wire::GameServer game(config);
    GAME_SUN = kStateFade;
    ASSERT_EQ(ConnectGameServer("127.0.0.1", game.Port()), 0);
    // the session key, as the first message installs it
    SetGameServerKey(config.sessionKey.data());
    ASSERT_TRUE(Pumping(game, [] { return GameServerLoggedIn(); }));
    EXPECT_TRUE(GetGameServerSocket().awaitingLogin);
    GAME_SUN = kStateZone;  // as the own record leaves it
    clock.Advance(1000);
    game.PushTo(1, {wire::Writer().U8(200)});
    ASSERT_TRUE(Pumping(game, [] { return !GetGameServerSocket().awaitingLogin; }));
    clock.Advance(kLoginAnswerTimeoutMs + 1);
    UpdateServerConnections();
    EXPECT_TRUE(GetGameServerSocket().IsConnected());
    EXPECT_EQ(GAME_SUN, kStateZone);
}

// Servers that take 20 s over every frame they send (held until the test lets
// one out, on the test's clock). The wait measures silence, so the player gets
// through the server list, the channel and the game server's login results;
// while the UDP server is awaited the peer link's own wait runs instead; in
// the village entry that follows, 30 s without a frame end the road on the
// channel list with the box that connects the channel again.
TEST_F(Connections, SlowServersGetThroughAndSilenceEndsTheVillageEntry) {
    ManualClock clock;
    wire::UdpServer udp;
    wire::GameServerConfig gameConfig;
    gameConfig.port = udp.ChannelPort();
    gameConfig.faults.held = true;
    gameConfig.script = {wire::GameStep::ExpectType(0, {wire::LoginAccepted(0), wire::LoginEnterVillage()})};
    wire::GameServer game(gameConfig);
    wire::ChannelConfig channelConfig;
    channelConfig.faults.held = true;
    channelConfig.rows = {{.users = 5, .name = "first"}};
    wire::ServerListConfig listConfig;
    listConfig.faults.held = true;
    listConfig.rows = {{.id = 3, .users = 10}};
    two_clients::RoadServers road(game.Port(), channelConfig, listConfig);
    SendSink* previousSink = SetSendSink(&GameServerSendSink());
    SeamOverride peerMessages(g_NetSeams.HandlePeerDatagram, [](Packet& frame, const SockAddr& source, uint32_t at) {
        DispatchPeerMessage(frame.GetOpcode(), {frame.GetBuffer() + Packet::kHeaderSize, frame.GetBodyLength()}, source,
                            at);
    });

    // 20 s pass, then the server's next frame comes, until it has done its work
    const auto slowly = [&](wire::LoopbackServer& server, const std::function<bool()>& arrived) {
        clock.Advance(20000);
        UpdateServerConnections();
        EXPECT_NE(BoxText(), kNoAnswerTextKey);
        server.Release();
        return Pumping(server, arrived);
    };
    GAME_SUN = kStateTitle;
    ASSERT_EQ(ConnectServerList("127.0.0.1", road.serverList.Port()), 0);
    ASSERT_TRUE(slowly(road.serverList, [&] { return Heard(road.serverList, 2); }));  // its greeting answered
    ASSERT_TRUE(slowly(road.serverList, [] { return GAME_SUN == kStateServerSelect; }));
    ASSERT_TRUE(slowly(road.serverList, [] { return GetLoginState().servers[0].id == 3; }));

    ClickServerRow(0);
    ASSERT_TRUE(slowly(road.channel, [&] { return Heard(road.channel, 3); }));
    ASSERT_TRUE(slowly(road.channel, [&] { return Heard(road.channel, 4); }));  // the list asked for
    ASSERT_TRUE(slowly(road.channel, [] { return GAME_SUN == kStateChannelSelect; }));

    ASSERT_EQ(ClickChannelRow(0), 0);
    ASSERT_TRUE(slowly(game, [&] { return Heard(game, 0); }));  // the key, then the login
    ASSERT_TRUE(slowly(game, [] { return GameServerLoggedIn(); }));
    ASSERT_TRUE(slowly(game, [] { return g_UdpAuthPending == 1; }));  // the village entry's link

    // the game server may be silent while the UDP server is awaited
    clock.Advance(kUdpAuthGiveUpMs - 1);
    UpdateServerConnections();
    EXPECT_TRUE(GetGameServerSocket().IsConnected());
    ASSERT_TRUE(udp.WaitFor([] { return GetGameUdpSocket().QueuedCount() >= 1; }));
    GetGameUdpSocket().Pump();  // its answer
    ASSERT_EQ(g_UdpAuthPending, 0);

    // the village entry: a frame every 20 s keeps it going (any frame, even
    // one the game does not know), 30 s of silence end it
    game.PushTo(1, {wire::Writer().U8(200)});
    ASSERT_TRUE(slowly(game, [&] { return GetGameServerSocket().awaitingSince == clock.now; }));
    clock.Advance(kLoginAnswerTimeoutMs);
    UpdateServerConnections();
    EXPECT_TRUE(GetGameServerSocket().IsConnected());
    clock.Advance(1);
    UpdateServerConnections();
    ExpectBox(kStateChannelSelect, kNoAnswerTextKey, kMessageBoxLeaveGameServer);
    EXPECT_FALSE(GetGameServerSocket().IsConnected());
    EXPECT_FALSE(GetGameUdpSocket().IsOpen());

    EXPECT_EQ(road.serverList.Failures(), std::vector<std::string>{});
    EXPECT_EQ(road.channel.Failures(), std::vector<std::string>{});
    EXPECT_EQ(game.Failures(), std::vector<std::string>{});
    SetSendSink(previousSink);
}

// A UDP server whose answers never arrive: three minutes into the village
// entry the firewall box opens where the player waits, and the registration
// stops; with the game server silent as well, its own 30 s then end the road
// on the channel list.
TEST_F(Connections, WithoutTheUdpServersAnswerTheFirewallBoxOpensAndTheGameServersWaitEndsTheEntry) {
    ManualClock clock;
    wire::UdpServerConfig udpConfig;
    udpConfig.faults.drop = 1;
    wire::UdpServer udp(udpConfig);
    wire::GameServerConfig gameConfig;
    gameConfig.port = udp.ChannelPort();
    gameConfig.script = {wire::GameStep::ExpectType(0, {wire::LoginAccepted(0), wire::LoginEnterVillage()})};
    wire::GameServer game(gameConfig);
    LoginState& login = GetLoginState();
    login.channels[0].address = "127.0.0.1";
    login.channels[0].port = udp.ChannelPort();
    login.selectedChannel = 0;
    SendSink* previousSink = SetSendSink(&GameServerSendSink());
    GAME_SUN = kStateFade;
    ASSERT_EQ(ConnectGameServer("127.0.0.1", game.Port()), 0);
    ASSERT_TRUE(Pumping(game, [] { return g_UdpAuthPending == 1; }));
    ASSERT_TRUE(udp.WaitFor([&] { return udp.Registration(0).has_value(); }));

    clock.Advance(kUdpAuthGiveUpMs - 1);
    UpdatePeerLink();
    UpdateServerConnections();
    EXPECT_EQ(g_UdpAuthPending, 1);
    clock.Advance(1);
    UpdatePeerLink();
    UpdateServerConnections();
    EXPECT_EQ(g_UdpAuthPending, 0);
    ExpectBox(kStateFade, RoadText(kFirewallTextKey, kFirewallTextDefault), kMessageBoxPlain);
    EXPECT_TRUE(GetGameServerSocket().IsConnected());
    EXPECT_TRUE(GetGameUdpSocket().IsOpen());

    clock.Advance(kLoginAnswerTimeoutMs - 1);
    UpdatePeerLink();
    UpdateServerConnections();
    EXPECT_TRUE(GetGameServerSocket().IsConnected());
    clock.Advance(1);
    UpdateServerConnections();
    ExpectBox(kStateChannelSelect, kNoAnswerTextKey, kMessageBoxLeaveGameServer);
    EXPECT_FALSE(GetGameServerSocket().IsConnected());
    EXPECT_FALSE(GetGameUdpSocket().IsOpen());
    EXPECT_EQ(game.Failures(), std::vector<std::string>{});
    SetSendSink(previousSink);
}

TEST_F(Connections, ClosesByTheServersShowTheirBoxes) {
    wire::ServerListConfig listConfig;
    listConfig.faults.closeAfterFrames = 0;
    wire::ServerListServer serverList(listConfig);
    ASSERT_EQ(ConnectServerList("127.0.0.1", serverList.Port()), 0);
    ASSERT_TRUE(Pumping(serverList, [] { return !GetServerListSocket().IsConnected(); }));
    ExpectBox(kStateFade, "_TEXT_MSGBOX_DISCONECTED_FROM_SERVER__", kMessageBoxQuit);

    // the channel during its login (state 1): back to the server list
    wire::ChannelConfig channelConfig;
    channelConfig.faults.closeAfterFrames = 0;
    wire::ChannelServer channel(channelConfig);
    ASSERT_EQ(ConnectChannelServer("127.0.0.1", channel.Port()), 0);
    ASSERT_TRUE(Pumping(channel, [] { return !GetChannelServerSocket().IsConnected(); }));
    ExpectBox(kStateServerSelect, "_TEXT_MSGBOX_FAIL_SEVER_CONNECT_USE_ANOTHER_SERVER__", kMessageBoxBackToServerList);

    // on the channel list the loss ends the program when the box closes
    wire::ChannelConfig listedConfig;
    listedConfig.faults.closeAfterFrames = 3;  // the login, the list request, then a refresh
    wire::ChannelServer listed(listedConfig);
    ASSERT_EQ(ConnectChannelServer("127.0.0.1", listed.Port()), 0);
    ASSERT_TRUE(Pumping(listed, [] { return GAME_SUN == kStateChannelSelect; }));
    SendChannelInfo();
    ASSERT_TRUE(Pumping(listed, [] { return !GetChannelServerSocket().IsConnected(); }));
    ExpectBox(kStateChannelSelect, "_TEXT_MSGBOX_DISCONECTED_FROM_SERVER__", kMessageBoxQuit);
}

TEST_F(Connections, KeepAlivesGoOutAfterTheirPeriods) {
    ManualClock clock;
    wire::ServerListServer serverList(wire::ServerListConfig{});
    ASSERT_EQ(ConnectServerList("127.0.0.1", serverList.Port()), 0);
    ASSERT_TRUE(Pumping(serverList, [] { return GAME_SUN == kStateServerSelect; }));
    ASSERT_TRUE(serverList.WaitForFrames(2));  // the login and the list request
    clock.Advance(20000);
    UpdateServerConnections();
    clock.Advance(1);
    UpdateServerConnections();
    ASSERT_TRUE(serverList.WaitForFrames(3));
    EXPECT_EQ(Opcodes(serverList), (std::vector<uint16_t>{2, 4, 3}));
    EXPECT_EQ(serverList.Failures(), std::vector<std::string>{});
}

// The messenger connection is built but never made by the game; its
// keep-alive only restamps its time, and sends nothing.
TEST_F(Connections, TheMessengersKeepAliveRestampsOnlyWhileConnected) {
    ManualClock clock;
    wire::ServerListServer server(wire::ServerListConfig{});
    MessengerServerSocket messenger;
    ASSERT_EQ(messenger.Connect("127.0.0.1", server.Port()), 0);
    EXPECT_EQ(messenger.lastAliveTime, clock.now);
    const uint32_t connected = clock.now;
    clock.Advance(20000);
    messenger.CheckAlive();
    EXPECT_EQ(messenger.lastAliveTime, connected);
    clock.Advance(1);
    messenger.CheckAlive();
    EXPECT_EQ(messenger.lastAliveTime, clock.now);
    messenger.Close(false);
    clock.Advance(30000);
    messenger.CheckAlive();
    EXPECT_EQ(messenger.lastAliveTime, connected + 20001);
    EXPECT_TRUE(server.Log().empty());
}

// The messenger's connect logs in without a message of its own; a refused
// connect answers -1 without a box, and the server's close shows none either.
TEST_F(Connections, TheMessengerConnectsAndLogsInSilently) {
    ManualClock clock;
    MessengerServerSocket& messenger = GetMessengerServerSocket();
    {
        wire::ServerListServer server(wire::ServerListConfig{});
        ASSERT_EQ(ConnectMessengerServer("localhost", server.Port()), 0);
        EXPECT_TRUE(messenger.IsConnected());
        EXPECT_EQ(messenger.lastAliveTime, clock.now);
        ASSERT_TRUE(server.WaitFor([&] { return server.Accepted() == 1; }));
        // a frame the messenger sent would be in the log by the time this wait ends
        EXPECT_FALSE(server.WaitForFrames(1, 300));
        EXPECT_EQ(messenger.PendingSendBytes(), 0u);
    }
    for (int i = 0; i < 200 && messenger.IsConnected(); ++i) {
        PumpSocketEvents();
        plat::SleepMs(5);
    }
    EXPECT_FALSE(messenger.IsConnected()) << "the server's close";
    EXPECT_FALSE(g_MessageBox.open);

    uint16_t unused = 0;
    const int listener = plat::TcpListenLoopback(unused, 1);
    ASSERT_NE(listener, plat::kNoTcpSocket);
    plat::TcpClose(listener);  // nobody listens there now
    messenger.SetConnectTimeoutMs(500);
    EXPECT_EQ(ConnectMessengerServer("127.0.0.1", unused), -1);
    EXPECT_EQ(ConnectMessengerServer("", unused), -1);
    EXPECT_FALSE(messenger.IsConnected());
    EXPECT_FALSE(g_MessageBox.open);
    EXPECT_EQ(GAME_SUN, kStateFade);
    EXPECT_TRUE(systemBoxes.calls.empty());
}

TEST_F(Connections, InTheWorldTheGameServerHearsRequestNineEveryFortySeconds) {
    ManualClock clock;
    wire::GameServerConfig config;
    config.script = {wire::GameStep::Push({wire::LoginAccepted(0)}), wire::GameStep::ExpectType(9),
                     wire::GameStep::ExpectType(9)};
    wire::GameServer game(config);
    GAME_SUN = kStateZone;  // the road's wait ends with the first frame
    ASSERT_EQ(ConnectGameServer("127.0.0.1", game.Port()), 0);
    SetGameServerKey(config.sessionKey.data());
    ASSERT_TRUE(Pumping(game, [] { return GameServerLoggedIn(); }));
    SendSink* previous = SetSendSink(&GameServerSendSink());
    SetGameServerLoggedIn(true);
    g_InWorld = false;
    clock.Advance(40001);
    UpdateServerConnections();  // not in the world yet: nothing
    g_InWorld = true;
    clock.Advance(40000);
    UpdateServerConnections();
    clock.Advance(1);
    UpdateServerConnections();
    clock.Advance(40001);
    UpdateServerConnections();
    ASSERT_TRUE(game.WaitForFrames(2));
    EXPECT_EQ(game.StepsDone(), 3u);
    EXPECT_EQ(game.Failures(), std::vector<std::string>{});
    g_InWorld = false;
    SetSendSink(previous);
}

// The login reply's own closes: no close box, no lost login counted.
TEST_F(Connections, TheLoginReplysDisconnectIsSilent) {
    wire::GameServerConfig config;
    wire::GameServer game(config);
    GAME_SUN = kStateFade;
    ASSERT_EQ(ConnectGameServer("127.0.0.1", game.Port()), 0);
    SetGameServerLoggedIn(true);
    DisconnectGameServer();
    EXPECT_FALSE(GetGameServerSocket().IsConnected());
    EXPECT_FALSE(GameServerLoggedIn());
    EXPECT_FALSE(g_MessageBox.open);
    EXPECT_EQ(GetLoginState().iReConnectCount, 0);
    EXPECT_TRUE(Pumping(game, [&] { return game.PeerCloses() == 1; }));
}

// Leaving the game server (box mode 2, the quit countdown, the login's
// refusals and time-out all disconnect it) ends the peer link with it: the
// UDP socket closes and no phase or registration waits on.
TEST_F(Connections, LeavingTheGameServerClosesThePeerLink) {
    wire::GameServerConfig config;
    wire::GameServer game(config);
    ASSERT_EQ(ConnectGameServer("127.0.0.1", game.Port()), 0);
    ASSERT_EQ(GetGameUdpSocket().Open(0), 0);
    g_UdpAuthPending = 1;
    g_WorldPeerConnect = 1;
    g_RoomPeerConnect = 1;
    DisconnectGameServer();
    EXPECT_FALSE(GetGameServerSocket().IsConnected());
    EXPECT_FALSE(GetGameUdpSocket().IsOpen());
    EXPECT_EQ(g_UdpAuthPending, 0);
    EXPECT_EQ(g_WorldPeerConnect, 0);
    EXPECT_EQ(g_RoomPeerConnect, 0);
}

}  // namespace
