// The inventory panel: tabs, the stat tabs, the two layouts' grids, what its
// input runs where, the take-off clicks on the equipment part and what its
// drawing puts where.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "app/items/InventoryPanel.h"
#include "app/items/InventorySlide.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "core/Options.h"
#include "items/InventoryPanelState.h"
#include "items/ItemScreen.h"
#include "items/ItemTooltip.h"
#include "items/MixState.h"
#include "items/PlayFixture.h"
#include "items/TradeState.h"
#include "media/Display.h"
#include "support/ItemStateReset.h"
#include "ui/PopupMenu.h"
#include "ui/UiResources.h"

namespace {

constexpr uint16_t kPaper = 0xFFFF;  // the page before the panel draws

// 200 and 201 equipment, 300 a potion with a one-second cooldown, 400 a mobile.
std::string Definitions() {
    return ItemRecord(200, "*EQUIP_TYPE 1\n") + ItemRecord(201, "*EQUIP_TYPE 5\n") +
           ItemRecord(300, "*USE_DELAY 1000\n*MAX_ITEM_COUNT 10\n") + ItemRecord(400, "*EQUIP_TYPE 8\n");
}

// The code under test works on globals, so without the resets in both SetUp and TearDown a page,
// an open menu or a click from one test would carry over into the next.
class InventoryPanelTest : public PlayFixture {
protected:
    InventoryPanelTest() : PlayFixture(Definitions()) {}
    void SetUp() override {
        PlayFixture::SetUp();
        ResetInventoryPanelState();
        ResetPopupMenus();
        ResetInputState();
        GameData::Instance()->SetGameOptions(MakeOwned<GameOptions>());
        // Pages 0 to 2 are open, so tabs 3 and 4 count as locked in the tests below.
        me->inventoryPages = 3;
        page_.assign(800 * 600, kPaper);
        savedPixels_ = g_DrawPixels;
        // The global keeps a raw pointer into page_. Later refills assign the same 800 * 600
        // pixels, which does not reallocate, so the pointer stays valid; a larger assign could
        // leave it dangling.
        g_DrawPixels = page_.data();
        // The pitch is in bytes: 800 pixels of 2 bytes each make 1600.
        g_PagePitch = 1600;
        g_Rgb565 = 1;
    }
    void TearDown() override {
        // The vector dies with the fixture, so the old surface goes back first; otherwise the
        // global would point at freed memory.
        g_DrawPixels = savedPixels_;
        GameData::Instance()->SetGameOptions(MakeOwned<GameOptions>());
        ResetInventoryPanelState();
        ResetPopupMenus();
        ResetInputState();
        PlayFixture::TearDown();
    }
    void ClickAt(int x, int y) {
        clock.Advance(1000);
        g_MouseX = x;
        g_MouseY = y;
        g_MouseClicked = 1;
    }
    static void MoveTo(int x, int y) {
        g_MouseX = x;
        g_MouseY = y;
        g_MouseClicked = 0;
    }
    uint16_t At(int x, int y) const { return page_[static_cast<size_t>(y) * 800 + x]; }
    // Any change from the paper counts, so the page has to be refilled before a drawing that is
    // checked on its own.
    bool Darkened(int x, int y) const { return At(x, y) != kPaper; }
    // The kinds of the take-off requests sent (message 35 sub 1 with page -1).
    std::vector<int> TakeOffKinds() const {
        std::vector<int> kinds;
        // Kind and page are 16-bit little-endian: 05 00 in bytes 2 and 3 is kind 5, and FF FF in
        // bytes 4 and 5 is page -1. The size test comes first so that a short body is not read
        // past its end.
        for (const SentRequest& r : Requests())
            if (r.body.size() >= 8 && r.body[1] == 1 && r.body[4] == 0xFF && r.body[5] == 0xFF)
                kinds.push_back(r.body[2] | r.body[3] << 8);
        return kinds;
    }
    // Fills the equipment of the fighter's current base type directly, without going through the
    // panel. The slot is an index into that array, not a grid cell; EquipmentSlotOfCell gives the
    // slot of a cell.
    Item& Wear(int slot, int32_t index) {
        Item& it = me->equipment[me->GetBaseType()][slot];
        it.Reset();
        it.Bind(index);
        it.SetCount(1);
        return it;
    }

