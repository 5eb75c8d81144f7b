/*
 * Gives message handlers the link's key change and its teardown, in which login flags, both
 * sockets and the peer link go together.
 */
#include "online/road/GameServerLink.h"

#include "core/GameState.h"
#include "net/GameUdpSocket.h"
#include "net/Send.h"
#include "online/peer/PeerLink.h"
#include "online/road/RoadBoxes.h"
#include "online/road/ServerConnections.h"
#include "ui/MessageBox.h"
#include "online/road/ServerSockets.h"

void SetGameServerKey(const uint8_t key[16]) { GetGameServerSocket().SetKey(key); }

void DisconnectGameServer() {
    GameServerSocket& socket = GetGameServerSocket();
    // Close(false) brings no notification, so the flags that OnClose would clear are cleared by
    // hand around it.
    socket.awaitingLogin = false;
    socket.Close(false);
    GameServerSocket::SetLoggedIn(false);
    // the peer link lives only as long as the game server's session
    GetGameUdpSocket().Close();
    ResetPeerLink();
}

void LeaveLoginForChannelList(const char* key, const char* defaultUtf8, int countdown) {
    DisconnectGameServer();
    GAME_SUN = kStateChannelSelect;
    OpenRoadBox(key, defaultUtf8, countdown, kMessageBoxLeaveGameServer);
}
