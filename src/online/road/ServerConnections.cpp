/*
 * Owns the login road's sockets and offers the connects, disconnects and requests made on them.
 * Connects to the server list, the channel server and the messenger resolve the host first; the
 * first two also turn a failure into a screen state plus a box, and stamp the times in LoginState
 * that the selection screens measure from. Requests are small packets built on the spot: an
 * opcode, then its fields if it has any. GameServerSink lets the rest of the program send through
 * the game-server and peer sockets without knowing them.
 */
#include "online/road/ServerConnections.h"

#include <array>
#include <span>

#include "core/GameState.h"
#include "core/Logs.h"
#include "net/GameUdpSocket.h"
#include "net/LocalAddress.h"
#include "net/Send.h"
#include "online/peer/PeerLink.h"
#include "online/road/LoginState.h"
#include "online/road/RoadBoxes.h"
#include "platform/Clock.h"
#include "platform/Tcp.h"
#include "ui/MessageBox.h"

namespace {

// Built in this order for the whole run: game server, channel server, server
// list (the pump offers events in the order the sockets were made).
struct Connections {
    GameServerSocket gameServer;
    ChannelServerSocket channel;
    ServerListSocket serverList;
};

// All three sockets are made by the first call to any getter, so their order does not depend on
// which one is asked for first.
Connections& TheConnections() {
    static Connections connections;
    return connections;
}

// A host name or a dotted address as the dotted form the connect takes.
bool ToDotted(const std::string& host, std::string& dotted) {
    std::array<uint8_t, 4> ip{};
    // On false, dotted is left unwritten; callers then skip the connect and report -1.
    if (host.empty() || !plat::ResolveIPv4(host, ip)) return false;
    dotted = FormatIPv4(ip);
    return true;
}

void StampConnectTimes() {
    LoginState& s = GetLoginState();
    // One clock reading serves both: the idle limit of the selection screens counts from
    // lastConnectTime, the refresh gap from lastListRequestTime.
    s.lastConnectTime = s.lastListRequestTime = timeGetTime();
}

void SendOnServerList(Packet& packet) { GetServerListSocket().Send(packet); }
void SendOnChannel(Packet& packet) { GetChannelServerSocket().Send(packet); }

}  // namespace

GameServerSocket& GetGameServerSocket() { return TheConnections().gameServer; }
ChannelServerSocket& GetChannelServerSocket() { return TheConnections().channel; }
ServerListSocket& GetServerListSocket() { return TheConnections().serverList; }

// ---- the server list

int ConnectServerList(const std::string& address, uint16_t port) {
    std::string dotted;
    const int result = ToDotted(address, dotted) ? GetServerListSocket().Connect(dotted, port) : -1;
    if (result < 0) {
        // back to the title, whose START tries again: a box that reconnected
        // a channel from here would lead to another failure box, and so on
        GAME_SUN = kStateTitle;
        OpenRoadBox("_TEXT_MSGBOX_SERVER_CHANGE_FAIL__", "서버 변경에 실패했습니다.", 50000, kMessageBoxPlain);
    }
    StampConnectTimes();
    return result;
}

void DisconnectServerList() {
    ServerListSocket& s = GetServerListSocket();
    s.awaitingLogin = false;
    s.Close(false);
    LogRoadStep("_TEXT_LOG_DISCONNECT_WITH_SERVER_LIST_ME__");
}

void SendServerListAuthLogin() {
    Packet p(2);
    p.WriteU32(1);
    SendOnServerList(p);
}

void SendServerListInfo() {
    // Opcodes are numbered per connection and direction: 4 asks for the list here and also comes
    // back as the list itself, while the keep-alive is 3 here and 2 on the channel server.
    Packet p(4);
    SendOnServerList(p);
}

void SendServerListAliveCheck() {
    Packet p(3);
    SendOnServerList(p);
}

// ---- the messenger

MessengerServerSocket& GetMessengerServerSocket() {
    static MessengerServerSocket messenger;
    return messenger;
}

