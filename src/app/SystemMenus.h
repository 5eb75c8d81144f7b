// The system menu (17) that Escape opens on the play screen, and its family
// of questions: quit (7), channel change (18), leave the place (15),
// character creation (19) and leave by the zone's exit (48).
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
};
inline constexpr int kQuizRoomCategory = 9;
inline constexpr int kLeaveMatchExpCost = 500;

void RegisterSystemMenus();

