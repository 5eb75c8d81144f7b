// A menu that nothing opens yet: the room invitation picker (4), the
// three-tab user panel in which a double click invites a user into the room.
#pragma once
#include <cstdint>

enum InvitePickerMenuId : int {
    kMenuInvitePicker = 4,
};

// The tabs and pages shared by the user panels (menus 4, 28 and 52); they
// keep their values between openings.
enum UserPanelTab : int8_t { kTabPlaceUsers = 1, kTabFriends = 2, kTabAnnouncedUsers = 3 };
extern int8_t g_UserPanelTab;
extern int8_t g_UserPanelFriendSubView;  // 1: tab 2 lists the second name list
extern int32_t g_UserPanelPage;          // tabs 1 and 2 and the sub-view
extern int32_t g_UserPanelTab3Page;

void RegisterInvitePickerMenus();