int ConnectMessengerServer(const std::string& address, uint16_t port) {
    std::string dotted;
    const int result = ToDotted(address, dotted) ? GetMessengerServerSocket().Connect(dotted, port) : -1;
    // Only a result of 0 goes on to the login; an address that does not resolve gives -1 and stops
    // here.
    if (result == 0) SendMessengerAuthLogin();
    return result;
}

void SendMessengerAuthLogin() { LogRecord(0, __FILE__, __LINE__, nullptr).Write("messenger login"); }

void SendMessengerAliveCheck() { LogRecord(0, __FILE__, __LINE__, nullptr).Write("messenger keep-alive"); }

// ---- the channel server

int ConnectChannelServer(const std::string& address, uint16_t port) {
    std::string dotted;
    const int result = ToDotted(address, dotted) ? GetChannelServerSocket().Connect(dotted, port) : -1;
    if (result < 0) {
        GAME_SUN = kStateServerSelect;
        OpenRoadBox("_TEXT_MSGBOX_SERVER_CONNECT_FAIL_USE_ANOTHER_SERVER__",
                    "서버 접속에 실패했습니다. 다른 서버를 이용해 주세요.", 50000, kMessageBoxBackToServerList);
    }
    StampConnectTimes();
    return result;
}

void DisconnectChannelServer() {
    ChannelServerSocket& s = GetChannelServerSocket();
    s.awaitingList = false;
    s.Close(false);
    LogRoadStep("_TEXT_LOG_DISCONNECT_WITH_CHENNEL_SERVER_ME__");
}

void SendChannelAuthLogin() {
    Packet p(3);
    p.WriteStdString(g_AuthCookie);
    SendOnChannel(p);
}

void SendChannelInfo() {
    Packet p(4);
    SendOnChannel(p);
}

void SendCharacterCreate(const std::string& nickname, int character) {
    Packet p(5);
    p.WriteStdString(nickname);
    // The body is the nickname, then one signed byte; 0 to 11 fits it.
    p.WriteI8(static_cast<int8_t>(character));
    SendOnChannel(p);
}

void SendCharacterDelete() {
    Packet p(6);
    SendOnChannel(p);
}

void SendChannelAliveCheck() {
    Packet p(2);
    SendOnChannel(p);
}

// ---- the game server

int ConnectGameServer(const std::string& address, uint16_t port) {
    // No lookup here: the address goes to the socket as given, and screen state and box are left
    // to the caller.
    return GetGameServerSocket().Connect(address, port);
}

void CloseServerConnections() {
    Connections& c = TheConnections();
    // The waits are dropped before the closes, and sockets that were never connected take the same
    // path, so callers need not know the current state.
    c.serverList.awaitingLogin = false;
    c.channel.awaitingList = false;
    c.gameServer.awaitingLogin = false;
    c.serverList.Close(false);
    c.channel.Close(false);
    c.gameServer.Close(false);
    GameServerSocket::SetLoggedIn(false);
    GetGameUdpSocket().Close();
}

// ---- the requests' way out

namespace {

class GameServerSink final : public SendSink {
public:
    bool GameServerConnected() const override { return GetGameServerSocket().IsConnected(); }
    bool SendGameServerPacket(uint16_t opcode, std::span<const uint8_t> body) override {
        Packet p(opcode);
        p.Write(body.data(), body.size());
        // Send reports success as 0; the sink's callers get true for it.
        return GetGameServerSocket().Send(p) == 0;
    }
    bool PeerLinkOpen() const override { return GetGameUdpSocket().IsOpen(); }
    void SendPeerPacket(int userIndex, uint16_t opcode, std::span<const uint8_t> body, bool direct) override {
        RoutePeerPacket(userIndex, opcode, body, direct);
    }
    void SendPeerPacketTo(const SockAddr& to, uint16_t opcode, std::span<const uint8_t> body) override {
        SendPeerPacketToAddress(to, opcode, body);
    }
};

}  // namespace

SendSink& GameServerSendSink() {
    static GameServerSink sink;
    return sink;
}
