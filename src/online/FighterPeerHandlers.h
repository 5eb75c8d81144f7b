// The peer messages that move another player's puppet row: its action state
// (5) and its movement (7). Each writes the sender's row so that the local
// state machine replays the action from its first frame, and returns the
// sender (-1 when the index is outside 0..399 or names no player, which
// changes nothing).
#pragma once

#include "online/PeerMessageTable.h"

inline constexpr int kPeerStunSound = 324;

// kind 1 full state, 2 a one-pixel walk nudge, 3 the facing only, 4 forced hurt.
int HandleUdpActionState(PayloadReader& in, const PeerDatagram& datagram);
// The drift (0 none, 1 left, 2 right; 3 and 4 while running), the state, a
// grounded flag, the speed and the vertical impulse.
int HandleUdpMoveState(PayloadReader& in, const PeerDatagram& datagram);
