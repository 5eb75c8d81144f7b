// The game server's loading, start, notice, card and reward messages over
// arbitrary bytes, with the upward calls installed as the game installs them.
// The input is a start byte (bit 0: the room is loading, state 11, else its
// match runs, state 9) and a run of messages, each a u16 length and the
// message (type byte first; the rest of the input when fewer remain); messages
// of other types are skipped.
//
// The room is seated: the local user in row 0 (seat 0) and four players in
// seats 1, 10, 11 and 19, rows 5, 12, 13 and 399, all present, with cards in
// the local account. Every message is dispatched; nothing may escape, no free
// row comes to life, the local index stays and the loading phase and loaded
// marks keep their values.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "InstalledSeams.h"
#include "app/RewardRequests.h"
#include "core/GameState.h"
#include "fight/Projectiles.h"
#include "net/Send.h"
#include "online/GameDispatcher.h"
#include "online/PeerLink.h"
#include "platform/MessageBox.h"
#include "ui/MessageBox.h"
#include "player/User.h"
#include "world/Room.h"
#include "world/RoomMatchState.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

constexpr int16_t kRoom = 3;
constexpr int kSeats[] = {0, 1, 10, 11, 19};
constexpr int kRows[] = {0, 5, 12, 13, 399};

void SeatTheRoom() {
    g_Room = Room();
    g_Room.ResetSlots();
    ResetRoomMatchState();
    for (RoomListEntry& e : g_RoomList) e = RoomListEntry();
    g_RoomNumber = kRoom;
    g_RoomList[kRoom].InitForKind(2);
    g_RoomList[kRoom].playerCount = 5;
    g_OwnSlot = 0;
    g_HostSlot = 0;
    for (size_t i = 0; i < std::size(kSeats); ++i) {
        const int row = kRows[i];
        g_Room.players[kSeats[i]] = static_cast<int16_t>(row);
        g_Room.teams[kSeats[i]] = kSeats[i] < kRoomTeamSeats ? kTeamA : kTeamB;
        User& u = GetUsers()[row];
        u.present = 1;
        u.roomNumber = kRoom;
        u.hp = 1000;
        u.nickname = "player" + std::to_string(row);
    }
    User& me = GetUsers()[0];
    me.characterType = 3;
    for (int c = 0; c < 4; ++c) {
        me.characters[c].SetKind(kCardNormal);
        me.characters[c].SetCharacter(c == 0 ? 3 : 10 + c);
        me.cards[c].SetKind(kCardNormal);
        me.cards[c].SetCharacter(c * 5);
    }
}

bool IsMatchType(uint8_t type) {
    for (const uint8_t t : {5, 15, 17, 30, 57, 58, 101})
        if (type == t) return true;
    return false;
}

bool KnownPhase(int8_t phase) {
    return phase == 0 || phase == -1 || phase == -10 || phase == -2 || phase == -3 || phase == -4;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        plat::SetMessageBoxHook([](const plat::MessageBoxCall& c) { return plat::DefaultAnswer(c.buttons); });
        CreateUserRows();
        SetSendSink(nullptr);
        InstallGameSeams();
        return true;
    }();
    Check(ready);
    if (size == 0) return 0;
    // what the messages leave behind the steps would age out; none run here
    RewardRequests().Clear();
    GetSystemMessageList().Clear();
    g_MessageBox = MessageBoxState{};
    GetProjectileManager().Clear();
    ResetPeerLink();
    g_localUserIndex = 0;
    SeatTheRoom();
    GAME_SUN = data[0] & 1 ? kStateMatchLoading : kStateMatch;

    size_t at = 1;
    while (at < size) {
        size_t length = data[at];
        if (at + 1 < size) length |= static_cast<size_t>(data[at + 1]) << 8;
        at = std::min(at + 2, size);
        length = std::min(length, size - at);
        // the other types (the login among them) belong to the dispatcher's own target
        if (length > 0 && IsMatchType(data[at])) DispatchGameMessage(std::span<const uint8_t>(data + at, length));
        at += length;
        Check(g_localUserIndex == 0);
        Check(!GetUsers()[6].present && !GetUsers()[398].present);
        Check(KnownPhase(g_LoadingPhase));
        for (const uint8_t loaded : g_Room.loaded) Check(loaded <= 1);
        Check(g_RoomPeerConnect <= 1);
    }
    return 0;
}
