// The gold-bar shop (state 52): its goods per tab from the gold-bar list,
// its purchase menu and what leaves the client.
#include "app/shops/GoldBarShop.h"
#include "app/shops/NpcShops.h"
#include "app/shops/ShopBuyMenu.h"
#include "core/GameState.h"
#include "items/ItemMenuFixture.h"
#include "items/ShopGoods.h"
#include "items/ShopItemList.h"
#include "platform/TextCodec.h"
#include "support/ItemStateReset.h"
#include "ui/UiOverlays.h"

namespace {

constexpr int kLongText = 300, kShortText = 301, kUnknown = 399;

// Items 200..208 and the two described ones are known; 399 is not.
std::string Definitions() {
    std::string text;
    for (int i = 200; i <= 208; ++i) text += ItemRecord(i, "*CHARACTER -1\n");
    text += ItemRecord(kLongText, "*DISCRIPTION \"" + std::string(100, 'd') + "\"\n");
    text += ItemRecord(kShortText, "*DISCRIPTION \"" + std::string(40, 's') + "\"\n");
    text += ItemRecord(kGoldBarItem, "*MAX_ITEM_COUNT 999\n");
    return text;
}

std::string Group(int index, std::initializer_list<std::pair<int, int>> items) {
    std::string text = "*ITEM_LIST\n{\n*INDEX " + std::to_string(index) + "\n";
    for (auto [item, price] : items) text += "*ITEM_LIST " + std::to_string(item) + " " + std::to_string(price) + "\n";
    return text + "}\n";
}

// The buy button of the purchase menu; its description arrows.
constexpr int kBuyX = 330, kButtonY = 445;
constexpr int kUpX = 520, kUpY = 320, kDownY = 395;

class GoldBarShopTest : public ItemMenuFixture {
protected:
    GoldBarShopTest() : ItemMenuFixture(Definitions()) {}
    void SetUp() override {
        ItemMenuFixture::SetUp();
        auto list = MakeOwned<GoldBarShopList>();
        // tab 0: eight goods and one unknown; tab 1: nine goods; tab 2: the described two; no group 3
        list->ReadText(Group(0, {{200, 5}, {kUnknown, 1}, {201, 5}, {202, 5}, {203, 5}, {204, 5}, {205, 5},
                                 {206, 5}, {207, 5}}) +
                       Group(1, {{200, 5}, {201, 5}, {202, 5}, {203, 5}, {204, 5}, {205, 5}, {206, 5}, {207, 5},
                                 {208, 5}}) +
                       Group(2, {{kLongText, 12}, {kShortText, 3}}));
        std::swap(GameData::Instance()->Held(GameData::kGoldBarShopList), saved_);
        GameData::Instance()->Held(GameData::kGoldBarShopList) = OwnedHandle(std::move(list));
        ResetShopGoods();
        RegisterShopBuyMenu();
        GoldBarShop::Install();
        GoldBarShop::DescriptionScroll() = 0;
        GoldBarShop::Open();
        SetQuitFlag(false);  // the screen sheet is not in the test's folder
    }
    void TearDown() override {
        GameData::Instance()->Held(GameData::kGoldBarShopList) = std::move(saved_);
        GoldBarShop::DescriptionScroll() = 0;
        ResetShopGoods();
        ResetUiOverlays();
        SetQuitFlag(false);
        ItemMenuFixture::TearDown();
    }
    // One frame of the screen with a click at (x, y).
    void ScreenClick(int x, int y) {
        clock.Advance(400);
        g_MouseX = x;
        g_MouseY = y;
        g_MouseClicked = 1;
        GoldBarShop::Update();
        g_MouseClicked = 0;
    }
    void SelectTab(int tab) { ScreenClick(20 + 67 * tab, 80); }
    void OfferEntry(int n) {
        const ShopCell c = ShopGridCell(n);
        ScreenClick(c.x + 200, c.y + 90);
    }
    void HoldGoldBars(int count) { Put(0, 0, kGoldBarItem, count); }
    // A click on the open menu, past the click gate.
    void MenuClick(int x, int y) {
        clock.Advance(400);
        ClickAt(x, y);
    }

