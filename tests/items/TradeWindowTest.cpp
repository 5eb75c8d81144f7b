/*
 * Runs the trade window for a local player on side 0 and a partner on side 1, with a clock the
 * tests move by hand. Each test writes the shared trade state and the input globals, calls
 * UpdateTradeScreen or DrawTradeScreen, and compares the recorded request bodies, which start with
 * 71 and a number for the action. Update handles the cells, the buttons and leaving, while draw
 * handles the money field. Several rules depend on the time since lastChangeTime, so the fixture
 * puts it ten seconds back and tests shorten it on purpose.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/shops/TradeWindow.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "hud/QuickSlots.h"
#include "items/InventoryPanelState.h"
#include "items/ItemScreen.h"
#include "items/PlayFixture.h"
#include "items/TradeState.h"
#include "media/Display.h"
#include "online/items/TradeMessages.h"
#include "platform/TextCodec.h"
#include "support/ItemStateReset.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kSword = 300, kBound = 301;
const std::string kItems = ItemRecord(kSword, "*NAME \"Sword\"\n*ENABLE_TRADE 1\n") +
                           ItemRecord(kBound, "*NAME \"Bound\"\n*ENABLE_TRADE 0\n");

// Ann (the local player, side 0) trades with Bob (row 5, side 1) in the village.
class TradeWindowTest : public PlayFixture {
protected:
    TradeWindowTest() : PlayFixture(kItems) {}
    void SetUp() override {
        PlayFixture::SetUp();
        ResetTradeState();
        ResetInputState();
        ClearTextInput();
        g_MessageBox.open = false;
        ResetInventoryPanelState();
        me->nickname = "Ann";
        me->money = 5000;
        User& bob = *UserRow(kBob);
        bob.nickname = "Bob";
        bob.zone = me->zone;
        std::strcpy(g_Trade.sideNames[0], "Ann");
        std::strcpy(g_Trade.sideNames[1], "Bob");
        GAME_SUN = kStateTrade;
        clock.now = 100000;
        g_Trade.lastChangeTime = clock.now - 10000;
        me->inventory[1][4].Bind(kSword);
        me->inventory[1][5].Bind(kBound);
        me->cards[3].SetKind(kCardNormal);
        me->cards[4].SetKind(kCardLucky);
        // The screen draws into this page: 800 pixels of two bytes make the row length of 1600.
        // The old pointer is kept because page_ dies with the fixture.
        page_.assign(800 * 600, 0);
        savedPixels_ = g_DrawPixels;
        g_DrawPixels = page_.data();
        g_PagePitch = 1600;
    }
    void TearDown() override {
        g_DrawPixels = savedPixels_;
        UserRow(kBob)->nickname.clear();
        ResetTradeState();
        ResetInventoryPanelState();
        ResetInputState();
        ClearTextInput();
        CloseAllMenus();
        PlayFixture::TearDown();
    }
    // Requests pile up for the whole test, so tests with several rows note the count first and
    // look only at what came after.
    std::vector<Bytes> Sent() const {
        std::vector<Bytes> out;
        for (const SentRequest& r : Requests()) out.push_back(r.body);
        return out;
    }
    // A left or right click at a point; the shared click gate has long passed.
    void Click(int x, int y) {
        g_MouseX = x;
        g_MouseY = y;
        g_MouseClicked = 1;
        g_LastClickAcceptTime = clock.now - 1000;
    }
    void RightClick(int x, int y) {
        g_MouseX = x;
        g_MouseY = y;
        g_RightClicked = 1;
    }
    // Fills a cell directly, with no request, as if the sword from inventory page 1, slot 4 had
    // been offered before.
    static void Offer(int cell) {
        g_Trade.sides[0].items[cell].Bind(kSword);
        g_Trade.sides[0].itemPages[cell] = 1;
        g_Trade.sides[0].itemSlots[cell] = 4;
    }
    // The notices are compared in CP949 while the texts here are UTF-8, so expected texts are
    // converted first.
    static std::string K(const char* utf8) { return plat::Utf8ToCp949(utf8); }
    // Joins the lines, so a wrapped notice compares as one text; a closed box counts as empty.
    static std::string BoxText() {
        std::string all;
        if (g_MessageBox.open)
            for (const auto& line : g_MessageBox.lines) all += line;
        return all;
    }

    static constexpr int kBob = 5;
    std::vector<uint16_t> page_;
    uint16_t* savedPixels_ = nullptr;
};

// Cell 2 of side 0 lies at (309, 94); the accept button of side 0 at (374, 154)-(433, 180).
constexpr int kCell2X = 309 + 20, kCellY = 94 + 25;
constexpr int kAcceptX = 400, kAcceptY = 165;
constexpr int kConfirmX = 400, kConfirmY = 395;

// Taking back needs 100 ms since the last change: at 99 nothing leaves, and one more lets cell 2
// go out as 71, 6, 2, 0. The early try does not restart the wait. Page and slot turn to -1 at
// once, but the item stays in the cell.
TEST_F(TradeWindowTest, TakingBackWaitsForTheLastChangeAndLeavesThePictureToTheServer) {
    Offer(2);
    g_Trade.lastChangeTime = clock.now - 99;
    RightClick(kCell2X, kCellY);
    UpdateTradeScreen();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(g_RightClicked, 0);  // consumed all the same
    EXPECT_EQ(g_Trade.sides[0].itemPages[2], 1);

    clock.Advance(1);
    RightClick(kCell2X, kCellY);
    UpdateTradeScreen();
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{71, 6, 2, 0}}));
    EXPECT_EQ(g_Trade.sides[0].itemPages[2], -1);
    EXPECT_EQ(g_Trade.sides[0].itemSlots[2], -1);
    EXPECT_EQ(g_Trade.sides[0].items[2].GetIndex(), kSword);
}

// One side's confirmation is enough to turn taking back, offering an item and offering a card into
// the same request, 71, 10. The card's kind is still checked, so card 4 gives the notice and no
// request.
TEST_F(TradeWindowTest, AnyChangeAfterAConfirmationAsksTheServerInstead) {
    Offer(2);
    g_Trade.sides[1].confirmed = true;
    RightClick(kCell2X, kCellY);
    UpdateTradeScreen();
    OfferItemInTrade(3, 1, 4);
    // a card that is not a character card is refused even now
    PutCardIntoTrade(3, 4);
    EXPECT_EQ(BoxText(), K("캐릭터카드만 교환할수 있습니다"));
    PutCardIntoTrade(3, 3);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{71, 10}, {71, 10}, {71, 10}}));
    EXPECT_EQ(g_Trade.sides[0].itemPages[2], 1);
}

// The limit after a change lies between 150 and 250 ms, longer than for taking back, and a click
// that comes too early shows no notice. Typed chat refuses even when the wait is long over.
TEST_F(TradeWindowTest, AcceptWaitsForTheChatLineAndTheLastChange) {
    struct Case {
        const char* name;
        const char* typed;
        uint32_t sinceChange;
        bool sent;
        const char* box;
    };
    const Case cases[] = {
        {"typed chat", "hi", 5000, false, "채팅창에 글씨를 지우신후 승인을 누르세요"},
        {"150 ms after a change", "", 150, false, ""},
        {"250 ms after a change", "", 250, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = Sent().size();
        g_Trade.sides[0].accepted = false;
        g_MessageBox.open = false;
        SetTypedText(c.typed);
        g_Trade.lastChangeTime = clock.now - c.sinceChange;
        Click(kAcceptX, kAcceptY);
        UpdateTradeScreen();
        EXPECT_EQ(Sent().size() - before, c.sent ? 1u : 0u);
        EXPECT_EQ(g_Trade.sides[0].accepted, c.sent);
        EXPECT_EQ(BoxText(), K(c.box));
    }
    EXPECT_EQ(Sent().back(), (Bytes{71, 8, 0}));
}

// The first click lacks the partner's acceptance, the second meets an open menu, and the third has
// nothing in its way. Typed text does not hold back a confirmation as it does an acceptance; it is
// cleared.
TEST_F(TradeWindowTest, ConfirmNeedsBothAcceptancesAndNoMenu) {
    g_Trade.sides[0].accepted = true;
    SetTypedText("x");
    Click(kConfirmX, kConfirmY);
    UpdateTradeScreen();
    g_Trade.sides[1].accepted = true;
    OpenMenu(40);
    Click(kConfirmX, kConfirmY);
    UpdateTradeScreen();
    EXPECT_TRUE(Sent().empty());
    CloseAllMenus();
    Click(kConfirmX, kConfirmY);
    UpdateTradeScreen();
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{71, 9, 0}}));
    EXPECT_TRUE(g_Trade.sides[0].confirmed);
    EXPECT_STREQ(TypedText(), "");
}

// A partner gone from the zone cancels once, however many steps the server
// takes to answer; so do Escape and the close button, and a cancel the server
// leaves unanswered ends the trade after the wait.
TEST_F(TradeWindowTest, ACancelGoesOutOnceAndAnUnansweredOneLeavesAfterTheWait) {
    g_ItemScreenLayout.closeLeft = 700;
    g_ItemScreenLayout.closeTop = 10;
    g_ItemScreenLayout.closeRight = 720;
    g_ItemScreenLayout.closeBottom = 30;
    enum Ask { kPartnerLeft, kEscape, kClose };
    const struct {
        const char* name;
        Ask ask;
    } cases[] = {{"partner left", kPartnerLeft}, {"escape", kEscape}, {"close", kClose}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GAME_SUN = kStateZone;
        // Opening again has to forget the cancel of the round before, or this round could not send
        // its own.
        OpenTradeScreen();
        ASSERT_EQ(GAME_SUN, kStateTrade);
        UserRow(kBob)->zone = me->zone;
        const size_t before = Sent().size();
        UpdateTradeScreen();
        EXPECT_EQ(Sent().size(), before);
        if (c.ask == kPartnerLeft) UserRow(kBob)->zone = me->zone + 1;
        if (c.ask == kEscape) g_KeyPressed[VK_ESCAPE] = 1;
        if (c.ask == kClose) Click(710, 20);
        const uint32_t asked = clock.now;
        // Steps of 20 ms run up to 20 ms before the limit. The update after the loop must still
        // find the trade open; the 20 ms added after that reach the limit and end it with no
        // further request.
        while (clock.now - asked < kTradeCancelWaitMs - 20) {
            UpdateTradeScreen();
            g_KeyPressed[VK_ESCAPE] = 1;  // pressed again while waiting: nothing more
            clock.Advance(20);
        }
        UpdateTradeScreen();
        const std::vector<Bytes> all = Sent();
        EXPECT_EQ(std::vector<Bytes>(all.begin() + static_cast<long>(before), all.end()), (std::vector<Bytes>{{71, 7}}));
        EXPECT_EQ(GAME_SUN, kStateTrade);
        clock.Advance(20);
        UpdateTradeScreen();
        EXPECT_EQ(GAME_SUN, kStateZone);
        EXPECT_EQ(Sent().size(), all.size());
        // A press left over would cancel the next round before its check that nothing is sent yet.
        g_KeyPressed[VK_ESCAPE] = 0;
    }
}

// With a nickname that matches neither side name, even Escape sends no cancel.
TEST_F(TradeWindowTest, APlayerWhoIsNeitherSideDoesNothing) {
    me->nickname = "Carl";
    g_KeyPressed[VK_ESCAPE] = 1;
    UpdateTradeScreen();
    EXPECT_TRUE(Sent().empty());
}

TEST_F(TradeWindowTest, MoneyEntrySendsOnlyDigitsThatFitAndNoMoreThanThePlayerHas) {
    struct Case {
        const char* name;
        const char* typed;
        std::vector<Bytes> sent;
        const char* fieldAfter;
    };
    // The rows build on each other: 1200 goes out once, and its repeat sends nothing because the
    // amount is unchanged. The amount follows 71, 5 with the low byte first, so 5000, which is
    // 0x1388, goes as 0x88, 0x13. Too large an entry becomes the player's whole 5000; 9999999999
    // does not fit in 32 bits, so it has to be read wider than that.
    const Case cases[] = {
        {"not a number", "12a", {}, "12a"},
        {"more than the field holds", "99999999999", {{71, 5, 0x88, 0x13, 0, 0, 0, 0, 0, 0, 0}}, "5000"},
        {"within the money", "1200", {{71, 5, 0xB0, 0x04, 0, 0, 0, 0, 0, 0, 0}}, "1200"},
        {"the same again", "1200", {}, "1200"},
        {"more than the money", "9999999999", {{71, 5, 0x88, 0x13, 0, 0, 0, 0, 0, 0, 0}}, "5000"},
    };
    g_Trade.sides[0].accepted = true;
    Click(250, 165);  // side 0's money field
    DrawTradeScreen();
    ASSERT_TRUE(g_Trade.moneyEntry);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = Sent().size();
        SetTypedText(c.typed);
        DrawTradeScreen();
        const std::vector<Bytes> all = Sent();
        EXPECT_EQ(std::vector<Bytes>(all.begin() + static_cast<long>(before), all.end()), c.sent);
        EXPECT_STREQ(TypedText(), c.fieldAfter);
    }
    // typing cleared the own acceptance at once
    EXPECT_FALSE(g_Trade.sides[0].accepted);
    EXPECT_EQ(g_Trade.lastChangeTime, clock.now);
    g_KeyPressed[VK_RETURN] = 1;
    DrawTradeScreen();
    EXPECT_FALSE(g_Trade.moneyEntry);
    EXPECT_STREQ(TypedText(), "");
}

// The partner's confirmation wins over an amount typed before the same draw, so the 300 is not
// sent.
TEST_F(TradeWindowTest, AConfirmationEndsTheMoneyEntry) {
    Click(250, 165);
    DrawTradeScreen();
    g_Trade.sides[1].confirmed = true;
    SetTypedText("300");
    DrawTradeScreen();
    EXPECT_FALSE(g_Trade.moneyEntry);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(TradeWindowTest, OfferingAnItemChecksTradeFlagAndDuplicates) {
    g_QuickSlotBar.Clear();
    OfferItemInTrade(2, 1, 5);
    EXPECT_EQ(BoxText(), K("거래할수 없는 아이템입니다"));
    Offer(0);
    OfferItemInTrade(2, 1, 4);
    EXPECT_EQ(BoxText(), K("똑같은 아이템을 중복해서 올릴수 없습니다"));
    OfferItemInTrade(0, 1, 4);  // a filled cell: nothing
    EXPECT_TRUE(Sent().empty());
    g_Trade.sides[0].EmptyCell(0);
    g_Trade.lastChangeTime = 0;
    OfferItemInTrade(2, 1, 4);
    PutCardIntoTrade(3, 3);
    // The sword goes to cell 2 from page 1, slot 4, and card 3 to cell 3, both at the same clock
    // time.
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{71, 3, 2, 1, 4, 0}, {71, 4, 3, 3, 0}}));
    EXPECT_EQ(g_Trade.lastChangeTime, clock.now);
}

// Unanswered, the request is still open at 9999 ms and closes at 10000 without sending anything.
// Enter agrees: the answer carries the name's length in two bytes, 3 and 0, then the name, and the
// typed text is cleared.
TEST_F(TradeWindowTest, TheRequestMenuAgreesWithEnterAndClosesItselfUnanswered) {
    InstallTradeWindow();
    GAME_SUN = kStateZone;
    std::strcpy(g_Trade.requesterName, "Bob");
    OpenMenu(kTradeRequestMenu);
    clock.Advance(9999);
    ProcessMenuInput();
    EXPECT_TRUE(IsMenuOpen(kTradeRequestMenu));
    clock.Advance(1);
    ProcessMenuInput();
    EXPECT_FALSE(IsMenuOpen(kTradeRequestMenu));
    EXPECT_TRUE(Sent().empty());
    // under another menu its clock stands, so it never closes that one
    OpenMenu(kTradeRequestMenu);
    OpenMenu(6);  // a menu with no input handler
    clock.Advance(10000);
    ProcessMenuInput();
    EXPECT_EQ(MenuDepth(), 2);
    CloseAllMenus();

    OpenMenu(kTradeRequestMenu);
    SetTypedText("typed");
    g_KeyPressed[VK_RETURN] = 1;
    ProcessMenuInput();
    EXPECT_FALSE(IsMenuOpen(kTradeRequestMenu));
    EXPECT_STREQ(TypedText(), "");
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{71, 2, 3, 0, 'B', 'o', 'b'}}));
}

}  // namespace
