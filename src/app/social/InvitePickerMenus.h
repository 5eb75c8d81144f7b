// Two menus that nothing opens yet: the room invitation picker (4), the
// three-tab user panel in which a double click invites a user into the room,
// and the sliding inventory panel (20) over the play screen.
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

// Menu 20: 1 sliding in (or shown), 2 sliding out; the x of the two halves,
// in at 502 and 0, out at 800 and -305.
inline constexpr int kSlideRightIn = 502, kSlideRightOut = 800;
inline constexpr int kSlideLeftIn = 0, kSlideLeftOut = -305;
inline constexpr int kSlideStep = 90;
extern int8_t g_InventorySlideState;
extern int16_t g_InventorySlideRight, g_InventorySlideLeft;
// Starts the slide-in afresh (what the item screens' panel reset does).
void ResetInventorySlide();
bool InventorySlideIn();

void RegisterInvitePickerMenus();
void ResetInvitePickerMenus();
