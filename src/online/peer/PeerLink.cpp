/*
 * Registers the local socket with the channel's UDP server, which also serves as relay, and keeps
 * up a path to each other player. StartVillageLink opens the socket and sends the first
 * registration; RunPeerLinkStep then does the upkeep, first retries and second connects, then
 * pings, then time-outs. StepHandshake and CheckPeerTimeouts turn on a row's viaRelay flag when
 * the straight path fails, and RoutePeerPacket reads it to pick the destination. The phase flags
 * and timers at the top are shared by these steps and by the game messages that start connections.
 */
#include "online/peer/PeerLink.h"

#include <cstdio>
#include <string>

#include "core/GameState.h"
#include "core/ZoneId.h"
#include "fight/FighterMessages.h"
#include "media/TextTable.h"
#include "net/FramePacket.h"
#include "net/GameUdpSocket.h"
#include "net/Packet.h"
#include "net/Send.h"
#include "online/peer/PeerAdmission.h"
#include "online/road/LoginState.h"
#include "online/road/RoadBoxes.h"
#include "platform/Clock.h"
#include "platform/TextCodec.h"
#include "player/User.h"
#include "ui/MessageBoxState.h"
#include "ui/UiState.h"
#include "world/LinkMessages.h"
#include "world/PlaceMessages.h"
#include "world/Room.h"
#include "world/UserList.h"

uint8_t g_UdpServerCheck = 0;
uint8_t g_UdpAuthPending = 0;
// One clock with three readers: the registration retry and the ends of the world and room phases.
uint32_t g_UdpPhaseTime = 0;
uint8_t g_WorldPeerConnect = 0;
uint8_t g_RoomPeerConnect = 0;
PeerLinkTimers g_PeerLinkTimers;

namespace {

constexpr int kBoxCountdown = 90000;
constexpr int kPlacePeerCount = 400;

const char* Text(const char* key, const char* defaultUtf8) {
    return TextTable::GetInstance()->GetText(key, defaultUtf8);
}

bool IsPlaceRow(int row) { return row >= 0 && row < kPlacePeerCount; }

// Null when there is no user table or the row is outside 0..399. A row that is returned may still
// be empty, so callers look at present themselves.
User* Row(int row) {
    User* users = GameData::Instance()->GetUsers();
    return users && IsPlaceRow(row) ? &users[row] : nullptr;
}

// Stricter than Row: the local entry must also have arrived, which present tells.
User* LocalRow() {
    User* row = Row(g_localUserIndex);
    return row && row->present ? row : nullptr;
}

// The result is either the whole parsed address or the loopback default, never a mix, since the
// bytes are copied only after all four parts pass.
std::array<uint8_t, 4> ParseIPv4(const std::string& text) {
    std::array<uint8_t, 4> ip{127, 0, 0, 1};
    unsigned parts[4];
    char tail = 0;
    // The extra %c catches trailing text: a fifth conversion makes the count 5, so an address with
    // a letter behind it is refused. A part of 256 or more is refused too.
    if (std::sscanf(text.c_str(), "%u.%u.%u.%u%c", &parts[0], &parts[1], &parts[2], &parts[3], &tail) == 4 &&
        parts[0] < 256 && parts[1] < 256 && parts[2] < 256 && parts[3] < 256)
        for (int i = 0; i < 4; ++i) ip[i] = static_cast<uint8_t>(parts[i]);
    return ip;
}

std::string AddressText(const SockAddr& a) {
    char text[32];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", a.ip[0], a.ip[1], a.ip[2], a.ip[3]);
    return text;
}

// Whoever is silent too long leaves the place and its lists.
void DropFromPlace(int row) {
    // The row must be valid, as the pointer is used unchecked. The zone is left in place because
    // the list lookup below needs it.
    User& u = *Row(row);
    u.present = 0;
    u.peerConnectPending = 0;
    if (UserList* list = ZoneUserList(u.zone)) list->RemoveByIndex(row);
    g_PlaceUsers.RemoveByIndex(row);
    g_WaitingUsers.RemoveByIndex(row);
    if (GAME_SUN == kStateMatch) g_Room.RemovePlayer(row);
}

// One pending player of a connect phase: a second connect when due; after
// fallbackMs without an echo, the relay.
void StepHandshake(int row, uint32_t now, bool room) {
    User& u = *Row(row);
    if (!u.peerConnectPending) return;
    // The fallback is tested before the retry, so no second connect goes out once the wait is
    // over. A room handshake started at 1000 is retried about every 333 ms and falls back at 9000.
    if (now - u.peerConnectStart >= (room ? kRoomRelayFallbackMs : kWorldRelayFallbackMs)) {
        u.peerConnectPending = 0;
        // In the world a link that is already settled just ends its wait and keeps the path it
        // has.
        if (u.peerLinkSettled && !room) return;
        if (room) {
            // The room branch switches to the relay but leaves peerLinkSettled at 0, unlike the
            // world branch below.
            if (!u.peerLinkSettled) {
                u.viaRelay = 1;
                LogPeerLine(Text("_TEXT_LOG_USING_USER_GAMEROOM_RELAY_SERVER__", "게임방 중계서버 이용 유저"));
            }
            return;
        }
        // Settled and relayed are set together, so a later world handshake for this row that gets
        // no echo ends at the early return above.
        u.peerLinkSettled = 1;
        u.viaRelay = 1;
        SendUdpActionState(1);
        LogPeerLine(Text("_TEXT_LOG_USING_USER_WORLD_RELAY_SERVER__", "월드 중계서버 이용 유저"));
        return;
    }
    // Paced by the last try, while the fallback above counts from the start of the handshake.
    if (now - u.peerConnectLastTry >= (room ? kRoomConnectTryMs : kWorldConnectTryMs)) {
        u.peerConnectLastTry = now;
        SendSecondConnect(row);
    }
}

void StepRoomSecondConnect(int row, uint32_t now) { StepHandshake(row, now, true); }
void StepWorldSecondConnect(int row, uint32_t now) { StepHandshake(row, now, false); }

}  // namespace

