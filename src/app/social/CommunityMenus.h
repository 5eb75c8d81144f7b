// The user list panels: the community panel (menu 52) that the quick menu
// opens, with the place users, the friends and the announced users ten to a
// page and a field that asks where a named user is; and the smaller
// pick-a-user panel (menu 28) with the same tabs, which nothing opens yet.
// Their tabs and pages are the user panels' shared globals. Menus 45 and 46
// are full-screen panels kept open only near the place's NPC 7; nothing opens
// them yet either.
#pragma once

enum CommunityMenuId : int {
    kMenuUserPick = 28,
    kMenuNearPanel = 45,
    kMenuNearPanelOther = 46,
    kMenuCommunity = 52,
};
// The NPC the panels 45 and 46 stay near, and how far they may be left.
inline constexpr int kNearPanelNpc = 7;
inline constexpr int kNearPanelReach = 600;

void RegisterCommunityMenus();
