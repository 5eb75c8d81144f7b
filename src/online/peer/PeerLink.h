// The peer link: where a peer message goes (the relay, a player's public
// address, or its LAN address for direct messages behind one public address),
// the registration with the channel's UDP server, the second-connect handshake
// with its fallbacks to the relay, keep-alives and time-outs, and the waiting
// room's link probe. Everything here runs on the main thread: the receive
// thread only queues datagrams, and the pump hands the link messages to their
// handlers (online/peer/LinkPeerHandlers.h) with the time each datagram arrived.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "net/Packet.h"
#include "net/SockAddr.h"

// The link's messages to and from the UDP server, and the probe's reply (the
// others are in world/LinkMessages.h).
inline constexpr uint16_t kPeerUdpAuth = 0;
inline constexpr uint16_t kPeerUdpConnect = 3;
inline constexpr uint16_t kPeerUdpReauth = 4;
inline constexpr uint16_t kPeerUdpRelayOff = 25;
inline constexpr uint16_t kPeerUdpLinkProbeReply = 39;

// Timings of the link (ms).
inline constexpr uint32_t kUdpAuthRetryMs = 999;          // resent after more than this
inline constexpr uint32_t kUdpAuthGiveUpMs = 180000;      // the firewall box
inline constexpr uint32_t kUdpReauthMs = 20000;           // periodic re-registration
inline constexpr uint32_t kAddressNoticeMs = 20000;       // periodic address notice
inline constexpr uint32_t kWorldConnectTryMs = 500;       // second connects in the world
inline constexpr uint32_t kRoomConnectTryMs = 333;        // and in the room
inline constexpr uint32_t kWorldRelayFallbackMs = 10000;  // pending this long: the relay
inline constexpr uint32_t kRoomRelayFallbackMs = 8000;
inline constexpr uint32_t kWorldPhaseEndMs = 5999999;  // the world phase ends after more than this
inline constexpr uint32_t kRoomPhaseEndMs = 9999;      // and the room phase
inline constexpr uint32_t kPingSilenceMs = 999;        // a ping after more than this

// Register again with the UDP server every 20 s when set (the login results
// that enter the village say).
extern uint8_t g_UdpServerCheck;
// Set from the village entry until the UDP server answers (or the upkeep gives up).
extern uint8_t g_UdpAuthPending;
// Restarted by the village entry, the server's connect reply and the messages
// that start peer connections.
extern uint32_t g_UdpPhaseTime;
// The world and room connect phases.
extern uint8_t g_WorldPeerConnect;
extern uint8_t g_RoomPeerConnect;

// The link's own timers.
struct PeerLinkTimers {
    uint32_t authWaitStart = 0;     // the three-minute registration wait
    uint32_t reauthStamp = 0;       // the last periodic re-registration
    uint32_t addressNoticeTime = 0; // the last periodic address notice
};
extern PeerLinkTimers g_PeerLinkTimers;
// Everything above back to its start (start-up and tests).
void ResetPeerLink();

// The UDP server for the local index (which is also the relay): the selected
// channel's IPv4 address, its port + 10 + (index mod 10). The registration
// makes it the dispatcher's server address (online/PeerDispatcher.h).
SockAddr UdpServerAddressFor(int localIndex);
// Registration (opcode 0 at the village entry, 4 later): i16 local index,
// i32 the socket's bound port, i16 index mod 10, to the UDP server.
void SendUdpAuth(uint16_t opcode);
// The peer socket on the local port (or the bind-port override; a free port
// when that is taken), unless it is open already: the port bound, 0 when none
// could be. The game server's key opens it, so that the login request reports
// the port peers will reach.
uint16_t OpenPeerSocket(uint16_t localPort);
// The village entry after the login: the pending registration, the socket
// (opened as above when it is not yet) and the first UdpAuth. False when no
// port could be bound.
bool StartVillageLink(uint16_t localPort);
// Match loading's re-registration once its peer phase ends.
void SendPeriodicReauth();
// While the registration is pending: UdpAuth again after more than 999 ms and,
// three minutes after waitStart (restarted then), the firewall box, which ends
// the wait where the player is. True when it gave up.
bool StepPendingRegistration(uint32_t& waitStart);

// What the game messages that start peer connections set: the world phase,
// the phase time (now) and the registration stamp (now).
void SetWorldPeerConnect(uint8_t on);
void RestartUdpPhaseTime();
void StampUdpRegistration();

// The routing the send sink calls for one built peer message (body with its
// target, if any): relayed players through the UDP server, else the public
// address; direct messages never go to the relay and use the LAN address when
// both players share a public IPv4 address. Nothing to the local user or a
// row outside 0..399. The last send time of the row is stamped.
void RoutePeerPacket(int userIndex, uint16_t opcode, std::span<const uint8_t> body, bool direct);
// One built message to an address, as it stands (the sink's answers to a
// datagram's source, and the registration).
void SendPeerPacketToAddress(const SockAddr& to, uint16_t opcode, std::span<const uint8_t> body);

// The relay is the UDP server's address and port (on one host, or behind one
// NAT, every source may share the IPv4 address).
bool IsRelaySource(const SockAddr& source);
// The public address of the row becomes the source, but only while this
// client's handshake with it is pending, only for a row of the current place
// (IsRowInCurrentPlace, online/peer/PeerAdmission.h) other than the local one,
// and never from the relay. True when learnt.
bool LearnPeerAddress(int row, const SockAddr& source);

// The last receive time of a row 0..399.
void TouchUser(int row, uint32_t when);
// Keep-alives and time-outs apply now.
bool IsPeerLinkActive();
// Keep-alive: pings every player of the local zone not sent to for more than 999 ms.
void PingPeers();
// Time-out: a silent player of the local zone leaves the place (an established
// direct link falls back to the relay first). The number handled.
int CheckPeerTimeouts();
// The per-step upkeep: registration retries, second connects and their
// fallbacks, phase ends, re-registration and the address notice.
void UpdatePeerLink();
// The common per-step update's one call: UpdatePeerLink, PingPeers, CheckPeerTimeouts.
void RunPeerLinkStep();

// One line of the link's log, for whoever reads the console of a test run (game text).
void LogPeerLine(const std::string& line);

// The 20-second address notice: SendUdpAddressRefresh (world/LinkMessages.h).
void RefreshPeerAddresses();

// The probe's connection gauge width for a round trip (ms).
int16_t ConnectionGaugeFor(int32_t roundTripMs);
