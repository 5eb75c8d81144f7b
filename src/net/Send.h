// The front doors every request and peer message leaves through. They apply
// the game's own rules (the login gate, the peer index range) and hand what
// passes to the installed SendSink: the real connections once they exist, a
// SendRecorder in tests. With no sink the client is offline: requests and
// peer messages go nowhere, are counted, and nothing waits for them.
//
// May be called from the main thread and the peer receive thread; the sink
// does its own locking.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "net/Packet.h"

// Peer messages go to rows 0..399, the players of the current place.
inline constexpr int kPeerUserCount = 400;

class SendSink {
public:
    virtual ~SendSink() = default;
    virtual bool GameServerConnected() const = 0;
    // One game-server frame: the opcode (the sign-extended type byte) and the
    // whole request, type byte first, as its body. False when the connection refused it.
    virtual bool SendGameServerPacket(uint16_t opcode, std::span<const uint8_t> body) = 0;
    // The UDP peer socket is open.
    virtual bool PeerLinkOpen() const = 0;
    // One peer message for a row 0..399. The peer link picks the address
    // (relay, public, or LAN when direct) and sends nothing to the local user.
    virtual void SendPeerPacket(int userIndex, uint16_t opcode, std::span<const uint8_t> body, bool direct) = 0;
    // One peer message to an address rather than a row (the answers that go
    // back to a datagram's source). A sink without it sends nothing.
    virtual void SendPeerPacketTo(const SockAddr& to, uint16_t opcode, std::span<const uint8_t> body) {
        (void)to, (void)opcode, (void)body;
    }
};

// Installs the sink (null: offline) and returns the one it replaces.
SendSink* SetSendSink(SendSink* sink);
SendSink* CurrentSendSink();

// Set by the login result; cleared at every connect and close of the game server.
void SetGameServerLoggedIn(bool loggedIn);
bool GameServerLoggedIn();
// Connected to the game server and logged in: the game is online.
bool GameServerOnline();

// Sends one request whose first byte is its type. Before the login only a
// type byte that is 0 or negative as a signed byte passes. True when the
// connection took it.
bool SendToGameServer(const uint8_t* request, size_t length);
bool SendToGameServer(const PayloadWriter& request);

// Relayable peer messages; indexes outside 0..399 are ignored.
void SendUdpToUser(int userIndex, uint16_t opcode, const PayloadWriter& message);
// Direct-only peer messages (never the relay): -1 for an index outside 0..399, else 0.
int SendUdpToUserDirect(int userIndex, uint16_t opcode, const PayloadWriter& message);

// A peer message to an address (a datagram's source), never to the relay.
void SendUdpToAddress(const SockAddr& to, uint16_t opcode, const PayloadWriter& message);

// What the front doors dropped since the last reset: the tests' view of the
// counters and their reset.
struct SendDropCounts {
    uint32_t beforeLogin = 0;   // held back by the login gate
    uint32_t noConnection = 0;  // no game-server connection (offline)
    uint32_t refused = 0;       // empty, longer than a frame carries, or overflowed while built
    uint32_t noPeerLink = 0;    // peer message with no open peer socket
};
SendDropCounts GetSendDropCounts();
void ResetSendDropCounts();
