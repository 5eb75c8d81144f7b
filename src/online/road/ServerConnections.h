// The three connections of the login road: the server-list server, one
// channel server from its list, and the game server of one channel from the
// channel server's list. Each lives for the whole run; at most one of them is
// connected at a time. Main thread only (Send of the game server excepted).
#pragma once
#include <cstdint>
#include <string>

#include "net/ClientSocket.h"

// How long a connection waits for the answer that ends its login step (the
// server list's login result, the channel's list, the game server's login
// result) before it gives up, instead of holding the player for good.
inline constexpr uint32_t kLoginAnswerTimeoutMs = 30000;

class ServerListSocket final : public ClientSocket {
public:
    void OnReceive(Packet& packet) override;
    void OnConnect(int result) override;
    void OnClose() override;
    // Sends the keep-alive when connected and the period has passed.
    void CheckAlive();

    uint32_t lastAliveTime = 0;
    uint32_t alivePeriod = 20000;
    bool awaitingLogin = false;  // connected, its login result not yet in
    uint32_t awaitingSince = 0;
};

class ChannelServerSocket final : public ClientSocket {
public:
    void OnReceive(Packet& packet) override;
    void OnConnect(int result) override;
    void OnClose() override;
    void CheckAlive();

    uint32_t lastAliveTime = 0;
    uint32_t alivePeriod = 20000;
    bool awaitingList = false;  // connected, the login result or the list not yet in
    uint32_t awaitingSince = 0;
};

class GameServerSocket final : public ClientSocket {
public:
    void OnReceive(Packet& packet) override;
    void OnConnect(int result) override;
    void OnClose() override;
    void CheckAlive();
    // Opens the request gate (the login result).
    void SetLoggedIn(bool loggedIn);
    bool LoggedIn() const;

    uint32_t lastAliveTime = 0;
    uint32_t alivePeriod = 40000;
    bool awaitingLogin = false;  // connected, the login result not yet in
    uint32_t awaitingSince = 0;
};

// Built into the client but never made or connected.
class MessengerServerSocket final : public ClientSocket {
public:
    void OnReceive(Packet&) override {}
    void OnConnect(int result) override;
    void OnClose() override {}
    void CheckAlive();

    uint32_t lastAliveTime = 0;
    uint32_t alivePeriod = 20000;
};

GameServerSocket& GetGameServerSocket();
ChannelServerSocket& GetChannelServerSocket();
ServerListSocket& GetServerListSocket();

// ---- the server list
// Connects (a host name is looked up first); on failure the server list with
// its failure box. Stamps the connect and list-request times either way.
int ConnectServerList(const std::string& address, uint16_t port);
void DisconnectServerList();
void SendServerListAuthLogin();
void SendServerListInfo();
void SendServerListAliveCheck();

// ---- the channel server
int ConnectChannelServer(const std::string& address, uint16_t port);
void DisconnectChannelServer();
void SendChannelAuthLogin();
void SendChannelInfo();
// character 0..11
void SendCharacterCreate(const std::string& nickname, int character);
void SendCharacterDelete();
void SendChannelAliveCheck();

// ---- the game server
// The channel list's connect: 0, or -1 when it failed. The login that follows
// must answer within kLoginAnswerTimeoutMs.
int ConnectGameServer(const std::string& address, uint16_t port);

// The requests' way out through the game-server connection (net/Send.h);
// installed at start-up when the road is configured.
class SendSink;
SendSink& GameServerSendSink();

// The messages of the two list servers, by opcode. A message that does not
// decode is dropped whole. Exposed for tests and the fuzz targets.
void HandleServerListMessage(Packet& packet);
void HandleChannelMessage(Packet& packet);

// The upkeep of the common per-step update: the keep-alives of the three
// connections and the time-outs of their login steps.
void UpdateServerConnections();

// Closes every connection without notification (shut-down, tests).
void CloseServerConnections();

// The file the end of the lost logins is noted in.
inline constexpr const char* kGameExitFile = "GameExit.txt";
