// The peer messages that keep the objects of a room match in step with the
// client that decides them (the ball 17, the gatekeepers 18, the jewel 22,
// the countdown 23, the falling objects 33, the typing words 35 and 36, the
// item slots 30 and 31) and the UDP server's pushes of castle values (26) and
// room-list kinds (48). None of them stamps a sender: each returns -1. An
// index outside its table drops the message without effect.
#pragma once

#include "online/peer/PeerMessageTable.h"

inline constexpr int kGatekeeperHitSound = 13;
inline constexpr int kCastleFlashSound = 13;
inline constexpr int kRoomItemTakenSound = 17;
// Words enter at the right edge of the screen, whatever the sender showed.
inline constexpr int16_t kTypingWordStartX = 800;

// The host's ball: last sender, x, y, motion, vx, vy.
int HandleUdpBallState(PayloadReader& in, const PeerDatagram& datagram);
// Side 1 is team 'A''s gate, 2 team 'B''s.
int HandleUdpGatekeeperHp(PayloadReader& in, const PeerDatagram& datagram);
// -1 throws the jewel up; a user index makes that user its holder.
int HandleUdpJewelHolder(PayloadReader& in, const PeerDatagram& datagram);
int HandleUdpRoomCountdown(PayloadReader& in, const PeerDatagram& datagram);
int HandleUdpCastleValue(PayloadReader& in, const PeerDatagram& datagram);
int HandleUdpRoomItemSpawn(PayloadReader& in, const PeerDatagram& datagram);
int HandleUdpRoomItemTaken(PayloadReader& in, const PeerDatagram& datagram);
int HandleUdpRoomDropSpawn(PayloadReader& in, const PeerDatagram& datagram);
int HandleUdpTypingWordShow(PayloadReader& in, const PeerDatagram& datagram);
int HandleUdpTypingWordClear(PayloadReader& in, const PeerDatagram& datagram);
// Kind 1 only: a room's kind and item-use flag.
int HandleUdpRoomListKind(PayloadReader& in, const PeerDatagram& datagram);