// Game texts are code page 949; the terminal reads UTF-8.
void LogPeerLine(const std::string& line) { std::fprintf(stderr, "[peer] %s\n", plat::Cp949ToUtf8(line).c_str()); }

void ResetPeerLink() {
    SetPeerServerAddress(SockAddr{2, 0, {0, 0, 0, 0}});
    g_UdpAuthPending = 0;
    g_UdpPhaseTime = 0;
    g_WorldPeerConnect = 0;
    g_RoomPeerConnect = 0;
    g_PeerLinkTimers = PeerLinkTimers{};
}

// Without a valid selected channel the result is a default SockAddr. The index picks one of ten
// ports: with a channel port of 7000, index 123 gives group 3 and port 7013. A negative index uses
// group 0.
SockAddr UdpServerAddressFor(int localIndex) {
    const LoginState& state = GetLoginState();
    const int channel = state.selectedChannel;
    SockAddr server;
    if (channel < 0 || channel >= kChannelRows) return server;
    server.ip = ParseIPv4(state.channels[channel].address);
    const int group = localIndex >= 0 ? localIndex % 10 : 0;
    server.port = static_cast<uint16_t>(state.channels[channel].port + 10 + group);
    return server;
}

void SendUdpAuth(uint16_t opcode) {
    const int local = g_localUserIndex;
    // the UDP server answers and relays from this address: it is known before the own entry arrives
    const SockAddr server = UdpServerAddressFor(local);
    SetPeerServerAddress(server);
    PayloadWriter w;
    PutI16(w, static_cast<int16_t>(local));
    // The port really bound, which differs from the requested one when OpenPeerSocket had to take
    // a free port.
    PutU32(w, GetGameUdpSocket().GetPort());
    PutI16(w, static_cast<int16_t>(local % 10));
    SendPeerPacketToAddress(server, opcode, w.Bytes());
    char line[96];
    std::snprintf(line, sizeof line, "Send 인증 Udp %s, %d", AddressText(server).c_str(), server.port);
    LogPeerLine(plat::Utf8ToCp949(line));  // the literal is UTF-8; Log takes game text
}

uint16_t OpenPeerSocket(uint16_t localPort) {
    GameUdpSocket& socket = GetGameUdpSocket();
    // An open socket wins over the requested port, so calling this again neither rebinds nor
    // changes the port already reported.
    if (socket.IsOpen()) return socket.GetPort();
    if (socket.Open(localPort) != 0) {
        // the port is taken (another client, a local UDP server): the login
        // request and the registration tell the servers the port bound instead
        LogPeerLine("UDP port " + std::to_string(localPort) + " taken; a free one instead");
        if (socket.OpenAnyPort() != 0) return 0;
    }
    return socket.GetPort();
}

bool StartVillageLink(uint16_t localPort) {
    // Tested first, so a failed open leaves no registration pending for the upkeep to retry.
    if (OpenPeerSocket(localPort) == 0) return false;
    g_UdpAuthPending = 1;
    // The retry interval counts from this first send, while authWaitStart below begins the longer
    // wait that ends in the firewall box.
    g_UdpPhaseTime = timeGetTime();
    SendUdpAuth(kPeerUdpAuth);
    g_PeerLinkTimers.authWaitStart = timeGetTime();
    return true;
}

