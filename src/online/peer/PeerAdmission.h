// Who may speak: the check a peer datagram passes before its message is
// applied. It is a pure function of the message, its source, the addresses
// the rows are known by and the UDP server's address (which is also the
// relay's); the relay is told apart by address and port, since on one host or
// behind one NAT every source shares the IPv4 part. The live inputs (the
// server's address as the link set it, the rows as they stand) are below.
#pragma once
#include <cstdint>
#include <span>

#include "net/SockAddr.h"

// Rows a peer index may name.
inline constexpr int kPeerRowCount = 400;
inline bool IsPeerRow(int index) { return index >= 0 && index < kPeerRowCount; }
// An index field that may also say "nobody".
inline bool IsPeerRowOrNone(int index) { return index == -1 || IsPeerRow(index); }

// What the link knows of one row.
struct PeerRowAddresses {
    bool present = false;  // a player holds the row
    SockAddr publicAddress;
    SockAddr lanAddress;
};

class PeerAddressBook {
public:
    virtual ~PeerAddressBook() = default;
    // index is 0..399.
    virtual PeerRowAddresses Row(int index) const = 0;
    // The row's player stands in the local user's current place.
    virtual bool InPlace(int index) const = 0;
};

enum class PeerAdmission {
    kAccepted,
    // The second connect (43) or the address notice (24) of a row of the
    // current place from a source it is not known by: the peer link may learn
    // the source as that row's address.
    kMayLearn,
    kNotFromServer,  // a server's message (3, 25, 26, 30, 48) from elsewhere
    kBadIndex,       // the sender index lies outside 0..399 or the body lacks it
    kUnknownSource,  // neither a known address of the sender (or any peer) nor the relay
};
inline bool IsAdmitted(PeerAdmission a) { return a == PeerAdmission::kAccepted || a == PeerAdmission::kMayLearn; }

// number: the message number 0..60; body: the frame's body (the target
// index first where the message has one). Numbers outside 0..60 pass: the
// dispatcher ignores them.
PeerAdmission AdmitPeerMessage(int number, std::span<const uint8_t> body, const SockAddr& source,
                               const PeerAddressBook& book, const SockAddr& udpServer);

// The body offset of the sender index of a message, -1 when it names none.
int PeerSenderOffset(int number, std::span<const uint8_t> body);

// ---- the live inputs

// The channel's UDP server for the local index group, which is also the relay;
// the peer link sets it at the village entry.
void SetPeerServerAddress(const SockAddr& address);
SockAddr GetPeerServerAddress();

// The rows as they stand: a row is in the current place when a player holds
// it and it sits in the local user's room (seats and extra members) or in the
// local user's zone list.
bool IsRowInCurrentPlace(int row);
class LivePeerAddressBook final : public PeerAddressBook {
public:
    PeerRowAddresses Row(int index) const override;
    bool InPlace(int index) const override { return IsRowInCurrentPlace(index); }
};

// The check hook of the peer link: may this datagram speak, and may its
// second connect or address notice teach the link its source?
PeerAdmission AdmitLivePeerMessage(int number, std::span<const uint8_t> body, const SockAddr& source);
