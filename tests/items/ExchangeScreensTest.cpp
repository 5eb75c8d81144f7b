/*
 * Plays the exchange screens through their update functions: a test stocks the inventory or card
 * box, opens a screen, sets a mouse or key latch, runs an update and compares the box text, the
 * pending flag and the recorded request bodies. The key and mark screens send in the same update
 * that takes the click. The card-slot screen only starts a bar there, and its draw function sends
 * once the bar is full. g_ExchangeRequestPending holds back further requests until a new count, a
 * reopened screen or the end of the bar clears it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mixing/CardSlotExchange.h"
#include "app/mixing/ExchangeScreens.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "items/MixState.h"
#include "items/PersonalShop.h"
#include "items/PlayFixture.h"
#include "online/OnlineSeams.h"
#include "online/items/ExchangeScreenState.h"
#include "online/items/ItemMessages.h"
#include "support/OnlineResets.h"
#include "support/SeamOverride.h"
#include "ui/UiResources.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kKeyItem = 1002, kMark = 5200, kFiller = 600;

// The filler has no MAX_ITEM_COUNT line, as it only has to occupy cells; the counted items stack
// up to 999.
std::string Definitions() {
    return ItemRecord(kKeyItem, "*MAX_ITEM_COUNT 999\n") + ItemRecord(kMark, "*MAX_ITEM_COUNT 999\n") +
           ItemRecord(kFiller) + ItemRecord(1005, "*MAX_ITEM_COUNT 999\n");
}


class ExchangeScreensTest : public PlayFixture {
protected:
    ExchangeScreensTest() : PlayFixture(Definitions()) {}
    void SetUp() override {
        PlayFixture::SetUp();
        std::u16string entries;
        // Each text is entered as its own key, so BoxText names the refusal that was shown.
        for (const char* key : {"_TEXT_SHORTAGE_KEY__", "_TEXT_MYSHOP_NO_CHANGE__", "_TEXT_SHORTAGE_EVENTITEM__",
                                "_TEXT_MSGBOX_NO_CHARACTER_CARD_IN_SLOT__"}) {
            const std::u16string k(key, key + std::char_traits<char>::length(key));
            entries += u"<" + k + u">\t<" + k + u">\n";
        }
        TextTable::GetInstance()->ParseEntries(entries);
        ResetExchangeScreenState();
        g_CardSlotExchange = CardSlotExchange{};
        ResetItemMessages();
        // -1 stands for no stall of the player's own; any stall left from another test would turn
        // exchanges into refusals.
        ThePersonalShop().ownStall = -1;
        me->inventoryPages = 5;
        // the offer buttons' hover frame is their hit box
        std::vector<uint16_t> px(80 * 26, 0x1234);
        // Without these frames the offer buttons would have no area, and no click could land on
        // them.
        for (int f = 30; f <= 32; ++f) g_ButtonSprite.SetFrame(f, 80, 26, px.data());
    }
    void TearDown() override {
        g_ButtonSprite.Release();
        g_SingleModeSprite.Release();
        ResetExchangeScreenState();
        g_CardSlotExchange = CardSlotExchange{};
        g_MixWindow = MixWindowState();
        ResetItemMessages();
        // A click or key left in the latches would count as input in the next test.
        ResetInputState();
        ThePersonalShop().ownStall = -1;
        SetQuitFlag(false);  // the screens' sheet is not in the test's folder
        PlayFixture::TearDown();
    }
    // Only sets the latch; nothing happens until the next update reads it. The clock moves a full
    // second first, so two clicks are never close together in time.
    void Click(int x, int y) {
        clock.Advance(1000);
        g_MouseX = x;
        g_MouseY = y;
        g_MouseClicked = 1;
    }
    std::vector<Bytes> Bodies() const {
        std::vector<Bytes> out;
        for (const SentRequest& r : Requests()) out.push_back(r.body);
        return out;
    }
};

// ---- counted screens

TEST_F(ExchangeScreensTest, AKeyOfferTooDearIsRefusedAndAnAffordableOneSentOnce) {
    // 19 keys are enough for the first offer and one short of the 20 that the second costs.
    Put(0, 0, kKeyItem, 19);
    // Counting comes after the Put, so the figure the screen works with includes the 19 keys.
    g_ExchangeScreen.CountKeys();
    ExchangeScreen::Open(kStateKeyExchange);
    ASSERT_EQ(GAME_SUN, kStateKeyExchange);

    Click(370, 420);  // the second offer: 19 / 20 = 0
    ExchangeScreen::UpdateKeyExchange();
    EXPECT_EQ(BoxText(), "_TEXT_SHORTAGE_KEY__");
    EXPECT_EQ(g_MessageBox.MessageBoxCountdown, 30);
    EXPECT_EQ(g_ExchangeRequestPending, 0);
    EXPECT_TRUE(Requests().empty());

    g_MessageBox = MessageBoxState{};
    Click(370, 285);  // the first: 19 held
    ExchangeScreen::UpdateKeyExchange();
    // Exactly one body in the whole list, so the refused click before it left nothing behind.
    EXPECT_EQ(Bodies(), (std::vector<Bytes>{{64, 10}}));
    EXPECT_EQ(g_ExchangeRequestPending, 1);

    // an outstanding request: nothing is sent and nothing is said
    Click(370, 285);
    ExchangeScreen::UpdateKeyExchange();
    Click(370, 420);
    ExchangeScreen::UpdateKeyExchange();
    EXPECT_EQ(Requests().size(), 1u);
    EXPECT_EQ(BoxText(), "");
    // the server's report counts again and frees the screen
    g_ExchangeScreen.CountKeys();
    EXPECT_EQ(g_ExchangeRequestPending, 0);

    // a click whose request cannot leave still waits; opening the screen again frees it
    sent->SetGameServerConnected(false);
    Click(370, 285);
    ExchangeScreen::UpdateKeyExchange();
    EXPECT_EQ(Requests().size(), 1u);
    EXPECT_EQ(g_ExchangeRequestPending, 1);
    ExchangeScreen::Open(kStateKeyExchange);
    EXPECT_EQ(g_ExchangeRequestPending, 0);
}

TEST_F(ExchangeScreensTest, AnOwnShopStallStopsTheGemKeyAndTrophyScreensOnly) {
    ThePersonalShop().ownStall = 3;
    // 40 keys would pay for either offer, so only the stall can cause the refusal.
    Put(0, 0, kKeyItem, 40);
    g_ExchangeScreen.CountKeys();
    ExchangeScreen::Open(kStateKeyExchange);
    Click(370, 285);
    ExchangeScreen::UpdateKeyExchange();
    EXPECT_EQ(BoxText(), "_TEXT_MYSHOP_NO_CHANGE__");
    EXPECT_TRUE(Requests().empty());

    g_MessageBox = MessageBoxState{};
    ExchangeScreen::Open(kStateGiftBagExchange);
    Click(370, 420);  // no gift bags: the shortage, not the stall
    ExchangeScreen::UpdateGiftBagExchange();
    EXPECT_NE(BoxText(), "_TEXT_MYSHOP_NO_CHANGE__");
    // The inequality above would also hold with no box at all, so the open box is checked too.
    EXPECT_TRUE(g_MessageBox.open);
}

TEST_F(ExchangeScreensTest, OpeningEntersTheStateKeepsTheOneLeftAndEmptiesTheMixingSlots) {
    GAME_SUN = kStateZone;
    SAVE_SUN = 0;
    // The slots start at 7 and the pending flag at 1, so the -1 and 0 found afterwards must come
    // from Open.
    for (int16_t& slot : g_MixWindow.cardSlot) slot = 7;
    g_ExchangeRequestPending = 1;
    ExchangeScreen::Open(kStateGemSetExchange);
    EXPECT_EQ(GAME_SUN, kStateGemSetExchange);
    EXPECT_EQ(SAVE_SUN, kStateZone);
    for (int16_t slot : g_MixWindow.cardSlot) EXPECT_EQ(slot, -1);
    EXPECT_EQ(g_ExchangeRequestPending, 0);
}

TEST_F(ExchangeScreensTest, EventMessagesComeFromTheTextTable) {
    TextTable::GetInstance()->ParseEntries(u"<_TEXT_EVENT_MSG1__>\t<first>\n<_TEXT_EVENT_MSG3__>\t<third>\n");
    // The table has no second message. The old text must give way to an empty one, not stay;
    // message n goes to index n - 1.
    g_ExchangeScreen.eventMessages[1] = "stale";
    ExchangeScreen::LoadEventMessages();
    EXPECT_EQ(g_ExchangeScreen.eventMessages[0], "first");
    EXPECT_EQ(g_ExchangeScreen.eventMessages[1], "");
    EXPECT_EQ(g_ExchangeScreen.eventMessages[2], "third");
}

TEST_F(ExchangeScreensTest, LeavingGoesBackToTheZone) {
    for (int state : {kStateGemExchange, kStateAttendanceExchange, kStateMarkExchange2}) {
        ExchangeScreen::Open(state);
        g_KeyPressed[VK_ESCAPE] = 1;
        // The gem screen has its own update, while the other two states share one.
        if (state == kStateGemExchange) ExchangeScreen::UpdateGemExchange();
        else ExchangeScreen::UpdateMarkExchange();
        EXPECT_EQ(GAME_SUN, kStateZone) << state;
        // The update has to use the key up, or the zone would see the same Escape again.
        EXPECT_FALSE(KeyPressed(VK_ESCAPE)) << state;
    }
}

// ---- mark exchanges

TEST_F(ExchangeScreensTest, MarkRowsTestRoomThenTheCountThenSend) {
    // 25 marks lie between the 20 that row 1 asks and the 30 of row 2.
    Put(0, 0, kMark, 25);
    struct Case {
        const char* name;
        bool fullInventory;
        int row;
        std::string box;
        Bytes sent;
    };
    const Case cases[] = {
        {"a full inventory before the count", true, 0, "_TEXT_MSGBOX_LACK_INVENTORY_SPACE2__", {}},
        {"30 marks for row 2 (30 each)", false, 2, "_TEXT_SHORTAGE_EVENTITEM__", {}},
        {"20 marks for row 1", false, 1, "", {64, 58}},
    };
    for (const Case& c : cases) {
        // Reopening clears the pending flag, so a row does not depend on what the one before it
        // sent.
        ExchangeScreen::Open(kStateMarkExchange);
        g_MessageBox = MessageBoxState{};
        // Page 0, slot 0 is left out because it holds the marks, which have to last through all
        // the rows.
        for (int p = 0; p < kInventoryPages; ++p)
            for (int s = 0; s < kInventoryPageSize; ++s)
                if (p || s) {
                    if (c.fullInventory) Put(p, s, kFiller);
                    else me->inventory[p][s].Reset();
                }
        const size_t before = Requests().size();
        // Rows are 41 pixels apart and the click lands 10 below a row's top: y is 200 for row 1
        // and 241 for row 2.
        Click(420, 149 + 41 * c.row + 10);
        ExchangeScreen::UpdateMarkExchange();
        EXPECT_EQ(BoxText(), c.box) << c.name;
        if (c.sent.empty()) {
            EXPECT_EQ(Requests().size(), before) << c.name;
        }
        else EXPECT_EQ(Bodies().back(), c.sent) << c.name;
    }
    // The last row sent its request and no Open followed, so the flag is still set.
    EXPECT_EQ(g_ExchangeRequestPending, 1);
}

// ---- the character-card slot exchange (53)

class CardSlotTest : public ExchangeScreensTest {
protected:
    void SetUp() override {
        ExchangeScreensTest::SetUp();
        // Opening empties the mixing slots, so it has to come before a test puts a card in.
        ExchangeScreen::Open(kStateCharacterCardSlot);
        std::vector<uint16_t> px(100 * 30, 0x2222);
        for (int f = 21; f <= 27; ++f) g_SingleModeSprite.SetFrame(f, 100, 30, px.data());
        // Cards 6 and 7 differ only in grade, 4 against 3, so the grade alone decides which one is
        // taken.
        me->cards[6].SetKind(0);
        me->cards[6].SetGrade(4);
        me->cards[7].SetKind(0);
        me->cards[7].SetGrade(3);
    }
    // Starts the bar at most; nothing can be sent before DrawFrames has run it to its end.
    void PressExchange() {
        Click(220, 345);
        UpdateCharacterCardSlot();
    }
    // Drawn frames with enough time between them for one step each.
    void DrawFrames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.Advance(10);
            // The draw call itself moves the bar, so n calls are n steps while it runs.
            DrawCharacterCardSlot();
        }
    }
};

TEST_F(CardSlotTest, OnlyAGradeFourCardTakesTheEmptySlot) {
    // The refused cards are tried while the slot is still empty; afterwards the taken slot would
    // refuse them anyway.
    EXPECT_FALSE(PutCardIntoExchangeSlot(7));
    EXPECT_FALSE(PutCardIntoExchangeSlot(8));  // an empty card
    EXPECT_TRUE(PutCardIntoExchangeSlot(6));
    EXPECT_FALSE(PutCardIntoExchangeSlot(6)) << "the slot is taken";
    EXPECT_EQ(MixCardSlot(0), 6);
}

TEST_F(CardSlotTest, TheBarRunsTwoHundredTwentyNineStepsThenSendsTheSlot) {
    PressExchange();
    EXPECT_EQ(BoxText(), "_TEXT_MSGBOX_NO_CHARACTER_CARD_IN_SLOT__");
    EXPECT_EQ(g_ExchangeRequestPending, 0);

    ASSERT_TRUE(PutCardIntoExchangeSlot(6));
    PressExchange();
    EXPECT_EQ(g_ExchangeRequestPending, 1);
    PressExchange();  // again while it runs: nothing new
    // One step short of the end: the request must not leave before step 229.
    DrawFrames(228);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(g_CardSlotExchange.progress, 228);
    DrawFrames(1);
    // The 6 is the card's place in the box.
    EXPECT_EQ(Bodies(), (std::vector<Bytes>{{64, 73, 6, 0}}));
    EXPECT_EQ(g_ExchangeRequestPending, 0);
    // More frames after the end must not send the slot a second time.
    DrawFrames(5);
    EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(CardSlotTest, EscapeStopsTheBarAndASecondEscapeLeaves) {
    ASSERT_TRUE(PutCardIntoExchangeSlot(6));
    PressExchange();
    DrawFrames(10);
    g_KeyPressed[VK_ESCAPE] = 1;
    UpdateCharacterCardSlot();
    EXPECT_EQ(GAME_SUN, kStateCharacterCardSlot);
    EXPECT_EQ(g_ExchangeRequestPending, 0);
    // 300 frames are more than the 229 a full bar needs, so a bar still running would have sent by
    // now.
    DrawFrames(300);
    EXPECT_TRUE(Requests().empty());
    g_KeyPressed[VK_ESCAPE] = 1;
    UpdateCharacterCardSlot();
    EXPECT_EQ(GAME_SUN, kStateZone);
}

TEST_F(CardSlotTest, ACardLeavingTheBoxStopsTheBarWithoutSending) {
    ASSERT_TRUE(PutCardIntoExchangeSlot(6));
    PressExchange();
    DrawFrames(50);
    // The card goes without the screen being told, so the draw function has to notice it and empty
    // the slot.
    me->cards[6].Reset();
    DrawFrames(300);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(MixCardSlot(0), -1);
    EXPECT_EQ(g_ExchangeRequestPending, 0);
}

TEST_F(CardSlotTest, TheResultBoxIsDismissedByItsButton) {
    // A nonzero resultValue keeps the result box up, and its button sets the value back to 0.
    g_ExchangeScreen.resultValue = 12;
    Click(420, 345);
    UpdateCharacterCardSlot();
    EXPECT_EQ(g_ExchangeScreen.resultValue, 0);
}

}  // namespace
