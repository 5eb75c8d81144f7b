#include "online/road/ServerConnections.h"

#include <array>
#include <cstdio>
#include <set>
#include <utility>

#include "core/GameState.h"
#include "media/TextTable.h"
#include "online/road/LoginState.h"
#include "online/road/RoadBoxes.h"
#include "platform/Clock.h"
#include "platform/Tcp.h"
#include "platform/TextCodec.h"
#include "ui/MessageBox.h"

namespace {

// Built in this order for the whole run: game server, channel server, server
// list (the pump offers events in the order the sockets were made).
struct Connections {
    GameServerSocket gameServer;
    ChannelServerSocket channel;
    ServerListSocket serverList;
};

Connections& TheConnections() {
    static Connections connections;
    return connections;
}

// A host name or a dotted address as the dotted form the connect takes.
bool ToDotted(const std::string& host, std::string& dotted) {
    std::array<uint8_t, 4> ip{};
    if (host.empty() || !plat::ResolveIPv4(host, ip)) return false;
    dotted = std::to_string(ip[0]) + "." + std::to_string(ip[1]) + "." + std::to_string(ip[2]) + "." +
             std::to_string(ip[3]);
    return true;
}

void StampConnectTimes() {
    LoginState& s = GetLoginState();
    s.lastConnectTime = s.lastListRequestTime = timeGetTime();
}

}  // namespace

GameServerSocket& GetGameServerSocket() { return TheConnections().gameServer; }
ChannelServerSocket& GetChannelServerSocket() { return TheConnections().channel; }
ServerListSocket& GetServerListSocket() { return TheConnections().serverList; }

// ---- boxes

const char* RoadText(const char* key, const char* defaultUtf8) {
    return TextTable::GetInstance()->GetText(key, defaultUtf8);
}

void OpenRoadBox(const char* key, const char* defaultUtf8, int countdown, int mode, bool closable) {
    ShowMessageBox(RoadText(key, defaultUtf8));
    g_MessageBox.countdown = countdown;
    g_MessageBox.mode = static_cast<uint8_t>(mode);
    g_MessageBox.closable = closable;
}

void OpenOtherChannelBox(int countdown) {
    GAME_SUN = kStateChannelSelect;
    ShowMessageBox("");
    plat::CopyTextBounded(g_MessageBox.lines[0], kBoxLineSize,
                          RoadText("_TEXT_MSGBOX_FAIL_CHANNEL_SEVER_CONNECT_USE_ANOTHER_CHANNEL_SERVER__",
                                   "채널접속에 실패하였습니다."));
    plat::CopyTextBounded(g_MessageBox.lines[1], kBoxLineSize,
                          RoadText("_TEXT_MSGBOX_EXCEED_TOTAL_CONNECTED_USER_FOR_ANOTHER_CHANNEL_USE2__",
                                   "다른 채널을 이용해 주세요"));
    g_MessageBox.countdown = countdown;
    g_MessageBox.mode = kMessageBoxLeaveGameServer;
}

void OpenPlainRoadBox(const char* text, int countdown, int mode) {
    ShowMessageBox(text);
    g_MessageBox.countdown = countdown;
    g_MessageBox.mode = static_cast<uint8_t>(mode);
}

void OpenWaitingBox(int countdown) {
    OpenRoadBox("_TEXT_MSGBOX_WAITING_SERVER_RESPONSE__", "서버의 응답을 기다리고 있습니다.", countdown,
                kMessageBoxPlain, false);
}

void CloseWaitingBox() { g_MessageBox.open = false; }

bool RoadElapsed(uint32_t since, uint32_t period) { return timeGetTime() - since > period; }

void LogDroppedMessage(const char* connection, int opcode) {
    static std::set<std::pair<std::string, int>> logged;
    if (!logged.insert({connection, opcode}).second) return;
    std::fprintf(stderr, "%s: message %d dropped (does not decode)\n", connection, opcode);
}

// ---- the server list

int ConnectServerList(const std::string& address, uint16_t port) {
    std::string dotted;
    const int result = ToDotted(address, dotted) ? GetServerListSocket().Connect(dotted, port) : -1;
    if (result < 0) {
        GAME_SUN = kStateServerSelect;
        OpenRoadBox("_TEXT_MSGBOX_SERVER_CHANGE_FAIL__", "서버 변경에 실패했습니다.", 50000,
                    kMessageBoxLeaveGameServer);
    }
    StampConnectTimes();
    return result;
}

void DisconnectServerList() {
    ServerListSocket& s = GetServerListSocket();
    s.awaitingLogin = false;
    s.Close(false);
}

