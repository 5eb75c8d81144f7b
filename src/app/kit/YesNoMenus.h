// The Yes/No question menus: the shared panel and buttons, and the six
// questions of the item screens, the buff bar and the tutorial (64, 71, 83,
// 84, 90, 99).
#pragma once
#include <cstdint>

#include "core/Hooks.h"
#include "online/items/ItemMessages.h"  // g_SelectedInventoryTab, g_SelectedInventorySlot

enum YesNoMenuId : int {
    kMenuUseBoughtItem = 64,
    kMenuBuffRemove = 71,
    kMenuTutorialSkip = 83,
    kMenuEquipBind = 84,
    kMenuInventorySort = 90,
    kMenuPaidSort = 99,
};
inline constexpr int kYesNoPanelX = 243, kYesNoPanelY = 182, kYesNoPanelFrame = 2;
inline constexpr int kYesButtonX = 364, kNoButtonX = 452, kYesNoButtonY = 385;
inline constexpr uint32_t kBuffRemoveMenuMs = 10000;

enum class YesNo { None, Yes, No };
// Lays the two dialog buttons out (Yes frames 0..2, No 3..5) and reads them:
// a completed click on Yes or the Enter edge (taken) is Yes.
YesNo ReadYesNo();
// The answer to the dialog of `slot` while it is on top: true on Yes; a No
// closes it.
bool AnsweredYes(int slot);
void DrawYesNoPanel();
void DrawYesNoButtons();


void RegisterYesNoMenus();
