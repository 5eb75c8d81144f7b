// The offers of a web cash item (65) and of a gift (69): what OK sends, byte
// for byte, the 300 ms guard, and what each draws.
#include "app/items/DeliveredItemMenus.h"
#include "items/ItemMenuFixture.h"
#include "items/ItemPictures.h"
#include "online/items/ItemUseResults.h"

namespace {

constexpr int kCashItem = 8600, kPlainItem = 400;
constexpr int kOkX = 350, kCancelX = 450, kButtonY = 445;
constexpr uint16_t kPictureInk = 0x5500;

// The two items share type and picture and differ only in the cash price, so whatever the web menu
// draws differently comes from the price.
std::string Definitions() {
    return ItemRecord(kCashItem, "*TYPE 5\n*CASH_PRICE 10\n*SPRITE_INDEX 2\n") +
           ItemRecord(kPlainItem, "*TYPE 5\n*SPRITE_INDEX 2\n");
}

class DeliveredMenusTest : public ItemMenuFixture {
protected:
    DeliveredMenusTest() : ItemMenuFixture(Definitions()) {}
    void SetUp() override {
        ItemMenuFixture::SetUp();
        RegisterDeliveredItemMenus();
        Frame(g_ButtonSprite, 21, 80, 28, kButtonInk + 21);
        Frame(ItemPictureSheet(), 2, 40, 40, kPictureInk);
    }
    void TearDown() override {
        // The picture sheet does not belong to the fixture, so the frame added in SetUp has to be
        // released here or it would stay for later tests.
        ItemPictureSheet().Release();
        ItemMenuFixture::TearDown();
    }
};

TEST_F(DeliveredMenusTest, OkAsksForTheDeliveryAfterTheGuardAndCancelOnlyCloses) {
    // Numbers are sent low byte first: 8600 is 0x2198 and goes out as 0x98, 0x21, 0, 0, and 12345
    // is 0x3039 and goes out as 0x39, 0x30, 0, 0. The kind of -1 fills its four bytes with 0xFF.
    struct Case {
        int menu;
        Body sent;
    };
    // 105: sub 2, u32 id; 109: sub 2, u32 kind sign-extended, u32 value
    for (const Case& c : {Case{kMenuWebCashItem, {105, 2, 0x98, 0x21, 0, 0}},
                          Case{kMenuGift, {109, 2, 0xFF, 0xFF, 0xFF, 0xFF, 0x39, 0x30, 0, 0}}}) {
        ResetPopupMenus();
        RecordAnew();
        g_pUiState->webPurchaseId = kCashItem;
        g_pUiState->cardMenuKind = -1;
        g_pUiState->cardMenuValue = 12345;
        // This id is in neither expected body: the answer to a gift carries only kind and value.
        g_pUiState->cardMenuId = 8;
        OpenMenu(c.menu);
        // The menu is 100 ms old here, so both the click and Enter are lost. The 300 ms added
        // below make it 400, past the guard.
        clock.Advance(100);
        ClickAt(kOkX, kButtonY);  // spent inside the guard
        PressEnter();
        EXPECT_TRUE(IsMenuOpen(c.menu)) << c.menu;
        EXPECT_TRUE(Bodies().empty()) << c.menu;
        clock.Advance(300);
        ClickAt(kOkX, kButtonY);
        EXPECT_FALSE(IsMenuOpen(c.menu)) << c.menu;
        EXPECT_EQ(Bodies(), std::vector<Body>{c.sent}) << c.menu;

        RecordAnew();
        Open(c.menu);
        PressEnter();
        EXPECT_EQ(Bodies(), std::vector<Body>{c.sent}) << c.menu << " enter";

        RecordAnew();
        Open(c.menu);
        ClickAt(kCancelX, kButtonY);
        EXPECT_FALSE(IsMenuOpen(c.menu)) << c.menu;
        EXPECT_TRUE(Bodies().empty()) << c.menu;
    }
}

TEST_F(DeliveredMenusTest, TheWebItemMenuDrawsByTheItemsPriceAndAnUndefinedItemNotAtAll) {
    struct Case {
        int item;
        bool panel, picture, buttons;
    };
    for (const Case& c : {Case{kCashItem, true, true, true}, Case{kPlainItem, false, false, true},
                          Case{9999, false, false, false}}) {
        ResetPopupMenus();
        g_pUiState->webPurchaseId = c.item;
        Open(kMenuWebCashItem);
        Step();
        // Comparing the match with the flag checks both ways: the ink must be there when it is
        // expected and must be absent when it is not.
        EXPECT_EQ(At(250, 131) == kPanelInk + 48, c.panel) << c.item;
        EXPECT_EQ(At(316, 201) == kPictureInk, c.picture) << c.item;  // centred on (316, 201)
        EXPECT_EQ(At(318, 436) != kBlank, c.buttons) << c.item;
    }
    // undefined: OK still asks from the invisible button
    RecordAnew();
    // The menu of the last case is still open, so the id sent is 9999, or 0x270F.
    ClickAt(kOkX, kButtonY);
    EXPECT_EQ(Bodies(), (std::vector<Body>{{105, 2, 0x0F, 0x27, 0, 0}}));
}

TEST_F(DeliveredMenusTest, AnItemGiftShowsItsPictureOnlyWhenDefined) {
    for (int item : {kPlainItem, 9999}) {
        ResetPopupMenus();
        // Kind 0 makes the gift an item, and cardMenuId then names it. Unlike the web menu, this
        // one draws its panel and buttons for an undefined item too; only the picture is left out.
        g_pUiState->cardMenuKind = 0;
        g_pUiState->cardMenuId = item;
        Open(kMenuGift);
        Step();
        EXPECT_EQ(At(250, 131), kPanelInk + 48) << item;
        // The point lies one pixel inside the picture's corner, so a picture centred on that
        // corner or moved right or down would be noticed only in the latter case.
        EXPECT_EQ(At(301, 186) == kPictureInk, item == kPlainItem) << item;  // top-left at (300, 185)
        EXPECT_NE(At(318, 436), kBlank) << item;
    }
}

}  // namespace
