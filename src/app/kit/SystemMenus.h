// The system menu (17) that Escape opens on the play screen, and its family
// of questions: quit (7), channel change (18), leave the place (15),
// character creation (19), leave by the zone's exit (48), and the channel
// list's character deletion: the typed word (56), then the question (57).
#pragma once
#include "core/Hooks.h"

enum SystemMenuId : int {
    kMenuOptions = 3,
    kMenuGameExit = 7,
    kMenuLeavePlace = 15,
    kMenuSystem = 17,
    kMenuChannelChange = 18,
    kMenuCharacterCreateConfirm = 19,
    kMenuLeaveToExit = 48,
    kMenuCharacterDelete = 56,
    kMenuCharacterDeleteConfirm = 57,
};
// Menu 56: its field and buttons (OK and Cancel of the button sheet) on the
// question panel, drawn low enough to hold them.
inline constexpr int kDeletePanelX = 243, kDeletePanelY = 262;
inline constexpr int kDeleteOkX = 305, kDeleteCancelX = 408, kDeleteButtonsY = 468;
inline constexpr int kDeleteFieldX = 306, kDeleteFieldY = 400, kDeleteFieldLimit = 10;
inline constexpr uint32_t kDeleteQuestionMs = 10000;
inline constexpr int kQuizRoomCategory = 9;
inline constexpr int kLeaveMatchExpCost = 500;

void RegisterSystemMenus();

