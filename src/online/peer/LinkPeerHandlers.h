// The peer messages of the link itself, rows of the peer message table: the
// UDP server's connect reply (3), the address notice (24), the relay's end for
// a row (25), the waiting room's link probe (38) and its reply (39), the second
// connect (43) and its echo (44), and the keep-alive ping (60). Each reads the
// fields after the message number and gives the row whose receipt is stamped,
// or -1.
#pragma once

#include "online/peer/PeerMessageTable.h"

int HandleUdpConnect(PayloadReader& in, const PeerDatagram& datagram);
int HandleUdpAddressNotice(PayloadReader& in, const PeerDatagram& datagram);
int HandleUdpRelayOff(PayloadReader& in, const PeerDatagram& datagram);
int HandleUdpLinkProbe(PayloadReader& in, const PeerDatagram& datagram);
// The round trip counts to the datagram's arrival, not to the step that applies it.
int HandleUdpLinkProbeReply(PayloadReader& in, const PeerDatagram& datagram);
int HandleUdpSecondConnect(PayloadReader& in, const PeerDatagram& datagram);
int HandleUdpSecondConnectEcho(PayloadReader& in, const PeerDatagram& datagram);
int HandleUdpPing(PayloadReader& in, const PeerDatagram& datagram);
