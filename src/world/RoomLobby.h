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
extern int16_t g_RoomMemberPopup[kRoomSeats];
// The last invitation (type 25), for the invitation menu (menu 5).
extern std::string g_InviterName;
extern int16_t g_InvitedRoom;
// The no-game flag: while set the lobby enters no rooms and room invitations
// are dropped and cannot be accepted. Nothing clears it once set.
extern int32_t g_NoGame;
// The state a room request left for the wait (-1); a refusal or an
// unanswered wait goes back to it.

// Checks that the local player may join (no AI practice room, no party, a
// village or zone 0) with the lobby's refusal boxes; then resets the slots,
// remembers the state, waits (-1) and sends request 3. Offline nothing can
// answer, so the state is put back at once and nothing waits.
void RequestEnterRoom(int room, int flag);

// The lobby's own state (game state 20). The selected user, the info-panel
// mode and user-list page A are the user panels' (hud/UserPanels.h); the list
// page is g_RoomListPage.
struct RoomLobbyState {
    int8_t gradeFilter = 41;     // 1, 11, 21, 31: rooms of that minimum level; 41 every room
    int8_t highlightedTab = 4;   // 0..4
    int8_t listToggle = 2;       // 2 every room; 1 joinable rooms only
    // 1 rooms with item use, 0 rooms without; nothing in the lobby sets it,
    // and any other value lists both
    int8_t itemUseFilter = 2;
    int8_t userListTab = 1;      // 1..3
    int32_t userPageB = 0;       // user-list tab 3
    int32_t quizTipIndex = 0;    // 0..16
    uint32_t quizTipTime = 0;
    int16_t candidates[kRoomListSize] = {};
    int8_t place = 0;            // kPlaceLobby or kPlaceRoom
    int8_t previousPlace = 0;    // the place before the last room entry
};
extern RoomLobbyState g_RoomLobby;

inline constexpr int kRoomListPageMax = 20;
inline constexpr int kRoomCardsPerPage = 8;
inline constexpr int kAllGrades = 41;
inline constexpr int kListEveryRoom = 2, kListJoinable = 1;
inline constexpr int8_t kPlaceLobby = 0, kPlaceRoom = 1;
// A free room takes any level.
inline constexpr int kFreeRoomMinLevel = 0, kFreeRoomMaxLevel = 65;

// The list's filters over one entry: in use, quiz rooms only in the quiz
// channel (none elsewhere), joinable under the toggle, item use, grade.
bool IsRoomListed(int entry);
// The entries of the current page that the filters keep, at most eight.
int ListedRooms(int (&entries)[kRoomCardsPerPage]);
// Quick join's test of one entry for a player of this level.
bool IsQuickJoinCandidate(int entry, int level, bool quizChannel);
// Fills g_RoomLobby.candidates; the count.
int CollectQuickJoinCandidates(int level, bool quizChannel);

