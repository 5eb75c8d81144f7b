// The destroy (30), sell (38) and quantity (41) menus: what each answer sends,
// byte for byte, and when they keep still.
#include "app/items/ItemMenus.h"
#include "app/items/ItemUse.h"
#include "items/ItemMenuFixture.h"
#include "support/TempDir.h"

namespace {

// The three values differ, so a body that swaps page, slot and target cannot match. Each fits in
// one byte, which is why the expected bodies show it followed by a 0.
constexpr int kPage = 2, kSlot = 7, kTarget = 12;
constexpr int kDroppable = 500, kKept = 501;
constexpr int kMenuSellItem = 38;
// OK and cancel of menus 30 and 38 at (364, 385) and (452, 385); of menu 41 at (301, 340) and (411, 340).
constexpr int kOkX = 380, kCancelX = 470, kButtonY = 395;
// These points must lie inside the 80 x 28 frames the fixture paints: 320 falls in 301..380, 430
// in 411..490 and 350 in 340..367.
constexpr int kDivideOkX = 320, kDivideCancelX = 430, kDivideY = 350;

std::string Definitions() {
    return ItemRecord(kDroppable, "*ENABLE_DROP 1\n*ENABLE_SELL 1\n*PRICE 1000\n*SELL_COUNT 10\n*MAX_ITEM_COUNT 10\n") +
           ItemRecord(kKept, "*PRICE 1000\n");
}

class ItemMenusTest : public ItemMenuFixture {
protected:
    ItemMenusTest() : ItemMenuFixture(Definitions()) {}
    // The base has to run first: it resets the panel state, and a selection or dropSlot set before
    // that would be lost.
    void SetUp() override {
        ItemMenuFixture::SetUp();
        RegisterItemMenus();
        Select(kPage, kSlot);
        g_InventoryPanel.dropSlot = kTarget;
    }
    // Makes the slot and the remembered item agree, which the menu needs to stay open, and returns
    // with the clock 400 ms past the opening, so an answer counts at once.
    void OpenDestroy(int item) {
        Put(kPage, kSlot, item);
        g_pUiState->itemToDestroy = item;
        Open(kMenuDestroyItem);
    }
};

// ---- 30

TEST_F(ItemMenusTest, DestroyOkSendsPageAndSlotOnlyForADroppableItem) {
    struct Case {
        int item;
        bool enter;
        std::vector<Body> sent;
    } cases[] = {
        {kDroppable, false, {{73, kPage, 0, kSlot, 0}}},
        {kDroppable, true, {{73, kPage, 0, kSlot, 0}}},
        {kKept, false, {}},  // lost ENABLE_DROP since the menu opened: nothing leaves
    };
    // Each round gets a fresh recorder, so Bodies() holds that round's requests alone; otherwise
    // the empty list expected for 501 would meet the two bodies sent before it.
    for (const Case& c : cases) {
        RecordAnew();
        OpenDestroy(c.item);
        if (c.enter) PressEnter();
        else ClickAt(kOkX, kButtonY);
        EXPECT_EQ(Bodies(), c.sent) << c.item;
        EXPECT_FALSE(IsMenuOpen(kMenuDestroyItem));
        EXPECT_EQ(g_KeyPressed[VK_RETURN], 0);
    }
}

TEST_F(ItemMenusTest, DestroyCancelOnlyCloses) {
    OpenDestroy(kDroppable);
    ClickAt(kCancelX, kButtonY);
    EXPECT_FALSE(IsMenuOpen(kMenuDestroyItem));
    EXPECT_TRUE(Requests().empty());
}

TEST_F(ItemMenusTest, DestroyClosesByItselfWhenTheItemIsUsedUpOrReplaced) {
    OpenDestroy(kDroppable);
    Step();
    EXPECT_TRUE(IsMenuOpen(kMenuDestroyItem));  // still the remembered item
    me->inventory[kPage][kSlot].Reset();
    Step();
    EXPECT_FALSE(IsMenuOpen(kMenuDestroyItem));

    OpenDestroy(kDroppable);
    // The slot is full again, but with 501 while itemToDestroy still says 500; one step without
    // click or key closes the menu.
    Put(kPage, kSlot, kKept);
    Step();
    EXPECT_FALSE(IsMenuOpen(kMenuDestroyItem));
    EXPECT_TRUE(Requests().empty());
}

// ---- 38

TEST_F(ItemMenusTest, SellAnswersNothingInItsFirst300Ms) {
    Put(kPage, kSlot, kDroppable, 7);
    // Set by hand so that its release can be seen: it must outlast the answers ignored during the
    // guard and go when the menu closes.
    g_InventoryPanel.heldItemLock = true;
    OpenMenu(kMenuSellItem);
    // OpenMenu() is called directly because Open() would move the clock 400 ms, past the guard. At
    // 299 ms answers are still ignored; one more makes 300, and the same Enter sells.
    clock.Advance(299);
    PressEnter();
    EXPECT_EQ(g_KeyPressed[VK_RETURN], 0);  // taken, without effect
    ClickAt(kOkX, kButtonY);
    ClickAt(kCancelX, kButtonY);
    EXPECT_TRUE(IsMenuOpen(kMenuSellItem));
    EXPECT_TRUE(g_InventoryPanel.heldItemLock);
    EXPECT_TRUE(Requests().empty());

    clock.Advance(1);
    PressEnter();
    EXPECT_FALSE(IsMenuOpen(kMenuSellItem));
    EXPECT_FALSE(g_InventoryPanel.heldItemLock);
    EXPECT_EQ(Bodies(), std::vector<Body>({{34, kPage, 0, kSlot, 0}}));
}

TEST_F(ItemMenusTest, SellOkAndCancelAfterTheGuard) {
    Put(kPage, kSlot, kDroppable, 7);
    for (bool ok : {true, false}) {
        RecordAnew();
        g_InventoryPanel.heldItemLock = true;
        Open(kMenuSellItem);
        ClickAt(ok ? kOkX : kCancelX, kButtonY);
        EXPECT_FALSE(IsMenuOpen(kMenuSellItem));
        EXPECT_FALSE(g_InventoryPanel.heldItemLock);
        EXPECT_EQ(Bodies(), ok ? std::vector<Body>({{34, kPage, 0, kSlot, 0}}) : std::vector<Body>{});
        clock.Advance(400);
    }
}

TEST_F(ItemMenusTest, SellDrawsOnlyForADefinedItem) {
    Put(kPage, kSlot, kDroppable, 7);
    Open(kMenuSellItem);
    Step();
    EXPECT_EQ(At(250, 190), kPanelInk + 2);
    EXPECT_EQ(At(370, 390), kButtonInk + 0);
    // Step() blanks the page before it draws, so blank probes after this mean that nothing was
    // drawn in the new step.
    me->inventory[kPage][kSlot].Reset();
    Step();
    EXPECT_EQ(At(250, 190), kBlank);
    EXPECT_EQ(At(370, 390), kBlank);
}

// ---- 41

TEST_F(ItemMenusTest, QuantityOkByTypedText) {
    struct Case {
        const char* typed;
        const char* box;
        std::vector<Body> sent;
    } cases[] = {
        {"0", "_TEXT_MSGBOX_INPUT_MORETHEN_QUANTITY_1__", {}},
        {"", "_TEXT_MSGBOX_INPUT_MORETHEN_QUANTITY_1__", {}},
        {"3a", "_TEXT_MSGBOX_INPUT_ONLY_NUMBER__", {}},
        {"-2", "_TEXT_MSGBOX_INPUT_ONLY_NUMBER__", {}},
        {"007", "", {{89, 1, kPage, 0, kSlot, 0, kTarget, 0, 7, 0}}},
        {"300", "", {{89, 1, kPage, 0, kSlot, 0, kTarget, 0, 0x2C, 0x01}}},
    };
    for (const Case& c : cases) {
        RecordAnew();
        // Shuts the box left by the round before, since the rows that send expect no box text.
        g_MessageBox.open = false;
        SetTypedText(c.typed);
        Open(kMenuItemDivide);
        ClickAt(kDivideOkX, kDivideY);
        EXPECT_EQ(BoxText(), c.box) << c.typed;
        EXPECT_EQ(Bodies(), c.sent) << c.typed;
        EXPECT_FALSE(IsMenuOpen(kMenuItemDivide)) << c.typed;
        EXPECT_STREQ(TypedText(), "") << c.typed;
    }
}

TEST_F(ItemMenusTest, QuantityEnterSendsAndCancelOnlyClears) {
    SetTypedText("4");
    Open(kMenuItemDivide);
    PressEnter();
    EXPECT_EQ(Bodies(), std::vector<Body>({{89, 1, kPage, 0, kSlot, 0, kTarget, 0, 4, 0}}));

    RecordAnew();
    SetTypedText("4");
    Open(kMenuItemDivide);
    ClickAt(kDivideCancelX, kDivideY);
    EXPECT_FALSE(IsMenuOpen(kMenuItemDivide));
    EXPECT_STREQ(TypedText(), "");
    EXPECT_TRUE(Requests().empty());
}

// ---- under another menu

TEST_F(ItemMenusTest, AMenuBelowAnotherDrawsItsPanelButNoButtonsAndTakesNoInput) {
    struct Case {
        int id;
        int panelX, panelY;
        uint16_t panel;
        int okX, okY;
    } cases[] = {
        {kMenuDestroyItem, 250, 190, kPanelInk + 2, kOkX, kButtonY},
        {kMenuSellItem, 250, 190, kPanelInk + 2, kOkX, kButtonY},
        {kMenuItemDivide, 250, 225, kPanelInk + 55, kDivideOkX, kDivideY},
    };
    for (const Case& c : cases) {
        // Sets up what the three menus need, so that each could answer if it were on top and its
        // silence comes from the cover.
        Put(kPage, kSlot, kDroppable, 7);
        g_pUiState->itemToDestroy = kDroppable;
        SetTypedText("2");
        Open(c.id);
        // The cover is registered with null handlers and draws nothing itself, so the pixels
        // probed below come from the menu under it.
        Open(kCoverMenu);
        PressEnter();
        ClickAt(c.okX, c.okY);
        EXPECT_TRUE(IsMenuOpen(c.id)) << c.id;
        EXPECT_TRUE(Requests().empty()) << c.id;
        EXPECT_EQ(At(c.panelX, c.panelY), c.panel) << c.id;
        EXPECT_EQ(At(c.okX, c.okY), c.panel) << c.id;  // the panel shows where the button would be
        CloseAllMenus();
    }
}

// ---- sample content

TEST(ItemMenuSample, TheSampleGameHoldsTheFramesTheMenusDraw) {
    InGameFolder in;
    ASSERT_TRUE(in.ok());
    Sprite buttons, interface, world;
    buttons.Load(".\\Data\\Button.spr", "Button.spr", ".\\Data\\", "Sprite0006.ark");
    interface.Load(".\\Data\\Interface.spr", "Interface.spr", ".\\Data\\", "Sprite0005.ark");
    world.Load(".\\Data\\World.spr", "World.spr", "", "");
    // The pointer is tested first, so an absent frame fails the check instead of being read
    // through.
    for (int f = 0; f < 6; ++f) EXPECT_TRUE(buttons.GetFrame(f) && buttons.GetFrame(f)->width == 80) << f;
    ASSERT_TRUE(interface.GetFrame(2) && interface.GetFrame(48));
    EXPECT_GT(interface.GetFrame(2)->width, 0);
    EXPECT_EQ(interface.GetFrame(48)->width, 306);
    ASSERT_TRUE(world.GetFrame(55));
    EXPECT_EQ(world.GetFrame(55)->width, 306);
}

}  // namespace
