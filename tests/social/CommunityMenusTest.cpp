// The community panel (52): its tabs and pages, the search field that asks
// where a user is, and the close button that acts on the press.
#include "app/social/CommunityMenus.h"
#include "app/social/InvitePickerMenus.h"
#include "core/Game.h"
#include "items/ItemMenuFixture.h"
#include "messages/ChatCommand.h"
#include "world/Npc.h"
#include "world/UserList.h"

namespace {

class CommunityMenusTest : public ItemMenuFixture {
protected:
    CommunityMenusTest() : ItemMenuFixture("") {}
    void SetUp() override {
        ItemMenuFixture::SetUp();
        RegisterCommunityMenus();
        ClearAllUserLists();
        ResetChatState();
        savedGame_ = g_pGame;  // the fixture's own game, put back after
        g_pGame = &game_;
        g_UserPanelTab = kTabPlaceUsers;
        g_UserPanelFriendSubView = 0;
        g_UserPanelPage = g_UserPanelTab3Page = 0;
    }
    void TearDown() override {
        g_pGame = savedGame_;
        g_UserPanelTab = kTabPlaceUsers;
        g_UserPanelFriendSubView = 0;
        g_UserPanelPage = g_UserPanelTab3Page = 0;
        ClearAllUserLists();
        ResetChatState();
        ItemMenuFixture::TearDown();
    }
    void Click(int x, int y) {
        clock.Advance(400);
        ClickAt(x, y);
    }
    // Rows 1..n present in the place list: two pages for 12.
    static void FillPlaceUsers(int n) {
        for (int row = 1; row <= n; ++row) {
            UserRow(row)->present = 1;
            UserRow(row)->nickname = "u" + std::to_string(row);
            g_PlaceUsers.AddUser(("a" + std::to_string(row)).c_str(), "u", row);
        }
    }
    // A release over the next-page button, then one step.
    void ReleaseOverNext() {
        clock.Advance(400);
        g_MouseX = 745;
        g_MouseY = 460;
        g_MouseClicked = 1;
        Step();
    }
    Game game_;
    Game* savedGame_ = nullptr;
};

TEST_F(CommunityMenusTest, ATabResetsOnlyItsOwnPageAndBothLastAcrossOpenings) {
    Open(kMenuCommunity);
    g_UserPanelPage = 2;
    g_UserPanelTab3Page = 3;
    Click(720, 130);  // tab 3
    EXPECT_EQ(g_UserPanelTab, kTabAnnouncedUsers);
    EXPECT_EQ(g_UserPanelTab3Page, 0);
    EXPECT_EQ(g_UserPanelPage, 2);
    CloseAllMenus();
    Open(kMenuCommunity);
    EXPECT_EQ(g_UserPanelTab, kTabAnnouncedUsers);
    Click(640, 130);  // tab 2
    EXPECT_EQ(g_UserPanelTab, kTabFriends);
    EXPECT_EQ(g_UserPanelPage, 0);
}

TEST_F(CommunityMenusTest, TheSearchAsksWhereTheTypedUserIsAndAnEmptyFieldJustLeaves) {
    Open(kMenuCommunity);
    Click(560, 460);  // the field: search mode
    EXPECT_EQ(game_.userSearch, 1);
    Click(560, 460);  // empty: out of search mode, nothing asked
    EXPECT_EQ(game_.userSearch, 0);
    EXPECT_TRUE(Requests().empty());
    Click(560, 460);
    SetTypedText("farfriend");
    Click(560, 460);
    EXPECT_EQ(game_.userSearch, 0);
    EXPECT_STREQ(TypedText(), "");
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0].opcode, 67);  // nobody here has the name: the server is asked
}

TEST_F(CommunityMenusTest, TheNextPageStopsAtTheLastPageWithEntries) {
    FillPlaceUsers(12);
    Open(kMenuCommunity);
    for (int i = 0; i < 3; ++i) ReleaseOverNext();
    EXPECT_EQ(g_UserPanelPage, 1);
}

// Under another menu the panel only draws its page: the page buttons do not
// turn it and a page past the end stays until the panel is on top again.
TEST_F(CommunityMenusTest, UnderAnotherMenuThePageStaysAsItIs) {
    FillPlaceUsers(12);
    Open(kMenuCommunity);
    Open(kCoverMenu);
    ReleaseOverNext();
    EXPECT_EQ(g_UserPanelPage, 0);
    g_UserPanelPage = 5;
    Step();
    EXPECT_EQ(g_UserPanelPage, 5);
    CloseTopMenu();
    Step();
    EXPECT_EQ(g_UserPanelPage, 4);
}

TEST_F(CommunityMenusTest, TheCloseButtonClosesOnThePress) {
    Open(kMenuCommunity);
    g_MouseX = 640;
    g_MouseY = 520;
    g_MouseDown = 1;
    Step();
    g_MouseDown = 0;
    EXPECT_FALSE(IsMenuOpen(kMenuCommunity));
}

// Menus 45 and 46: the OK area closes them, and so does walking more than 600
// pixels from the place's NPC 7 or a place without it; under another menu
// they keep still.
TEST_F(CommunityMenusTest, TheNearPanelsCloseOnOkOrFarFromTheirNpc) {
    Npc& npc = NpcSlots[kNearPanelNpc];
    const int8_t keptType = npc.type;
    const int32_t keptX = npc.x;
    npc.type = kNearPanelNpc;
    npc.x = 1000;
    struct Case {
        int meX;
        bool stays;
    };
    for (const int menu : {kMenuNearPanel, kMenuNearPanelOther}) {
        for (const Case c : {Case{1600, true}, Case{400, true}, Case{1601, false}, Case{399, false}}) {
            SCOPED_TRACE(::testing::Message() << menu << " at " << c.meX);
            ResetPopupMenus();
            me->x = static_cast<int16_t>(c.meX);
            Open(menu);
            Step();
            EXPECT_EQ(IsMenuOpen(menu), c.stays);
        }
        me->x = 1000;
        Open(menu);
        Click(780, 525);
        EXPECT_FALSE(IsMenuOpen(menu));

        Open(menu);
        Open(kMenuCommunity);  // on top: the panel below waits
        me->x = 5000;
        Step();
        EXPECT_TRUE(IsMenuOpen(menu));
        ResetPopupMenus();
    }
    // with no NPC 7 in the place the panel does not stay
    npc.type = kNpcEmpty;
    me->x = 1000;
    Open(kMenuNearPanel);
    Step();
    EXPECT_FALSE(IsMenuOpen(kMenuNearPanel));
    npc.type = keptType;
    npc.x = keptX;
}

}  // namespace
