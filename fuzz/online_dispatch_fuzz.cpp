// Whole game-server messages over arbitrary bytes, as a logged-in client gets
// them: the input is a run of messages, each a u16 length (little-endian) and
// that many bytes (the rest of the input when fewer remain). Every message is
// dispatched; nothing may escape, every request sent is well formed and the
// local row stays a player of the place.
#include <algorithm>
#include <cstdint>
#include <span>

#include "CheckingSink.h"
#include "OnlineMessages.h"
#include "core/GameState.h"
#include "net/Packet.h"
#include "net/Send.h"
#include "online/road/GameDispatcher.h"
#include "online/road/LoginReply.h"
#include "online/road/LoginState.h"
#include "platform/MessageBox.h"
#include "player/User.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CheckingSink sink;
    static const bool ready = [] {
        // the missing text table and sheets answer their boxes unseen
        plat::SetMessageBoxHook([](const plat::MessageBoxCall& c) { return plat::DefaultAnswer(c.buttons); });
        CreateUserRows();
        SetSendSink(&sink);
        return true;
    }();
    (void)ready;
    online_fuzz::FreshRowsAndLists();
    LoginState& login = GetLoginState();
    login = LoginState{};
    login.channels[1].port = 7000;
    login.selectedChannel = 1;
    login.loginTexts = {"first", "second", "third"};
    g_localUserIndex = 0;
    GAME_SUN = kStateChannelSelect;
    SetQuitFlag(false);
    SetGameServerLoggedIn(true);

    size_t at = 0;
    while (at < size) {
        size_t length = data[at];
        if (at + 1 < size) length |= static_cast<size_t>(data[at + 1]) << 8;
        at = std::min(at + 2, size);
        length = std::min(length, size - at);
        DispatchGameMessage(std::span<const uint8_t>(data + at, length));
        at += length;
        Check(g_localUserIndex >= 0 && g_localUserIndex < kPlaceUserCount);
    }
    return 0;
}
