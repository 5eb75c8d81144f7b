// The game server's event, coupon and serial-reward messages (69, 102, 103,
// 104) over arbitrary bytes. The input is a run of messages, each a u16
// length and the message (type byte first; the rest of the input when fewer
// remain); messages of other types are skipped.
//
// The local user is row 0. Every message is dispatched; nothing may escape,
// the local index and the game state stay, every box line stays terminated
// and every system message fits its line.
#include <cstdint>
#include <cstring>

#include "OnlineMessages.h"
#include "core/GameState.h"
#include "online/social/EventMessages.h"
#include "player/User.h"
#include "ui/MessageBox.h"
#include "ui/UiState.h"

namespace {

bool IsEventType(uint8_t type) { return type == 69 || (type >= 102 && type <= 104); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    online_fuzz::SetUpOnce(CreateUiState);
    GetSystemMessageList().Clear();
    g_MessageBox = MessageBoxState{};
    g_EventState = EventState{};
    g_RecommendEventValue = 0;
    g_localUserIndex = 0;
    // a state where the cash-win line shows, and one where it does not
    GAME_SUN = size % 2 ? kStateZone : kStateMatch;
    const int state = GAME_SUN;

    online_fuzz::DispatchRun(data, size, 0, IsEventType, [&] {
        Check(g_localUserIndex == 0);
        Check(GAME_SUN == state);
        for (const auto& line : g_MessageBox.lines) Check(std::memchr(line, 0, sizeof line) != nullptr);
        if (const SystemMessage* m = GetSystemMessageList().First()) Check(m->text.size() < kTextBufferSize);
    });
    return 0;
}
