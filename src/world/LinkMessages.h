// The peer link's own messages, which carry no target index: the address
// notice (24), the room link probe (38), the second connect (43) and its echo
// (44), and the keep-alive ping (60). Direct messages never take the relay.
#pragma once
#include <cstdint>

#include "net/SockAddr.h"

inline constexpr uint16_t kPeerAddressNotice = 24;
inline constexpr uint16_t kPeerLinkProbe = 38;
inline constexpr uint16_t kPeerSecondConnect = 43;
inline constexpr uint16_t kPeerSecondConnectEcho = 44;
inline constexpr uint16_t kPeerPing = 60;

// 24 to a datagram's source: the local index.
void SendUdpAddressReply(const SockAddr& to);
// 24 directly to every other player of the place whose row is present and
// whose link is established: the room's seats in a match, else the local
// zone's list; nobody in a negative game state.
void SendUdpAddressRefresh();
// 38 directly to every other occupied seat: the local index.
void SendUdpRoomProbe();
// 43 directly to the player: the local index, x, y and fight flag.
void SendSecondConnect(int userIndex);
// 44 to the requester's source: the requester's index, then the local index.
void SendUdpSecondConnectEcho(const SockAddr& to, int requester);
// 60 to the player: the local index, then the player's (a relayed player's
// keep-alive is the fight flag, world/PlaceMessages.h, as the relay drops 60).
void SendUdpPing(int userIndex);
