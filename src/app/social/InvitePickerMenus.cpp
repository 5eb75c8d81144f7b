/*
 * Runs a three-tab user panel: the input handler switches tabs and the friends sub-view, while the
 * draw handler paints the page and also takes the clicks on the page arrows. The two share the
 * tab, sub-view and page globals below, so what input changes shows at the next draw.
 * RegisterInvitePickerMenus ties both handlers to the menu id.
 */
#include "app/social/InvitePickerMenus.h"

#include <algorithm>

#include "app/items/InventoryPanel.h"
#include "app/items/InventorySlide.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "hud/UserPanels.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "ui/PopupMenu.h"
#include "ui/UiOverlays.h"
#include "ui/UiResources.h"
#include "world/UserList.h"

int8_t g_UserPanelTab = kTabPlaceUsers;
int8_t g_UserPanelFriendSubView = 0;
int32_t g_UserPanelPage = 0;
int32_t g_UserPanelTab3Page = 0;

namespace {

constexpr int kListX = 278, kListY = 199;
constexpr int kPrevX = 348, kNextX = 417, kPageButtonsY = 443;
constexpr int kCloseX = 361, kCloseY = 502, kCloseRight = 442, kCloseBottom = 528;

struct Box {
    int left, top, right, bottom;
};
// Box i belongs to tab value i + 1, so the order here must follow UserPanelTab.
constexpr Box kTabBoxes[3] = {{284, 104, 360, 137}, {363, 104, 439, 137}, {442, 104, 518, 137}};
constexpr Box kSubViewOn = {403, 146, 523, 170};
constexpr Box kSubViewOff = {278, 146, 398, 170};

bool Clicked(const Box& b) { return IsMouseClicked(b.left, b.top, b.right, b.bottom); }
bool Over(const Box& b) { return IsMouseOver(b.left, b.top, b.right, b.bottom); }

// Puts the chosen tab on its first page. Tab 3 has a page counter of its own; tabs 1 and 2 share
// g_UserPanelPage with the sub-view.
void SelectTab(int8_t tab) {
    g_UserPanelTab = tab;
    if (tab == kTabAnnouncedUsers)
        g_UserPanelTab3Page = 0;
    else
        g_UserPanelPage = 0;
}

// ---- 4
void ProcessTabPanelMenu(int slot) {
    if (!MenuOnTop(slot)) return;
    // Leaving the sub-view through a tab must clear its flag too, or DrawTabPanelMenu would go on
    // showing the spare name list whatever tab is set.
    if (g_UserPanelFriendSubView) {
        if (Clicked(kSubViewOff)) {
            g_UserPanelFriendSubView = 0;
        } else if (Clicked(kTabBoxes[0])) {
            SelectTab(kTabPlaceUsers);
            g_UserPanelFriendSubView = 0;
        } else if (Clicked(kTabBoxes[2])) {
            SelectTab(kTabAnnouncedUsers);
            g_UserPanelFriendSubView = 0;
        }
        return;
    }
    for (int t = 0; t < 3; ++t)
        if (Clicked(kTabBoxes[t])) SelectTab(static_cast<int8_t>(t + 1));
    if (IsMouseOver(kCloseX, kCloseY, kCloseRight, kCloseBottom) && g_MouseClicked) {
        // Taken before closing, so that code reading the latch later does not see the same click.
        g_MouseClicked = 0;
        CloseTopMenu();
        return;
    }
    if (g_UserPanelTab == kTabFriends && Clicked(kSubViewOn)) g_UserPanelFriendSubView = 1;
}

using PageDraw = bool (*)(const UserList&, int, int, int);

// Previous and next page, then the list; a page past the end steps back.
void PageStep(const UserList& list, PageDraw draw, int32_t& page) {
    // Arrow boxes are 35 by 24, so x runs from 348 to 383 here and from 417 to 452 for the next
    // page. Clearing the latch lets one click turn one page.
    if (IsMouseOver(kPrevX, kPageButtonsY, kPrevX + 35, kPageButtonsY + 24) && g_MouseClicked) {
        g_MouseClicked = 0;
        page = std::max(0, page - 1);
    }
    if (draw(list, kListX, kListY, page) && IsMouseOver(kNextX, kPageButtonsY, kNextX + 35, kPageButtonsY + 24) &&
        g_MouseClicked) {
        g_MouseClicked = 0;
        ++page;
    }
    if (!draw(list, kListX, kListY, page)) --page;
}

void DrawTabPanelMenu(int slot) {
    Sprite& world = WorldSheet();
    world.Draw(247, 84, 13, kFacingRight);
    FillBox(279, 444, 373, 464, MakeColor16(0, 41, 99));
    if (MenuOnTop(slot)) {
        DrawScrollButtons(kPrevX, kPageButtonsY, kNextX, kPageButtonsY);
        g_ButtonSprite.Draw(kCloseX, kCloseY, 3, kFacingRight);
        DrawButtonHover(kCloseX, kCloseY, kCloseRight, kCloseBottom, 4, 5, g_ButtonSprite);
    }
    if (g_UserPanelFriendSubView) {
        world.Draw(403, 146, 17, kFacingRight);
        if (Over(kSubViewOff)) world.Draw(278, 146, 14, kFacingRight);
        // The page is carried over from the friends tab, since entering the sub-view does not
        // reset it; a page past this list's end goes back one step per draw.
        PageStep(g_SpareNameList, &UserPanels::DrawNamePage, g_UserPanelPage);
        return;
    }
    if (g_UserPanelTab == kTabFriends) {
        world.Draw(278, 146, 15, kFacingRight);
        if (Over(kSubViewOn)) world.Draw(403, 146, 16, kFacingRight);
    } else {
        world.Draw(278, 146, 18, kFacingRight);
    }
    switch (g_UserPanelTab) {
    case kTabPlaceUsers:
        world.Draw(284, 104, 0, kFacingRight);
        PageStep(g_PlaceUsers, &UserPanels::DrawInvitePage, g_UserPanelPage);
        break;
    case kTabFriends:
        world.Draw(363, 104, 1, kFacingRight);
        PageStep(g_FriendList, &UserPanels::DrawFriendInvitePage, g_UserPanelPage);
        break;
    case kTabAnnouncedUsers:
        world.Draw(442, 104, 2, kFacingRight);
        PageStep(g_WaitingUsers, &UserPanels::DrawInvitePage, g_UserPanelTab3Page);
        break;
    default:
        break;
    }
}

}  // namespace

void RegisterInvitePickerMenus() {
    RegisterMenu(kMenuInvitePicker, &ProcessTabPanelMenu, &DrawTabPanelMenu);
}

