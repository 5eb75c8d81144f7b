// The peer messages 0..60 and the handler of each. A handler reads the
// message's fields (behind the target index, where the message has one) from
// a cursor; a field past the end throws InvalidPacketException, which the
// dispatcher catches around the one message. It returns the row whose receipt
// is stamped (the sender it applied), or -1: a handler that drops its message,
// or whose message names nobody, stamps nobody.
//
// A handler lands by filling its row in PeerMessageTable.cpp with a function
// of this library, declared in its family's header.
#pragma once
#include <cstdint>

#include "net/Packet.h"
#include "net/SockAddr.h"
#include "online/peer/PeerAdmission.h"

inline constexpr int kPeerMessageCount = 61;

struct PeerDatagram {
    int number = 0;
    SockAddr source;
    uint32_t receivedMs = 0;  // when the receive thread took it
    PeerAdmission admission = PeerAdmission::kAccepted;
};

using PeerMessageHandler = int (*)(PayloadReader& in, const PeerDatagram& datagram);

struct PeerMessageEntry {
    int number;
    const char* name;            // null: the client takes no action on the number
    bool targeted;               // the body begins with the i16 target index
    PeerMessageHandler handler;  // null: the handler has not landed yet
};

// The row of a number 0..60.
const PeerMessageEntry& PeerMessageEntryOf(int number);
