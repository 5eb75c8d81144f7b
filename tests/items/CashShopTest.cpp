// The cash shop (state 26): the options switch, opening and leaving, the
// tabs, and the refill page in the system browser with the balance asked for
// when it closes.
#include <cstdlib>

#include "app/frame/seams/ItemsSeamsInstall.h"
#include "app/kit/ScreenReturns.h"
#include "app/rooms/RoomScreens.h"
#include "app/shops/CashShop.h"
#include "app/shops/GoldBarShop.h"
#include "items/ItemPictures.h"
#include "items/ItemTables.h"
#include "items/ShopItemList.h"
#include "media/Display.h"
#include "media/TextDraw.h"
#include "app/shops/NpcShops.h"
#include "app/shops/ShopBuyMenu.h"
#include "core/GameData.h"
#include "core/Options.h"
#include "items/CashRefillPage.h"
#include "items/CashShopState.h"
#include "items/ItemMenuFixture.h"
#include "items/ShopGoods.h"
#include "net/Packet.h"
#include "online/items/ItemMessages.h"
#include "online/items/ItemUseResults.h"
#include "platform/Browser.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"
#include "platform/TextCodec.h"
#include "support/ItemStateReset.h"
#include "support/ScreenPicture.h"
#include "support/TempDir.h"
#include "ui/UiOverlays.h"

namespace {

constexpr int kArticle = 8600;  // tab 9 lists the fixed set it belongs to

std::string Definitions() {
    return ItemRecord(kArticle, "*SHOP_TAB 9\n*CASH_PRICE 300\n") + ItemRecord(501, "*SHOP_TAB 10\n*CASH_PRICE 10\n");
}

const Body kListRequest = {100, 2};
const Body kRefresh = {100, 1};
constexpr const char* kAddress = "https://cash.example.net/refill/cashFrameWin.asp";

class CashShopTest : public ItemMenuFixture {
protected:
    CashShopTest() : ItemMenuFixture(Definitions()) {}
    void SetUp() override {
        ItemMenuFixture::SetUp();
        if (!GameData::Instance()->GetGameOptions()) GameData::Instance()->SetGameOptions(MakeOwned<GameOptions>());
        options = GameData::Instance()->GetGameOptions();
        savedSwitch = (*options)[GameOptions::kCashShopOpen];
        (*options)[GameOptions::kCashShopOpen] = 1;
        dir_.Write("Settings.ini", "CashRefillHost = cash.example.net\n");
        plat::ReloadSettings();
        ResetShopGoods();
        ResetCashShop();
        ResetCashShopScreen();
        InstallItemsSeams();  // the sign-on browser the refill page starts
        SAVE_SUN = 0;
        plat::SetBrowserLauncher([this](const std::string& a) {
            started.push_back(a);
            return true;
        });
        plat::SetMessageBoxHook([this](const plat::MessageBoxCall& c) {
            systemBoxes.push_back(c.text);
            systemBoxButtons.push_back(c.buttons);
            return plat::DefaultAnswer(c.buttons);
        });
        RegisterShopBuyMenu();
        InstallCashShop();
        // the room lobby's way back, as its install registers it
        RegisterScreenReturn(kStateRoomLobby, &ReturnToRoomLobby);
    }
    void TearDown() override {
        plat::SetMessageBoxHook(nullptr);
        ResetCashShopScreen();
        ResetCashShop();
        ResetShopGoods();
        ResetUiOverlays();
        SAVE_SUN = 0;
        (*options)[GameOptions::kCashShopOpen] = savedSwitch;
        plat::ReloadSettings();
        SetQuitFlag(false);
        ItemMenuFixture::TearDown();
    }
    void OpenShop() {
        CashShop::Open();
        SetQuitFlag(false);  // the screen sheet is not in the test's folder
    }
    // One frame of the screen with a click at (x, y).
    void ScreenClick(int x, int y) {
        clock.Advance(400);
        g_MouseX = x;
        g_MouseY = y;
        g_MouseClicked = 1;
        UpdateCashShop();
        g_MouseClicked = 0;
    }
    void ScreenEscape() {
        g_KeyPressed[VK_ESCAPE] = 1;
        UpdateCashShop();
    }
    void ClickClose() { ScreenClick(720, 550); }
    void ClickRefill() { ScreenClick(400, 40); }

