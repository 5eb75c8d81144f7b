#include "world/RoomLobby.h"

#include <algorithm>

#include "core/GameState.h"
#include "media/TextTable.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "ui/MessageBox.h"
#include "world/RoomRequests.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

int16_t g_SelectedRoom = -1;
int16_t g_RoomMemberList[kRoomSeats];  // filled with -1 by ResetRoomLobbyShared at start-up
std::string g_InviterName;
int16_t g_InvitedRoom = -1;
int32_t g_NoGame = 0;
int g_SavedGameState = kStateRoomLobby;

namespace {
const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }
}  // namespace

void RequestEnterRoom(int room, int flag) {
    if (room < 0 || room >= kRoomListSize) return;
    if (g_RoomList[room].category == kCategoryPractice) {
        ShowMessageBox(Text("_TEXT_MSGBOX_CAN_NOT_ENTER_ROOM__", "입장할수 없습니다"));
        return;
    }
    StopLocalFishing();
    const User* local = LocalUser();
    if (!local) return;
    if (local->partyId >= 0) {
        ShowMessageBox(Text("_TEXT_MSGBOX_CAN_NOT_ENTER_WHEN_BEING_PARTY2__", "파티중일땐 입장하실수 없습니다"));
        return;
    }
    const ZoneBase* base = FindZoneBase(local->zone);
    if (!base) return;
    if (local->zone != kMainVillageZone && base->FIELD_MOP_ZONE >= 0) {
        ShowMessageBox(Text("_TEXT_MSGBOX_CAN_NOT_ENTER_ROOM_FROM_FIELD__", "필드에선 입장하실수 없습니다"));
        return;
    }
    g_Room.ResetSlots();
    g_SavedGameState = GAME_SUN;
    GAME_SUN = kStateFade;
    // offline no answer can come, so the screen does not wait for one
    if (!SendRoomJoin(room, flag)) GAME_SUN = g_SavedGameState;
}

void ResetRoomLobbyShared() {
    g_SelectedRoom = -1;
    std::fill(std::begin(g_RoomMemberList), std::end(g_RoomMemberList), int16_t{-1});
    g_InviterName.clear();
    g_InvitedRoom = -1;
    g_NoGame = 0;
    g_SavedGameState = kStateRoomLobby;
}
