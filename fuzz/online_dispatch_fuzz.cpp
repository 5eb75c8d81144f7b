// Whole game-server messages over arbitrary bytes, as a logged-in client gets
// them: the input is a run of messages, each a u16 length (little-endian) and
// that many bytes (the rest of the input when fewer remain). Every message is
// dispatched; nothing may escape, every request sent is well formed and the
// local row stays a player of the place.
#include <cstdint>

#include "CheckingSink.h"
#include "OnlineMessages.h"
#include "core/GameState.h"
#include "net/Packet.h"
#include "net/Send.h"
#include "online/road/GameDispatcher.h"
#include "online/road/LoginReply.h"
#include "online/road/LoginState.h"
#include "player/User.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CheckingSink sink;
    online_fuzz::SetUpOnce(&sink);
    LoginState& login = GetLoginState();
    login = LoginState{};
    login.channels[1].port = 7000;
    login.selectedChannel = 1;
    login.loginTexts = {"first", "second", "third"};
    g_localUserIndex = 0;
    GAME_SUN = kStateChannelSelect;
    SetQuitFlag(false);
    SetGameServerLoggedIn(true);

    online_fuzz::DispatchEvery(data, size, [] { Check(g_localUserIndex >= 0 && g_localUserIndex < kPlaceUserCount); });
    return 0;
}
