// The game server's guild messages (32..37, 55, 66, 67, 72) over arbitrary
// bytes. The input is a run of messages, each a u16 length and the message
// (type byte first; the rest of the input when fewer remain); messages of
// other types are skipped.
//
// The local user is row 0; the first byte's low bit puts it on the zone
// screen, else the guild window. Nothing may escape, the local index stays,
// every stored name keeps its terminator, the screen stays one of the guild's
// and the menu stack never overflows.
#include <cstdint>
#include <cstring>

#include "OnlineMessages.h"
#include "core/GameState.h"
#include "messages/ChatCommand.h"
#include "player/User.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "world/GuildState.h"
#include "world/SocialRequests.h"
#include "world/UserList.h"
#include "support/WorldResets.h"

namespace {

bool Guild(uint8_t type) {
    switch (type) {
    case 32: case 33: case 34: case 35: case 36: case 37: case 55: case 66: case 67: case 72: return true;
    default: return false;
    }
}

template <size_t N>
bool Terminated(const char (&text)[N]) {
    return std::memchr(text, '\0', N) != nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    online_fuzz::SetUpOnce();
    g_MessageBox = MessageBoxState{};
    ResetPopupMenus();
    ResetChatState();
    ResetGuildState();
    ResetPartyRequests();
    g_localUserIndex = 0;
    GAME_SUN = size > 0 && (data[0] & 1) ? kStateZone : kStateGuildWindow;

    online_fuzz::DispatchRun(data, size, 0, Guild, [&] {
        Check(g_localUserIndex == 0);
        Check(MenuDepth() <= kMaxOpenMenus);
        Check(GAME_SUN == kStateZone || GAME_SUN == kStateGuildWindow);
    });
    for (const GuildListSlot& slot : g_GuildWindow.list) Check(Terminated(slot.name) && Terminated(slot.masterName));
    for (const GuildRow& row : g_GuildWindow.rows) Check(Terminated(row.name));
    for (int i = 0; i < kUserCount; ++i) Check(Terminated(GameData::Instance()->GetUsers()[i].guildName));
    return 0;
}
