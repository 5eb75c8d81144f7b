// The game server's loading, start, notice, card and reward messages and the
// match's progress and end over arbitrary bytes, with the upward calls
// installed as the game installs them. The input is a start byte (bit 0: the
// room is loading, state 11, else its match runs, state 9; bit 1: the room
// fields one fighter per team at a time) and a run of messages, each a u16
// length and the message (type byte first; the rest of the input when fewer
// remain); messages of other types are skipped.
//
// The room is seated: the local user in row 0 (seat 0) and four players in
// seats 1, 10, 11 and 19, rows 5, 12, 13 and 399, all present, with cards in
// the local account; enemy slots 0 and 49 are alive. Every message is
// dispatched; nothing may escape, no free row comes to life, the local index
// stays, the loading phase and loaded marks keep their values, and the
// teams' current, entering and leaving fighters stay seats of the room.
#include <algorithm>
#include <cstdint>
#include <string>

#include "InstalledSeams.h"
#include "OnlineMessages.h"
#include "app/zone/RewardRequests.h"
#include "core/GameState.h"
#include "enemies/EnemySlots.h"
#include "fight/Projectiles.h"
#include "net/Send.h"
#include "online/peer/PeerLink.h"
#include "ui/MessageBox.h"
#include "player/User.h"
#include "world/Room.h"
#include "world/RoomMatchState.h"
#include "support/WorldResets.h"

namespace {

constexpr int16_t kRoom = 3;
constexpr int kSeats[] = {0, 1, 10, 11, 19};
constexpr int kRows[] = {0, 5, 12, 13, 399};

void SeatTheRoom(bool oneAtATime) {
    g_Room = Room();
    g_Room.ResetSlots();
    ResetRoomMatchState();
    for (RoomListEntry& e : g_RoomList) e = RoomListEntry();
    g_RoomNumber = kRoom;
    // kind 8: arena category 4 with one fighter per team at a time
    g_RoomList[kRoom].InitForKind(oneAtATime ? 8 : 2);
    g_RoomList[kRoom].playerCount = 5;
    g_OwnSlot = 0;
    g_HostSlot = 0;
    for (size_t i = 0; i < std::size(kSeats); ++i) {
        const int row = kRows[i];
        g_Room.players[kSeats[i]] = static_cast<int16_t>(row);
        g_Room.teams[kSeats[i]] = kSeats[i] < kRoomTeamSeats ? kTeamA : kTeamB;
        User& u = GameData::Instance()->GetUsers()[row];
        u.present = 1;
        u.roomNumber = kRoom;
        u.hp = 1000;
        u.nickname = "player" + std::to_string(row);
    }
    g_Room.entryHeight = kEntryHeight;
    for (int team = 0; team < 2; ++team)
        for (int i = 0; i < kRoomSeats; ++i) g_Room.fightOrders[team][i] = kNoFightOrder;
    int orderLength[2] = {};
    for (const int seat : kSeats) {
        const int team = seat < kRoomTeamSeats ? 0 : 1;
        g_Room.fightOrders[team][orderLength[team]++] = static_cast<uint8_t>(seat);
    }
    g_Room.currentFighters[1] = kRoomTeamSeats;
    for (int n = 0; n < kEnemySlots; ++n) {
        Enemy* e = EnemySlot(n);
        const bool alive = n == 0 || n == kEnemySlots - 1;
        e->lifeState = alive ? kEnemyAlive : kEnemyFree;
        e->live = alive;
        e->hp = alive ? 100 : 0;
        e->moveState = kMoveStand;
    }
    User& me = GameData::Instance()->GetUsers()[0];
    me.characterType = 3;
    for (int c = 0; c < 4; ++c) {
        me.characters[c].SetKind(kCardNormal);
        me.characters[c].SetCharacter(c == 0 ? 3 : 10 + c);
        me.cards[c].SetKind(kCardNormal);
        me.cards[c].SetCharacter(c * 5);
    }
}

bool IsMatchType(uint8_t type) {
    for (const uint8_t t : {5, 11, 15, 17, 27, 30, 48, 57, 58, 88, 100, 101})
        if (type == t) return true;
    return false;
}

bool SeatOrNone(uint8_t seat) { return seat < kRoomSeats || seat == kNoFightOrder; }

bool KnownPhase(int8_t phase) {
    return phase == 0 || phase == -1 || phase == -10 || phase == -2 || phase == -3 || phase == -4;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    online_fuzz::SetUpOnce([] {
        CreateEnemySlots();
        InstallGameSeams();
    });
    if (size == 0) return 0;
    // what the messages leave behind the steps would age out; none run here
    RewardRequests().Clear();
    GetSystemMessageList().Clear();
    g_MessageBox = MessageBoxState{};
    GetProjectileManager().Clear();
    ResetPeerLink();
    g_localUserIndex = 0;
    SeatTheRoom(data[0] & 2);
    GAME_SUN = data[0] & 1 ? kStateMatchLoading : kStateMatch;

    // the other types (the login among them) belong to the dispatcher's own target
    online_fuzz::DispatchRun(data, size, 1, IsMatchType, [&] {
        Check(g_localUserIndex == 0);
        Check(!GameData::Instance()->GetUsers()[6].present && !GameData::Instance()->GetUsers()[398].present);
        Check(KnownPhase(g_LoadingPhase));
        for (const uint8_t loaded : g_Room.loaded) Check(loaded <= 1);
        Check(g_RoomPeerConnect <= 1);
        for (int team = 0; team < 2; ++team)
            Check(g_Room.currentFighters[team] < kRoomSeats && SeatOrNone(g_Room.enteringSeat[team]) &&
                  SeatOrNone(g_Room.leavingSeat[team]));
        Check(g_MatchOutcome <= 2);
    });
    return 0;
}