    std::vector<uint16_t> page_;
    uint16_t* savedPixels_ = nullptr;
};

// ---- input

TEST_F(InventoryPanelTest, APageTabBelowThePageCountSelectsItsPage) {
    struct Case {
        int state, tab, pageAfter;
    } cases[] = {
        {kStateZone, 1, 1},       {kStateZone, 2, 2},      {kStateItemShop, 2, 2},
        {kStateZone, 3, 0},       {kStateZone, 4, 0},      // beyond the three pages
        {kStateSkillPoints, 1, 0},                          // the skill window shows no tabs
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state * 10 + c.tab);
        GAME_SUN = c.state;
        // Every case starts from page 0, so a pageAfter of 0 means that the click was ignored.
        g_InventoryPanel.page = 0;
        // Tabs are 53 pixels apart: tab 2 is clicked at x 520 + 106 + 23 = 649.
        ClickAt(520 + 53 * c.tab + 23, 67);
        UpdateInventoryPanel(kPanelItemScreenLayout);
        EXPECT_EQ(g_InventoryPanel.page, c.pageAfter);
    }
}

TEST_F(InventoryPanelTest, TheStatTabsAnswerOnTheFieldLayoutAndTheSkillWindowOnly) {
    // On the field layout x 71 hits tab 1, 191 hits tab 0 and 141 falls between them; on the skill
    // window the same offset of 150 counts from 552 instead of 41.
    struct Case {
        int state, layout, x;
        uint8_t tabAfter;
    } cases[] = {
        {kStateZone, kPanelFieldLayout, 41 + 30, 1},          {kStateZone, kPanelFieldLayout, 41 + 150, 0},
        {kStateZone, kPanelFieldLayout, 41 + 100, 2},         // between the two tabs
        {kStateItemShop, kPanelItemScreenLayout, 41 + 150, 2}, // no equipment part
        {kStateSkillPoints, kPanelItemScreenLayout, 552 + 150, 0},
        {kStateSkillPoints, kPanelItemScreenLayout, 41 + 150, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state * 1000 + c.x);
        GAME_SUN = c.state;
        g_InventoryPanel.equipTab = 2;  // neither: shows which click took
        ClickAt(c.x, 186);
        // The shop and the skill window pass the same layout here, so the game state has to decide
        // whether the stat tabs answer.
        UpdateInventoryPanel(c.layout);
        EXPECT_EQ(g_InventoryPanel.equipTab, c.tabAfter);
    }
}

TEST_F(InventoryPanelTest, WhatTheInputRunsByLayoutScreenAndOpenMenu) {
    // With menu 25, 38, 28 or 84 open the inventory and character slots are off, while the sort
    // buttons and page tabs stay on; menu 30 takes nothing away.
    struct Case {
        int state, layout, menu;
        PanelInputs want;
    } cases[] = {
        {kStateZone, kPanelFieldLayout, 0, {true, true, true, true, true}},
        {kStateItemShop, kPanelItemScreenLayout, 0, {false, true, true, false, true}},
        {kStateSkillPoints, kPanelItemScreenLayout, 0, {true, false, false, true, false}},
        {kStateItemShop, kPanelItemScreenLayout, 25, {false, true, false, false, true}},
        {kStateItemShop, kPanelItemScreenLayout, 38, {false, true, false, false, true}},
        {kStateZone, kPanelFieldLayout, 28, {true, true, false, false, true}},
        {kStateZone, kPanelFieldLayout, 84, {true, true, false, false, true}},
        {kStateZone, kPanelFieldLayout, 30, {true, true, true, true, true}},  // another menu keeps the slots
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state * 1000 + c.menu);
        GAME_SUN = c.state;
        // Drops the previous case's menu, which would otherwise still be open and take slots away
        // from this one.
        CloseAllMenus();
        if (c.menu) OpenMenu(c.menu);
        const PanelInputs in = PanelInputsFor(c.layout);
        EXPECT_EQ(in.equipment, c.want.equipment);
        EXPECT_EQ(in.sortButtons, c.want.sortButtons);
        EXPECT_EQ(in.inventorySlots, c.want.inventorySlots);
        EXPECT_EQ(in.characterSlots, c.want.characterSlots);
        EXPECT_EQ(in.pageTabs, c.want.pageTabs);
    }
}

