/*
 * Lets the local player ask for a sort only in the listed zones: the mode is stored in the game
 * object and the confirmation menu opened, while elsewhere a notice is shown and nothing is
 * stored.
 */
#include "player/InventorySort.h"

#include "core/Game.h"
#include "media/TextTable.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"

namespace {
constexpr int kSortConfirmMenu = 90;
constexpr int kNotHereFrames = 50;

bool SortAllowedIn(int zone) { return zone == 0 || zone == 11 || zone == 323 || zone == 527 || zone == 528; }
}  // namespace

void RequestInventorySort(int mode) {
    const User* me = FighterRow(g_localUserIndex);
    // A missing local row is refused with the same notice as a wrong zone.
    if (!me || !SortAllowedIn(me->zone)) {
        ShowSystemMessage(TextTable::GetInstance()->GetText("_TEXT_SORT_NOT_ZONE__", "아이템정리를 할수 없는 장소입니다"),
                          kNotHereFrames);
        return;
    }
    if (g_pGame) g_pGame->sortMode = static_cast<uint8_t>(mode);
    OpenMenuIfClosed(kSortConfirmMenu);
}
