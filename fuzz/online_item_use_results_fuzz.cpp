// The game server's item-use results (108), web cash item offers (110) and
// gift offers (116) over arbitrary bytes. The input is a run of messages,
// each a u16 length and the message (type byte first; the rest of the input
// when fewer remain); messages of other types are skipped.
//
// The local user is row 0. Every message is dispatched; nothing may escape,
// the local index stays, the reveal kind is one of the kinds and its card
// fields stay in their ranges.
#include <cstdint>

#include "OnlineMessages.h"
#include "core/GameState.h"
#include "items/CashShopState.h"
#include "net/Send.h"
#include "player/User.h"
#include "support/ItemStateReset.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/UiState.h"

namespace {

bool IsResultType(uint8_t type) { return type == 108 || type == 110 || type == 116; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    online_fuzz::SetUpOnce(CreateUiState);
    GetSystemMessageList().Clear();
    g_MessageBox = MessageBoxState{};
    ResetCashShop();
    ResetPopupMenus();
    g_localUserIndex = 0;
    GAME_SUN = kStateZone;

    online_fuzz::DispatchRun(data, size, 0, IsResultType, [&] {
        Check(g_localUserIndex == 0);
        Check(g_CashShop.revealKind >= kRevealNone && g_CashShop.revealKind <= kRevealFourthBox);
        for (int i = 0; i < kRevealCardCount; ++i) {
            Check(g_CashShop.flipFrames[i] >= 0 && g_CashShop.flipFrames[i] < 12);
            Check(g_CashShop.steps[i] >= 0 && g_CashShop.steps[i] <= kRevealedStep);
        }
    });
    return 0;
}
