/*
 * Checks the market stalls that players run. The first tests call the shop object directly, for
 * the spot a player stands at and for what a sale does to a slot. The others play the shop screen:
 * a test chooses the own or the other stall, sets mouse, keys or typed text, then calls
 * UpdatePersonalShop, ProcessMenuInput or UpdateMarket and compares the recorded request bodies,
 * the message box and GAME_SUN. The shop, the listing and the input are global, so tests start
 * from Init and put things back. The last test draws pictures to look at and is disabled by
 * default.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shops/PersonalShop.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "items/ItemInfo.h"
#include "items/ItemPictures.h"
#include "items/ItemTables.h"
#include "items/PersonalShop.h"
#include "items/PlayFixture.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "media/TextDraw.h"
#include "online/items/ItemScreenRequests.h"
#include "online/items/PersonalShopMessages.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "ui/UiResources.h"
#include "ui/WordFilter.h"
#include "world/MapClass.h"
#include "support/ScreenPicture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The jewels matter to card purchases: a card of grade 4 is bought with the unique jewel in the
// inventory, one of grade 9 with the legend jewel, and the myth jewel does not do for grade 9.
constexpr int kGem = 400, kUniqueJewel = 274, kMythJewel = 277, kLegendJewel = 5018;
const std::string kItems = ItemRecord(kGem, "*MAX_ITEM_COUNT 99\n") + ItemRecord(kUniqueJewel) +
                           ItemRecord(kMythJewel) + ItemRecord(kLegendJewel);
constexpr int kSeller = 12;
// Indices into stalls, which also go into the request bodies: 3 belongs to the local player, 9 to
// the seller in row 12.
constexpr int kOwnStall = 3, kOtherStall = 9;
constexpr const char* kJewelKeys[] = {
    "_TEXT_MSGBOX_MUSTBE_HAVE_UNIQUEJEWEL_USER__", "_TEXT_MSGBOX_MUSTBE_HAVE_LEGENDJEWEL_USER__",
    "_TEXT_MSGBOX_LACK_TUBO__", "_TEXT_MSGBOX_LACK_CARD_BOX__", "_TEXT_ALREADY_ADDITEM__",
    "_TEXT_NOCHANGE_MYSHOP__"};

// ---- the stalls' spots

TEST(PersonalShopStalls, TheSpotAPlayerStandsAt) {
    struct Case {
        const char* name;
        int x, y;
        int takenBy;  // owner of stall 0 (-1 free)
        int ownStall;  // a stall the local player (row 0) owns, -1 none
        int expected;
    };
    // A spot reaches 79 pixels from its centre on both axes. Spot 6 is at x 1582, so 1661 still
    // hits and 1662 misses; spot 5 is at y 708, so 629 hits and 788 misses. The last cases fix the
    // order of the answers: away from the spots there is no free stall, near one an owner hears
    // that he already has a stall, and only then does it count whether the spot is taken.
    const std::vector<Case> cases = {
        {"on spot 0", 526, 708, -1, -1, 0},
        {"on spot 12, the row's last", 2542, 580, -1, -1, 12},
        {"on spot 13", 462, 996, -1, -1, 13},
        {"on spot 24", 2830, 996, -1, -1, 24},
        {"on spot 28", 942, 1283, -1, -1, 28},
        {"on spot 39", 2862, 1283, -1, -1, 39},
        {"where the third row has a gap", 942, 996, -1, -1, kNoFreeStall},
        {"79 right of spot 6", 1661, 580, -1, -1, 6},
        {"80 right of spot 6", 1662, 580, -1, -1, kNoFreeStall},
        {"79 above spot 5", 1326, 629, -1, -1, 5},
        {"80 below spot 5", 1326, 788, -1, -1, kNoFreeStall},
        {"spot 0 taken", 526, 708, kSeller, -1, kNoFreeStall},
        {"owning a stall, next to a free spot", 686, 708, -1, 30, kStallAlreadyOwned},
        {"owning a stall, next to a taken spot", 526, 708, kSeller, 30, kStallAlreadyOwned},
        {"owning a stall, away from every spot", 100, 100, -1, 30, kNoFreeStall},
    };
    for (const Case& c : cases) {
        // A new shop for each case, so no owner carries over from the one before.
        PersonalShop shop;
        shop.Init();
        shop.stalls[0].owner = c.takenBy;
        // Row 0 is the local player, the same row that is passed to FindShopPosition below.
        if (c.ownStall >= 0) shop.stalls[c.ownStall].owner = 0;
        EXPECT_EQ(shop.FindShopPosition(c.x, c.y, 0), c.expected) << c.name;
    }
}

TEST(PersonalShopStalls, ASoldSlotFreesItsSourceOnlyForTheStallsOwner) {
    PersonalShop& shop = ThePersonalShop();
    shop.Init();
    shop.ownStall = kOwnStall;
    shop.stalls[kOwnStall].owner = 0;
    // Slots 1 and 2 are listed from inventory page 0, items 1 and 2. The listing keeps these
    // sources so that an item on sale can be recognised in the inventory.
    for (int s : {1, 2}) {
        g_PersonalShopListing.itemPage[s] = 0;
        g_PersonalShopListing.itemSlot[s] = static_cast<int16_t>(s);
        shop.ownerItems[s].SetIndexUnchecked(kGem);
        shop.slotItems[s].SetIndexUnchecked(kGem);
        shop.slotPrices[s] = 10;
    }
    // A sale by row 12 does not concern the own stall: the goods leave the displayed slot, but
    // neither the sold mark nor the registered source changes.
    shop.MarkSlotSold(1, kSeller);  // not the own stall's seller
    EXPECT_FALSE(shop.sold[1]);
    EXPECT_TRUE(g_PersonalShopListing.IsRegistered(false, 0, 1));
    EXPECT_FALSE(shop.SlotHoldsGoods(1));
    // Row 0 owns the stall, so this sale marks the slot sold, releases the inventory item and
    // clears the price.
    shop.MarkSlotSold(2, 0);
    EXPECT_TRUE(shop.sold[2]);
    EXPECT_FALSE(g_PersonalShopListing.IsRegistered(false, 0, 2));
    EXPECT_EQ(shop.slotPrices[2], 0);
    // A page or slot of -1 stands for no source and matches nothing.
    EXPECT_FALSE(g_PersonalShopListing.IsRegistered(false, -1, 1));
    EXPECT_FALSE(g_PersonalShopListing.IsRegistered(false, 0, -1));
    // a listing removed while preparing gives its inventory slot back
    shop.slotItems[1].SetIndexUnchecked(kGem);
    shop.ClearSlot(1);
    EXPECT_FALSE(g_PersonalShopListing.IsRegistered(false, 0, 1));
    // The shop is a global shared with the tests below and must not keep these stalls.
    shop.Init();
}

// ---- the shop screen and its menus

// The local player (row 0) owns stall 3 of the market; Bob (row 12) stall 9.
class PersonalShopScreen : public PlayFixture {
protected:
    PersonalShopScreen() : PlayFixture(kItems) {}
    void SetUp() override {
        PlayFixture::SetUp();
        // Gives each key itself as its text, as lines of <key>, tab, <key>. BoxText() then returns
        // the key, and the tests need no real wording. The keys are plain ASCII, so widening them
        // char by char is enough.
        std::u16string entries;
        for (const char* key : kJewelKeys) {
            const std::u16string k(key, key + std::char_traits<char>::length(key));
            entries += u"<" + k + u">\t<" + k + u">\n";
        }
        TextTable::GetInstance()->ParseEntries(entries);
        ResetInputState();
        ClearTextInput();
        CloseAllMenus();
        InstallPersonalShop();
        g_MessageBox.open = false;
        ThePersonalShop().Init();
        ResetItemScreenRequests();
        me->zone = kMarketZone;
        me->money = 1000;
        // Inventory and card box start full, so a purchase finds room only where a test makes it.
        for (auto& page : me->inventory)
            for (Item& it : page) it.SetIndexUnchecked(kGem);  // full, unless a test empties a slot
        for (Card& c : me->cards) c.SetKind(kCardNormal);
        // The own stall starts in preparation, the state in which goods can be listed; the other
        // one is open for buyers.
        Stall& own = ThePersonalShop().stalls[kOwnStall];
        own.owner = 0;
        own.state = kStallPreparing;
        ThePersonalShop().ownStall = kOwnStall;
        Stall& other = ThePersonalShop().stalls[kOtherStall];
        other.owner = kSeller;
        other.state = kStallOpen;
        // With the map origin at 0, a stall's world position is also its mouse position, so tests
        // click at other.x directly.
        CurrentMap().origin_x = CurrentMap().origin_y = 0;
        clock.now = 100000;
    }
    void TearDown() override {
        CloseAllMenus();
        ClearTextInput();
        ResetInputState();
        ThePersonalShop().Init();
        ResetItemScreenRequests();
        g_SingleModeSprite.Release();
        // The filter is held by GameData and outlives the test; a word left in it would refuse
        // captions in later tests.
        if (WordFilter* symbols = GetSymbolFilter()) symbols->Clear();
        SetQuitFlag(false);  // the market's sheet is not in the test's folder
        PlayFixture::TearDown();
    }
    void Click(int x, int y) {
        // The click comes a second after whatever happened before, so a menu just opened accepts
        // it. The caller still has to run the update.
        clock.Advance(1000);
        g_MouseX = x;
        g_MouseY = y;
        g_MouseClicked = 1;
    }
    // Steps straight into the shop screen, without the request and the fade that entering from the
    // market goes through.
    void ViewOwn() {
        ThePersonalShop().viewedStall = kOwnStall;
        ThePersonalShop().ownView = true;
        GAME_SUN = kStatePersonalShop;
    }
    void ViewOther() {
        ThePersonalShop().viewedStall = kOtherStall;
        ThePersonalShop().ownView = false;
        GAME_SUN = kStatePersonalShop;
    }
    std::vector<Bytes> Bodies() const {
        std::vector<Bytes> out;
        for (const SentRequest& r : Requests()) out.push_back(r.body);
        return out;
    }
    // The price menu over item (1, 4) dropped on slot 2, then `typed` confirmed.
    void Price(const std::string& typed) {
        // Arguments are the stall slot 2, a 0 for an item, then inventory page 1 and item 4. The
        // typed text is set after the menu is open, and the click lands on its OK button.
        ThePersonalShop().BeginRegister(2, 0, 1, 4);
        ASSERT_TRUE(IsMenuOpen(kMenuStallPrice));
        SetTypedText(typed);
        Click(330, 340);
        ProcessMenuInput();
    }
};

TEST_F(PersonalShopScreen, APriceOfDigitsOnlyIsSent) {
    ViewOwn();
    Price("000");
    EXPECT_FALSE(IsMenuOpen(kMenuStallPrice));
    // After 113, 4 come stall 3, slot 2, page 1 and item 4 as two bytes each, low byte first, then
    // the price in eight bytes. "000" is a valid price of 0.
    EXPECT_EQ(Bodies(), (std::vector<Bytes>{{113, 4, 3, 0, 2, 0, 1, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0}}));
    EXPECT_EQ(GAME_SUN, kStateFade);

    // The old recorder goes before the new one is built. A plain assignment would construct the
    // new one first and destroy the old one after it.
    sent.reset();
    sent = std::make_unique<SendRecorder>();
    GAME_SUN = kStatePersonalShop;
    Price("12a");
    // The letter makes the text no price: the menu closes as with a valid one, but nothing is sent
    // and the screen stays.
    EXPECT_FALSE(IsMenuOpen(kMenuStallPrice));
    EXPECT_TRUE(Bodies().empty());
    EXPECT_EQ(GAME_SUN, kStatePersonalShop);

    // a click right after the menu opened does not confirm it
    ThePersonalShop().BeginRegister(2, 0, 1, 4);
    SetTypedText("5");
    // Set by hand instead of through Click, so the clock has not moved since the menu opened.
    g_MouseX = 330, g_MouseY = 340, g_MouseClicked = 1;
    ProcessMenuInput();
    EXPECT_TRUE(IsMenuOpen(kMenuStallPrice));
    EXPECT_TRUE(Bodies().empty());
}

TEST_F(PersonalShopScreen, AListingIsRefusedOnATakenSlotOrAnOpenStallOrAnothersShop) {
    ViewOwn();
    // A card blocks the slot for an item as well.
    ThePersonalShop().slotCards[2].SetKind(kCardNormal);
    ThePersonalShop().BeginRegister(2, 0, 1, 4);
    EXPECT_EQ(BoxText(), "_TEXT_ALREADY_ADDITEM__");
    g_MessageBox.open = false;
    ThePersonalShop().stalls[kOwnStall].state = kStallOpen;
    ThePersonalShop().BeginRegister(5, 0, 1, 4);
    EXPECT_EQ(BoxText(), "_TEXT_NOCHANGE_MYSHOP__");
    g_MessageBox.open = false;
    ThePersonalShop().stalls[kOwnStall].state = kStallPreparing;
    ViewOther();
    // In another player's shop the call is dropped without a message, unlike the two refusals
    // above.
    ThePersonalShop().BeginRegister(5, 1, 7, -1);
    EXPECT_FALSE(g_MessageBox.open);
    EXPECT_EQ(MenuDepth(), 0);
}

TEST_F(PersonalShopScreen, TheBuyMenuChecksSpaceJewelsAndMoney) {
    struct Case {
        const char* name;
        bool card;
        int grade;
        int jewel;  // held in the inventory, 0 none
        int64_t price;
        bool roomLeft;
        std::string box;
    };
    // An empty box text means that the purchase goes through. SetUp gives 1000 money, so 1000 is
    // just enough and 1001 is not. Jewels count from grade 4 on; the two full cases show that
    // items and cards need room in different places.
    const std::vector<Case> cases = {
        {"item, money exactly the price", false, 0, 0, 1000, true, ""},
        {"item, one short", false, 0, 0, 1001, true, "_TEXT_MSGBOX_LACK_TUBO__"},
        {"item, inventory full", false, 0, 0, 10, false, "_TEXT_MSGBOX_LACK_INVENTORY_SPACE2__"},
        {"card of grade 3, no jewel needed", true, 3, 0, 10, true, ""},
        {"card of grade 4 without its jewel", true, 4, 0, 10, true, "_TEXT_MSGBOX_MUSTBE_HAVE_UNIQUEJEWEL_USER__"},
        {"card of grade 4 with one", true, 4, kUniqueJewel, 10, true, ""},
        {"card of grade 9 with a legend jewel", true, 9, kLegendJewel, 10, true, ""},
        {"card of grade 9 with a myth jewel only", true, 9, kMythJewel, 10, true,
         "_TEXT_MSGBOX_MUSTBE_HAVE_LEGENDJEWEL_USER__"},
        {"card, card box full", true, 0, 0, 10, false, "_TEXT_MSGBOX_LACK_CARD_BOX__"},
    };
    for (const Case& c : cases) {
        // each case on a fresh fixture
        TearDown();
        // Called by hand as a TearDown and SetUp pair, which leaves the framework's own calls
        // around the test body balanced.
        SetUp();
        ViewOther();
        if (c.card) {
            ThePersonalShop().slotCards[6].SetKind(kCardNormal);
            ThePersonalShop().slotCards[6].SetGrade(c.grade);
        } else {
            ThePersonalShop().slotItems[6].Bind(kGem);
        }
        ThePersonalShop().slotPrices[6] = c.price;
        if (c.roomLeft) {
            // Room is made for both kinds, so one flag serves the item and the card cases.
            me->inventory[0][0].Reset();
            me->cards[0].Reset();
        }
        if (c.jewel) Put(2, 0, c.jewel);
        // This offset is on the slot's buy button. The click opens the menu, and the checks run
        // only when its OK button is clicked below.
        Click(ShopSlotX(6) + 190, ShopSlotY(6) + 20);
        UpdatePersonalShop();
        ASSERT_TRUE(IsMenuOpen(kMenuStallBuy)) << c.name;
        Click(330, 370);
        ProcessMenuInput();
        EXPECT_FALSE(IsMenuOpen(kMenuStallBuy)) << c.name;
        EXPECT_EQ(BoxText(), c.box) << c.name;
        // Stall 9 in two bytes, slot 6 in one, then the seller's row 12 in two.
        const std::vector<Bytes> expected = {{113, 6, kOtherStall, 0, 6, kSeller, 0}};
        EXPECT_EQ(Bodies(), c.box.empty() ? expected : std::vector<Bytes>{}) << c.name;
    }
}

TEST_F(PersonalShopScreen, TheBuyMenuClosesItselfWhenTheSlotWasSoldMeanwhile) {
    ViewOther();
    ThePersonalShop().slotItems[6].Bind(kGem);
    ThePersonalShop().selectedSlot = 6;
    OpenMenu(kMenuStallBuy);
    // The sale empties slot 6 while its menu is open. The next ProcessMenuInput finds nothing left
    // to buy and closes the menu without any click.
    ThePersonalShop().MarkSlotSold(6, kSeller);
    ProcessMenuInput();
    EXPECT_FALSE(IsMenuOpen(kMenuStallBuy));
    EXPECT_TRUE(Bodies().empty());
}

TEST_F(PersonalShopScreen, TheSellerClearsASoldSlotWithOneClick) {
    ViewOwn();
    // Sets up a sold slot by hand: the mark, and the item the seller still sees there.
    ThePersonalShop().sold[4] = 1;
    ThePersonalShop().ownerItems[4].Bind(kGem);
    g_PersonalShopListing.card[4] = 8;  // a stale source goes with it
    Click(ShopSlotX(4) + 60, ShopSlotY(4) + 20);
    UpdatePersonalShop();
    EXPECT_FALSE(ThePersonalShop().sold[4]);
    EXPECT_TRUE(ThePersonalShop().ownerItems[4].IsEmpty());
    // The second click meets an empty slot and has no effect. Clearing is local, so neither click
    // sends a request.
    Click(ShopSlotX(4) + 60, ShopSlotY(4) + 20);
    UpdatePersonalShop();
    EXPECT_TRUE(Bodies().empty());
    EXPECT_EQ(GAME_SUN, kStatePersonalShop);
}

TEST_F(PersonalShopScreen, LeavingThePreparedShopOpensItForBusiness) {
    ViewOwn();
    g_KeyPressed[VK_ESCAPE] = 1;
    UpdatePersonalShop();
    EXPECT_EQ(GAME_SUN, kStateZone);
    // The stall is switched to open at once, along with the request, without waiting for an
    // answer.
    EXPECT_EQ(ThePersonalShop().stalls[kOwnStall].state, kStallOpen);
    EXPECT_EQ(ThePersonalShop().viewedStall, -1);
    EXPECT_EQ(Bodies(), (std::vector<Bytes>{{113, 9, kOwnStall, 0}}));
    // a buyer just leaves
    sent.reset();
    sent = std::make_unique<SendRecorder>();
    ViewOther();
    // The latch is set anew, as this is a second key press.
    g_KeyPressed[VK_ESCAPE] = 1;
    UpdatePersonalShop();
    EXPECT_EQ(GAME_SUN, kStateZone);
    EXPECT_TRUE(Bodies().empty());
}

TEST_F(PersonalShopScreen, TheCaptionIsSentOnlyWhenTheFilterAllowsIt) {
    GameData& data = *GameData::Instance();
    // A filter is created only where GameData holds none; AddWord needs one.
    if (!GetSymbolFilter()) data.Held(GameData::kSymbolFilter) = OwnedHandle(MakeOwned<WordFilter>());
    GetSymbolFilter()->AddWord("%");
    ViewOwn();
    ThePersonalShop().stalls[kOwnStall].caption = "old";
    // typed, then the caption shown: an empty text restores it, a refused one leaves it empty
    const std::pair<const char*, const char*> steps[] = {{"", "old"}, {"50%", ""}, {"Gems", "Gems"}};
    for (const auto& [typed, shown] : steps) {
        // The first click, on the caption, starts editing; the second one at (350, 100) confirms.
        // The text is typed in between, once editing is on.
        Click(100, 100);
        UpdatePersonalShop();
        ASSERT_TRUE(ThePersonalShop().titleEditing) << typed;
        SetTypedText(typed);
        Click(350, 100);
        UpdatePersonalShop();
        EXPECT_FALSE(ThePersonalShop().titleEditing) << typed;
        EXPECT_EQ(ThePersonalShop().stalls[kOwnStall].caption, shown) << typed;
    }
    EXPECT_TRUE(ThePersonalShop().titleWait);
    // A single body for three steps: the first two sent nothing. Stall 3 is followed by the length
    // 4 in two bytes and the letters without a closing zero.
    EXPECT_EQ(Bodies(), (std::vector<Bytes>{{113, 8, kOwnStall, 0, 4, 0, 'G', 'e', 'm', 's'}}));
}

TEST_F(PersonalShopScreen, OnlyOpenStallsTakeClicks) {
    GAME_SUN = kStateZone;
    const Stall& other = ThePersonalShop().stalls[kOtherStall];
    // stall 9 stands at (2062, 580): its picture reaches 190 up and 65 to each side
    ThePersonalShop().stalls[kOtherStall].state = kStallPreparing;
    // 100 pixels above the foot is well inside the picture, so the stall's state alone decides.
    Click(other.x, other.y - 100);
    ThePersonalShop().UpdateMarket(GetMapViewX(), GetMapViewY());
    EXPECT_TRUE(Bodies().empty());
    ThePersonalShop().stalls[kOtherStall].state = kStallOpen;
    // The width counts as less than 65 to the side: 65 misses and 64, below, hits.
    Click(other.x + 65, other.y - 100);  // the edge is outside
    ThePersonalShop().UpdateMarket(GetMapViewX(), GetMapViewY());
    EXPECT_TRUE(Bodies().empty());
    Click(other.x + 64, other.y - 100);
    ThePersonalShop().UpdateMarket(GetMapViewX(), GetMapViewY());
    EXPECT_EQ(Bodies(), (std::vector<Bytes>{{113, 2, kOtherStall, 0}}));
    EXPECT_EQ(GAME_SUN, kStateFade);
    EXPECT_TRUE(ThePersonalShop().entering);

    // the own open stall opens its menu; closing the shop from it is a request that waits
    sent.reset();
    sent = std::make_unique<SendRecorder>();
    GAME_SUN = kStateZone;
    // The click on the other stall left this set; it is cleared so that the own stall is tried
    // from a fresh market.
    ThePersonalShop().entering = false;
    const Stall& own = ThePersonalShop().stalls[kOwnStall];
    ThePersonalShop().stalls[kOwnStall].state = kStallOpen;
    Click(own.x, own.y - 10);
    ThePersonalShop().UpdateMarket(GetMapViewX(), GetMapViewY());
    ASSERT_TRUE(IsMenuOpen(kMenuOwnStall));
    EXPECT_TRUE(ThePersonalShop().ownView);
    // The menu's rows are 23 pixels high from y 260. y 288 is 5 pixels into row 1, the one that
    // closes the shop.
    Click(400, 260 + 23 + 5);
    ProcessMenuInput();
    EXPECT_FALSE(IsMenuOpen(kMenuOwnStall));
    EXPECT_EQ(Bodies(), (std::vector<Bytes>{{113, 3, kOwnStall, 0}}));
    EXPECT_EQ(GAME_SUN, kStateFade);
}

TEST_F(PersonalShopScreen, TheMenusDrawTheirFramesAndLightOnlyOnTop) {
    std::vector<uint16_t> page(800 * 600, 0);
    uint16_t* const savedPixels = g_DrawPixels;
    g_DrawPixels = page.data();
    g_PagePitch = 1600;
    g_Rgb565 = 1;
    const auto at = [&](int x, int y) { return page[static_cast<size_t>(y) * 800 + x]; };
    // Fills a frame with a single ink, so a pixel shows which sheet and frame lies on top there.
    const auto frame = [](Sprite& sheet, int f, int w, int h, uint16_t ink) {
        const std::vector<uint16_t> px(static_cast<size_t>(w) * h, ink);
        sheet.SetFrame(f, w, h, px.data());
    };
    frame(g_SingleModeSprite, 2, 240, 142, 0x1111);  // the price box
    for (int f = 0; f < 6; ++f) frame(g_ButtonSprite, f, 81, 26, static_cast<uint16_t>(0x2000 + f));

    // the price menu: its box centred, its buttons at (316, 332) and (407, 332)
    ViewOwn();
    ThePersonalShop().BeginRegister(2, 0, 1, 4);
    g_MouseX = 330, g_MouseY = 340;
    DrawMenus();
    // The 240 x 142 box is centred on 800 x 600, so its corner is (280, 229) and this point lies
    // just inside it.
    EXPECT_EQ(at(285, 235), 0x1111);
    // 0x2001 is button frame 1, the lit OK; 0x2003 on the next line is frame 3, the second button
    // unlit. Both points lie near the lower edge of the 26-pixel buttons, which start at y 332.
    EXPECT_EQ(at(320, 356), 0x2001);  // OK under the mouse
    EXPECT_EQ(at(411, 356), 0x2003);
    CloseAllMenus();

    // the buy menu under another one: its box shows where its buttons were
    frame(g_SingleModeSprite, 3, 240, 196, 0x3333);
    OpenMenu(kMenuStallBuy);
    OpenMenu(kMenuOwnStall);
    page.assign(page.size(), 0);
    DrawMenus();
    EXPECT_EQ(at(320, 384), 0x3333);
    EXPECT_EQ(at(411, 384), 0x3333);
    CloseAllMenus();

    // the own-stall menu: the row under the mouse filled, only while the menu is on top
    const uint16_t blue = MakeColor16(0, 114, 255);
    OpenMenu(kMenuOwnStall);
    // Row 1 spans y 283 to 305. The probe at y 285 is in it, and the one at y 262 is in row 0.
    g_MouseX = 400, g_MouseY = 290;  // row 1
    page.assign(page.size(), 0);
    DrawMenus();
    EXPECT_EQ(at(347, 285), blue);
    EXPECT_NE(at(347, 262), blue);
    // With another menu on top the mouse has not moved, yet the row must no longer light.
    OpenMenu(kMenuStallBuy);
    page.assign(page.size(), 0);
    DrawMenus();
    EXPECT_NE(at(347, 285), blue);

    // Released here because TearDown lets go of g_SingleModeSprite only.
    g_ButtonSprite.Release();
    // Put back before the local page goes out of scope, or later draws would write into freed
    // memory.
    g_DrawPixels = savedPixels;
}

// Draws the market from the sample game folder into pictures (PPMs named
// TB_SHOT + "-seller.ppm", "-buyer.ppm" and "-stalls.ppm") to look at. Run on purpose:
//   TB_SHOT=/tmp/shop test_items --gtest_also_run_disabled_tests --gtest_filter='*DrawTheMarketForPictures*'
TEST_F(PersonalShopScreen, DISABLED_DrawTheMarketForPictures) {
    const std::string shot = ScreenPicture::ShotPath();
    // Stops at once when no target path is given, before anything global is changed.
    ASSERT_FALSE(shot.empty());
    ScreenPicture picture;
    LoadItemPictures();
    ItemInfoTable sample;
    ASSERT_GE(sample.Load(kItemInfoFile), 0);
    // The lent table is a local variable, so the fixture's own table is lent again at the end of
    // the test, before this one is destroyed.
    LendItemTable(&sample);
    for (auto& page : me->inventory)
        for (Item& it : page) it.Reset();
    me->inventoryPages = 2;
    me->cards[0].Reset();
    PersonalShop& shop = ThePersonalShop();
    shop.stalls[kOwnStall].caption = "Ann's gloves and potions";
    shop.stalls[kOwnStall].ownerName = "Ann";
    shop.stalls[kOtherStall].caption = "Bob sells cheap";
    shop.stalls[kOtherStall].ownerName = "Bob";
    shop.expiryText = "2027/3/9 by 18:30";
    shop.earnings = 2500;
    int slot = 0;
    // Takes the first nine items of the real table. Counts run 1, 2, 3 and start over; prices grow
    // as 100, 400, 900 up to 8100, to show numbers of different lengths.
    for (const auto& [index, info] : sample.GetAll()) {
        if (slot >= 9) break;
        shop.slotItems[slot].Bind(index);
        shop.slotItems[slot].SetCount(slot % 3 + 1);
        shop.slotPrices[slot] = 100 * (slot + 1) * (slot + 1);
        ++slot;
    }
    shop.slotCards[10].SetKind(kCardNormal);
    shop.slotCards[10].SetGrade(4);
    shop.slotCards[10].SetName("card");
    shop.slotPrices[10] = 7000;
    // Slot 12 shows the seller's side of a sale: the item is kept in ownerItems with the sold
    // mark, while the displayed slot stays empty.
    shop.ownerItems[12].Bind(sample.GetAll().begin()->first);
    shop.sold[12] = 1;
    shop.slotPrices[12] = 900;

    shop.Enter(kOwnStall, true);
    g_MouseX = 600, g_MouseY = 590;
    DrawPersonalShop();
    EXPECT_TRUE(picture.Write(shot + "-seller.ppm"));

    // The sold mark belongs to the seller's picture and is taken off before the buyer's.
    shop.sold[12] = 0;
    shop.Enter(kOtherStall, false);
    shop.selectedSlot = 2;
    OpenMenu(kMenuStallBuy);
    g_MouseX = 350, g_MouseY = 372;
    DrawPersonalShop();
    EXPECT_TRUE(picture.Write(shot + "-buyer.ppm"));
    CloseAllMenus();

    // the market on a plain ground: stall 3 (own, preparing), 4 and 5 open, the mouse over 5
    GAME_SUN = kStateZone;
    // With this origin, stall 5 at world (1326, 708) appears at (626, 408), on the line where the
    // green ground begins. The mouse goes 20 left and 60 above that point, inside its picture.
    CurrentMap().origin_x = 700, CurrentMap().origin_y = 300;
    FillBox(0, 0, 799, 599, MakeColor16(120, 170, 220));
    FillBox(0, 408, 799, 599, MakeColor16(90, 150, 70));
    for (int s : {4, 5}) {
        shop.stalls[s].owner = 16 + s;
        shop.stalls[s].state = kStallOpen;
    }
    shop.stalls[4].caption = "Cards for the brave";
    shop.stalls[5].caption = "Bob sells cheap";
    g_MouseX = 1326 - 700 - 20, g_MouseY = 708 - 300 - 60;
    ThePersonalShop().DrawMarket(GetMapViewX(), GetMapViewY());
    EXPECT_TRUE(picture.Write(shot + "-stalls.ppm"));

    LendItemTable(&tables.items);
    ReleaseItemPictures();
}

}  // namespace
