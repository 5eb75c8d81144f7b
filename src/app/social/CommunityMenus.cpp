/*
 * Handles the community panel, the user picker and a panel that stays open only near one NPC. The
 * first two share the selected tab, the page numbers and the list drawing, and differ in layout
 * and in whether a row click picks a user. Clicks on tabs, search and sub view are handled in the
 * process functions, while paging and closing happen during drawing. The process functions act
 * only while their menu is on top.
 */
#include "app/social/CommunityMenus.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/social/InvitePickerMenus.h"
#include "core/Game.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "hud/UserPanels.h"
#include "media/Draw16.h"
#include "media/ImageButton.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "messages/ChatCommand.h"
#include "player/User.h"
#include "ui/InputField.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "ui/UiOverlays.h"
#include "ui/UiResources.h"
#include "world/Npc.h"
#include "world/UserList.h"
#include "world/WorldRows.h"

namespace {

struct Rect {
    int left, top, right, bottom;
};
bool Over(const Rect& r) { return IsMouseOver(r.left, r.top, r.right, r.bottom); }
bool Clicked(const Rect& r) { return IsMouseClicked(r.left, r.top, r.right, r.bottom); }

using PageDraw = bool (*)(const UserList&, int, int, int);

// One panel's layout.
struct Layout {
    // Indexed by tab number minus one, since the tabs count from 1.
    Rect tabs[3];
    Rect prev, next, close;
    int listX, listY;
};

constexpr Layout kCommunity = {{{527, 112, 603, 145}, {606, 112, 682, 145}, {685, 112, 761, 145}},
                               {684, 451, 719, 471}, {730, 451, 765, 471}, {604, 509, 685, 535}, 521, 207};
constexpr Layout kPicker = {{{284, 104, 360, 137}, {363, 104, 439, 137}, {442, 104, 518, 137}},
                            {348, 419, 383, 439}, {417, 419, 452, 439}, {361, 477, 442, 503}, 278, 175};
// Left and right halves of the switch above the friend list: the right one opens the sub view, the
// left one goes back.
constexpr Rect kSubViewOn = {646, 154, 766, 178}, kSubViewOff = {521, 154, 641, 178};
constexpr Rect kSearchField = {522, 452, 616, 472};
constexpr int kSearchLimit = 14;

// DrawCommunityMenu sets its place and frames; ProcessCommunityMenu only asks it for clicks.
ImageButton g_SearchButton;

// Going to a tab starts it at its first page. The announced users have a page number of their own,
// while the other two tabs share one, which would otherwise carry over from list to list.
void SelectTab(int8_t tab) {
    g_UserPanelTab = tab;
    if (tab == kTabAnnouncedUsers)
        g_UserPanelTab3Page = 0;
    else
        g_UserPanelPage = 0;
}

// A release over the rectangle, taken.
bool Released(const Rect& r) {
    if (!Over(r) || !MouseClicked()) return false;
    // Taking the click keeps one release from also triggering a button that is tested later.
    ConsumeMouseClick();
    return true;
}

// Previous, then next while the page holds entries, then the page drawn;
// a page past the end steps back.
void PageStep(const Layout& l, const UserList& list, PageDraw draw, int32_t& page) {
    // Page 0 is the lower limit for going back.
    if (Released(l.prev)) page = std::max(0, page - 1);
    // The list is drawn first because its result says whether the page holds entries; on an empty
    // page the release over next is not even tested.
    if (draw(list, l.listX, l.listY, page) && Released(l.next)) ++page;
    // Drawn again because the page may just have changed. With pages 0 to 2 filled, next on page 2
    // gives 3, this draw finds it empty, and the page returns to 2.
    if (!draw(list, l.listX, l.listY, page)) --page;
}

// The close button shuts whatever menu is on top, so callers must make sure that it is their own,
// as both do through MenuOnTop.
void DrawPageAndCloseButtons(const Layout& l) {
    // lit over their own 35 x 20 hit areas
    DrawScrollButtons(l.prev.left, l.prev.top, l.next.left, l.next.top, l.prev.right - l.prev.left,
                      l.prev.bottom - l.prev.top);
    // Frame 3 is the idle face; 4 for hover and 5 for pressed are drawn over it.
    g_ButtonSprite.Draw(l.close.left, l.close.top, 3, kFacingRight);
    if (!Over(l.close)) return;
    g_ButtonSprite.Draw(l.close.left, l.close.top, MouseDown() ? 5 : 4, kFacingRight);
    // the panel closes on the press
    if (MouseDown()) CloseTopMenu();
}

// The tab's frame and its list; the pick variants fill the selected user.
// Without the page step the list is only drawn: its page stays as it is.
void DrawTabList(const Layout& l, bool pick, bool pageStep = true) {
    const UserList* list = nullptr;
    PageDraw draw = nullptr;
    // Places and friends share this page number; the announced users switch to theirs below.
    int32_t* page = &g_UserPanelPage;
    switch (g_UserPanelTab) {
    case kTabPlaceUsers:
        list = &g_PlaceUsers;
        draw = pick ? &UserPanels::DrawSelectPage : &UserPanels::DrawPage;
        break;
    case kTabFriends:
        list = &g_FriendList;
        draw = pick ? &UserPanels::DrawOnlineSelectPage : &UserPanels::DrawFriendPage;
        break;
    case kTabAnnouncedUsers:
        list = &g_WaitingUsers;
        draw = pick ? &UserPanels::DrawSelectPage : &UserPanels::DrawPage;
        page = &g_UserPanelTab3Page;
        break;
    // Leaving here also guards the tabs index below, which is valid only for tabs 1 to 3.
    default:
        return;
    }
    const Rect& tab = l.tabs[g_UserPanelTab - 1];
    WorldSheet().Draw(tab.left, tab.top, g_UserPanelTab - 1, kFacingRight);
    if (pageStep)
        PageStep(l, *list, draw, *page);
    else
        draw(*list, l.listX, l.listY, *page);
}

// ---- 52

void ProcessCommunityMenu(int slot) {
    if (!MenuOnTop(slot)) return;
    // The sub view takes over the input: only its way back and the two other tabs respond, and the
    // return below keeps the search out of reach.
    if (g_UserPanelFriendSubView) {
        if (Clicked(kSubViewOff)) {
            g_UserPanelFriendSubView = 0;
        } else if (Clicked(kCommunity.tabs[0])) {
            SelectTab(kTabPlaceUsers);
            g_UserPanelFriendSubView = 0;
        } else if (Clicked(kCommunity.tabs[2])) {
            SelectTab(kTabAnnouncedUsers);
            g_UserPanelFriendSubView = 0;
        }
        return;
    }
    for (int t = 0; t < 3; ++t)
        if (Clicked(kCommunity.tabs[t])) SelectTab(static_cast<int8_t>(t + 1));
    // The button and the field act as one switch. The first click opens the search, the next one
    // closes it and looks up the typed name, and an empty name only closes it.
    if (g_SearchButton.CheckClick(kMouseClick, g_ButtonSprite) || Clicked(kSearchField)) {
        if (g_pGame && g_pGame->userSearch) {
            g_pGame->userSearch = 0;
            const std::string typed = TypedText();
            if (!typed.empty()) {
                ReportUserLocation(typed);
                ClearTextInput();
            }
        } else if (g_pGame) {
            // The chat line uses the same typed text, so it is closed and the text cleared before
            // the search takes over.
            g_pGame->inputDisabled = 0;
            ClearTextInput();
            g_pGame->userSearch = 1;
        }
    }
    if (g_UserPanelTab == kTabFriends && Clicked(kSubViewOn)) g_UserPanelFriendSubView = 1;
}

// Has three forms: covered by another menu, the friend sub view, and the normal tab view. Only the
// last two have working page and close buttons.
void DrawCommunityMenu(int slot) {
    Sprite& world = WorldSheet();
    world.Draw(490, 92, 13, kFacingRight);
    if (!MenuOnTop(slot)) {
        // A covered sub view shows just the empty frame, since the pick lists do not apply to its
        // names.
        if (g_UserPanelFriendSubView) return;
        PublicInterfaceSheet().Draw(kCommunity.prev.left, kCommunity.prev.top, 0, kFacingLeft);
        PublicInterfaceSheet().Draw(kCommunity.next.left, kCommunity.next.top, 0, kFacingRight);
        g_ButtonSprite.Draw(kCommunity.close.left, kCommunity.close.top, 3, kFacingRight);
        g_SearchButton.Process(kMouseClick, g_ButtonSprite);
        // under another menu (the user action menu of a clicked row) the
        // lists are the pick variants, so a click there picks the user; the
        // page buttons below are pictures only
        DrawTabList(kCommunity, true, false);
        return;
    }
    if (g_UserPanelFriendSubView) {
        world.Draw(646, 154, 17, kFacingRight);
        if (Over(kSubViewOff)) world.Draw(521, 154, 14, kFacingRight);
        // Uses the same page number as the friend list; a page too high for these names steps back
        // one per draw.
        PageStep(kCommunity, g_SpareNameList, &UserPanels::DrawNamePage, g_UserPanelPage);
        DrawPageAndCloseButtons(kCommunity);
        return;
    }
    // The frames at y 154 show which half of the switch is active, and the inactive half lights up
    // under the mouse. Other tabs get one plain frame there.
    if (g_UserPanelTab == kTabFriends) {
        world.Draw(521, 154, 15, kFacingRight);
        if (Over(kSubViewOn)) world.Draw(646, 154, 16, kFacingRight);
    } else {
        world.Draw(521, 154, 18, kFacingRight);
    }
    g_SearchButton.Init(619, 451, 39, 40, 41, 0, 0);
    g_SearchButton.Process(kMouseClick, g_ButtonSprite);
    if (g_pGame && g_pGame->userSearch) DrawInputField(526, 455, kSearchLimit, kWhite);
    DrawTabList(kCommunity, false);
    // last: a press on close takes the panel away
    DrawPageAndCloseButtons(kCommunity);
}

// ---- 28

void ProcessUserPickMenu(int slot) {
    // Only the tabs are handled here; a click on a row is picked up by the list drawing, which
    // uses the pick variants.
    if (!MenuOnTop(slot)) return;
    for (int t = 0; t < 3; ++t)
        if (Clicked(kPicker.tabs[t])) SelectTab(static_cast<int8_t>(t + 1));
}

void DrawUserPickMenu(int slot) {
    WorldSheet().Draw(247, 84, 13, kFacingRight);
    FillBox(279, 420, 373, 440, MakeColor16(0, 41, 99));
    // Under another menu the panel stays visible but loses its list and buttons, so it cannot pick
    // a user or close the menu above.
    if (!MenuOnTop(slot)) return;
    DrawTabList(kPicker, true);
    DrawPageAndCloseButtons(kPicker);
}

// ---- 45, 46

constexpr Rect kNearPanelOk = {704, 503, 785, 529};

// Serves both near-panel menus, which close on OK or when the player walks away.
void ProcessNearPanelMenu(int slot) {
    if (!MenuOnTop(slot)) return;
    // Set on every call so that the click test here and the drawing in DrawNearPanelMenu use this
    // panel's place.
    DialogOkButton().Init(kNearPanelOk.left, kNearPanelOk.top, 0, 1, 2, 0, 0);
    if (DialogOkButton().CheckClick(kMouseClick, g_ButtonSprite) || Clicked(kNearPanelOk)) {
        CloseTopMenu();
        // Without this return, the distance check below could close a second menu in the same
        // call.
        return;
    }
    // a place without that NPC has nothing to stay near
    const User* local = LocalUser();
    const Npc* npc = FindTownNpc(kNearPanelNpc);
    // Only the horizontal distance counts, and a distance of exactly kNearPanelReach still keeps
    // the panel open. Without a local user it stays open too.
    if (local && (!npc || std::abs(local->x - npc->x) > kNearPanelReach)) CloseTopMenu();
}

// The dimmed area goes down first, then the background picture, then the button, so each lies on
// the one before.
void DrawNearPanelMenu(int slot) {
    TintBox(8, 11, 792, 538, 20, 20, 20);
    DrawBackgroundSprite();
    if (MenuOnTop(slot)) DialogOkButton().Process(kMouseClick, g_ButtonSprite);
}

}  // namespace

// Two menu numbers share the near-panel functions, so a change to those affects both.
void RegisterCommunityMenus() {
    RegisterMenu(kMenuCommunity, &ProcessCommunityMenu, &DrawCommunityMenu);
    RegisterMenu(kMenuUserPick, &ProcessUserPickMenu, &DrawUserPickMenu);
    RegisterMenu(kMenuNearPanel, &ProcessNearPanelMenu, &DrawNearPanelMenu);
    RegisterMenu(kMenuNearPanelOther, &ProcessNearPanelMenu, &DrawNearPanelMenu);
}
