// The room road of the room end-to-end tests, for two clients on the loopback
// servers: both come into the village; the game server moves A (client 0,
// user 0) into the room lobby's zone, whose entry opens the lobby, and A
// creates a room (F2, a cell of the creation grid, Enter). Once the room
// flow has the room, B (client 1), which heard of it in the village, is moved
// into the lobby too and quick-joins it (F3). B readies (F5) and A starts
// (F5) once it shows B ready; the server holds each until the other client
// has shown the waiting room before it. Both load the match, and each script
// goes on with its play after its first probe in the match (state 9).
#pragma once
#include <string>

#include "TwoClients.h"
#include "servers/Rooms.h"

namespace two_clients {

inline constexpr int kRoomLevel = 5;  // a graded room of levels 1..10, which quick join may pick
inline constexpr int kHostFighter = 0, kGuestFighter = 2;

// Fills the setup's folders, users, scripts and its work beside the clients;
// afterEntry holds the flow's roads already.
void TakeTheRoomRoad(Setup& setup, Loopback& net, const wire::RoomFlow& flow, int gridX, int gridY,
                     const std::string& hostPlay, const std::string& guestPlay);

// Probes every `every` ms for this long.
std::string ProbeFor(int ms, int every = 300);

}  // namespace two_clients
