// The game server's word on moving between places over arbitrary bytes: the
// zone-change answers (111), a party member's dungeon entry (90), the party
// directory (112) and the scenes (119), with the upward calls installed as the
// game installs them. The input is a run of messages, each a u16 length
// (little-endian) and that many bytes (the rest of the input when fewer
// remain).
//
// The local user (row 0) waits in zone 2 for the answer to a zone change asked
// from the field, in party 3 with row 7. Every message is dispatched; nothing
// may escape, every request sent is well formed, the game state stays a
// state, and the party directory holds only party numbers of its table.
#include <cstdint>

#include "CheckingSink.h"
#include "OnlineMessages.h"
#include "InstalledSeams.h"
#include "core/GameState.h"
#include "net/Send.h"
#include "online/place/ZoneChangeMessages.h"
#include "online/road/GameDispatcher.h"
#include "player/User.h"
#include "ui/PopupMenu.h"
#include "ui/UiState.h"
#include "world/MapInfo.h"
#include "world/UserList.h"
#include "world/WorldRows.h"

namespace {

constexpr int kZone = 2;

void Place(int row) {
    User& u = GameData::Instance()->GetUsers()[row];
    u.present = 1;
    u.zone = kZone;
    u.hp = 1000;
    u.roomNumber = -1;
    u.partyId = 3;
    u.partyRole = row == 0 ? 1 : 2;
    u.accountId = "player" + std::to_string(row);
    u.nickname = u.accountId;
    ZoneUserList(kZone)->AddUser(u.accountId.c_str(), u.nickname.c_str(), row);
    g_PartyList.AddUser(u.accountId.c_str(), u.nickname.c_str(), row);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CheckingSink sink;
    // the missing map files answer their boxes unseen too
    online_fuzz::SetUpOnce(&sink, [] {
        online_fuzz::LendGame();
        InstallGameSeams();
        CreateUiState();
        g_MapInfo = new MapInfo();
        online_fuzz::LendZones("*ZONE_INFO\n{\n*INDEX 0\n}\n*ZONE_INFO\n{\n*INDEX 2\n*MISSIONZONE 1\n"
                               "*ENABLE_MISSION_START 1\n}\n*ZONE_INFO\n{\n*INDEX 180\n}\n");
    });
    g_localUserIndex = 0;
    SetGameServerLoggedIn(true);
    CloseAllMenus();
    ClearAllUserLists();
    ResetZoneChangeWait();
    Place(0);
    Place(7);
    g_MapInfo->zone = kZone;
    GAME_SUN = kStateZone;
    RequestZoneChange(180, 1, 1);

    online_fuzz::DispatchEvery(data, size, [] {
        Check(GAME_SUN >= kStateFade && GAME_SUN <= kGameStateCount);
        for (const UserListEntry& e : g_PartyBoard.Entries()) Check(e.key >= 0 && e.key < kPartyIdCount);
    });
    return 0;
}
