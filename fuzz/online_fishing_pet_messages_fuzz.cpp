// The game server's fishing results (70) and pet messages (123) over
// arbitrary bytes. The input is a run of messages, each a u16 length and the
// message (type byte first; the rest of the input when fewer remain);
// messages of other types are skipped.
//
// The local user is row 0. Every message is dispatched; nothing may escape
// and the local index and the game state stay.
#include <cstdint>

#include "OnlineMessages.h"
#include "core/GameState.h"
#include "player/User.h"
#include "ui/MessageBox.h"

namespace {

bool IsOurType(uint8_t type) { return type == 70 || type == 123; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    online_fuzz::SetUpOnce();
    GetSystemMessageList().Clear();
    g_MessageBox = MessageBoxState{};
    g_localUserIndex = 0;
    GAME_SUN = kStateZone;

    online_fuzz::DispatchRun(data, size, 0, IsOurType, [&] {
        Check(g_localUserIndex == 0);
        Check(GAME_SUN == kStateZone);
    });
    return 0;
}
