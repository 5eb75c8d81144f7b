/*
 * Drives the game-server connection through its callbacks and gives outgoing requests their way
 * onto the wire. A connect starts the wait for the login answer, received bodies go to the
 * dispatcher, and a loss chooses its box by how far the player had come. GameServerSink wraps
 * requests in packets for the server socket and passes peer traffic on to the peer link.
 */
#include <cstdio>
#include <span>
#include <string>

#include "core/GameState.h"
#include "core/Logs.h"
#include "items/Quest.h"
#include "net/GameUdpSocket.h"
#include "net/Send.h"
#include "net/SessionRequests.h"
#include "online/road/GameDispatcher.h"
#include "online/road/LoginState.h"
#include "online/peer/PeerLink.h"
#include "online/road/RoadBoxes.h"
#include "online/road/ServerConnections.h"
#include "player/User.h"
#include "platform/Clock.h"
#include "platform/TextCodec.h"
#include "ui/MessageBox.h"

namespace {

constexpr uint8_t kLoginResultType = 1;

}  // namespace

int ConnectGameServer(const std::string& address, uint16_t port) {
    return GetGameServerSocket().Connect(address, port);
}

void GameServerSocket::SetLoggedIn(bool loggedIn) { SetGameServerLoggedIn(loggedIn); }
bool GameServerSocket::LoggedIn() const { return GameServerLoggedIn(); }

void GameServerSocket::OnConnect(int result) {
    g_QuestTracker.Clear();
    lastAliveTime = timeGetTime();
    SetLoggedIn(false);
    // A failed connect (nonzero result) starts no wait, as no login answer can come.
    awaitingLogin = result == 0;
    awaitingSince = timeGetTime();
}

void GameServerSocket::OnReceive(Packet& packet) {
    const uint16_t length = packet.GetBodyLength();
    if (length == 0) return;
    const uint8_t* body = packet.GetBuffer() + Packet::kHeaderSize;
    // Cleared ahead of the dispatch, so a refused login ends the wait just as an accepted one
    // does.
    if (body[0] == kLoginResultType) awaitingLogin = false;
    DispatchGameMessage(std::span<const uint8_t>(body, length));
}

void GameServerSocket::OnClose() {
    awaitingLogin = false;
    if (GAME_SUN > kStateFighterSelect) {
        OpenRoadBox("_TEXT_MSGBOX_DISCONECTED_FROM_SERVER__", "서버와의 연결이 끊어졌습니다.", 50000, kMessageBoxQuit);
    } else {
        // lost during the login (the state is -1 or 1)
        OpenOtherChannelBox(50000);
        LoginState& s = GetLoginState();
        // Counted before the comparison: with the limit of 10, the eleventh loss sets the quit
        // flag. Entering the village puts the count back to 0.
        if (++s.iReConnectCount > kMaxReConnects) {
            SetQuitFlag(true);
            AppendLogLine(true, kGameExitFile, "GameServerProcess 38(if ( iReConnectCount > 10 ))");
        }
    }
    SetLoggedIn(false);
}

void GameServerSocket::CheckAlive() {
    if (!IsConnected() || !RoadElapsed(lastAliveTime, alivePeriod)) return;
    lastAliveTime = timeGetTime();
    // the local skill list as text (nothing leaves outside the world)
    const User* users = GetUsers();
    const bool local = users && IsValidUserIndex(g_localUserIndex);
    // Without a valid local row the check still goes out, with an empty text.
    SendGameAliveCheck(local ? users[g_localUserIndex].skills.ToText() : std::string());
}

// ---- the requests' way out

namespace {

class GameServerSink final : public SendSink {
public:
    bool GameServerConnected() const override { return GetGameServerSocket().IsConnected(); }
    bool SendGameServerPacket(uint16_t opcode, std::span<const uint8_t> body) override {
        Packet p(opcode);
        p.Write(body.data(), body.size());
        // Send answers 0 for success, which becomes true here.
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

// Built at the first call and shared from then on; it holds no state and looks the sockets up at
// each use.
SendSink& GameServerSendSink() {
    static GameServerSink sink;
    return sink;
}
