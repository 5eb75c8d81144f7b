/*
 * Feeds hand-built server messages through the game's dispatcher and checks what they leave in the
 * global bank store, the first user's inventory, cards and money, and the count of undecodable
 * messages. The base fixture lends item tables, logs in and puts the game on the bank screen
 * before each test, then clears the shared globals afterwards so that no test inherits another's
 * bank or quick slots. Requests going the other way are read back from the recorder as raw bytes.
 * A derived fixture swaps in other item records, fills inventory slots directly and checks how
 * many exchanges the exchange screen offers for them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DispatchFixture.h"
#include "hud/QuickSlots.h"
#include "items/BankState.h"
#include "items/ItemFixture.h"
#include "online/items/ExchangeScreenState.h"
#include "online/items/ItemMessages.h"
#include "online/items/ItemScreenRequests.h"
#include "support/OnlineResets.h"
#include "support/ItemStateReset.h"
#include "support/TempDir.h"
#include "support/WireFields.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Little-endian fields as the layouts give them.
constexpr int kGem = 400, kCoin = 401, kKeyItem = 8296;

// Joins the leading bytes, the message number and usually its code, to the fields after them, so
// M({124, 1}, list) starts 124, 1 and goes on with the list's bytes. Without a tail the message is
// just its head.
Bytes M(std::initializer_list<uint8_t> head, const Bytes& tail = {}) {
    Bytes m(head);
    m.insert(m.end(), tail.begin(), tail.end());
    return m;
}

// Tests dispatch a message and then look at globals, so whatever a test changes outside these
// globals it must put back itself.
class BankMessages : public DispatchTest {
protected:
    void SetUp() override {
        DispatchTest::SetUp();
        tables_ = std::make_unique<LentTables>(ItemRecord(kGem, "*MAX_ITEM_COUNT 99\n") +
                                               ItemRecord(kCoin, "*MAX_ITEM_COUNT 999\n") + ItemRecord(kKeyItem));
        SetGameServerLoggedIn(true);
        ResetBankState();
        ResetItemMessages();
        ResetItemScreenRequests();
        ResetExchangeScreenState();
        g_QuickSlotBar.Clear();
        std::filesystem::create_directories("Data");
        GAME_SUN = kStateBank;
    }
    // The bank and the quick slots are cleared while the lent tables still exist, and the base
    // class goes last, the reverse of SetUp.
    void TearDown() override {
        ResetBankState();
        ResetItemScreenRequests();
        ResetExchangeScreenState();
        g_QuickSlotBar.Clear();
        tables_.reset();
        DispatchTest::TearDown();
    }
    static User& Me() { return GameData::Instance()->GetUsers()[0]; }
    // A running total, not a per-message flag: a test that sends four bad messages expects 4, and
    // a good message must leave the number as it was.
    static unsigned Undecodable() { return GetGameDispatchCounts().undecodable; }
    // Copies the bodies of everything sent so far in the test, in order, so a later call also
    // returns the earlier requests.
    std::vector<Bytes> Requests() const {
        std::vector<Bytes> out;
        for (const SentRequest& r : recorder_.Requests()) out.push_back(r.body);
        return out;
    }

    TempGameDir dir_;  // the quick-slot file
    std::unique_ptr<LentTables> tables_;
};

// ---- entry lists (124 codes 1 and 2, 125 codes 3 and 4)

TEST_F(BankMessages, AnIndexOutOfRangeStandsAloneAndTheListStaysAligned) {
    struct Case {
        const char* name;
        std::initializer_list<uint8_t> head;
    };
    // Codes 1 and 3 carry the same list, so both go through the same checks. Bank item slots run
    // from 0 to 65, which makes 65 the last valid index and 66 the first bad one.
    for (const Case& c : {Case{"bank items", {124, 1}}, Case{"sorted bank items", {125, 3}}}) {
        // Without the reset the second code could pass on what the first one stored.
        ResetBankState();
        WireFields list;
        // Only a valid index is followed by an item record; 255 and 66 are single bytes. A reader
        // that took a record after them would swallow the next entry, and slots 3 and 65 would
        // come out wrong.
        list.U8(255).U8(3).Item(kGem, 7).U8(66).U8(65).Item(kCoin, 2);
        // Four entries are written above, and these seven bring the list to the eleven it must
        // hold.
        for (int i = 0; i < 7; ++i) list.U8(200);
        Dispatch(M(c.head, list));
        EXPECT_EQ(Undecodable(), 0u) << c.name;
        EXPECT_EQ(g_BankStore.items[3].GetIndex(), kGem) << c.name;
        EXPECT_EQ(g_BankStore.items[3].GetCount(), 7) << c.name;
        EXPECT_EQ(g_BankStore.items[65].GetIndex(), kCoin) << c.name;
        EXPECT_EQ(g_BankStore.items[65].GetCount(), 2) << c.name;
        int filled = 0;
        for (const Item& it : g_BankStore.items) filled += !it.IsEmpty();
        EXPECT_EQ(filled, 2) << c.name;
    }
    for (const Case& c : {Case{"bank cards", {124, 2}}, Case{"sorted bank cards", {125, 4}}}) {
        ResetBankState();
        WireFields list;
        // The card list works the same way with slots 0 to 43, so 44 and 255 stand alone and again
        // eleven entries are sent.
        list.U8(44).U8(0).Card(1, 4, 2).U8(255).U8(43).Card(0, 6, 2);
        for (int i = 0; i < 7; ++i) list.U8(44);
        Dispatch(M(c.head, list));
        EXPECT_EQ(Undecodable(), 0u) << c.name;
        EXPECT_EQ(g_BankStore.cards[0].GetGrade(), 4) << c.name;
        EXPECT_EQ(g_BankStore.cards[43].GetGrade(), 6) << c.name;
        EXPECT_TRUE(g_BankStore.cards[1].IsEmpty()) << c.name;
    }
}

TEST_F(BankMessages, ElevenStandAloneIndexesChangeNothingAndAListCutShortChangesNothing) {
    g_BankStore.items[0].Bind(kGem);
    Bytes all255(11, 255);
    // Eleven bare bytes are a complete list, so the message counts as decoded although it stores
    // nothing.
    Dispatch(M({124, 1}, all255));
    EXPECT_EQ(Undecodable(), 0u);
    EXPECT_EQ(g_BankStore.items[0].GetIndex(), kGem);

    // the first entry is whole, the second is cut: nothing is stored
    Bytes cut = WireFields().U8(5).Item(kCoin).U8(6).Item(kCoin);
    cut.resize(cut.size() - 3);
    Dispatch(M({124, 1}, cut));
    EXPECT_EQ(Undecodable(), 1u);
    // The whole list has to be read before anything is written; storing entry by entry would leave
    // the coin in slot 5.
    EXPECT_TRUE(g_BankStore.items[5].IsEmpty());
}

// ---- 124 codes 3, 4, 5

TEST_F(BankMessages, AnItemMoveWritesBothSidesWhenEveryNumberIsInRange) {
    Me().inventory[2][4].Bind(kGem);
    // The four numbers are inventory page 2, slot 4, then bank page 0, slot 65. The two records
    // follow in that order, each the new content of its side, and item -1 empties the inventory
    // slot.
    Dispatch(M({124, 3}, WireFields().U16(2).U16(4).U16(0).U16(65).Item(-1, 0).Item(kGem, 5)));
    EXPECT_TRUE(Me().inventory[2][4].IsEmpty());
    EXPECT_EQ(g_BankStore.items[65].GetIndex(), kGem);
    EXPECT_EQ(g_BankStore.items[65].GetCount(), 5);

    // a negative number reads both records and changes nothing
    Dispatch(M({124, 3}, WireFields().U16(0xFFFF).U16(4).U16(0).U16(1).Item(kCoin).Item(kCoin)));
    EXPECT_EQ(Undecodable(), 0u);
    EXPECT_TRUE(g_BankStore.items[1].IsEmpty());
    EXPECT_TRUE(Me().inventory[2][4].IsEmpty());

    // a bank page past the one page, or an inventory place past the pages, drops the message
    for (Bytes numbers : {WireFields().U16(0).U16(0).U16(1).U16(0).b, WireFields().U16(0).U16(0).U16(0).U16(66).b,
                          WireFields().U16(5).U16(0).U16(0).U16(0).b, WireFields().U16(0).U16(30).U16(0).U16(0).b}) {
        // Each of the four has one number just past its limit: bank page 1, bank slot 66,
        // inventory page 5, inventory slot 30. The records are present, so only the range check
        // can reject them.
        Dispatch(M({124, 3}, WireFields{numbers}.Item(kCoin).Item(kCoin)));
    }
    EXPECT_EQ(Undecodable(), 4u);
    EXPECT_TRUE(Me().inventory[0][0].IsEmpty());
    EXPECT_TRUE(g_BankStore.items[0].IsEmpty());
}

TEST_F(BankMessages, ACardMovedIntoTheBankLeavesTheBoxSlotResetToTheEmptyCard) {
    Me().cards[7].SetKind(0);
    Me().cards[7].SetGrade(5);
    Me().cards[7].SetLetter('C');
    // The record for the box slot has kind -1 but still carries grade 9. The slot must end as a
    // plain empty card with grade 0 and letter A, not keep those leftovers.
    Dispatch(M({124, 4}, WireFields().U16(7).U16(43).Card(-1, 9, 3).Card(0, 5, 2)));
    EXPECT_EQ(Undecodable(), 0u);
    EXPECT_TRUE(Me().cards[7].IsEmpty());
    EXPECT_EQ(Me().cards[7].GetGrade(), 0);
    EXPECT_EQ(Me().cards[7].GetLetter(), 'A');
    EXPECT_EQ(g_BankStore.cards[43].GetGrade(), 5);

    // a negative number ends the message before the records
    Dispatch(M({124, 4}, WireFields().U16(0xFFFF).U16(0)));
    EXPECT_EQ(Undecodable(), 0u);
    // Bank card slot 44 and, in the next message, box slot 30 are each one past the last.
    Dispatch(M({124, 4}, WireFields().U16(0).U16(44).Card(0, 1, 2).Card(0, 1, 2)));
    Dispatch(M({124, 4}, WireFields().U16(30).U16(0).Card(0, 1, 2).Card(0, 1, 2)));
    EXPECT_EQ(Undecodable(), 2u);
    EXPECT_TRUE(g_BankStore.cards[0].IsEmpty());
}

TEST_F(BankMessages, CodeFiveOpensTheGridsAndUnknownCodesDoNothing) {
    Dispatch({124, 9});
    EXPECT_EQ(g_BankStore.contentsReady, 0);
    Dispatch({124, 5});
    EXPECT_EQ(g_BankStore.contentsReady, 1);
}

// ---- 125

TEST_F(BankMessages, EverySortAnswerGivesTheWaitingScreenBack) {
    struct Case {
        const char* name;
        Bytes message;
    };
    const Case cases[] = {
        {"lack of money", {125, 0}},
        {"unknown code", {125, 8}},
        {"cut short", {125, 2, 0}},
        {"page out of range", M({125, 1}, WireFields().U32(5))},
    };
    // Sending a sort request leaves the bank for the fade screen until an answer comes. Even an
    // answer that cannot be decoded has to end that wait, or the player would be stuck there.
    for (const Case& c : cases) {
        GAME_SUN = kStateBank;
        ASSERT_TRUE(SendInventorySort(3, 0)) << c.name;
        ASSERT_EQ(GAME_SUN, kStateFade) << c.name;
        Dispatch(c.message);
        EXPECT_EQ(GAME_SUN, kStateBank) << c.name;
        EXPECT_FALSE(ItemRequestWaiting()) << c.name;
    }
    const SystemMessage* m = GetSystemMessageList().First();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->text, K("투보가 부족합니다"));
    // without a wait the screen stays where it is
    GAME_SUN = kStateZone;
    Dispatch({125, 0});
    EXPECT_EQ(GAME_SUN, kStateZone);
}

TEST_F(BankMessages, ASortedPageReplacesItsEntriesTheMoneyAndEmptiesTheQuickSlots) {
    Me().inventory[4][0].Bind(kCoin);
    g_QuickSlotBar.tabs[0] = 4;
    g_QuickSlotBar.slots[0] = 0;
    WireFields page;
    // The page number comes first, then one entry for each slot of the page, in any slot order:
    // 255 alone, slot 1 with its gems, the bare 30s, and slot 0 last with an empty record that
    // removes the coin.
    page.U32(4).U8(255).U8(1).Item(kGem, 3);
    for (int i = 2; i < kInventoryPageSize - 1; ++i) page.U8(30);
    page.U8(0).Item(-1, 0);
    // The amount is too large for 32 bits, so a shortened read would show in the check below.
    page.U64(123456789012ull);
    Dispatch(M({125, 1}, page));
    EXPECT_EQ(Undecodable(), 0u);
    EXPECT_TRUE(Me().inventory[4][0].IsEmpty());
    EXPECT_EQ(Me().inventory[4][1].GetCount(), 3);
    EXPECT_EQ(Me().money, 123456789012);
    EXPECT_TRUE(g_QuickSlotBar.IsEmpty(0));
}

TEST_F(BankMessages, SortedCardsAreThirtyRecordsWithoutIndexes) {
    WireFields cards;
    // From the third record on the kind is -1, yet slot 29 must still show grade 30: a sort stores
    // the records as they come, where a card move resets an emptied box slot.
    for (int i = 0; i < kCardSlotCount; ++i) cards.Card(i < 2 ? 0 : -1, i + 1, 2);
    cards.U64(77);
    Dispatch(M({125, 2}, cards));
    EXPECT_EQ(Undecodable(), 0u);
    EXPECT_EQ(Me().cards[0].GetGrade(), 1);
    EXPECT_EQ(Me().cards[1].GetGrade(), 2);
    EXPECT_EQ(Me().cards[29].GetGrade(), 30);
    EXPECT_EQ(Me().money, 77);
}

// ---- the bank's requests

TEST_F(BankMessages, TheContentsAreAskedForOnceALogin) {
    g_BankStore.RequestContentsOnce();
    g_BankStore.RequestContentsOnce();
    EXPECT_EQ(Requests(), (std::vector<Bytes>{{117, 1}}));
    g_BankStore.Clear();
    // A held call sends nothing and does not use up the login's one request, so the call after the
    // hold is lifted still goes out.
    g_BankStore.holdContentsRequest = true;
    g_BankStore.RequestContentsOnce();
    EXPECT_EQ(Requests().size(), 1u);
    g_BankStore.holdContentsRequest = false;
    g_BankStore.RequestContentsOnce();
    EXPECT_EQ(Requests().size(), 2u);
}

TEST_F(BankMessages, MoveRequestsCarryTheirValuesAsSixteenBitFields) {
    // The code byte is followed by two bytes for each value, low byte first, so slot 65 is sent as
    // 65, 0.
    Bank::RequestItemMove(kBankWithdrawItem, 0, 65, 4, 29);
    Bank::RequestCardMove(kBankMoveCard, 43, 0);
    EXPECT_EQ(Requests(), (std::vector<Bytes>{{117, 4, 0, 0, 65, 0, 4, 0, 29, 0}, {117, 7, 43, 0, 0, 0}}));
}

TEST_F(BankMessages, AnExpiredBankItemIsEmptied) {
    g_BankStore.items[12].Bind(kGem);
    Dispatch(M({49, 9}, WireFields().U8(2).U16(0).U16(12)));
    EXPECT_TRUE(g_BankStore.items[12].IsEmpty());
    // The bank has a single page, so page 1 is refused as undecodable.
    Dispatch(M({49, 9}, WireFields().U8(2).U16(1).U16(0)));
    EXPECT_EQ(Undecodable(), 1u);
}

// ---- exchange counts

class ExchangeCounts : public BankMessages {
protected:
    void SetUp() override {
        BankMessages::SetUp();
        std::string defs;
        for (int item : {1002, 1005, 295, 1618, 266, 1801, 225, 5116})
            defs += ItemRecord(item, "*MAX_ITEM_COUNT 999\n");
        // Assigning the new table directly would build it before the old one was destroyed, so the
        // old one is released first.
        tables_.reset();  // one lent table at a time
        tables_ = std::make_unique<LentTables>(defs);
        Me().inventoryPages = 2;
    }
    // Resets the slot before binding, so a slot reused by the next case keeps nothing of the last
    // one. A count of 0 still leaves the item bound.
    static void Hold(int page, int slot, int item, int count) {
        Item& it = Me().inventory[page][slot];
        it.Reset();
        it.Bind(item);
        it.SetCount(count);
    }
};

TEST_F(ExchangeCounts, KeysTrophiesAndTheirSoulStonePairs) {
    struct Case {
        int main, keys, stones;
        bool trophies;
        int total, twenties, pairs, stonesLeft;
    };
    // A pair takes five keys or trophies and one stone: 12 keys with 5 stones give 12 / 5 = 2
    // pairs and leave 3 stones, while with 1 stone the stone is the limit. Twenties and pairs are
    // each worked out from the full total, so 40 trophies show 2 twenties and 8 pairs.
    for (const Case& c : {Case{1002, 19, 0, false, 19, 0, 0, 0}, Case{1002, 12, 1, false, 12, 0, 1, 0},
                          Case{1002, 12, 5, false, 12, 0, 2, 3}, Case{295, 40, 9, true, 40, 2, 8, 1}}) {
        Hold(0, 0, c.main, c.keys);
        Hold(1, 3, 1005, c.stones);
        // Set beforehand so the check at the end shows that counting clears it.
        g_ExchangeRequestPending = 1;
        if (c.trophies) g_ExchangeScreen.CountTrophies();
        else g_ExchangeScreen.CountKeys();
        const int32_t* o = g_ExchangeScreen.keyOffers;
        EXPECT_EQ(o[kKeyTotal], c.total) << c.keys << " of " << c.main;
        EXPECT_EQ(o[kKeyTwenties], c.twenties) << c.keys;
        EXPECT_EQ(o[kKeyPairs], c.pairs) << c.keys << " with " << c.stones;
        EXPECT_EQ(o[kKeyStonesLeft], c.stonesLeft) << c.keys << " with " << c.stones;
        EXPECT_EQ(g_ExchangeRequestPending, 0);
    }
}

TEST_F(ExchangeCounts, FishGemsAndPagesTheUserHas) {
    Hold(0, 1, 1618, 25);
    g_ExchangeScreen.CountFish();
    // Counting twice must give the same numbers; a count that added to the last one would show 4
    // and 2.
    g_ExchangeScreen.CountFish();
    EXPECT_EQ(g_ExchangeScreen.fish[4], 2);
    EXPECT_EQ(g_ExchangeScreen.fish[5], 1);
    EXPECT_EQ(g_ExchangeScreen.fish[0], 0);

    Hold(0, 2, 266, 1);
    Hold(1, 2, 1801, 1);
    Hold(2, 2, 1801, 5);  // a page the user does not have
    g_ExchangeScreen.CountGems();
    // Items 266 and 1801 count toward the same offer, 1 + 1 = 2. With the third page included it
    // would be 7.
    EXPECT_EQ(g_ExchangeScreen.gems[5], 2);

    Hold(0, 4, 225, 29);
    Hold(0, 5, 5116, 41);
    g_ExchangeScreen.CountGemSets();
    g_ExchangeScreen.CountGiftBags();
    EXPECT_EQ(g_ExchangeScreen.gemSets[0], 2);
    EXPECT_EQ(g_ExchangeScreen.giftBags, 2);
}

TEST_F(ExchangeCounts, APickUpOnTheFishScreenCountsAgain) {
    GAME_SUN = kStateFishExchange;
    g_ExchangeRequestPending = 1;
    // Nothing calls the count here: the pick-up message itself must store the 30 fish and, as the
    // fish screen is open, refresh the offers and clear the pending flag.
    Dispatch(M({73, 1}, WireFields().U16(0).U16(7).Item(1618, 30)));
    EXPECT_EQ(g_ExchangeScreen.fish[4], 3);
    EXPECT_EQ(g_ExchangeRequestPending, 0);
}

TEST_F(ExchangeCounts, ExchangeRequestsNameTheOfferByItsKind) {
    SendExchangeRequest(10);
    SendCharacterCardExchange(29);
    // Both share message 64; the card exchange adds the chosen number as two bytes, 29, 0.
    EXPECT_EQ(Requests(), (std::vector<Bytes>{{64, 10}, {64, 73, 29, 0}}));
}

}  // namespace
