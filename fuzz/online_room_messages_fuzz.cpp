// Game-server messages over arbitrary bytes, as a client seated in a waiting
// room gets them, with the upward calls installed as the game installs them:
// the input is a run of messages, each a u16 length (little-endian) and that
// many bytes (the rest of the input when fewer remain).
//
// The local user (row 0) sits in seat 0 of room 3 in the waiting room (state
// 8) with rows 5 and 399 beside it; row 7 stands in the same zone. Every
// message is dispatched; nothing may escape, every request sent is well
// formed, and the room keeps its bounds: the room number, the host and own
// seats, the seats' players, the extra members, the member table and the
// practice room's one bot.
#include <cstdint>
#include <string>

#include "CheckingSink.h"
#include "OnlineMessages.h"
#include "InstalledSeams.h"
#include "core/GameState.h"
#include "enemies/Bot.h"
#include "net/Packet.h"
#include "net/Send.h"
#include "online/road/GameDispatcher.h"
#include "online/road/LoginState.h"
#include "player/User.h"
#include "ui/PopupMenu.h"
#include "world/Room.h"
#include "world/RoomLobby.h"
#include "world/UserList.h"
#include "world/WorldRows.h"
#include "support/WorldResets.h"

namespace {

constexpr int kZone = 2;
constexpr int16_t kRoom = 3;
constexpr int kSeated[] = {0, 5, 399};

void Place(int row, int16_t room) {
    User& u = GameData::Instance()->GetUsers()[row];
    u.present = 1;
    u.zone = kZone;
    u.x = 100;
    u.y = 400;
    u.hp = 1000;
    u.roomNumber = room;
    u.accountId = "player" + std::to_string(row);
    u.nickname = u.accountId;
    if (room < 0) ZoneUserList(kZone)->AddUser(u.accountId.c_str(), u.nickname.c_str(), row);
}

void SeatTheRoom() {
    ResetRoomState();
    ResetRoomLobbyShared();
    GetBotManager().Clear();
    g_Room.ResetSlots();
    g_RoomList[kRoom].InitForKind(3);
    g_RoomList[kRoom].playerCount = static_cast<int8_t>(std::size(kSeated));
    g_RoomNumber = kRoom;
    for (size_t seat = 0; seat < std::size(kSeated); ++seat) {
        g_Room.players[seat] = static_cast<int16_t>(kSeated[seat]);
        Place(kSeated[seat], kRoom);
    }
    Place(7, -1);
    g_OwnSlot = 0;
    g_HostSlot = 0;
}

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

void CheckTheRoom() {
    // a login result may name another local row
    Check(InRange(g_localUserIndex, 0, kPlaceUserCount - 1));
    Check(InRange(g_RoomNumber, -1, kRoomListSize - 1));
    Check(g_HostSlot < kRoomSeats && g_OwnSlot < kRoomSeats);
    for (const int16_t player : g_Room.players) Check(InRange(player, -1, kUserCount - 1));
    for (const int16_t member : g_Room.extraMembers) Check(InRange(member, -1, kPlaceUserCount - 1));
    for (const int16_t member : g_RoomMemberPopup) Check(InRange(member, -1, kUserCount - 1));
    Check(InRange(g_InvitedRoom, -1, kRoomListSize - 1));
    Check(GetBotManager().Count() <= 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CheckingSink sink;
    online_fuzz::SetUpOnce(&sink, [] {
        online_fuzz::LendGame();
        InstallGameSeams();
        online_fuzz::LendZones("*ZONE_INFO\n{\n*INDEX 0\n}\n*ZONE_INFO\n{\n*INDEX 2\n}\n");
    });
    LoginState& login = GetLoginState();
    login = LoginState{};
    login.channels[1].port = 7000;
    login.selectedChannel = 1;
    g_localUserIndex = 0;
    SetGameServerLoggedIn(true);
    CloseAllMenus();
    ZoneUserList(kZone)->Clear();
    g_PlaceUsers.Clear();
    SeatTheRoom();
    GAME_SUN = kStateWaitingRoom;

    online_fuzz::DispatchEvery(data, size, CheckTheRoom);
    return 0;
}
