#include "online/peer/PeerAdmission.h"

#include <mutex>

#include "core/GameState.h"
#include "player/User.h"
#include "world/Room.h"
#include "world/UserList.h"

namespace {

// Messages only the UDP server sends: registration answer, relay off, castle
// value, room item spawn, room list kind.
bool FromServerOnly(int number) {
    return number == 3 || number == 25 || number == 26 || number == 30 || number == 48;
}

// The two messages that may teach the link a row's address.
bool MayTeachAddress(int number) { return number == 24 || number == 43; }

int ByteAt(std::span<const uint8_t> body, size_t at) { return at < body.size() ? body[at] : -1; }

bool KnownBy(const PeerRowAddresses& row, const SockAddr& source) {
    return row.present && (row.publicAddress == source || row.lanAddress == source);
}

bool KnownPeer(const PeerAddressBook& book, const SockAddr& source) {
    for (int i = 0; i < kPeerRowCount; ++i)
        if (KnownBy(book.Row(i), source)) return true;
    return false;
}

}  // namespace

int PeerSenderOffset(int number, std::span<const uint8_t> body) {
    // bodies of targeted messages start with the i16 target
    switch (number) {
    case 24: case 38: case 43: case 60:
        return 0;
    case 7: case 8: case 9: case 10: case 11: case 12: case 14: case 17:
    case 37: case 41: case 42: case 51: case 55: case 57:
        return 2;
    case 44:  // requester, then the answerer who sends it
        return 2;
    case 5: case 16: case 19: case 34: case 40: case 54:  // a kind or seat byte first
        return 3;
    case 13:  // kinds 1..9 name the thrower whose object ended, told by the player it hit
        return ByteAt(body, 2) == 10 ? 3 : -1;
    case 28:  // enemy slot, live, x, y, move state, facing, speed, then the zone host
        return 12;
    case 29:  // kind 0: enemy slot, live, HP, damage, then the attacker
        return ByteAt(body, 2) == 0 ? 14 : -1;
    case 53: {
        const int kind = ByteAt(body, 2);
        return kind == 1 || kind == 2 || kind == 4 ? 3 : -1;
    }
    default:
        return -1;
    }
}

PeerAdmission AdmitPeerMessage(int number, std::span<const uint8_t> body, const SockAddr& source,
                               const PeerAddressBook& book, const SockAddr& udpServer) {
    if (number < 0 || number > 60) return PeerAdmission::kAccepted;
    if (FromServerOnly(number)) return source == udpServer ? PeerAdmission::kAccepted : PeerAdmission::kNotFromServer;
    const bool fromRelay = source == udpServer;
    const int offset = PeerSenderOffset(number, body);
    if (offset < 0) return fromRelay || KnownPeer(book, source) ? PeerAdmission::kAccepted : PeerAdmission::kUnknownSource;

    if (static_cast<size_t>(offset) + 2 > body.size()) return PeerAdmission::kBadIndex;
    const int sender = static_cast<int16_t>(body[offset] | body[offset + 1] << 8);
    if (!IsPeerRow(sender)) return PeerAdmission::kBadIndex;
    const PeerRowAddresses row = book.Row(sender);
    if (fromRelay || KnownBy(row, source)) return PeerAdmission::kAccepted;
    if (MayTeachAddress(number) && row.present && book.InPlace(sender)) return PeerAdmission::kMayLearn;
    return PeerAdmission::kUnknownSource;
}

namespace {

std::mutex g_serverLock;
SockAddr g_UdpServerAddress{2, 0, {0, 0, 0, 0}};

}  // namespace

void SetPeerServerAddress(const SockAddr& address) {
    std::lock_guard lock(g_serverLock);
    g_UdpServerAddress = address;
}

SockAddr GetPeerServerAddress() {
    std::lock_guard lock(g_serverLock);
    return g_UdpServerAddress;
}

bool IsRowInCurrentPlace(int row) {
    const User* users = GameData::Instance()->GetUsers();
    if (!users || !IsPeerRow(row) || !users[row].present) return false;
    if (g_RoomNumber >= 0) {
        for (int16_t seat : g_Room.players)
            if (seat == row) return true;
        for (int16_t extra : g_Room.extraMembers)
            if (extra == row) return true;
    }
    if (!IsPeerRow(g_localUserIndex)) return false;
    const UserList* list = ZoneUserList(users[g_localUserIndex].zone);
    return list && list->ContainsIndex(row);
}

PeerRowAddresses LivePeerAddressBook::Row(int index) const {
    const User* users = GameData::Instance()->GetUsers();
    PeerRowAddresses row;
    if (!users || !IsPeerRow(index)) return row;
    const User& u = users[index];
    row.present = u.present != 0;
    row.publicAddress = ToSockAddr(u.peerAddress);
    row.lanAddress = ToSockAddr(u.peerLanAddress);
    return row;
}

PeerAdmission AdmitLivePeerMessage(int number, std::span<const uint8_t> body, const SockAddr& source) {
    return AdmitPeerMessage(number, body, source, LivePeerAddressBook(), GetPeerServerAddress());
}