void SendPeriodicReauth() {
    // UpdatePeerLink measures the next 20 seconds from this stamp, so a call from elsewhere also
    // puts off the periodic one.
    g_PeerLinkTimers.reauthStamp = timeGetTime();
    if (g_pUiState) g_pUiState->udpCheckTime = g_PeerLinkTimers.reauthStamp;
    LogPeerLine(Text("_TEXT_LOG_SEND_UDP__", "주기적으로 서버에 udp 보냄"));
    SendUdpAuth(kPeerUdpReauth);
}

void SetWorldPeerConnect(uint8_t on) { g_WorldPeerConnect = on; }
void RestartUdpPhaseTime() { g_UdpPhaseTime = timeGetTime(); }
void StampUdpRegistration() { g_PeerLinkTimers.reauthStamp = timeGetTime(); }

void SendPeerPacketToAddress(const SockAddr& to, uint16_t opcode, std::span<const uint8_t> body) {
    Packet packet(opcode);
    packet.Write(body.data(), body.size());
    GetGameUdpSocket().SendTo(to, packet);
}

void RoutePeerPacket(int userIndex, uint16_t opcode, std::span<const uint8_t> body, bool direct) {
    User* u = Row(userIndex);
    if (!u || userIndex == g_localUserIndex) return;
    if (direct) {
        const User* me = Row(g_localUserIndex);
        // Two players behind one public address are told apart by their LAN addresses. If the
        // local row is not available, the public address is used.
        const bool sharePublic = me && me->peerAddress.address == u->peerAddress.address;
        SendPeerPacketToAddress(ToSockAddr(sharePublic ? u->peerLanAddress : u->peerAddress), opcode, body);
        return;
    }
    // Direct messages have returned before this line, so they do not put off the next ping;
    // relayed and public sends do.
    u->lastPingTime = timeGetTime();
    if (u->viaRelay) {
        SendPeerPacketToAddress(GetPeerServerAddress(), opcode, body);
        return;
    }
    SendPeerPacketToAddress(ToSockAddr(u->peerAddress), opcode, body);
}

bool IsRelaySource(const SockAddr& source) {
    const SockAddr server = GetPeerServerAddress();
    return source.ip == server.ip && source.port == server.port;
}

bool LearnPeerAddress(int row, const SockAddr& source) {
    // The place check must stay ahead of the dereference below, which trusts that the row exists.
    if (row == g_localUserIndex || IsRelaySource(source) || !IsRowInCurrentPlace(row)) return false;
    User& u = *Row(row);
    // Outside a pending handshake a datagram cannot move a player's address.
    if (!u.peerConnectPending) return false;
    u.SetPeerAddress(ToUserSockAddr(source));
    return true;
}

void TouchUser(int row, uint32_t when) {
    if (User* u = Row(row)) u->SetLastReceiveTime(when);
}

// In a match this holds for each category but practice; in a zone only for the ones listed.
// Elsewhere PingPeers and CheckPeerTimeouts do nothing, so a silent player there is not removed by
// them.
bool IsPeerLinkActive() {
    if (GAME_SUN == kStateMatch) return CurrentRoomEntry().category != kCategoryPractice;
    if (GAME_SUN != kStateZone) return false;
    const User* me = Row(g_localUserIndex);
    if (!me) return false;
    switch (me->zone) {
    case kTournamentZone: case kFirstCastleZone: case kFirstCastleZone + 1: case kFirstCastleZone + 2:
    case kLastCastleZone: case kTeamBattleZone:
        return true;
    default:
        return false;
    }
}

void PingPeers() {
    if (!IsPeerLinkActive()) return;
    const User* me = Row(g_localUserIndex);
    const uint32_t now = timeGetTime();
    for (int row = 0; row < kPlacePeerCount; ++row) {
        if (row == g_localUserIndex) continue;
        User& u = *Row(row);
        // The comparison is strict: 999 ms since the last send is still quiet enough to wait, 1000
        // ms is not.
        if (now - u.GetLastPingTime() <= kPingSilenceMs || !u.present || u.zone != me->zone) continue;
        // the relay would drop the untargeted ping: a relayed player hears
        // the fight flag it already has, which names its target
        if (u.viaRelay) SendUdpFightFlagTo(row);
        else SendUdpPing(row);
        u.SetLastPingTime(now);
    }
}