    TempGameDir dir_;
    GameOptions* options = nullptr;
    uint8_t savedSwitch = 0;
    std::vector<std::string> started;
    std::vector<std::string> systemBoxes;
    std::vector<int> systemBoxButtons;
};

TEST_F(CashShopTest, SwitchedOffTheShopSaysSoAndDoesNothing) {
    (*options)[GameOptions::kCashShopOpen] = 0;
    OpenShop();
    EXPECT_EQ(GAME_SUN, kStateZone);
    EXPECT_EQ(BoxText(), plat::Utf8ToCp949("상점오픈을 준비중입니다"));
    EXPECT_TRUE(Bodies().empty());
    GAME_SUN = kStateCashShop;
    ClickClose();
    EXPECT_EQ(GAME_SUN, kStateCashShop);  // no update runs
}

TEST_F(CashShopTest, OpeningAsksForTheListOnTabNineOnce) {
    g_CashShop.limitedSaleCounts[3] = 7;
    OpenShop();
    EXPECT_EQ(GAME_SUN, kStateCashShop);
    EXPECT_EQ(g_ShopGoods.tab, 9);
    EXPECT_EQ(ShopGoodsAt(0), kArticle);
    EXPECT_EQ(g_CashShop.limitedSaleCounts[3], 0);
    OpenShop();  // a second time: nothing
    EXPECT_EQ(Bodies(), (std::vector<Body>{kListRequest}));
}

// The screen opened over is kept in the shared SAVE_SUN; leaving for the
// field keeps the field there.
TEST_F(CashShopTest, LeavingReturnsToTheLobbyOrTheField) {
    struct Case {
        int from, to;
        bool byEscape;
    } cases[] = {{kStateZone, kStateZone, false}, {kStateBank, kStateZone, true}, {kStateRoomLobby, kStateRoomLobby, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        GAME_SUN = c.from;
        SAVE_SUN = 0;
        OpenShop();
        ASSERT_EQ(GAME_SUN, kStateCashShop);
        EXPECT_EQ(SAVE_SUN, c.from);
        if (c.byEscape)
            ScreenEscape();
        else
            ClickClose();
        EXPECT_EQ(GAME_SUN, c.to);
        EXPECT_EQ(SAVE_SUN, c.to);
        SetQuitFlag(false);
    }
}

// A purchase's wait keeps the shop in the cash shop's own return state, so the
// shop opened over the lobby still leaves for the lobby after the answer.
TEST_F(CashShopTest, APurchaseAnswerGivesTheShopBackAndItsCloseTheLobby) {
    me->cash = 1000;
    GAME_SUN = kStateRoomLobby;
    OpenShop();
    const ShopCell c = ShopGridCell(0);
    ScreenClick(c.x + 200, c.y + 90);
    clock.Advance(400);
    ClickAt(330, 445);  // the purchase menu's buy button
    ASSERT_EQ(GAME_SUN, kStateFade);
    const uint8_t answer[] = {254, 0};  // 108 sub-kind -2, no failure box
    PayloadReader in(answer, sizeof answer);
    HandleItemUseResult(in);
    ASSERT_EQ(GAME_SUN, kStateCashShop);
    EXPECT_EQ(SAVE_SUN, kStateRoomLobby);
    ClickClose();
    EXPECT_EQ(GAME_SUN, kStateRoomLobby);
}

TEST_F(CashShopTest, TabsAnswerOnlyWithoutMenus) {
    OpenShop();
    ScreenClick(100, 90);  // tab 10
    EXPECT_EQ(g_ShopGoods.tab, 10);
    EXPECT_EQ(ShopGoodsAt(0), 501);
    OpenMenu(kCoverMenu);
    ScreenClick(30, 90);
    EXPECT_EQ(g_ShopGoods.tab, 10);
}

TEST_F(CashShopTest, ABoughtArticleWaitsAndRemembersTheShopForTheAnswer) {
    me->cash = 1000;
    OpenShop();
    RecordAnew();
    const ShopCell c = ShopGridCell(0);
    ScreenClick(c.x + 200, c.y + 90);
    ASSERT_TRUE(IsMenuOpen(kShopBuyMenu));
    EXPECT_EQ(g_InventoryPanel.selection, kArticle);
    clock.Advance(400);
    ClickAt(330, 445);  // the purchase menu's buy button
    EXPECT_EQ(Bodies(), (std::vector<Body>{{101, 1, kArticle & 0xFF, kArticle >> 8}}));
    EXPECT_EQ(GAME_SUN, kStateFade);
    EXPECT_EQ(g_CashShop.returnState, kStateCashShop);
}

TEST_F(CashShopTest, TheRefillPageOpensInTheBrowserAndHoldsTheShop) {
    OpenShop();
    RecordAnew();
    ClickRefill();
    EXPECT_EQ(started, std::vector<std::string>{kAddress});
    EXPECT_TRUE(RefillPageOpen());
    ClickRefill();  // open already: nothing
    EXPECT_EQ(started.size(), 1u);
    ClickClose();  // cannot leave while the page is open
    EXPECT_EQ(GAME_SUN, kStateCashShop);
    // the goods take no click: no purchase menu
    const ShopCell c = ShopGridCell(0);
    ScreenClick(c.x + 200, c.y + 90);
    EXPECT_FALSE(IsMenuOpen(kShopBuyMenu));
    EXPECT_TRUE(Bodies().empty());
    // Escape closes the page first, asking for the balance, and stays
    ScreenEscape();
    EXPECT_FALSE(RefillPageOpen());
    EXPECT_EQ(GAME_SUN, kStateCashShop);
    EXPECT_EQ(Bodies(), (std::vector<Body>{kRefresh}));
}

TEST_F(CashShopTest, TheFocusComingBackClosesThePageAndAsksForTheBalance) {
    ASSERT_TRUE(CashShop::OpenRefillPage());  // as from menu 61, outside the shop
    RecordAnew();
    NoteRefillPageFocus(true);
    EXPECT_TRUE(RefillPageOpen());
    NoteRefillPageFocus(false);
    NoteRefillPageFocus(true);
    EXPECT_FALSE(RefillPageOpen());
    NoteRefillPageFocus(false);
    NoteRefillPageFocus(true);
    EXPECT_EQ(Bodies(), (std::vector<Body>{kRefresh}));
}

TEST_F(CashShopTest, OnlyAConfiguredHostNameMakesTheAddress) {
    struct Case {
        const char* setting;
        const char* address;
    } cases[] = {
        {"CashRefillHost = pay.example.com:8443\n", "https://pay.example.com:8443/refill/cashFrameWin.asp"},
        {"", ""},
        {"CashRefillHost = evil.example/x?y=\n", ""},
        {"CashRefillHost = -o.example\n", ""},
    };
    for (const Case& c : cases) {
        dir_.Write("Settings.ini", c.setting);
        plat::ReloadSettings();
        EXPECT_EQ(RefillPageAddress(), c.address) << c.setting;
    }
    systemBoxes.clear();
    systemBoxButtons.clear();
    EXPECT_FALSE(CashShop::OpenRefillPage());
    EXPECT_FALSE(RefillPageOpen());
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(systemBoxes, std::vector<std::string>{plat::Utf8ToCp949("SSO WebBrowser 모듈을 초기화할 수 없습니다.")});
    EXPECT_EQ(systemBoxButtons, std::vector<int>{MB_OK | MB_ICONERROR});  // with the error icon
}

TEST_F(CashShopTest, TheTopUpOfferOpensThePageFromAnyScreen) {
    OpenMenu(kCashShortageMenu);
    clock.Advance(400);
    ClickAt(460, 395);
    EXPECT_EQ(MenuDepth(), 0);
    EXPECT_EQ(started, std::vector<std::string>{kAddress});
}

// Draws the cash shop (TB_SHOP=26, with the purchase menu over it when
// TB_MENU is set) or the gold-bar shop (TB_SHOP=52) from the sample game
// folder into a picture file (a PPM at TB_SHOT) to look at. Run on purpose:
//   TB_SHOT=/tmp/cash.ppm TB_SHOP=26 test_items --gtest_also_run_disabled_tests --gtest_filter='*ForAPicture*'
TEST_F(CashShopTest, DISABLED_DrawAShopForAPicture) {
    const std::string shot = ScreenPicture::ShotPath();
    ASSERT_FALSE(shot.empty());
    const char* shopText = std::getenv("TB_SHOP");
    const int shop = shopText ? std::atoi(shopText) : kStateCashShop;
    ScreenPicture picture;
    ItemInfoTable items;
    ASSERT_EQ(items.Load(kItemInfoFile), 0);
    LendItemTable(&items);
    auto gold = MakeOwned<GoldBarShopList>();
    ASSERT_EQ(gold->Load(kGoldBarShopListFile), 0);
    OwnedHandle savedGold = std::move(GameData::Instance()->Held(GameData::kGoldBarShopList));
    GameData::Instance()->Held(GameData::kGoldBarShopList) = OwnedHandle(std::move(gold));
    LoadItemPictures();
    me->level = 12;
    me->cash = 5200;
    Put(0, 0, kGoldBarItem, 7);
    Put(0, 1, 3001);
    g_MouseX = 250;
    g_MouseY = 300;
    if (shop == kStateGoldBarShop) {
        GoldBarShop::Open();
        g_ShopGoods.tab = 1;
        GoldBarShop::FillGrid();
        if (std::getenv("TB_MENU")) {
            g_InventoryPanel.selection = ShopGoodsAt(0);
            OpenMenu(kShopBuyMenu);
        }
        GoldBarShop::Draw();
    } else {
        CashShop::Open();
        g_ShopGoods.tab = 11;
        BuildShopGoodsList();
        if (std::getenv("TB_MENU")) {
            g_InventoryPanel.selection = ShopGoodsAt(0);
            OpenMenu(kShopBuyMenu);
        }
        DrawCashShop();
    }
    EXPECT_TRUE(picture.Write(shot));
    ReleaseItemPictures();
    g_SingleModeSprite.Release();
    GameData::Instance()->Held(GameData::kGoldBarShopList) = std::move(savedGold);
    LendItemTable(&tables.items);
}

}  // namespace

namespace {

// The sample sheet holds every frame the two shop screens draw, of the sizes
// their click rectangles assume.
TEST(SampleCashShopSheet, HoldsTheFramesBothShopsDraw) {
    InGameFolder in;
    ASSERT_TRUE(in.ok());
    Sprite sheet;
    sheet.Load(".\\Data\\CashShop.spr", "CashShop.spr", ".\\Data\\", "Sprite0009.ark");
    for (int frame : {0, 425}) {
        EXPECT_EQ(sheet.GetWidth(frame), 800) << frame;
        EXPECT_EQ(sheet.GetHeight(frame), 600) << frame;
    }
    for (int frame : {1, 2, 3}) EXPECT_EQ(sheet.GetWidth(frame), 114) << frame;
    for (int frame : {208, 209, 5, 6, 45, 46, 23, 24, 8, 9, 17, 18, 20, 21}) EXPECT_GT(sheet.GetWidth(frame), 0) << frame;
    EXPECT_EQ(sheet.GetWidth(426), 300);
    // the goods' own pictures
    ItemInfoTable items;
    ASSERT_EQ(items.Load(kItemInfoFile), 0);
    for (int item : {8600, 4201, 4205, 4208}) {
        const ItemInfo* info = items.Find(item);
        ASSERT_NE(info, nullptr) << item;
        EXPECT_EQ(sheet.GetWidth(info->spriteIndex2), 80) << item;
    }
}

}  // namespace
