// What game-message handlers need of the game-server connection.
#pragma once
#include <cstdint>

// Installs the server-issued key for every later frame of the connection.
void SetGameServerKey(const uint8_t key[16]);
// Closes the connection without notification (no close box, no reconnect
// count), and with it the UDP socket and the peer link's phases.
void DisconnectGameServer();
// Gives up the login on the game server (silence, no peer link): the
// connection goes as above and the player is on the channel list with the
// key's box, whose closing connects the channel server again, so that the
// list's refresh and delete have a connection to speak on.
void LeaveLoginForChannelList(const char* key, const char* defaultUtf8, int countdown);