int CheckPeerTimeouts() {
    if (!IsPeerLinkActive()) return 0;
    const User* me = Row(g_localUserIndex);
    const uint32_t now = timeGetTime();
    int handled = 0;
    for (int row = 0; row < kPlacePeerCount; ++row) {
        if (row == g_localUserIndex) continue;
        User& u = *Row(row);
        // Only rows in the local player's zone are judged; silence from other zones is expected.
        if (u.zone != me->zone || !u.IsPeerTimedOut(now)) continue;
        // Removal takes two time-outs for a direct player: the first moves the row to the relay,
        // and only a second one, now with viaRelay set, drops it.
        if (u.viaRelay) {
            // the game goes on without the player
            DropFromPlace(row);
            ++handled;
        } else {
            // a direct path that went quiet gets the relay and its longer wait
            u.viaRelay = 1;
            // Without a fresh stamp the old silence would count against the relayed path as well,
            // and the wait there would be cut short.
            u.SetLastReceiveTime(now);
            LogPeerLine(Text("_TEXT_LOG_USING_USER_WORLD_RELAY_SERVER__", "월드 중계서버 이용 유저"));
            ++handled;
        }
    }
    return handled;
}

bool StepPendingRegistration(uint32_t& waitStart) {
    if (!g_UdpAuthPending) return false;
    const uint32_t now = timeGetTime();
    // At 999 ms nothing is sent, at 1000 ms the registration goes out again.
    if (now - g_UdpPhaseTime > kUdpAuthRetryMs) {
        g_UdpPhaseTime = now;
        SendUdpAuth(kPeerUdpAuth);
    }
    // The long wait runs on its own stamp, which the retries above do not touch; otherwise it
    // would never run out.
    if (now - waitStart < kUdpAuthGiveUpMs) return false;
    // the player stays where it is; a game server that stays silent as well
    // ends the road by its own wait
    waitStart = now;
    OpenRoadBox(kFirewallTextKey, kFirewallTextDefault, kBoxCountdown, kMessageBoxPlain);
    // Ends both the retries and the wait until StartVillageLink sets the flag again.
    g_UdpAuthPending = 0;
    return true;
}

void UpdatePeerLink() {
    const uint32_t now = timeGetTime();
    // Runs before the local row is looked up, so registration keeps retrying while the player's
    // own entry has not arrived.
    StepPendingRegistration(g_PeerLinkTimers.authWaitStart);
    const User* me = LocalRow();
    if (!me) return;
    // The stamp starts at 0, so the first notice goes out at once when the clock already stands at
    // 20000 or more.
    if (now - g_PeerLinkTimers.addressNoticeTime >= kAddressNoticeMs) {
        g_PeerLinkTimers.addressNoticeTime = now;
        RefreshPeerAddresses();
    }
    // While the player has a room number the world handshakes pause, and the flag stays set for
    // the return.
    if (g_WorldPeerConnect && me->roomNumber < 0) {
        for (int row = 0; row < kPlacePeerCount; ++row) {
            const User& u = *Row(row);
            if (row != g_localUserIndex && u.present && u.zone == me->zone) StepWorldSecondConnect(row, now);
        }
        if (now - g_UdpPhaseTime > kWorldPhaseEndMs) g_WorldPeerConnect = 0;
    }
    if (g_RoomPeerConnect) {
        // Starts true, so a room with no other present player ends its phase in this same step.
        bool allSettled = true;
        for (int s = 0; s < kRoomSeats; ++s) {
            const int row = g_Room.players[s];
            // A seat may hold a value that is no row, so the range check has to come before the
            // row is dereferenced.
            if (row == g_localUserIndex || !IsPlaceRow(row) || !Row(row)->present) continue;
            StepRoomSecondConnect(row, now);
            if (!Row(row)->peerLinkSettled) allSettled = false;
        }
        // One unsettled player keeps the phase open, but not beyond the time limit.
        if (now - g_UdpPhaseTime > kRoomPhaseEndMs || allSettled) g_RoomPeerConnect = 0;
    }
    if (g_UdpServerCheck && now - g_PeerLinkTimers.reauthStamp >= kUdpReauthMs) SendPeriodicReauth();
}

void RunPeerLinkStep() {
    // nothing to keep up before the socket is open
    if (!GetGameUdpSocket().IsOpen() || !GameData::Instance()->GetUsers()) return;
    // With the table known to exist, rows 0..399 all resolve, which lets the loops in these three
    // calls dereference Row(row) unchecked.
    UpdatePeerLink();
    PingPeers();
    CheckPeerTimeouts();
}

void RefreshPeerAddresses() { SendUdpAddressRefresh(); }

int16_t ConnectionGaugeFor(int32_t roundTripMs) {
    struct Band {
        int32_t below;
        int16_t width;
    };
    // The first match wins, so the bounds must ascend. Each bound is exclusive: 14 ms gives width
    // 4, 15 ms gives 7, 229 ms gives 25, and 230 ms or more falls through to 34.
    static constexpr Band kBands[] = {{15, 4},   {50, 7},   {80, 10},  {110, 13},
                                      {140, 16}, {170, 19}, {200, 22}, {230, 25}};
    for (const Band& b : kBands)
        if (roundTripMs < b.below) return b.width;
    return 34;
}
