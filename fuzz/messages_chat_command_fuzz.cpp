// The chat line's command table over arbitrary typed lines. The input's first
// byte sets the scene: bit 0 the local row (row 0, or none), bit 1 a room,
// bit 2 a ridden mobile, bit 3 a monster change, bits 4..5 the screen (field,
// room lobby, waiting room, channel list); the rest is the line, with a "/"
// put before it when it has none, so that every input is a command. Rows 0
// and 1 are present as "alpha" and "beta" (accounts "acct0" and "acct1").
//
// Nothing may escape; every request sent is a well-formed frame of its type;
// the line is emptied; the chat mode stays one of the four channels.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "CheckingSink.h"
#include "core/GameState.h"
#include "core/Options.h"
#include "messages/ChatCommand.h"
#include "messages/MessagesSeams.h"
#include "net/Send.h"
#include "player/User.h"

namespace {

constexpr int kScreens[] = {kStateZone, kStateRoomLobby, kStateWaitingRoom, kStateChannelSelect};

void SetTheScene(uint8_t scene) {
    User* users = GameData::Instance()->GetUsers();
    for (int row = 0; row < 2; ++row) {
        User& u = users[row];
        u.present = 1;
        u.nickname = row == 0 ? "alpha" : "beta";
        u.accountId = "acct" + std::to_string(row);
        u.zone = 1;
        u.roomNumber = (scene & 2) ? 4 : -1;
        u.mobileId = (scene & 4) ? 3 : -1;
        u.monsterChange.SetId((scene & 8) ? 7 : -1);
    }
    g_localUserIndex = (scene & 1) ? 0 : -1;
    GAME_SUN = kScreens[(scene >> 4) % std::size(kScreens)];
    g_ChatMode = 0;
    g_RefuseWhispers = 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CheckingSink sink;
    static const bool ready = [] {
        fuzzsupport::AnswerBoxesUnseen();
        CreateUserRows();
        SetSendSink(&sink);
        SetGameServerLoggedIn(true);
        // a table of a few zones and monster changes, and a lobby without the name
        g_MessagesSeams.ZoneRecordExists.Install([](int zone) { return zone >= 0 && zone < 40; });
        g_MessagesSeams.MonsterChangeExists.Install([](int id) { return id >= 0 && id < 20; });
        g_MessagesSeams.FindLobbyUserPage.Install([](const char*) { return false; });
        return true;
    }();
    Check(ready);
    if (size == 0) return 0;
    SetTheScene(data[0]);
    std::string line(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (line.empty() || line[0] != '/') line.insert(line.begin(), '/');
    ProcessChatCommand(line);
    Check(line.empty());
    Check(g_ChatMode <= 3);
    ResetChatState();
    return 0;
}
