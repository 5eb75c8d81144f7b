#include "online/road/ServerSockets.h"

#include <span>
#include <string>

#include "core/GameState.h"
#include "core/Logs.h"
#include "items/Quest.h"
#include "net/Send.h"
#include "net/SessionRequests.h"
#include "online/peer/PeerLink.h"
#include "online/road/ChannelMessages.h"
#include "online/road/GameDispatcher.h"
#include "online/road/LoginState.h"
#include "online/road/GameServerLink.h"
#include "online/road/RoadBoxes.h"
#include "online/road/ServerConnections.h"
#include "online/road/ServerListMessages.h"
#include "platform/Clock.h"
#include "player/User.h"
#include "ui/MessageBox.h"

namespace {

constexpr int kNoAnswerCountdown = 50000;

// The one box of a server that went silent while the player waited on it.
void OpenNoAnswerBox(int backTo, int mode) {
    GAME_SUN = backTo;
    OpenRoadBox(kNoAnswerTextKey, kNoAnswerTextDefault, kNoAnswerCountdown, mode);
}

}  // namespace

// ---- the server list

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

void ServerListSocket::OnReceive(Packet& packet) {
    awaitingSince = timeGetTime();
    HandleServerListMessage(packet);
}

void ServerListSocket::OnClose() {
    awaitingLogin = false;
    OpenRoadBox("_TEXT_MSGBOX_DISCONECTED_FROM_SERVER__", "서버와의 연결이 끊어졌습니다.", 50000, kMessageBoxQuit);
}

// ---- the channel server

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

void ChannelServerSocket::OnReceive(Packet& packet) {
    awaitingSince = timeGetTime();
    HandleChannelMessage(packet);
}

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

// ---- the game server

void GameServerSocket::OnConnect(int result) {
    g_QuestTracker.Clear();
    lastAliveTime = timeGetTime();
    GameServerSocket::SetLoggedIn(false);
    awaitingLogin = result == 0;
    awaitingSince = timeGetTime();
}

void GameServerSocket::OnReceive(Packet& packet) {
    awaitingSince = timeGetTime();
    const uint16_t length = packet.GetBodyLength();
    if (length == 0) return;
    const uint8_t* body = packet.GetBuffer() + Packet::kHeaderSize;
    DispatchGameMessage(std::span<const uint8_t>(body, length));
    // the own record has brought the player into the field: the road is over
    if (GAME_SUN == kStateZone) awaitingLogin = false;
}

void GameServerSocket::OnClose() {
    LogRoadStep("_TEXT_LOG_DISCONNECTED_FROM_GAME_SERVER__");
    awaitingLogin = false;
    if (GAME_SUN > kStateFighterSelect) {
        OpenRoadBox("_TEXT_MSGBOX_DISCONECTED_FROM_SERVER__", "서버와의 연결이 끊어졌습니다.", 50000, kMessageBoxQuit);
    } else {
        // lost during the login (the state is -1 or 1)
        OpenOtherChannelBox(50000);
        LoginState& s = GetLoginState();
        if (++s.iReConnectCount > kMaxReConnects) {
            SetQuitFlag(true);
            AppendLogLine(true, kGameExitFile, "GameServerProcess 38(if ( iReConnectCount > 10 ))");
        }
    }
    GameServerSocket::SetLoggedIn(false);
}

void GameServerSocket::CheckAlive() {
    if (!IsConnected() || !RoadElapsed(lastAliveTime, alivePeriod)) return;
    lastAliveTime = timeGetTime();
    // the local skill list as text (nothing leaves outside the world)
    const User* users = GameData::Instance()->GetUsers();
    const bool local = users && IsValidUserIndex(g_localUserIndex);
    SendGameAliveCheck(local ? users[g_localUserIndex].skills.ToText() : std::string());
}

// ---- the messenger (nothing connects it)

void MessengerServerSocket::OnConnect(int result) {
    lastAliveTime = timeGetTime();
    LogRecord(0, __FILE__, __LINE__, nullptr).Write("messenger connected: %d", result);
}

void MessengerServerSocket::OnClose() { LogRecord(0, __FILE__, __LINE__, nullptr).Write("messenger closed"); }

void MessengerServerSocket::CheckAlive() {
    if (!IsConnected() || !RoadElapsed(lastAliveTime, alivePeriod)) return;
    lastAliveTime = timeGetTime();
    SendMessengerAliveCheck();
}

// ---- upkeep

void UpdateServerConnections() {
    ServerListSocket& serverList = GetServerListSocket();
    ChannelServerSocket& channel = GetChannelServerSocket();
    GameServerSocket& gameServer = GetGameServerSocket();
    serverList.CheckAlive();
    channel.CheckAlive();
    gameServer.CheckAlive();
    // A server gone silent while the player waits on it: the connection goes,
    // and the player is back where the connect started, by the way a close
    // during the login takes (the box connects the server before it again).
    if (serverList.awaitingLogin && RoadElapsed(serverList.awaitingSince, kLoginAnswerTimeoutMs)) {
        DisconnectServerList();
        OpenNoAnswerBox(kStateTitle, kMessageBoxPlain);  // START connects again
    }
    if (channel.awaitingList && RoadElapsed(channel.awaitingSince, kLoginAnswerTimeoutMs)) {
        DisconnectChannelServer();
        OpenNoAnswerBox(kStateServerSelect, kMessageBoxBackToServerList);
    }
    // while the UDP server is awaited the peer link's own three minutes run
    if (g_UdpAuthPending) gameServer.awaitingSince = timeGetTime();
    if (gameServer.awaitingLogin && RoadElapsed(gameServer.awaitingSince, kLoginAnswerTimeoutMs))
        LeaveLoginForChannelList(kNoAnswerTextKey, kNoAnswerTextDefault, kNoAnswerCountdown);
}

void GameServerSocket::SetLoggedIn(bool loggedIn) { SetGameServerLoggedIn(loggedIn); }