    OwnedHandle saved_;
};

TEST_F(GoldBarShopTest, OpeningFillsTabZeroLeavingOutUnknownGoods) {
    EXPECT_EQ(GAME_SUN, kStateGoldBarShop);
    EXPECT_EQ(g_ShopGoods.tab, 0);
    const int32_t expected[] = {200, 201, 202, 203, 204, 205, 206, 207, -1};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(ShopGoodsAt(i), expected[i]) << i;
    EXPECT_EQ(g_ShopLastPage, 0);  // eight goods: one page
    EXPECT_EQ(g_InventoryPanel.selection, -2);
}

TEST_F(GoldBarShopTest, TabsRebuildTheGridOnlyWhileNoMenuIsOpen) {
    SelectTab(1);
    EXPECT_EQ(g_ShopGoods.tab, 1);
    EXPECT_EQ(ShopGoodsAt(8), 208);
    EXPECT_EQ(g_ShopLastPage, 1);  // the ninth good opens a second page
    SelectTab(3);
    EXPECT_EQ(ShopGoodsAt(0), -1);  // a tab without a group stays empty
    OpenMenu(kCoverMenu);
    SelectTab(0);
    EXPECT_EQ(g_ShopGoods.tab, 3);
}

TEST_F(GoldBarShopTest, BuyingComparesTheGoldBarsHeldWithThePrice) {
    SelectTab(2);
    struct Case {
        int held;
        std::vector<Body> sent;
    } cases[] = {
        {12, {{33, 2, kLongText & 0xFF, kLongText >> 8, 2}}},  // exactly the price is enough
        {11, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        g_MessageBox = MessageBoxState{};
        RecordAnew();
        HoldGoldBars(c.held);
        OfferEntry(0);
        ASSERT_TRUE(IsMenuOpen(kShopBuyMenu));
        EXPECT_EQ(g_InventoryPanel.selection, kLongText);
        MenuClick(kBuyX, kButtonY);
        EXPECT_EQ(Bodies(), c.sent);
        EXPECT_FALSE(IsMenuOpen(kShopBuyMenu));
        if (c.sent.empty()) {
            EXPECT_EQ(BoxText(), plat::Utf8ToCp949("금괴가 부족합니다"));
            EXPECT_EQ(g_MessageBox.MessageBoxCountdown, 60);
        }
    }
}

TEST_F(GoldBarShopTest, TheMenusButtonsWaitThreeHundredMilliseconds) {
    SelectTab(2);
    HoldGoldBars(50);
    OfferEntry(1);
    RecordAnew();
    clock.Advance(299);
    PressEnter();  // taken, but too soon
    EXPECT_TRUE(Bodies().empty());
    EXPECT_TRUE(IsMenuOpen(kShopBuyMenu));
    clock.Advance(1);
    PressEnter();
    EXPECT_FALSE(IsMenuOpen(kShopBuyMenu));
    EXPECT_EQ(Bodies(), (std::vector<Body>{{33, 2, kShortText & 0xFF, kShortText >> 8, 2}}));
}

TEST_F(GoldBarShopTest, TheDescriptionScrollsBySteps) {
    SelectTab(2);
    OfferEntry(0);  // 100 bytes: at most 35
    MenuClick(kUpX, kUpY);
    EXPECT_EQ(GoldBarShop::DescriptionScroll(), 0);
    for (int expected : {13, 26, 35, 35}) {
        MenuClick(kUpX, kDownY);
        EXPECT_EQ(GoldBarShop::DescriptionScroll(), expected);
    }
    MenuClick(kUpX, kUpY);
    EXPECT_EQ(GoldBarShop::DescriptionScroll(), 22);
    // the offset stays for the next item; a 40-byte one never scrolls
    CloseAllMenus();
    OfferEntry(1);
    GoldBarShop::DescriptionScroll() = 0;
    MenuClick(kUpX, kDownY);
    EXPECT_EQ(GoldBarShop::DescriptionScroll(), 0);
}

TEST_F(GoldBarShopTest, EscapeLeavesForTheZoneOnlyWithoutMenus) {
    OpenMenu(kCoverMenu);
    g_KeyPressed[VK_ESCAPE] = 1;
    GoldBarShop::Update();  // the menus take this one
    EXPECT_EQ(GAME_SUN, kStateGoldBarShop);
    EXPECT_EQ(MenuDepth(), 0);
    g_KeyPressed[VK_ESCAPE] = 1;
    GoldBarShop::Update();
    EXPECT_EQ(GAME_SUN, kStateZone);
    EXPECT_FALSE(KeyPressed(VK_ESCAPE));
}

}  // namespace
