/*
 * Plays the NPC shop screens through input globals and checks what they leave behind: shop and
 * panel state, open menus, request bodies and drawn pixels. A test picks a shop through GAME_SUN
 * and a tab, sets the mouse or a key, moves the manual clock, then runs the handler that
 * GetUpdateHandler or GetDrawHandler returns for that state. Purchases go one step further,
 * through ProcessMenuInput on the menu that the click on the goods opened. Much of this state is
 * global, so the fixture resets it before and after a test. The last test measures the sample shop
 * sheets instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shops/NpcShops.h"
#include "app/shops/ShopBuyMenu.h"
#include "core/InputLatches.h"
#include "enemies/EnemiesSeams.h"
#include "items/InventoryPanelState.h"
#include "items/ItemListStrip.h"
#include "items/PlayFixture.h"
#include "items/ShopGoods.h"
#include "items/ShopItemList.h"
#include "media/Display.h"
#include "media/Sprite.h"
#include "support/ItemStateReset.h"
#include "support/TempDir.h"
#include "ui/UiOverlays.h"
#include "ui/UiResources.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Frame f of the public sheet is filled with kPublicInk + f, so one pixel tells which frame was
// drawn: 0x300A means frame 10.
constexpr uint16_t kPublicInk = 0x3000, kBackground = 0x0000;

// Tab 2: eleven goods 100..110, item 105 at level 20; 120 a card pack on tab 4;
// 130 a cash article on tab 4 with a 70-byte description; 140..146 on tab 6.
std::string Definitions() {
    std::string text;
    for (int i = 100; i <= 110; ++i)
        text += ItemRecord(i, "*SHOP_TAB 2\n*PRICE 250\n" + std::string(i == 105 ? "*REQUEST_LEVEL 20\n" : ""));
    // 1394 is 0x0572, so a purchase of it shows that the request carries the index in two bytes,
    // low byte first (0x72, 0x05).
    text += ItemRecord(1394, "*SHOP_TAB 4\n*PRICE 10\n");
    // Though written after 1394, item 130 comes first in the built list of tab 4: entry 0 is 130
    // and entry 1 is 1394.
    text += ItemRecord(130, "*SHOP_TAB 4\n*CASH_PRICE 900\n*DISCRIPTION \"" + std::string(70, 'a') + "\"\n");
    // Thirteen goods make three pages of six in the clothes shop, starting at rows 0, 6 and 12,
    // the last with a single entry.
    for (int i = 140; i <= 152; ++i) text += ItemRecord(i, "*SHOP_TAB 6\n*PRICE 5\n");
    // Tabs 14 and 15 get one article apiece, which leaves their second cell empty for the drawing
    // test.
    text += ItemRecord(160, "*SHOP_TAB 14\n") + ItemRecord(170, "*SHOP_TAB 15\n");
    return text;
}

// The inventory panel of the item screens draws frame 8 of the world sheet at (501, 0).
constexpr uint16_t kPanelInk = 0x5A5A;

// Lends the definitions above, gives the player level 10 and 1000 money, and points the drawing at
// a page in memory. The helpers only prepare input or read results; unless a helper says so, the
// test itself must run the handler.
class NpcShopTest : public PlayFixture {
protected:
    NpcShopTest() : PlayFixture(Definitions()) {}
    void SetUp() override {
        PlayFixture::SetUp();
        ResetShopGoods();
        ResetInventoryPanelState();
        ResetUiOverlays();
        ResetPopupMenus();
        InstallNpcShops();
        // Drawn at (501, 0), the 20 x 20 frame covers x 501 to 520 and y 0 to 19, so PanelDrawn
        // can probe (510, 10).
        const std::vector<uint16_t> ink(size_t(20) * 20, kPanelInk);
        WorldSheet().SetFrame(8, 20, 20, ink.data());
        me->level = 10;
        me->money = 1000;
        page_.assign(800 * 600, kBackground);
        // Kept for TearDown: page_ dies with the fixture, and g_DrawPixels must not point into it
        // afterwards.
        savedPixels_ = g_DrawPixels;
        g_DrawPixels = page_.data();
        // The pitch is in bytes: 800 pixels of two bytes.
        g_PagePitch = 1600;
        g_Rgb565 = 1;
        // The drawing tests tell three of these twelve frames apart: 9 is the idle buy button, 10
        // the one under the mouse and 11 the one held down.
        for (int f = 0; f < 12; ++f) {
            std::vector<uint16_t> px(24 * 24, static_cast<uint16_t>(kPublicInk + f));
            PublicInterfaceSheet().SetFrame(f, 24, 24, px.data());
        }
    }
    void TearDown() override {
        WorldSheet().Release();
        PublicInterfaceSheet().Release();
        g_DrawPixels = savedPixels_;
        ResetShopGoods();
        ResetInventoryPanelState();
        ResetUiOverlays();
        ResetPopupMenus();
        ResetInputState();
        SetQuitFlag(false);  // the shop sheets are not in the test's folder
        PlayFixture::TearDown();
    }

    // Writes all four mouse globals, so a plain Mouse(x, y) also takes back an earlier click. The
    // double-click flag is separate and stays as it was.
    void Mouse(int x, int y, int down = 0, int clicked = 0) {
        g_MouseX = x;
        g_MouseY = y;
        g_MouseDown = down;
        g_MouseClicked = clicked;
    }
    void ClickAt(int x, int y) {
        // A second passes before the click, because a click that comes too soon after a menu
        // opened is ignored (300 ms for the purchase menu).
        clock.Advance(1000);
        Mouse(x, y, 0, 1);
    }
    // The buy button of the n-th shown entry of the layout grid.
    void ClickBuy(int n) {
        const ShopCell c = ShopGridCell(n);
        // The drawing tests hover at this same offset (200, 90) and read the button's pixel at
        // (171, 81) of the cell.
        ClickAt(c.x + 200, c.y + 90);
    }
    void ShowTab(int tab) {
        // The tab is set before the rebuild, since the list is made for the current tab.
        g_ShopGoods.tab = static_cast<uint8_t>(tab);
        BuildShopGoodsList();
    }
    // Sets the state directly instead of calling the shop's open function, so a test can begin on
    // a tab other than the first.
    void OpenShopOnTab(int state, int tab) {
        GAME_SUN = state;
        ShowTab(tab);
    }
    // Copies the recorded bodies in sending order, so one comparison covers the number, the order
    // and the bytes of the requests.
    std::vector<Bytes> Bodies() const {
        std::vector<Bytes> out;
        for (const SentRequest& r : Requests()) out.push_back(r.body);
        return out;
    }
    uint16_t At(int x, int y) const { return page_[static_cast<size_t>(y) * 800 + x]; }

    bool PanelDrawn() const { return At(510, 10) == kPanelInk; }
    std::vector<uint16_t> page_;
    uint16_t* savedPixels_ = nullptr;
};

// ---- opening and leaving

TEST_F(NpcShopTest, EachShopOpensOnItsFirstTab) {
    struct Case {
        void (*open)();
        int tab;
    } cases[] = {{[] { OpenItemShop(0); }, 18}, {[] { OpenItemShop(1); }, 18}, {&OpenClothesShop, 6},
                 {&OpenFishingShop, 14}, {&OpenMagicShop, 15}};
    for (const Case& c : cases) {
        // An open menu, tab 0 and selection 3 are leftovers on purpose: the expected tab and the
        // selection of -2 can then only come from the open call.
        OpenMenu(kMenuQuick);
        g_ShopGoods.tab = 0;
        g_InventoryPanel.selection = 3;
        c.open();
        EXPECT_EQ(g_ShopGoods.tab, c.tab);
        EXPECT_EQ(g_InventoryPanel.selection, -2);  // the list was rebuilt
        CloseAllMenus();
    }
    // the item shop's first tab lists nothing
    OpenItemShop(0);
    EXPECT_EQ(ShopGoodsAt(0), -1);
    EXPECT_EQ(MenuDepth(), 0);
}

TEST_F(NpcShopTest, TheCloseButtonOrEscapeLeavesForTheZone) {
    struct Case {
        int state;
        bool escape, menuOpen, leaves;
    } cases[] = {
        {kStateItemShop, false, false, true},     {kStateItemShop, true, false, true},
        {kStateItemShop, false, true, false},     // the item shop stays while a menu is open
        {kStateClothesShop, false, true, true},   {kStateFishingShop, true, false, true},
        {kStateMagicShop, false, false, true},
    };
    for (const Case& c : cases) {
        // The trace number packs the case: state * 100, plus 10 for Escape, plus 1 for an open
        // menu.
        SCOPED_TRACE(c.state * 100 + c.escape * 10 + c.menuOpen);
        GAME_SUN = c.state;
        CloseAllMenus();
        if (c.menuOpen) OpenMenu(kMenuQuick);
        if (c.escape) {
            Mouse(0, 0);
            g_KeyPressed[VK_ESCAPE] = 0;
            g_KeyPressed[VK_ESCAPE] = 1;
        } else {
            ClickAt(735, 550);
        }
        GetUpdateHandler(GAME_SUN)();
        // An open menu holds back the item shop only. The clothes shop leaves all the same and
        // takes the menu down with it, hence the depth of 0 below.
        EXPECT_EQ(GAME_SUN, c.leaves ? kStateZone : c.state);
        if (c.leaves) {
            EXPECT_EQ(MenuDepth(), 0);
        }
        // The key is put back, or a later case that clicks the button would also see Escape.
        g_KeyPressed[VK_ESCAPE] = 0;
    }
}

TEST_F(NpcShopTest, EveryShopRunsThePanelsInputInTheItemScreenLayout) {
    me->inventoryPages = 2;
    for (int state : {kStateItemShop, kStateClothesShop, kStateFishingShop, kStateMagicShop}) {
        SCOPED_TRACE(state);
        GAME_SUN = state;
        CloseAllMenus();
        g_InventoryPanel.page = 0;
        // The page tabs are 53 pixels apart from x 520, so the second begins at 573 and the click
        // lands 20 pixels inside it, at 593.
        ClickAt(520 + 53 + 20, 65);  // the second page tab
        GetUpdateHandler(GAME_SUN)();
        EXPECT_EQ(GAME_SUN, state);
        EXPECT_EQ(g_InventoryPanel.page, 1);
    }
}

// ---- the goods input

TEST_F(NpcShopTest, ABuyButtonOffersTheEntryWhenTheLevelReachesIt) {
    OpenShopOnTab(kStateItemShop, 2);
    ClickBuy(1);
    GetUpdateHandler(GAME_SUN)();
    EXPECT_TRUE(IsMenuOpen(kShopBuyMenu));
    // The two fields differ in meaning: selection holds the item index, selectedEntry the place in
    // the list. On tab 2, entry n is item 100 + n.
    EXPECT_EQ(g_InventoryPanel.selection, 101);
    EXPECT_EQ(g_ShopGoods.selectedEntry, 1);
    CloseAllMenus();

    // item 105 wants level 20: no menu and no message
    g_InventoryPanel.selection = -2;
    // Entry 5 is item 105; the player's level 10 is below its 20. The click is dropped silently,
    // so the selection stays at the -2 set above.
    ClickBuy(5);
    GetUpdateHandler(GAME_SUN)();
    EXPECT_EQ(MenuDepth(), 0);
    EXPECT_EQ(g_InventoryPanel.selection, -2);
    EXPECT_FALSE(g_MessageBox.open);

    // a held inventory item freezes the goods
    g_InventoryPanel.heldItemLock = true;
    // Item 100 has no level requirement, so the lock alone keeps the menu shut here.
    ClickBuy(0);
    GetUpdateHandler(GAME_SUN)();
    EXPECT_EQ(MenuDepth(), 0);
}

// Any index of 0 or more takes the click, item 999 without a definition too
// (its panel draws nothing); an empty cell (-1) takes none.
TEST_F(NpcShopTest, TheIconStripTakesClicksOnEveryListedIndex) {
    auto list = MakeOwned<ShopItemList>();
    // List 2 has two entries and ShowItemListTooltips is asked for that list, so cells 0 and 1 are
    // filled and cell 2 reads as -1.
    list->ReadText("*ITEM_LIST\n{\n*INDEX 2\n*ITEM_LIST 999\n*ITEM_LIST 160\n}\n");
    // The shop list lives in the GameData singleton, which outlasts the test. The old handle is
    // therefore moved aside here and moved back at the end.
    OwnedHandle saved = std::move(GameData::Instance()->Held(GameData::kShopList));
    GameData::Instance()->Held(GameData::kShopList) = OwnedHandle(std::move(list));
    constexpr int kX = 300, kY = 30;
    const int selected[] = {999, 160, -1};
    for (const int cell : {0, 1, 2}) {
        SCOPED_TRACE(cell);
        CloseAllMenus();
        g_InventoryPanel.selection = -1;
        // Lands 20 pixels inside the cell. No update handler runs in this test: the tooltip call
        // takes the click itself.
        ClickAt(kX + kItemListCellPitch * cell + 20, kY + 20);
        ShowItemListTooltips(kX, kY, 2);
        EXPECT_EQ(IsMenuOpen(kShopBuyMenu), cell < 2);
        EXPECT_EQ(g_InventoryPanel.selection, selected[cell]);
    }
    GameData::Instance()->Held(GameData::kShopList) = std::move(saved);
}

TEST_F(NpcShopTest, TabsRebuildTheListAndTheArrowsPageByEight) {
    OpenShopOnTab(kStateItemShop, 18);
    ClickAt(130, 90);  // tab 2
    GetUpdateHandler(GAME_SUN)();
    EXPECT_EQ(g_ShopGoods.tab, 2);
    EXPECT_EQ(ShopGoodsAt(0), 100);
    // Pages count from 0: eleven goods by eight fill page 0 and put three on page 1.
    EXPECT_EQ(g_ShopLastPage, 1);  // eleven goods
    // The first click moves from row 0 to 8. The second would go to 16, past the eleven goods, and
    // stays at 8.
    for (int want : {8, 8}) {
        ClickAt(295 + 12, 562 + 12);
        GetUpdateHandler(GAME_SUN)();
        EXPECT_EQ(g_ShopFirstRow, want);
    }
    ClickAt(182 + 12, 562 + 12);
    GetUpdateHandler(GAME_SUN)();
    EXPECT_EQ(g_ShopFirstRow, 0);
    // the clothes shop's second tab answers on its picture's first column
    // (the box is open, so it starts at 100)
    OpenShopOnTab(kStateClothesShop, 6);
    ClickAt(101, 180);
    GetUpdateHandler(GAME_SUN)();
    EXPECT_EQ(g_ShopGoods.tab, 7);
}

TEST_F(NpcShopTest, TheClothesShopOffersOnADoubleClickAndPagesBySixToTheEnd) {
    OpenShopOnTab(kStateClothesShop, 6);  // thirteen goods 140..152
    const ShopCell c = ClothesGridCell(2);
    Mouse(c.x + 40, c.y + 40);
    // Set after Mouse, which leaves this flag alone, and cleared before the paging below, so that
    // those clicks do not offer an article again.
    g_MouseDoubleClicked = 1;
    GetUpdateHandler(GAME_SUN)();
    EXPECT_EQ(g_InventoryPanel.selection, 142);
    EXPECT_TRUE(IsMenuOpen(kShopBuyMenu));
    CloseAllMenus();
    g_MouseDoubleClicked = 0;
    // From row 0 the clicks reach 6 and 12. Row 12 holds the thirteenth article, so the third
    // click has nowhere to go.
    for (int want : {6, 12, 12}) {
        ClickAt(350, 565);
        GetUpdateHandler(GAME_SUN)();
        EXPECT_EQ(g_ShopFirstRow, want);
    }
}

TEST_F(NpcShopTest, TheCashGridOffersTheLongestVariant) {
    std::string text = ItemRecord(20199, "*SHOP_TAB 11\n*CASH_PRICE 5\n");
    // Lent before ShowTab, because the goods list is built from the definitions in force at that
    // moment.
    LentTables cash(text);
    GAME_SUN = kStateCashShop;
    ShowTab(11);
    ClickBuy(0);
    HandleCashGoodsInput();
    // The grid lists 20199, but the offer selects 20199 + 2 = 20201, and the variant number 2
    // matches that distance.
    EXPECT_EQ(g_InventoryPanel.selection, 20201);  // the 30-day variant
    EXPECT_EQ(g_ShopGoods.selectedVariant, 2);
    EXPECT_TRUE(IsMenuOpen(kShopBuyMenu));
}

// ---- the purchase menu

class ShopBuyMenuTest : public NpcShopTest {
protected:
    // Goes from the goods click to the open purchase menu. A failed ASSERT ends this helper only;
    // the calling test goes on.
    void Offer(int tab, int n) {
        OpenShopOnTab(kStateItemShop, tab);
        ClickBuy(n);
        GetUpdateHandler(GAME_SUN)();
        ASSERT_TRUE(IsMenuOpen(kShopBuyMenu));
    }
    // ClickAt lets 1000 ms pass first, so the menu is past its 300 ms delay when it sees the
    // click.
    void Press(int x, int y) {
        ClickAt(x, y);
        ProcessMenuInput();
    }
};

TEST_F(ShopBuyMenuTest, BuySendsTheArticleAfterThreeHundredMilliseconds) {
    Offer(2, 3);
    // within 300 ms of the opening the button does nothing, Enter neither
    clock.Advance(100);
    Mouse(350, 445, 0, 1);
    // The last accepted click is dated a second back, so the spacing between clicks cannot be what
    // refuses this one; the menu's age of 100 ms is. Press would not do here, as it moves the
    // clock by 1000 ms.
    g_LastClickAcceptTime = clock.now - 1000;
    ProcessMenuInput();
    EXPECT_TRUE(IsMenuOpen(kShopBuyMenu));
    EXPECT_TRUE(Requests().empty());

    // the money is the server's to check: a poor player still asks
    me->money = 0;
    Press(350, 445);
    EXPECT_FALSE(IsMenuOpen(kShopBuyMenu));
    // Entry 3 of tab 2 is item 103, sent as 103, 0 after the two leading bytes.
    EXPECT_EQ(Bodies(), (std::vector<Bytes>{{33, 1, 103, 0}}));
    EXPECT_EQ(GAME_SUN, kStateItemShop);  // an NPC article keeps the state
}

TEST_F(ShopBuyMenuTest, ACardPackWithAFullCardBoxIsRefusedAndTheMenuCloses) {
    // Fills each card slot, so the box has no room for the pack's cards.
    for (Card& c : me->cards) c.SetKind(1);
    Offer(4, 1);  // 130, then the pack
    Press(350, 445);
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(g_MessageBox.open);
    EXPECT_FALSE(IsMenuOpen(kShopBuyMenu));

    // with one free slot the pack is asked for
    g_MessageBox = MessageBoxState{};
    // A single free slot anywhere is enough; slot 4 shows that it need not be the first.
    me->cards[4].Reset();
    Offer(4, 1);
    Press(350, 445);
    EXPECT_EQ(Bodies(), (std::vector<Bytes>{{33, 1, 0x72, 0x05}}));
}

TEST_F(ShopBuyMenuTest, ACashArticleWaitsForTheAnswerAndCancelSendsNothing) {
    Offer(4, 0);
    Press(450, 445);  // cancel
    EXPECT_FALSE(IsMenuOpen(kShopBuyMenu));
    EXPECT_TRUE(Requests().empty());
    Offer(4, 0);
    g_KeyPressed[VK_RETURN] = 1;
    // Enter is pressed without ClickAt, so the test has to let the opening delay pass itself.
    clock.Advance(1000);
    ProcessMenuInput();
    // A cash article goes out with other leading bytes than an NPC one (101 instead of 33), and
    // the screen changes to kStateFade to wait.
    EXPECT_EQ(Bodies(), (std::vector<Bytes>{{101, 1, 130, 0}}));
    EXPECT_EQ(GAME_SUN, kStateFade);
    // The menu clears the key it has used, so the same press cannot act twice.
    EXPECT_EQ(g_KeyPressed[VK_RETURN], 0);
}

TEST_F(ShopBuyMenuTest, TheDescriptionScrollsWithinItsLength) {
    Offer(4, 0);  // 70 bytes
    // The first press scrolls to 5, which is already the end for 70 bytes, so the second changes
    // nothing.
    for (int want : {5, 5}) {
        Press(520, 395);
        EXPECT_EQ(g_ShopGoods.descriptionScroll, want);
    }
    Press(520, 320);
    EXPECT_EQ(g_ShopGoods.descriptionScroll, 0);
    // a description shorter than the view never scrolls below the start
    Offer(2, 0);
    Press(520, 395);
    EXPECT_EQ(g_ShopGoods.descriptionScroll, 0);
}

TEST_F(ShopBuyMenuTest, AVariantRowChoosesItsItem) {
    // Only 313 has a shop tab, so it alone is listed on tab 2. The two others share its period
    // group and can be reached just as variants of it, 8 indices apart.
    LentTables variants(ItemRecord(313, "*SHOP_TAB 2\n*USE_PERIOD_GROUP 1\n") + ItemRecord(321, "*USE_PERIOD_GROUP 1\n") +
                        ItemRecord(329, "*USE_PERIOD_GROUP 1\n"));
    Offer(2, 0);
    EXPECT_EQ(g_InventoryPanel.selection, 313);
    // The variant rows are 24 pixels high from y 285; y 343 is 10 pixels into row 2, the third
    // one, which stands for item 329.
    Press(300, 285 + 24 * 2 + 10);
    EXPECT_EQ(g_ShopGoods.selectedVariant, 2);
    EXPECT_EQ(g_InventoryPanel.selection, 329);
}

// ---- drawing

TEST_F(NpcShopTest, TheBuyButtonLightsUnderTheMouseAndTheDrawEndsWithThePanel) {
    OpenShopOnTab(kStateItemShop, 2);
    const ShopCell c = ShopGridCell(0);
    Mouse(0, 0);
    GetDrawHandler(GAME_SUN)();
    EXPECT_EQ(At(c.x + 171, c.y + 81), kPublicInk + 9);
    const ShopCell d = ShopGridCell(1);
    Mouse(d.x + 200, d.y + 90);
    GetDrawHandler(GAME_SUN)();
    EXPECT_EQ(At(d.x + 171, d.y + 81), kPublicInk + 10);
    Mouse(d.x + 200, d.y + 90, 1);
    GetDrawHandler(GAME_SUN)();
    EXPECT_EQ(At(d.x + 171, d.y + 81), kPublicInk + 11);
    // the goods of the next page are not drawn
    const ShopCell empty = ShopGridCell(3);
    // From row 8 the page shows items 108, 109 and 110 in cells 0 to 2, so cell 3 is the first
    // empty one.
    g_ShopFirstRow = 8;
    // Wiped because the earlier draws left a button in that cell, which would hide whether this
    // draw put one there.
    page_.assign(800 * 600, kBackground);
    GetDrawHandler(GAME_SUN)();
    EXPECT_EQ(At(empty.x + 171, empty.y + 81), kBackground);
    EXPECT_TRUE(PanelDrawn());
}

TEST_F(NpcShopTest, EveryShopLightsTheBuyButtonUnderTheMouseAndDrawsThePanel) {
    struct Case {
        int state, tab;
        ShopCell (*cell)(int);
    } cases[] = {{kStateItemShop, 2, &ShopGridCell},
                 {kStateClothesShop, 6, &ClothesGridCell},
                 {kStateFishingShop, 14, &ShopGridCell},
                 {kStateMagicShop, 15, &ShopGridCell}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        OpenShopOnTab(c.state, c.tab);
        const ShopCell cell = c.cell(0);
        struct Look {
            bool over, held;
            uint16_t frame;
        } looks[] = {{false, false, kPublicInk + 9}, {true, false, kPublicInk + 10}, {true, true, kPublicInk + 11}};
        for (const Look& l : looks) {
            // A fresh page for each look, so the button and the panel found below were drawn by
            // this call.
            page_.assign(800 * 600, kBackground);
            Mouse(l.over ? cell.x + 200 : 0, l.over ? cell.y + 90 : 0, l.held);
            GetDrawHandler(GAME_SUN)();
            EXPECT_EQ(At(cell.x + 171, cell.y + 81), l.frame);
            EXPECT_TRUE(PanelDrawn());
        }
        // the second entry is empty on these tabs but the item shop's
        if (c.state != kStateItemShop && c.state != kStateClothesShop) {
            const ShopCell second = c.cell(1);
            EXPECT_EQ(At(second.x + 171, second.y + 81), kBackground);
        }
    }
}

}  // namespace

namespace {

// The sample's shop sheets: the band drawn at (0, 0) over the background in
// the Irasia and Cliff villages covers the title (at (16, 20), three times the
// 6-pixel letters) and stops before the item list's pictures at (317, 26).
TEST(SampleShopSheets, VillageBandsCoverTheTitleAndLeaveTheItemList) {
    InGameFolder in;
    ASSERT_TRUE(in.ok());
    // First is the sheet's frame for one village and first + 1 for the other; titleLetters is the
    // length of the title that the band has to cover.
    const struct {
        const char* sheet;
        int first;
        int titleLetters;
    } shops[] = {{"ItemShop.spr", 30, 9}, {"ItemShop2.spr", 30, 11}, {"MagicShop.spr", 49, 10}};
    for (const auto& s : shops) {
        SCOPED_TRACE(s.sheet);
        Sprite sheet;
        sheet.Load((std::string(".\\Data\\") + s.sheet).c_str(), s.sheet, ".\\Data\\", "Sprite0010.ark");
        for (int frame : {s.first, s.first + 1}) {
            // Nine letters need 16 + 3 * (6 * 9 - 1) = 175 pixels, eleven need 211. The 1 taken
            // off is the last letter's final column, which needs no cover. The height must reach
            // 20 + 3 * 7 = 41.
            EXPECT_GE(sheet.GetWidth(frame), 16 + 3 * (6 * s.titleLetters - 1)) << frame;
            EXPECT_LT(sheet.GetWidth(frame), 317) << frame;
            EXPECT_GE(sheet.GetHeight(frame), 20 + 3 * 7) << frame;
        }
    }
}

}  // namespace
