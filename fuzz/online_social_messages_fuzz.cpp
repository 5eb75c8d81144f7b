// The game server's messages between players (41, 56, 59, 60, 61, 62, 63, 71)
// over arbitrary bytes. The input is a run of messages, each a u16 length and
// the message (type byte first; the rest of the input when fewer remain);
// messages of other types are skipped.
//
// The local user is row 0, standing in zone 3, which allows parties; the
// first byte's low bit puts it on the zone screen, else the room lobby. Every
// message is dispatched; nothing may escape, the local index stays, the party
// list names rows only, the stored invitation names a row or none, the
// texts keep their bounds and the menu stack never overflows.
#include <cstdint>

#include "OnlineMessages.h"
#include "core/GameState.h"
#include "hud/UserPanels.h"
#include "messages/ChatCommand.h"
#include "messages/ChatLog.h"
#include "messages/SelectedUser.h"
#include "online/social/SocialMessages.h"
#include "player/User.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "world/SocialRequests.h"
#include "world/UserList.h"
#include "world/WorldRows.h"
#include "support/WorldResets.h"

namespace {

bool Social(uint8_t type) {
    switch (type) {
    case 41: case 56: case 59: case 60: case 61: case 62: case 63: case 71: return true;
    default: return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    online_fuzz::SetUpOnce([] { online_fuzz::LendZones("*ZONE_INFO\n{\n*INDEX 3\n*ENABLE_PARTY 1\n}\n"); });
    g_MessageBox = MessageBoxState{};
    ResetPopupMenus();
    ResetChatState();
    ClearAllUserLists();
    ResetPartyRequests();
    g_localUserIndex = 0;
    User& me = GameData::Instance()->GetUsers()[0];
    me.zone = 3;
    me.partyId = -1;
    me.partyRole = 0;
    GameData::Instance()->GetUsers()[1].nickname = "Bob";
    GAME_SUN = size > 0 && (data[0] & 1) ? kStateZone : kStateRoomLobby;
    g_ChatMode = size > 0 ? static_cast<uint8_t>(data[0] >> 1 & 7) : 0;

    online_fuzz::DispatchRun(data, size, 0, Social, [&] {
        Check(g_localUserIndex == 0);
        Check(MenuDepth() <= kMaxOpenMenus);
    });
    for (const UserListEntry& e : g_PartyList.Entries()) Check(IsValidUserIndex(e.key));
    Check(g_PartyInvitation.user == -1 || IsValidUserIndex(g_PartyInvitation.user));
    Check(g_PartyInvitation.nickname.size() <= kPartyInviterNameBytes);
    Check(g_WhisperReplyName.size() <= kWhisperSenderBytes);
    Check(g_SelectedUser.g_TargetNickname.size() <= kKickVoteNameBytes);
    Check(g_SelectedUser.g_TargetAccountId.size() <= kKickVoteNameBytes);
    return 0;
}