TEST_F(InventoryPanelTest, TheTwoLayoutsPlaceTheEquipmentAndCharacterGrids) {
    // Equipment has two columns 237 apart, the character grid three columns 42 apart, and rows are
    // 42 apart in both. Equipment cell 11 is in row 5: y is 59 + 5 * 42 = 269. Character cell 11
    // is column 2, row 3: 652 + 84 = 736 and 360 + 126 = 486.
    struct Case {
        const ItemGrid& grid;
        int cell, x, y;
    } cases[] = {
        {PanelEquipmentGrid(kPanelFieldLayout), 0, 11, 59},
        {PanelEquipmentGrid(kPanelFieldLayout), 1, 248, 59},
        {PanelEquipmentGrid(kPanelFieldLayout), 2, 11, 101},
        {PanelEquipmentGrid(kPanelFieldLayout), 11, 248, 269},
        {PanelEquipmentGrid(kPanelItemScreenLayout), 0, 512, 59},
        {PanelEquipmentGrid(kPanelItemScreenLayout), 11, 749, 269},
        {PanelCharacterGrid(kPanelFieldLayout), 0, 151, 360},
        {PanelCharacterGrid(kPanelFieldLayout), 2, 235, 360},
        {PanelCharacterGrid(kPanelFieldLayout), 3, 151, 402},
        {PanelCharacterGrid(kPanelItemScreenLayout), 0, 652, 360},
        {PanelCharacterGrid(kPanelItemScreenLayout), 11, 736, 486},
    };
    for (const Case& c : cases) {
        int x = 0, y = 0;
        c.grid.Cell(c.cell, x, y);
        EXPECT_EQ(x, c.x) << c.cell;
        EXPECT_EQ(y, c.y) << c.cell;
    }
    // Cells run row by row from the left, while slots are indexes into the equipment array: cell
    // 2, the left one of the second row, is slot 1. Cell 12 is past the grid and gives -1 instead
    // of a slot.
    const int slots[] = {9, 10, 1, 2, 3, 4, 5, 6, 7, 8, 12, 11};
    for (int cell = 0; cell < 12; ++cell) EXPECT_EQ(EquipmentSlotOfCell(cell), slots[cell]);
    EXPECT_EQ(EquipmentSlotOfCell(12), -1);
}

TEST_F(InventoryPanelTest, ADoubleClickOnTheFighterTakesOffEveryFilledSlot) {
    GAME_SUN = kStateZone;
    Wear(1, 200);
    Wear(5, 201);
    Wear(8, 400);  // a mobile in its slot is taken off like the rest
    g_MouseX = 41 + 100;
    g_MouseY = 100;
    g_MouseDoubleClicked = 1;
    UpdateInventoryPanel(kPanelFieldLayout);
    // The requests are compared in sending order, so the slots must be taken off from the lowest
    // to the highest.
    EXPECT_EQ(TakeOffKinds(), (std::vector<int>{1, 5, 8}));
    EXPECT_EQ(g_InventoryPanel.selection, 8);
    // The panel uses up the double click, so code that runs after it does not act on it again.
    EXPECT_EQ(g_MouseDoubleClicked, 0);
    // outside the picture the double click stays for others
    g_MouseDoubleClicked = 1;
    g_MouseX = 41 + 200;
    UpdateInventoryPanel(kPanelFieldLayout);
    // Requests pile up over the test, so a count still at 3 means that the second double click
    // sent none.
    EXPECT_EQ(TakeOffKinds().size(), 3u);
}

TEST_F(InventoryPanelTest, AClickOnAnEquipmentCellTakesItOffUnlessACardIsHeld) {
    GAME_SUN = kStateZone;
    Wear(1, 200);
    int x = 0, y = 0;
    PanelEquipmentGrid(kPanelFieldLayout).Cell(2, x, y);  // slot 1
    // A held card blocks the take-off. The same click repeated without it goes through, which
    // shows that the position was right.
    g_InventoryPanel.cardHeld = true;
    ClickAt(x + 20, y + 20);
    UpdateInventoryPanel(kPanelFieldLayout);
    EXPECT_TRUE(TakeOffKinds().empty());
    g_InventoryPanel.cardHeld = false;
    ClickAt(x + 20, y + 20);
    UpdateInventoryPanel(kPanelFieldLayout);
    EXPECT_EQ(TakeOffKinds(), std::vector<int>{1});
    // an empty cell takes no click
    PanelEquipmentGrid(kPanelFieldLayout).Cell(3, x, y);
    // Cell 3 is slot 2, which was not filled. The earlier request is still counted, so 1 means
    // that no new one was sent.
    ClickAt(x + 20, y + 20);
    UpdateInventoryPanel(kPanelFieldLayout);
    EXPECT_EQ(TakeOffKinds().size(), 1u);
}

