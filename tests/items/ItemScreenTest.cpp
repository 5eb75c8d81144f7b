// The shared pieces of the item screens: the click lock, the sort request's
// zones, the quest events of gained items, the inventory searches and the
// grid walk of the layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/items/InventorySlide.h"
#include "app/items/ItemScreens.h"
#include "items/InventoryPanelState.h"
#include "core/Game.h"
#include "items/ItemScreen.h"
#include "items/PersonalShopListing.h"
#include "items/PlayFixture.h"
#include "player/InventorySort.h"
#include "player/ItemQueries.h"
#include "support/QuestProbe.h"
#include "support/SeamOverride.h"
#include "world/ItemQuestEvents.h"

namespace {

// Items 5 and 7 are defined with no properties of their own. The popup menus and the system
// messages outlive a test, so they are emptied on both sides of each one.
class ItemScreenTest : public PlayFixture {
protected:
    ItemScreenTest() : PlayFixture(ItemRecord(5) + ItemRecord(7)) {}
    void SetUp() override {
        PlayFixture::SetUp();
        ResetPopupMenus();
        GetSystemMessageList().Clear();
    }
    void TearDown() override {
        ResetPopupMenus();
        GetSystemMessageList().Clear();
        // The base fixture goes last here, as it came first in SetUp, so the cleanup above still
        // runs with its state in place.
        PlayFixture::TearDown();
    }
};

TEST_F(ItemScreenTest, TheClickLockRunsFifteenStepsAfterAMenuCloses) {
    OpenMenu(25);
    // Closing the menu is what starts the lock. Fourteen ticks leave one step to go, and the
    // fifteenth opens it.
    CloseTopMenu();
    EXPECT_FALSE(IsClickDelayOver());
    for (int i = 0; i < 14; ++i) TickClickDelay();
    EXPECT_FALSE(IsClickDelayOver());
    TickClickDelay();
    EXPECT_TRUE(IsClickDelayOver());
    TickClickDelay();  // at 0 it stays 0
    EXPECT_EQ(ClickDelay(), 0);
}

TEST_F(ItemScreenTest, TheSortIsAskedOnlyInTheVillagesAndHubs) {
    // Zones 12, 1 and 529 sit right beside allowed ones, so a check widened by one zone at those
    // places would fail.
    struct Case {
        int zone;
        bool allowed;
    } cases[] = {{0, true}, {11, true}, {323, true}, {527, true}, {528, true}, {12, false}, {1, false}, {529, false}};
    const std::string notHere = TextTable::GetInstance()->GetText("_TEXT_SORT_NOT_ZONE__", "아이템정리를 할수 없는 장소입니다");
    for (const Case& c : cases) {
        // A menu or a sort mode left by an allowed zone would spoil the next refused one, so each
        // case starts without them.
        ResetPopupMenus();
        GetSystemMessageList().Clear();
        g_pGame->sortMode = 0;
        me->zone = static_cast<int16_t>(c.zone);
        RequestInventorySort(2);
        EXPECT_EQ(IsMenuOpen(90), c.allowed) << c.zone;
        EXPECT_EQ(g_pGame->sortMode, c.allowed ? 2 : 0) << c.zone;
        // An assertion, because the lines below dereference the first message and need it to be
        // there.
        ASSERT_EQ(GetSystemMessageList().Count(), c.allowed ? 0u : 1u) << c.zone;
        if (!c.allowed) {
            EXPECT_EQ(GetSystemMessageList().First()->text, notHere);
            EXPECT_EQ(GetSystemMessageList().First()->frames, 50);
        }
    }
    // The last case was a refused zone and left no menu open, so the depth counts only what these
    // two requests open.
    me->zone = 0;
    RequestInventorySort(1);
    RequestInventorySort(1);  // an open confirmation is not opened twice
    EXPECT_EQ(MenuDepth(), 1);
}

TEST_F(ItemScreenTest, GainedItemsReportTheirQuestEvents) {
    struct Case {
        // Several events cover a run of items, tested at its ends: 8191 and 8196 both give 58,
        // while 8190 just below gives none. Items 1614 to 1616 have one event each. An event of -1
        // means that nothing may be reported.
        int item, event;
    } cases[] = {{8209, 54}, {8213, 54}, {8191, 58}, {8196, 58}, {8197, 62}, {8208, 66}, {8214, 70},
                 {8219, 70}, {5006, 82}, {5011, 82}, {5022, 82}, {5040, 82}, {5023, -1}, {8256, 82},
                 {11071, 82}, {1614, 88}, {1615, 89}, {1616, 90}, {1617, -1}, {8220, -1}, {8190, -1}};
    for (const Case& c : cases) {
        // A new recorder and probe for each item keep earlier events out of the comparison.
        SendRecorder sent;
        QuestProbe quests(sent);
        ReportItemQuestEvents(c.item);
        EXPECT_EQ(quests.Events(), c.event < 0 ? std::vector<int>{} : std::vector<int>{c.event}) << c.item;
    }
}

TEST_F(ItemScreenTest, TheSearchesRememberTheFirstSlotAndSkipListedOnes) {
    // The later page is filled first, so finding page 0, slot 7 shows that the search follows page
    // order and not the order of filling.
    Put(1, 3, 5);
    Put(0, 7, 5);
    EXPECT_TRUE(FindInventoryItem(5));
    EXPECT_EQ((std::pair<int, int>{g_FoundItemPage, g_FoundItemSlot}), (std::pair<int, int>{0, 7}));
    // Listing page 0, slot 7 for sale makes the unlisted search pass over it and go on to page 1,
    // slot 3.
    g_PersonalShopListing.itemPage[0] = 0;
    g_PersonalShopListing.itemSlot[0] = 7;
    EXPECT_TRUE(FindUnlistedInventoryItem(5));
    EXPECT_EQ((std::pair<int, int>{g_FoundItemPage, g_FoundItemSlot}), (std::pair<int, int>{1, 3}));
    me->inventory[1][3].Reset();
    EXPECT_FALSE(FindUnlistedInventoryItem(5));  // the only stack is for sale
    // Once the listing is cleared the same stack is found again; item 7 is defined but was never
    // put in the inventory.
    g_PersonalShopListing.ResetListedSources();
    EXPECT_TRUE(FindUnlistedInventoryItem(5));
    EXPECT_FALSE(FindUnlistedInventoryItem(7));
}

TEST_F(ItemScreenTest, OpeningAnItemScreenRestartsTheSlideAndDropsHeldCards) {
    g_InventorySlideState = 2;
    g_InventorySlideRight = kSlideRightIn;
    // Start from a default panel, so that the three held flags are the only thing set before the
    // reset.
    g_InventoryPanel = InventoryPanelState();
    g_InventoryPanel.cardHeld = g_InventoryPanel.characterCardHeld = g_InventoryPanel.itemHeld = true;
    ResetInventoryPanel();
    EXPECT_EQ(g_InventorySlideState, 1);
    EXPECT_EQ(g_InventorySlideRight, kSlideRightOut);
    EXPECT_FALSE(g_InventoryPanel.cardHeld);
    EXPECT_FALSE(g_InventoryPanel.characterCardHeld);
    EXPECT_TRUE(g_InventoryPanel.itemHeld);  // a held item is the inventory input's to drop
    // The item flag is still set at this point and the panel is global, so it is put back for
    // later tests.
    g_InventoryPanel = InventoryPanelState();
}

TEST(ItemScreenLayoutTest, GridsWrapPastTheirLastColumn) {
    int x = 0, y = 0;
    const ItemGrid& inv = g_ItemScreenLayout.inventory;
    // Cells count from 0, left to right. Index 5 is the last of six columns, 210 pixels right of
    // the first; index 6 returns to x 523, one row or 41 pixels lower.
    inv.Cell(5, x, y);
    EXPECT_EQ((std::pair{x, y}), (std::pair{733, 85}));
    inv.Cell(6, x, y);
    EXPECT_EQ((std::pair{x, y}), (std::pair{523, 126}));
    g_ItemScreenLayout.equipment.Cell(2, x, y);
    EXPECT_EQ((std::pair{x, y}), (std::pair{512, 143}));
    g_ItemScreenLayout.lowerBank.Cell(11, x, y);
    EXPECT_EQ((std::pair{x, y}), (std::pair{20, 444}));
}

}  // namespace
