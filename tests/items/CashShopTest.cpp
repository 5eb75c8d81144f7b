// The cash shop (state 26): the options switch, opening and leaving, the
// tabs, and the refill page in the system browser with the balance asked for
// when it closes.
#include "app/CashShop.h"
#include "app/NpcShops.h"
#include "app/ShopBuyMenu.h"
#include "core/GameData.h"
#include "core/Options.h"
#include "items/CashShopState.h"
#include "items/ItemMenuFixture.h"
#include "items/ShopGoods.h"
#include "platform/Browser.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"
#include "platform/TextCodec.h"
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
        plat::SetBrowserLauncher([this](const std::string& a) {
            started.push_back(a);
            return true;
        });
        plat::SetMessageBoxHook([this](const plat::MessageBoxCall& c) {
            systemBoxes.push_back(c.text);
            return plat::DefaultAnswer(c.buttons);
        });
        RegisterShopBuyMenu();
        InstallCashShop();
    }
    void TearDown() override {
        plat::SetMessageBoxHook(nullptr);
        ResetCashShopScreen();
        ResetCashShop();
        ResetShopGoods();
        ResetUiOverlays();
        (*options)[GameOptions::kCashShopOpen] = savedSwitch;
        plat::ReloadSettings();
        SetQuitFlag(false);
        ItemMenuFixture::TearDown();
    }
    void OpenShop() {
        OpenCashShop();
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

TEST_F(CashShopTest, LeavingReturnsToTheLobbyOrTheField) {
    struct Case {
        int from, to;
        bool byEscape;
    } cases[] = {{kStateZone, kStateZone, false}, {kStateBank, kStateZone, true}, {kStateRoomLobby, kStateRoomLobby, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        GAME_SUN = c.from;
        OpenShop();
        ASSERT_EQ(GAME_SUN, kStateCashShop);
        if (c.byEscape)
            ScreenEscape();
        else
            ClickClose();
        EXPECT_EQ(GAME_SUN, c.to);
        SetQuitFlag(false);
    }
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
    ASSERT_TRUE(OpenRefillPage());  // as from menu 61, outside the shop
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
    EXPECT_FALSE(OpenRefillPage());
    EXPECT_FALSE(RefillPageOpen());
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(systemBoxes, std::vector<std::string>{plat::Utf8ToCp949("SSO WebBrowser 모듈을 초기화할 수 없습니다.")});
}

TEST_F(CashShopTest, TheTopUpOfferOpensThePageFromAnyScreen) {
    OpenMenu(kCashShortageMenuId);
    clock.Advance(400);
    ClickAt(460, 395);
    EXPECT_EQ(MenuDepth(), 0);
    EXPECT_EQ(started, std::vector<std::string>{kAddress});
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
}

}  // namespace
