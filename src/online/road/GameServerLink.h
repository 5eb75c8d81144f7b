// What game-message handlers need of the game-server connection.
#pragma once
#include <cstdint>

// Installs the server-issued key for every later frame of the connection.
void SetGameServerKey(const uint8_t key[16]);
// Closes the connection without notification (no close box, no reconnect
// count), and with it the UDP socket and the peer link's phases.
void DisconnectGameServer();
