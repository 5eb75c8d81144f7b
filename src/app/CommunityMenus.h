// The user list panels: the community panel (menu 52) that the quick menu
// opens, with the place users, the friends and the announced users ten to a
// page and a field that asks where a named user is; and the smaller
// pick-a-user panel (menu 28) with the same tabs, which nothing opens yet.
// Their tabs and pages are the user panels' shared globals.
#pragma once

enum CommunityMenuId : int {
    kMenuUserPick = 28,
    kMenuCommunity = 52,
};

void RegisterCommunityMenus();
