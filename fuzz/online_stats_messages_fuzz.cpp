// The game server's stats, level, account, buff and reward messages (31, 68,
// 76, 78, 89, 96, 98, 99, 117, 118) over arbitrary bytes, with the upward
// calls installed as the game installs them. The input is a start byte (the
// game state, picked from the list below by its value) and a run of messages,
// each a u16 length and the message (type byte first; the rest of the input
// when fewer remain); messages of other types are skipped.
//
// The local user is row 0 in zone 0, rows 5 and 399 are present too; a
// reward request waits. Every message is dispatched; nothing may escape, the
// local index stays, every level stays a level of the table, no skill lands
// on a row past the place's players, and the game state only moves to the
// arcade menu after a kick.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "InstalledSeams.h"
#include "OnlineMessages.h"
#include "core/GameState.h"
#include "items/SkillList.h"
#include "net/Send.h"
#include "online/place/RewardRequests.h"
#include "player/LevelTable.h"
#include "player/User.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"

namespace {

constexpr int kStates[] = {kStateZone, kStateWaitingRoom, kStateMatch, kStateMatchResult,
                           kStateMatchEnd, kStateRoomLobby, kStateMatchLoading, kStateChannelSelect};

bool IsStatsType(uint8_t type) {
    for (const uint8_t t : {31, 68, 76, 78, 89, 96, 98, 99, 117, 118})
        if (type == t) return true;
    return false;
}

void PlaceTheRows() {
    User* users = GameData::Instance()->GetUsers();
    for (int row = 0; row < kUserCount; ++row) {
        User& u = users[row];
        u.present = row == 0 || row == 5 || row == 399;
        u.zone = 0;
        u.roomNumber = -1;
        u.exp = 0;
        u.level = 1;
        u.skills.Clear();
        u.buffs.Clear();
        u.monsterChange.SetId(-1);
        u.characterType = static_cast<int8_t>(row == 5 ? 10 : 3);
        u.y = 200;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    online_fuzz::SetUpOnce([] {
        LevelTable::Build(65);
        InstallGameSeams();
    });
    if (size == 0) return 0;
    RewardRequests().Clear();
    auto waiting = std::make_unique<RewardRequest>();
    waiting->state = RewardRequest::kSentItem;
    RewardRequests().Add(std::move(waiting));
    GetSystemMessageList().Clear();
    g_MessageBox = MessageBoxState{};
    ResetPopupMenus();
    SetQuitFlag(false);
    g_localUserIndex = 0;
    PlaceTheRows();
    const int state = kStates[data[0] % std::size(kStates)];
    GAME_SUN = state;

    online_fuzz::DispatchRun(data, size, 1, IsStatsType, [&] {
        Check(g_localUserIndex == 0);
        Check(GAME_SUN == state || GAME_SUN == kStateArcadeMenu);
        for (int row = 0; row < kUserCount; ++row) {
            const User& u = GameData::Instance()->GetUsers()[row];
            Check(u.level >= 0 && u.level <= 65);
            Check(u.characterType >= 0 && u.characterType < 26);
            if (row >= kPlaceUserCount) Check(u.skills.Count() == 0);
        }
        Check(RewardRequests().Count() <= size);
    });
    return 0;
}
