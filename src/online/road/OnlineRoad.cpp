/*
 * Moves the player between the server list, a channel server and a game server by closing one
 * connection and opening the next. InstallServerScreenActions binds the screens' calls to the
 * connection functions and has to run before the screens can reach a server, since an unfilled
 * call does nothing. Leaving a game server also wipes the shared lists and flags of the session,
 * and the channel server is connected by a separate call afterwards.
 */
#include "online/road/OnlineRoad.h"

#include "items/TradeState.h"
#include "net/SessionRequests.h"
#include "online/OnlineSeams.h"
#include "online/peer/PeerLink.h"
#include "online/road/GameServerLink.h"
#include "online/road/LoginState.h"
#include "online/road/ServerConnections.h"
#include "online/road/ServerScreenActions.h"
#include "player/CharacterAssetSet.h"
#include "ui/UiState.h"
#include "world/MapInfo.h"
#include "world/Room.h"
#include "world/UserList.h"

void StartOnlineRoad() {
    // Closing comes first so that the new road starts with no connection or login wait left over
    // from an earlier one.
    CloseServerConnections();
    const ServerListEndpoint e = GetServerListEndpoint();
    ConnectServerList(e.address, e.port);
}

void LeaveGameServer(bool channelChange) {
    // the next village entry starts its music afresh
    if (channelChange && g_MapInfo) g_MapInfo->playingTrack = -1;
    // the game server and, with it, the peer socket of the session
    DisconnectGameServer();
    // nothing of the old session's place may stay: its users, rooms, battle
    // room, projectiles and rows
    for (UserList& list : g_ZoneUserLists) list.Clear();
    for (RoomListEntry& entry : g_RoomList) entry = RoomListEntry();
    g_OnlineSeams.InitRoomScreens();
    g_Room.ResetSlots();
    ClearPlaceLists();
    ClearAllUsers();
    // no keep-alive until the next own-player record
    g_InWorld = false;
    if (channelChange) {
        ClearTradeSlots();
        if (g_pUiState) g_pUiState->tradeCommandReady = 0;
    }
    DisconnectServerList();
}

void ReconnectChannel() {
    const LoginState& s = GetLoginState();
    // Guards the array index: -1 or kServerRows takes the else branch with the global address and
    // port, 0 to kServerRows - 1 uses the stored row.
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

void InstallServerScreenActions() {
    ServerScreenActions& a = GetServerScreenActions();
    // The screens pass ports as int while the connections take 16 bits; 0 to 65535 pass unchanged.
    auto port16 = [](int port) { return static_cast<uint16_t>(port); };
    a.ConnectServerList = [port16](const std::string& address, int port) { ConnectServerList(address, port16(port)); };
    a.DisconnectServerList = &DisconnectServerList;
    a.SendServerListInfo = &SendServerListInfo;
    a.ConnectChannelServer = [port16](const std::string& address, int port) {
        ConnectChannelServer(address, port16(port));
    };
    a.DisconnectChannelServer = &DisconnectChannelServer;
    a.SendChannelInfo = &SendChannelInfo;
    a.SendCharacterCreate = &SendCharacterCreate;
    a.SendCharacterDelete = &SendCharacterDelete;
    a.ConnectGameServer = [port16](const std::string& address, int port) {
        return ConnectGameServer(address, port16(port));
    };
    a.ClearUdpAuthPending = [] { g_UdpAuthPending = 0; };
}
