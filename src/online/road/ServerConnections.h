// The three connections of the login road: the server-list server, one
// channel server from its list, and the game server of one channel from the
// channel server's list. Each lives for the whole run; at most one of them is
// connected at a time. Main thread only (Send of the game server excepted).
// What each socket does with its events is in online/road/ServerSockets.h.
#pragma once
#include <cstdint>
#include <string>

#include "online/road/ServerSockets.h"

GameServerSocket& GetGameServerSocket();
ChannelServerSocket& GetChannelServerSocket();
ServerListSocket& GetServerListSocket();
// Made on first use: nothing in the game asks for it.
MessengerServerSocket& GetMessengerServerSocket();

// ---- the server list
// Connects (a host name is looked up first); on failure the title with its
// failure box. Stamps the connect and list-request times either way.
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

// ---- the messenger
// Connects (a host name is looked up first), then logs in: 0, or -1 when the
// connect failed. No box either way.
int ConnectMessengerServer(const std::string& address, uint16_t port);
// The messenger's login and keep-alive have no message: they only log.
void SendMessengerAuthLogin();
void SendMessengerAliveCheck();

// The requests' way out through the game-server connection (net/Send.h);
// installed at start-up when the road is configured.
class SendSink;
SendSink& GameServerSendSink();

// Closes every connection without notification, the peer socket too
// (shut-down, a new road, tests).
void CloseServerConnections();