TEST_F(InventoryPanelTest, TheRightColumnHasItsFifthLineOnlyForAnUpgradedFighter) {
    for (int type : {0, 12}) {
        me->characterType = static_cast<int8_t>(type);
        for (int tab : {0, 1}) {
            const StatBlockLines l = PanelStatLines(tab);
            EXPECT_EQ(l.rightShown[4], type == 12) << type << " " << tab;
            EXPECT_TRUE(l.rightShown[5]);
        }
    }
    me->basePunch = 31;
    const StatBlockLines l = PanelStatLines(0);
    // The half is a whole number: a left value of 31 gives 31 + 15 = 46.
    EXPECT_EQ(l.right[5], l.left[0] + l.left[0] / 2);
}

// ---- drawing

TEST_F(InventoryPanelTest, TheItemTooltipIsAnchoredAt560By180WhateverTheCell) {
    GAME_SUN = kStateItemShop;
    Put(0, 0, 300, 3);
    Put(0, 29, 300, 3);
    // The expected box comes from the fixed anchor. Both filled cells hold the same index and
    // count, so one layout serves for both.
    const TooltipLayout l = LayOutItemTooltip(me->inventory[0][0], 560, 180, me->level);
    ASSERT_TRUE(l.shown);
    for (int slot : {0, 29}) {
        SCOPED_TRACE(slot);
        // A tooltip left over from the first cell would let the second pass without being drawn.
        page_.assign(800 * 600, kPaper);
        int x = 0, y = 0;
        g_ItemScreenLayout.inventory.Cell(slot, x, y);
        MoveTo(x + 20, y + 20);
        DrawInventoryPage(0);
        EXPECT_TRUE(Darkened(l.left + 1, l.bottom - 2));
        EXPECT_TRUE(Darkened(l.right - 2, l.bottom - 2));
    }
    // the mouse over an empty cell shows none
    page_.assign(800 * 600, kPaper);
    int x = 0, y = 0;
    g_ItemScreenLayout.inventory.Cell(5, x, y);
    MoveTo(x + 20, y + 20);
    DrawInventoryPage(0);
    EXPECT_FALSE(Darkened(l.left + 1, l.bottom - 2));
}

TEST_F(InventoryPanelTest, AHalfRunCooldownDarkensTheUpper19RowsOfTheCell) {
    GAME_SUN = kStateItemShop;
    Item& potion = Put(0, 7, 300, 2);
    tables.cooldowns.StartItem(&potion);
    // Half of the potion's 1000 ms delay.
    clock.Advance(500);
    MoveTo(0, 0);
    DrawInventoryPage(0);
    int x = 0, y = 0;
    g_ItemScreenLayout.inventory.Cell(7, x, y);
    // Rows 0 to 18 are the 19 shaded ones, so rows 18 and 19 pin the lower edge; column 39 lies to
    // the right of the shade.
    EXPECT_TRUE(Darkened(x + 1, y + 18));
    EXPECT_FALSE(Darkened(x + 1, y + 19));
    EXPECT_FALSE(Darkened(x + 39, y + 5));
}

