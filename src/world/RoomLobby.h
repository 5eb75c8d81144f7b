// What the room lobby, its popup menus and the server's room messages share:
// the room picked in the list, the member table of the room-information
// popup, the last invitation, and the screen a room request came from.
#pragma once
#include <cstdint>
#include <string>

#include "world/Room.h"

// The lobby's selected room (-1 none): the password and member popups read it.
extern int16_t g_SelectedRoom;
// The room-information popup's members (menu 2), -1 empty; type 23 fills it.
extern int16_t g_RoomMemberList[kRoomSeats];
// The last invitation (type 25), for the invitation menu (menu 5).
extern std::string g_InviterName;
extern int16_t g_InvitedRoom;
// The no-game flag: while set the lobby enters no rooms and room invitations
// are dropped and cannot be accepted. Nothing clears it once set.
extern int32_t g_NoGame;
// The state a room request left for the wait (-1); a refusal or an
// unanswered wait goes back to it.
extern int g_SavedGameState;

// Checks that the local player may join (no AI practice room, no party, a
// village or zone 0) with the lobby's refusal boxes; then resets the slots,
// remembers the state, waits (-1) and sends request 3. Offline nothing can
// answer, so the state is put back at once.
void RequestEnterRoom(int room, int flag);

// Fresh lobby-shared values (start-up and tests).
void ResetRoomLobbyShared();
