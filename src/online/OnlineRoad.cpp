/*
 * Moves the client between the server list, channel and game server connections, dropping the old
 * link before opening the next.
 */
#include "online/OnlineRoad.h"

#include "online/LoginState.h"
#include "online/ServerConnections.h"
#include "player/CharacterAssetSet.h"

void StartOnlineRoad() {
    CloseServerConnections();
    const ServerListEndpoint e = GetServerListEndpoint();
    ConnectServerList(e.address, e.port);
}

void LeaveGameServer() {
    GameServerSocket& game = GetGameServerSocket();
    game.awaitingLogin = false;
    game.Close(false);
    game.SetLoggedIn(false);
    ClearAllUsers();
    DisconnectServerList();
}

// The server row picked in the list decides the address; without a valid row, such as -1, the
// command line's address and port are used.
void ReconnectChannel() {
    const LoginState& s = GetLoginState();
    if (s.selectedServer >= 0 && s.selectedServer < kServerRows) {
        const ServerEntry& row = s.servers[s.selectedServer];
        ConnectChannelServer(row.address, row.port);
    } else {
        ConnectChannelServer(g_ServerAddress, static_cast<uint16_t>(g_ServerPort));
    }
}

void BackToServerList() {
    DisconnectChannelServer();
    const ServerListEndpoint e = GetServerListEndpoint();
    ConnectServerList(e.address, e.port);
}
