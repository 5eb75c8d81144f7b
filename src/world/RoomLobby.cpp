/*
 * Decides which rooms of the shared list the lobby shows, which ones quick join may pick, and
 * whether the local player may ask to enter one. The list and quick join each test one entry at a
 * time and gather the entry numbers that pass. Entering goes through a chain of refusals, then
 * clears the room record and starts the wait for the server's answer.
 */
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
int16_t g_RoomMemberPopup[kRoomSeats];  // -1 for a free seat; the lobby and the seat messages fill it
std::string g_InviterName;
int16_t g_InvitedRoom = -1;
int32_t g_NoGame = 0;
RoomLobbyState g_RoomLobby;

namespace {
const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }
}  // namespace

void RequestEnterRoom(int room, int flag) {
    if (room < 0 || room >= kRoomListSize) return;
    if (g_RoomList[room].category == kCategoryPractice) {
        ShowMessageBox(Text("_TEXT_MSGBOX_CAN_NOT_ENTER_ROOM__", "입장할수 없습니다"));
        return;
    }
    // Runs before the party and zone checks, so fishing ends even when one of those refuses the
    // entry.
    StopLocalFishing();
    const User* local = LocalUser();
    if (!local) return;
    if (local->partyId >= 0) {
        ShowMessageBox(Text("_TEXT_MSGBOX_CAN_NOT_ENTER_WHEN_BEING_PARTY2__", "파티중일땐 입장하실수 없습니다"));
        return;
    }
    const ZoneBase* base = FindZoneBase(local->zone);
    if (!base) return;
    // The main village passes whatever its FIELD_MOP_ZONE; another zone passes only with a
    // negative value there.
    if (local->zone != kMainVillageZone && base->FIELD_MOP_ZONE >= 0) {
        ShowMessageBox(Text("_TEXT_MSGBOX_CAN_NOT_ENTER_ROOM_FROM_FIELD__", "필드에선 입장하실수 없습니다"));
        return;
    }
    // The old seats go before the request leaves, so none of the previous room's players remain
    // when the answer comes. The wait also begins before sending, because a failed send has to
    // cancel it.
    g_Room.ResetSlots();
    BeginRoomAnswerWait();
    // offline no answer can come, so the screen does not wait for one
    if (!SendRoomJoin(room, flag)) {
        CancelRoomAnswerWait();
        GAME_SUN = g_SavedGameState;
    }
}

bool IsRoomListed(int entry) {
    if (entry < 0 || entry >= kRoomListSize) return false;
    const RoomListEntry& e = g_RoomList[entry];
    if (!e.inUse) return false;
    const bool quiz = e.category == kCategoryQuiz;
    // Both sides must agree: a quiz room is hidden while the flag is 0, and any other room while
    // it is set.
    if (quiz != (g_LobbyQuizFlag != 0)) return false;
    if (g_RoomLobby.listToggle == kListJoinable && IsRoomUnjoinable(entry, -1)) return false;
    if (g_RoomLobby.itemUseFilter == 1 && !e.itemUse) return false;
    if (g_RoomLobby.itemUseFilter == 0 && e.itemUse) return false;
    // The grade must equal the minimum level exactly: filter 11 keeps rooms starting at 11 and
    // drops those starting at 1.
    if (g_RoomLobby.gradeFilter != kAllGrades && g_RoomLobby.gradeFilter != e.minLevel) return false;
    return true;
}

int ListedRooms(int (&entries)[kRoomCardsPerPage]) {
    int count = 0;
    // The page sets where the scan starts, in unfiltered entries: page 1 starts at entry 8 and
    // runs on past hidden rooms until eight are found. Page 20 starts at 160, leaving two entries
    // at most.
    const int page = std::clamp<int>(g_RoomListPage, 0, kRoomListPageMax);
    for (int i = page * kRoomCardsPerPage; i < kRoomListSize && count < kRoomCardsPerPage; ++i)
        if (IsRoomListed(i)) entries[count++] = i;
    return count;
}

bool IsQuickJoinCandidate(int entry, int level, bool quizChannel) {
    if (entry < 0 || entry >= kRoomListSize) return false;
    const RoomListEntry& e = g_RoomList[entry];
    if (quizChannel ? e.category != kCategoryQuiz : (e.category == kCategoryQuiz || e.category == kCategoryPractice))
        return false;
    if (!e.inUse || !e.password.empty() || e.playerCount >= e.playerLimit || e.playing) return false;
    // A room open to levels 0 to 65 is withheld from players below level 10, so level 9 is refused
    // and level 10 accepted.
    const bool freeRoom = e.minLevel == kFreeRoomMinLevel && e.maxLevel == kFreeRoomMaxLevel;
    return !(level < 10 && freeRoom);
}

int CollectQuickJoinCandidates(int level, bool quizChannel) {
    int count = 0;
    // The table has a place for every list entry, so it cannot overflow. Places past the returned
    // count keep older results and must not be read.
    for (int i = 0; i < kRoomListSize; ++i)
        if (IsQuickJoinCandidate(i, level, quizChannel)) g_RoomLobby.candidates[count++] = static_cast<int16_t>(i);
    return count;
}