namespace {
void SendOnServerList(Packet& packet) { GetServerListSocket().Send(packet); }
void SendOnChannel(Packet& packet) { GetChannelServerSocket().Send(packet); }
}  // namespace

void SendServerListAuthLogin() {
    Packet p(2);
    p.WriteU32(1);
    SendOnServerList(p);
}

void SendServerListInfo() {
    Packet p(4);
    SendOnServerList(p);
}

void SendServerListAliveCheck() {
    Packet p(3);
    SendOnServerList(p);
}

void ServerListSocket::CheckAlive() {
    if (!IsConnected() || !RoadElapsed(lastAliveTime, alivePeriod)) return;
    lastAliveTime = timeGetTime();
    SendServerListAliveCheck();
}

void ServerListSocket::OnConnect(int result) {
    lastAliveTime = timeGetTime();
    if (result != 0) return;
    awaitingLogin = true;
    awaitingSince = timeGetTime();
    OpenWaitingBox(500000);
}

void ServerListSocket::OnReceive(Packet& packet) { HandleServerListMessage(packet); }

void ServerListSocket::OnClose() {
    awaitingLogin = false;
    OpenRoadBox("_TEXT_MSGBOX_DISCONECTED_FROM_SERVER__", "서버와의 연결이 끊어졌습니다.", 50000, kMessageBoxQuit);
}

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

void ChannelServerSocket::CheckAlive() {
    if (!IsConnected() || !RoadElapsed(lastAliveTime, alivePeriod)) return;
    lastAliveTime = timeGetTime();
    SendChannelAliveCheck();
}

void ChannelServerSocket::OnConnect(int result) {
    lastAliveTime = timeGetTime();
    if (result != 0) return;
    GAME_SUN = kStateFighterSelect;
    awaitingList = true;
    awaitingSince = timeGetTime();
    OpenWaitingBox(500000);
}

void ChannelServerSocket::OnReceive(Packet& packet) { HandleChannelMessage(packet); }

void ChannelServerSocket::OnClose() {
    awaitingList = false;
    if (GAME_SUN >= kStateChannelSelect) {
        OpenRoadBox("_TEXT_MSGBOX_DISCONECTED_FROM_SERVER__", "서버와의 연결이 끊어졌습니다.", 50000, kMessageBoxQuit);
    } else {
        GAME_SUN = kStateServerSelect;
        OpenRoadBox("_TEXT_MSGBOX_FAIL_SEVER_CONNECT_USE_ANOTHER_SERVER__",
                    "서버 접속에 실패했습니다. 다른 서버를 이용해 주세요.", 50000, kMessageBoxBackToServerList);
    }
}

// ---- the messenger (never made)

void MessengerServerSocket::OnConnect(int) { lastAliveTime = timeGetTime(); }

void MessengerServerSocket::CheckAlive() {
    if (!IsConnected() || !RoadElapsed(lastAliveTime, alivePeriod)) return;
    lastAliveTime = timeGetTime();
}

// ---- upkeep

void UpdateServerConnections() {
    Connections& c = TheConnections();
    c.serverList.CheckAlive();
    c.channel.CheckAlive();
    c.gameServer.CheckAlive();
    // A server that took the connection and never answers ends its step as
    // if it had dropped the connection.
    if (c.serverList.awaitingLogin && RoadElapsed(c.serverList.awaitingSince, kLoginAnswerTimeoutMs)) {
        c.serverList.awaitingLogin = false;
        c.serverList.Close(true);
    }
    if (c.channel.awaitingList && RoadElapsed(c.channel.awaitingSince, kLoginAnswerTimeoutMs)) {
        c.channel.awaitingList = false;
        c.channel.Close(true);
    }
    if (c.gameServer.awaitingLogin && RoadElapsed(c.gameServer.awaitingSince, kLoginAnswerTimeoutMs)) {
        // back to the channel list, whose rows still hold the game servers
        c.gameServer.awaitingLogin = false;
        c.gameServer.Close(false);
        c.gameServer.SetLoggedIn(false);
        GAME_SUN = kStateChannelSelect;
        OpenRoadBox("_TEXT_MSGBOX_FAIL_CHANNEL_SEVER_CONNECT_USE_ANOTHER_CHANNEL_SERVER__", "채널접속에 실패하였습니다.",
                    140, kMessageBoxPlain);
    }
}

void CloseServerConnections() {
    Connections& c = TheConnections();
    c.serverList.awaitingLogin = false;
    c.channel.awaitingList = false;
    c.gameServer.awaitingLogin = false;
    c.serverList.Close(false);
    c.channel.Close(false);
    c.gameServer.Close(false);
    c.gameServer.SetLoggedIn(false);
}