// An item or card offered on the local trade side carries frame 36, one chosen
// for a mix frame 37, each only on the screens that use them.
TEST_F(InventoryPanelTest, OfferedAndChosenCellsCarryTheirMarks) {
    constexpr uint16_t kOfferInk = 0x1111, kMixInk = 0x2222;
    const std::vector<uint16_t> offer(9, kOfferInk), mix(9, kMixInk);
    g_InterfaceSprite.SetFrame(36, 3, 3, offer.data());
    g_InterfaceSprite.SetFrame(37, 3, 3, mix.data());
    // Matches side name 1 below, which makes side 1 the local one; the same offer on side 0 is
    // Bob's and gets no mark.
    me->nickname = "Ann";
    Put(0, 4, 300);
    me->cards[6].SetKind(0);
    struct Case {
        const char* name;
        int state;
        int tradeSide;  // the side whose offer holds slot 4 and card 6, -1 none
        bool mixChosen;
        uint16_t item, card;  // the ink at the mark's place
    };
    const Case cases[] = {
        {"own offer", kStateTrade, 1, false, kOfferInk, kOfferInk},
        {"partner's offer", kStateTrade, 0, false, kPaper, kPaper},
        {"chosen, item mix", kStateItemMix, -1, true, kMixInk, kPaper},
        {"chosen, card mix", kStateCardMix, -1, true, kPaper, kMixInk},
        {"chosen, enchant", kStateEnchant, -1, true, kMixInk, kMixInk},
        {"chosen, elsewhere", kStateItemShop, -1, true, kPaper, kPaper},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetTradeState();
        std::snprintf(g_Trade.sideNames[0], kTradeNameSize, "Bob");
        std::snprintf(g_Trade.sideNames[1], kTradeNameSize, "Ann");
        if (c.tradeSide >= 0) {
            // The item sits in entry 2 and the card in entry 3 rather than in entry 0, so the
            // lookup has to go through the entries.
            g_Trade.sides[c.tradeSide].itemPages[2] = 0;
            g_Trade.sides[c.tradeSide].itemSlots[2] = 4;
            g_Trade.sides[c.tradeSide].cardSlots[3] = 6;
        }
        g_ItemMix = ItemMixState();
        g_MixWindow = MixWindowState();
        // Card numbers start at 0, so an unused place holds -1; a 0 would choose the first card.
        for (int16_t& slot : g_MixWindow.cardSlot) slot = -1;
        if (c.mixChosen) {
            g_ItemMix.Select(1, 0, 4);
            SetMixCardSlot(2, 6);
        }
        GAME_SUN = c.state;
        page_.assign(800 * 600, kPaper);
        MoveTo(0, 0);
        DrawInventoryPage(0);
        DrawCardBox(0);
        int x = 0, y = 0;
        g_ItemScreenLayout.inventory.Cell(4, x, y);
        // The offer frame covers columns 29 to 31 of the cell and the mix frame 26 to 28, so
        // column 30 or 27 is the middle of the expected mark.
        const bool mixMark = c.item == kMixInk;
        EXPECT_EQ(At(x + (mixMark ? 26 : 29) + 1, y + 29), c.item);
        g_ItemScreenLayout.cardBox.Cell(6, x, y);
        EXPECT_EQ(At(x + (c.card == kMixInk ? 26 : 29) + 1, y + 29), c.card);
    }
    g_InterfaceSprite.Release();
    ResetTradeState();
    g_ItemMix = ItemMixState();
    g_MixWindow = MixWindowState();
}

TEST_F(InventoryPanelTest, TheMembersOnlyHintShowsOverLockedTabsOnly) {
    struct Case {
        // The hint needs a members' page count of 1 to 5 and a tab beyond the three open pages.
        int membersPages, tab;
        bool hint;
    } cases[] = {
        {2, 3, true}, {2, 4, true}, {2, 2, false},  // an open page
        {0, 3, false}, {6, 3, false},               // no hint outside 1..5
        {5, 3, true},
    };
    GAME_SUN = kStateItemShop;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.membersPages * 10 + c.tab);
        (*GameData::Instance()->GetGameOptions())[GameOptions::kInventoryPages] = static_cast<uint8_t>(c.membersPages);
        page_.assign(800 * 600, kPaper);
        MoveTo(517 + 53 * c.tab + 25, 70);
        DrawInventoryPanel(kPanelItemScreenLayout);
        // the darkened box left of the tab
        EXPECT_EQ(Darkened(372 + 53 * c.tab + 100, 76), c.hint);
    }
}

}  // namespace

namespace {

TEST_F(InventoryPanelTest, TheInventoryKeyOpensTheFieldWindowAndSlidesItOut) {
    ASSERT_NE(g_pGame, nullptr);
    const uint8_t key = g_pGame->keys[kKeyI];
    g_KeyPressed[key] = 1;
    HandleInventoryKey();
    EXPECT_TRUE(IsMenuOpen(kMenuInventorySlide));
    EXPECT_EQ(g_InventorySlideState, 1);
    EXPECT_EQ(g_KeyPressed[key], 0);
    g_KeyPressed[key] = 1;
    HandleInventoryKey();
    EXPECT_EQ(g_InventorySlideState, 2);
    // another menu over it or open alone keeps the key from acting
    CloseAllMenus();
    OpenMenu(kMenuQuick);
    g_KeyPressed[key] = 1;
    HandleInventoryKey();
    EXPECT_FALSE(IsMenuOpen(kMenuInventorySlide));
    g_KeyPressed[key] = 1;
    OpenMenu(kMenuInventorySlide);
    OpenMenu(kMenuQuick);
    // The slide stands at 2 from the presses above. After the reset an accepted key press would
    // turn 1 into 2, so staying at 1 shows that the key was held back.
    ResetInventorySlide();
    HandleInventoryKey();
    EXPECT_EQ(g_InventorySlideState, 1);
}

}  // namespace
