/*
 * Tests each outgoing request and peer message against shared state, the installed sink and the
 * login flag, and passes on what survives. The game-server path checks size first, then the login
 * gate, then the connection, so a dropped request counts under the first test it fails. The peer
 * path checks for overflow, then for an open link, and does not look at the login flag. Sink, flag
 * and counters are atomics, so no lock is taken here.
 */
#include "net/Send.h"

#include <atomic>

namespace {
std::atomic<SendSink*> g_sink{nullptr};
std::atomic<bool> g_loggedIn{false};

struct DropCounters {
    std::atomic<uint32_t> beforeLogin{0};
    std::atomic<uint32_t> noConnection{0};
    std::atomic<uint32_t> refused{0};
    std::atomic<uint32_t> noPeerLink{0};
} g_dropped;


// Loads the sink once and hands that pointer back, so the caller sends through the very sink whose
// link was tested, even if SetSendSink swaps it meanwhile.
bool PeerLinkReady(const PayloadWriter& message, SendSink*& sink) {
    if (message.Overflowed()) {
        ++g_dropped.refused;
        return false;
    }
    sink = g_sink.load();
    if (!sink || !sink->PeerLinkOpen()) {
        ++g_dropped.noPeerLink;
        return false;
    }
    return true;
}

bool IsPeerIndex(int userIndex) { return userIndex >= 0 && userIndex < kPeerUserCount; }

void SendPeer(int userIndex, uint16_t opcode, const PayloadWriter& message, bool direct) {
    SendSink* sink = nullptr;
    if (PeerLinkReady(message, sink)) sink->SendPeerPacket(userIndex, opcode, message.Bytes(), direct);
}
}  // namespace

SendSink* SetSendSink(SendSink* sink) { return g_sink.exchange(sink); }
SendSink* CurrentSendSink() { return g_sink.load(); }

void SetGameServerLoggedIn(bool loggedIn) { g_loggedIn = loggedIn; }
bool GameServerLoggedIn() { return g_loggedIn; }

bool GameServerOnline() {
    const SendSink* sink = CurrentSendSink();
    return sink && sink->GameServerConnected() && GameServerLoggedIn();
}

bool SendToGameServer(const uint8_t* request, size_t length) {
    // A frame carries no more; a longer one would only be refused by the socket.
    if (!request || length == 0 || length > kMaxPayload) {
        ++g_dropped.refused;
        return false;
    }
    // Read as signed, types 0x01 to 0x7F wait for the login, while 0 and 0x80 to 0xFF pass.
    int8_t type = static_cast<int8_t>(request[0]);
    if (!g_loggedIn && type > 0) {
        ++g_dropped.beforeLogin;
        return false;
    }
    SendSink* sink = g_sink.load();
    if (!sink || !sink->GameServerConnected()) {
        ++g_dropped.noConnection;
        return false;
    }
    // Widening through int16_t keeps the sign: type byte 0xFE becomes opcode 0xFFFE.
    return sink->SendGameServerPacket(static_cast<uint16_t>(static_cast<int16_t>(type)), {request, length});
}

bool SendToGameServer(const PayloadWriter& request) {
    // A request that did not fit while it was built is incomplete.
    if (request.Overflowed()) {
        ++g_dropped.refused;
        return false;
    }
    return SendToGameServer(request.Data(), request.Size());
}

void SendUdpToUser(int userIndex, uint16_t opcode, const PayloadWriter& message) {
    if (IsPeerIndex(userIndex)) SendPeer(userIndex, opcode, message, false);
}

// A result of 0 says only that the index was in range; a message dropped for overflow or a closed
// link returns 0 too.
int SendUdpToUserDirect(int userIndex, uint16_t opcode, const PayloadWriter& message) {
    if (!IsPeerIndex(userIndex)) return -1;
    SendPeer(userIndex, opcode, message, true);
    return 0;
}

void SendUdpToAddress(const SockAddr& to, uint16_t opcode, const PayloadWriter& message) {
    SendSink* sink = nullptr;
    if (PeerLinkReady(message, sink)) sink->SendPeerPacketTo(to, opcode, message.Bytes());
}

SendDropCounts GetSendDropCounts() {
    return {g_dropped.beforeLogin, g_dropped.noConnection, g_dropped.refused, g_dropped.noPeerLink};
}

void ResetSendDropCounts() {
    g_dropped.beforeLogin = 0;
    g_dropped.noConnection = 0;
    g_dropped.refused = 0;
    g_dropped.noPeerLink = 0;
}
