/*
 * Drives the client's personal-shop code from both ends without a server. Hand-built answers of
 * type 120 go through the dispatcher, and the tests then read the shared shop object, the listing
 * marks and the screen state in GAME_SUN. In the other direction the send functions are called,
 * and the recorded type 113 requests are compared byte by byte. Sending puts the screen into the
 * fade state, and an answer or the manual clock reaching the limit brings it back. All of this
 * lives in globals, so the fixture puts them into a known state around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DispatchFixture.h"
#include "items/ItemFixture.h"
#include "items/PersonalShop.h"
#include "online/items/ItemScreenRequests.h"
#include "online/items/PersonalShopMessages.h"
#include "support/ManualClock.h"
#include "support/QuestProbe.h"
#include "support/WireFields.h"
#include "ui/UiResources.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kGem = 400;
constexpr int kMe = 7, kSeller = 12;

// Joins the type and sub-code bytes with the encoded fields. The head is a list of uint8_t, so a
// constant above 255 in it does not compile; wider values belong in the tail.
Bytes M(std::initializer_list<uint8_t> head, const Bytes& tail = {}) {
    Bytes m(head);
    m.insert(m.end(), tail.begin(), tail.end());
    return m;
}

// The local player is row 7; another player, row 12, sells at stall 3.
class PersonalShopMessages : public DispatchTest {
protected:
    // The item table has to stand before a test binds or decodes the gem. The login flag is needed
    // because the send functions return false without it. The shop and the request wait outlive a
    // test, so both are emptied here, and the screen starts in the field so that "nothing changed"
    // has a fixed meaning.
    void SetUp() override {
        DispatchTest::SetUp();
        tables_ = std::make_unique<LentTables>(ItemRecord(kGem, "*MAX_ITEM_COUNT 99\n"));
        SetGameServerLoggedIn(true);
        g_localUserIndex = kMe;
        GameData::Instance()->GetUsers()[kMe].nickname = "Ann";
        GameData::Instance()->GetUsers()[kSeller].nickname = "Bob";
        ThePersonalShop().Init();
        ResetItemScreenRequests();
        GAME_SUN = kStateZone;
    }
    // Undoes the setup in reverse: the shop is emptied while the gem's table is still lent, and
    // the table is given back before the base fixture goes down.
    void TearDown() override {
        ThePersonalShop().Init();
        ResetItemScreenRequests();
        g_SingleModeSprite.Release();
        SetQuitFlag(false);  // the market's sheet is not in the test's folder
        tables_.reset();
        DispatchTest::TearDown();
    }
    // A running total, not a per-message result: a test that sends two bad messages expects 2, and
    // a loop that wants a verdict per case has to reset the counts first.
    static unsigned Undecodable() { return GetGameDispatchCounts().undecodable; }
    std::vector<Bytes> Requests() const {
        std::vector<Bytes> out;
        for (const SentRequest& r : recorder_.Requests()) out.push_back(r.body);
        return out;
    }
    static PersonalShop& Shop() { return ThePersonalShop(); }

    // The wait tests step this clock to one millisecond before the limit and then onto it.
    ManualClock clock_;
    // Held by pointer so that it can be created after the base SetUp and dropped before the base
    // TearDown; a plain member would outlast both.
    std::unique_ptr<LentTables> tables_;
};

// ---- the fields that only the owner's copy carries

TEST_F(PersonalShopMessages, OwnAnswersCarryMoreFieldsThanOthers) {
    // Created before the loop so that it gathers the events of all the cases; the single 34
    // expected at the end therefore also proves that the other cases raised none.
    QuestProbe quests(recorder_);
    struct Case {
        const char* name;
        Bytes message;
        bool own;
    };
    // The owner field closes the common part, and only when it equals the local row 7 do more
    // fields follow. The own item, for example, reads slot 2, five gems, price 70, owner 7, then
    // page 1 and inventory slot 9; with owner 12 the message ends at the owner.
    const std::vector<Case> cases = {
        {"entered, own: earnings follow", M({120, 3}, WireFields().U16(3).U16(kMe).U64(900)), true},
        {"entered, another's", M({120, 3}, WireFields().U16(3).U16(kSeller)), false},
        {"item, own: page and slot follow",
         M({120, 4}, WireFields().U8(2).Item(kGem, 5).U64(70).U16(kMe).U8(1).U8(9)), true},
        {"item, another's", M({120, 4}, WireFields().U8(2).Item(kGem, 5).U64(70).U16(kSeller)), false},
        {"card, own: card-box slot follows", M({120, 5}, WireFields().U8(2).Card(1, 4).U64(70).U16(kMe).U8(11)), true},
        {"card, another's", M({120, 5}, WireFields().U8(2).Card(1, 4).U64(70).U16(kSeller)), false},
    };
    for (const Case& c : cases) {
        // Own and foreign cases alternate on the same slot 2, so without a fresh shop the page 1
        // and slot 9 of one case could leak into the next, which expects kNoListedSource.
        ThePersonalShop().Init();
        ResetGameDispatchCounts();
        Dispatch(c.message);
        EXPECT_EQ(Undecodable(), 0u) << c.name;
        const PersonalShopListing& l = g_PersonalShopListing;
        switch (c.message[1]) {
        case 3:
            EXPECT_EQ(GAME_SUN, kStatePersonalShop) << c.name;
            EXPECT_EQ(Shop().viewedStall, 3) << c.name;
            EXPECT_EQ(Shop().ownView, c.own) << c.name;
            EXPECT_EQ(Shop().ownStall, c.own ? 3 : -1) << c.name;
            EXPECT_EQ(Shop().earnings, c.own ? 900 : 0) << c.name;
            break;
        case 4:
            EXPECT_EQ(Shop().slotItems[2].GetIndex(), kGem) << c.name;
            EXPECT_EQ(Shop().slotItems[2].GetCount(), 5) << c.name;
            EXPECT_EQ(Shop().slotPrices[2], 70) << c.name;
            EXPECT_EQ(l.itemPage[2], c.own ? 1 : kNoListedSource) << c.name;
            EXPECT_EQ(l.itemSlot[2], c.own ? 9 : kNoListedSource) << c.name;
            break;
        default:
            EXPECT_EQ(Shop().slotCards[2].GetGrade(), 4) << c.name;
            EXPECT_EQ(Shop().slotPrices[2], 70) << c.name;
            EXPECT_EQ(l.card[2], c.own ? 11 : kNoListedSource) << c.name;
            break;
        }
    }
    // the visit of another's shop counts for the quests, the own one does not
    EXPECT_EQ(quests.Events(), std::vector<int>{34});
}

// The first message lacks the inventory slot after the page, the second carries four of the eight
// earnings bytes. Each counts as undecodable, and the fields that did arrive whole are not applied
// either: the slot stays empty and the screen stays in the field.
TEST_F(PersonalShopMessages, OwnFieldsCutShortDropTheWholeMessage) {
    Dispatch(M({120, 4}, WireFields().U8(2).Item(kGem).U64(70).U16(kMe).U8(1)));
    Dispatch(M({120, 3}, WireFields().U16(3).U16(kMe).U32(900)));
    EXPECT_EQ(Undecodable(), 2u);
    EXPECT_TRUE(Shop().slotItems[2].IsEmpty());
    EXPECT_EQ(GAME_SUN, kStateZone);
}

// ---- the stalls of the market

TEST_F(PersonalShopMessages, AStallOpensPreparesAndOpensForBusiness) {
    Dispatch(M({120, 1}, WireFields().U16(3).U16(kSeller).Str("Bobby")));
    // A reference into the stall table, so the later checks see what each following message does
    // to the same stall.
    const Stall& s = Shop().stalls[3];
    EXPECT_EQ(s.owner, kSeller);
    EXPECT_EQ(s.state, kStallPreparing);
    EXPECT_EQ(s.ownerName, "Bobby");
    // The default caption uses the nickname in the user table, "Bob", while ownerName keeps the
    // name sent in the message, "Bobby".
    EXPECT_EQ(s.caption, "Bob" + K("님의") + " " + K("상점입니다"));
    EXPECT_EQ(GAME_SUN, kStateZone);  // another's stall changes no screen
    Dispatch(M({120, 15}, WireFields().U16(3)));
    EXPECT_EQ(s.state, kStallOpen);
    EXPECT_EQ(GAME_SUN, kStateZone);
    Dispatch(M({120, 7}, WireFields().U16(3).U16(kSeller)));
    EXPECT_EQ(s.owner, -1);

    // the own stall: the seller view opens at once, and the opening is the own stall's
    GAME_SUN = kStateFade;
    Dispatch(M({120, 1}, WireFields().U16(20).U16(kMe).Str("Ann")));
    EXPECT_EQ(GAME_SUN, kStatePersonalShop);
    EXPECT_TRUE(Shop().ownView);
    EXPECT_EQ(Shop().ownStall, 20);
    EXPECT_TRUE(Shop().OwnShopOpen());
    Dispatch(M({120, 15}, WireFields().U16(20)));
    EXPECT_EQ(GAME_SUN, kStateZone);
    // closed while looked at: back to the field, the own stall gone
    GAME_SUN = kStatePersonalShop;
    // The owner is the local row and the stall is the own one, so besides freeing the stall this
    // has to clear ownStall and leave the shop screen.
    Dispatch(M({120, 7}, WireFields().U16(20).U16(kMe)));
    EXPECT_EQ(GAME_SUN, kStateZone);
    EXPECT_EQ(Shop().ownStall, -1);
    EXPECT_EQ(Undecodable(), 0u);
}

TEST_F(PersonalShopMessages, StallInformationAndCaptions) {
    // 39 is the last stall of the market; the range test below starts at 40. The closing byte 2 is
    // the state and becomes kStallOpen.
    Dispatch(M({120, 2}, WireFields().U16(39).U16(kSeller).Str("cheap gems").Str("Bob").U8(2)));
    const Stall& s = Shop().stalls[39];
    EXPECT_EQ(s.owner, kSeller);
    EXPECT_EQ(s.caption, "cheap gems");
    EXPECT_EQ(s.state, kStallOpen);
    Shop().titleWait = true;
    Dispatch(M({120, 14}, WireFields().U16(39).Str("new caption")));
    EXPECT_EQ(s.caption, "new caption");
    EXPECT_FALSE(Shop().titleWait);
    // a negative stall only ends the wait
    Shop().titleWait = true;
    // 0xFFFF is -1 when read as a signed 16-bit number. The wait still has to end, or the caption
    // entry would stay blocked on an answer that has already come.
    Dispatch(M({120, 14}, WireFields().U16(0xFFFF).Str("lost")));
    EXPECT_FALSE(Shop().titleWait);
    EXPECT_EQ(s.caption, "new caption");
    EXPECT_EQ(Undecodable(), 0u);
}

TEST_F(PersonalShopMessages, IndexesOutsideTheirRangesChangeNothing) {
    const std::vector<Bytes> messages = {
        M({120, 1}, WireFields().U16(40).U16(kSeller).Str("x")),
        M({120, 2}, WireFields().U16(400).U16(kSeller).Str("x").Str("y").U8(2)),
        M({120, 3}, WireFields().U16(40).U16(kSeller)),
        M({120, 4}, WireFields().U8(14).Item(kGem).U64(5).U16(kSeller)),
        M({120, 5}, WireFields().U8(200).Card(1, 2).U64(5).U16(kSeller)),
        M({120, 7}, WireFields().U16(40).U16(kMe)),
        M({120, 11}, WireFields().U16(3).U8(14).U16(kSeller)),
        M({120, 15}, WireFields().U16(0xFFFF)),
    };
    // Gives the messages something to damage: the close for stall 40 names the local user as
    // owner, and the sale at the own stall 3 names slot 14.
    Shop().ownStall = 3;
    Shop().stalls[3].owner = kMe;
    for (const Bytes& m : messages) Dispatch(m);
    // A stall or slot out of range is a well-formed message that is ignored, so it does not count
    // as undecodable.
    EXPECT_EQ(Undecodable(), 0u);
    for (int i = 0; i < kPersonalShopStalls; ++i) {
        EXPECT_EQ(Shop().stalls[i].owner, i == 3 ? kMe : -1) << i;
        EXPECT_EQ(Shop().stalls[i].state, kStallNone) << i;
    }
    for (int i = 0; i < kPersonalShopSlots; ++i) EXPECT_FALSE(Shop().SlotHoldsGoods(i)) << i;
    EXPECT_EQ(Shop().ownStall, 3);
    EXPECT_EQ(GAME_SUN, kStateZone);
    // owners and places outside the user rows, the inventory or the card box are not taken at all
    const std::vector<Bytes> dropped = {
        M({120, 1}, WireFields().U16(3).U16(400).Str("x")),
        M({120, 4}, WireFields().U8(2).Item(kGem).U64(5).U16(kMe).U8(5).U8(0)),
        M({120, 4}, WireFields().U8(2).Item(kGem).U64(5).U16(kMe).U8(0).U8(30)),
        M({120, 5}, WireFields().U8(2).Card(1, 2).U64(5).U16(kMe).U8(30)),
        M({120, 11}, WireFields().U16(3).U8(2).U16(0xFFFF)),
    };
    for (const Bytes& m : dropped) Dispatch(m);
    // The count stood at 0 after the first group, so the total is one for each dropped message.
    // Here the bad values are owners 400 and 0xFFFF, page 5, inventory slot 30 and card slot 30.
    EXPECT_EQ(Undecodable(), dropped.size());
    EXPECT_FALSE(Shop().SlotHoldsGoods(2));
}

// ---- answers that give the screen back

TEST_F(PersonalShopMessages, AnswersSetTheScreenAndSayWhy) {
    struct Case {
        const char* name;
        Bytes message;
        int state;
        std::string box;
    };
    // For sub-code 12 the third byte is the result: 0 means bought, 255 refused. An unknown
    // sub-code leaves the fade state as it is and shows no box.
    const std::vector<Case> cases = {
        {"opening refused", {120, 0}, kStateZone, K("상점을 개설할수 없습니다")},
        {"entering refused", {120, 8}, kStateZone, K("상점에 입장할수 없습니다")},
        {"registration refused", {120, 10}, kStatePersonalShop, K("등록할수 없는 물품입니다")},
        {"bought", {120, 12, 0}, kStatePersonalShop, ""},
        {"buying refused", {120, 12, 255}, kStatePersonalShop, K("구매를 하지 못했습니다")},
        {"unknown sub-code", {120, 16, 1, 2}, kStateFade, ""},
    };
    for (const Case& c : cases) {
        // Without this reset the "bought" case would still find the refusal text of the case
        // before it.
        g_MessageBox = MessageBoxState{};
        GAME_SUN = kStateFade;
        Dispatch(c.message);
        EXPECT_EQ(GAME_SUN, c.state) << c.name;
        EXPECT_EQ(BoxText(), c.box) << c.name;
    }
    GAME_SUN = kStateFade;
    // The amount does not fit in 32 bits, so a shortened read of the second field would show up in
    // the money.
    Dispatch(M({120, 13}, WireFields().U64(0).U64(123456789012LL)));
    EXPECT_EQ(GAME_SUN, kStatePersonalShop);
    EXPECT_EQ(GameData::Instance()->GetUsers()[kMe].money, 123456789012LL);
    Dispatch(M({120, 6}, WireFields().U64(4400)));
    EXPECT_EQ(Shop().earnings, 4400);
}

TEST_F(PersonalShopMessages, ARegistrationAnswerCopiesTheDroppedThingIntoItsSlot) {
    User& me = GameData::Instance()->GetUsers()[kMe];
    me.inventory[1][6].Bind(kGem);
    me.inventory[1][6].SetCount(3);
    // The answer 120, 9 has no fields, so slot and source are taken from this selection. Here
    // inventory page 1, slot 6 goes to shop slot 5, and that source is then marked as registered.
    Shop().selectedSlot = 5;
    Shop().selectedKind = 0;
    Shop().selectedPage = 1;
    Shop().selectedItemSlot = 6;
    Dispatch({120, 9});
    EXPECT_EQ(GAME_SUN, kStatePersonalShop);
    EXPECT_EQ(Shop().slotItems[5].GetCount(), 3);
    EXPECT_EQ(Shop().ownerItems[5].GetIndex(), kGem);
    EXPECT_TRUE(g_PersonalShopListing.IsRegistered(false, 1, 6));

    me.cards[4].SetKind(kCardNormal);
    Shop().selectedSlot = 6;
    // Kind 1 is a card, whose source is only a place in the card box; page and item slot play no
    // part.
    Shop().selectedKind = 1;
    Shop().selectedCardSlot = 4;
    Dispatch({120, 9});
    EXPECT_EQ(Shop().ownerCards[6].GetKind(), kCardNormal);
    EXPECT_TRUE(g_PersonalShopListing.IsRegistered(true, 0, 4));
    EXPECT_FALSE(g_PersonalShopListing.IsRegistered(true, 0, -1));
}

TEST_F(PersonalShopMessages, ASaleReachesTheViewersAndTheSeller) {
    // the seller (local) lists slot 1 at stall 3 and looks at stall 9 meanwhile
    Shop().stalls[3].owner = kMe;
    Shop().ownStall = 3;
    Shop().ownerItems[1].Bind(kGem);
    g_PersonalShopListing.itemPage[1] = 0;
    g_PersonalShopListing.itemSlot[1] = 4;
    // The seller's own stall and the stall looked at differ on purpose: the sale at stall 3 has to
    // be matched against ownStall, not against viewedStall.
    Shop().viewedStall = 9;
    Shop().slotItems[1].Bind(kGem);
    GAME_SUN = kStatePersonalShop;
    Dispatch(M({120, 11}, WireFields().U16(3).U8(1).U16(kMe)));
    EXPECT_TRUE(Shop().sold[1]);
    EXPECT_FALSE(g_PersonalShopListing.IsRegistered(false, 0, 4));  // the inventory slot is usable again
    EXPECT_EQ(GAME_SUN, kStatePersonalShop);

    // a buyer of stall 9: a sale there empties the slot and ends the wait for the purchase
    ThePersonalShop().Init();
    Shop().viewedStall = 9;
    Shop().slotItems[4].Bind(kGem);
    Shop().slotPrices[4] = 50;
    Dispatch(M({120, 11}, WireFields().U16(8).U8(4).U16(kSeller)));
    EXPECT_TRUE(Shop().SlotHoldsGoods(4));  // another stall's sale
    // Puts the screen where a sent purchase leaves it, so that the return to the shop can be
    // credited to the sale message.
    GAME_SUN = kStateFade;
    Dispatch(M({120, 11}, WireFields().U16(9).U8(4).U16(kSeller)));
    EXPECT_FALSE(Shop().SlotHoldsGoods(4));
    EXPECT_EQ(Shop().slotPrices[4], 0);
    // The sold mark belongs to the seller's own listing; a viewer's slot is just emptied.
    EXPECT_FALSE(Shop().sold[4]);
    EXPECT_EQ(GAME_SUN, kStatePersonalShop);
}

// ---- requests and their waits

TEST_F(PersonalShopMessages, RequestsAsTheServerReadsThem) {
    GAME_SUN = kStatePersonalShop;
    // No answer is dispatched between these sends and each still returns true, so a pending wait
    // does not hold back the next request.
    EXPECT_TRUE(SendStallRegister(3, 2, 0, 1, 9, 1000));
    EXPECT_TRUE(SendStallRegister(3, 4, 1, 11, -1, 0x0102030405LL));
    EXPECT_TRUE(SendStallRemove(3, 4));
    EXPECT_TRUE(SendStallBuy(300, 13, 398));
    EXPECT_TRUE(SendStallCollect());
    EXPECT_TRUE(SendStallCaption(3, "hi"));
    EXPECT_TRUE(SendStallOpen(3));
    EXPECT_TRUE(SendStallClose(3));
    EXPECT_TRUE(SendStallView(39));
    // Numbers go low byte first: 300 is 0x2C, 1 and the price 1000 is 0xE8, 3 followed by six
    // zeros. An item carries page and slot as two 16-bit fields, a card just its box slot, so the
    // -1 passed for the card is not sent. The caption is preceded by its 16-bit length.
    const std::vector<Bytes> expected = {
        {113, 4, 3, 0, 2, 0, 1, 0, 9, 0, 0xE8, 3, 0, 0, 0, 0, 0, 0},
        {113, 4, 3, 0, 4, 1, 11, 0, 5, 4, 3, 2, 1, 0, 0, 0},
        {113, 5, 3, 0, 4},
        {113, 6, 0x2C, 1, 13, 0x8E, 1},
        {113, 7},
        {113, 8, 3, 0, 2, 0, 'h', 'i'},
        {113, 9, 3, 0},
        {113, 3, 3, 0},
        {113, 2, 39, 0},
    };
    EXPECT_EQ(Requests(), expected);
}

TEST_F(PersonalShopMessages, ARequestWithoutAnAnswerGivesItsScreenBack) {
    struct Case {
        const char* name;
        int from;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        bool (*send)();
    };
    // The starting screens differ because a time-out returns to the screen the request was sent
    // from: closing goes back to the field, the others to the shop.
    const std::vector<Case> cases = {
        {"close from the own-stall menu", kStateZone, [] { return SendStallClose(3); }},
        {"register", kStatePersonalShop, [] { return SendStallRegister(3, 0, 0, 0, 0, 5); }},
        {"buy", kStatePersonalShop, [] { return SendStallBuy(3, 0, kSeller); }},
        {"collect", kStatePersonalShop, [] { return SendStallCollect(); }},
    };
    for (const Case& c : cases) {
        GAME_SUN = c.from;
        ASSERT_TRUE(c.send()) << c.name;
        EXPECT_EQ(GAME_SUN, kStateFade) << c.name;
        // One millisecond short of the limit nothing may change; the next millisecond ends the
        // wait.
        clock_.Advance(kPersonalShopWaitMs - 1);
        UpdateItemRequestWait();
        EXPECT_EQ(GAME_SUN, kStateFade) << c.name;
        clock_.Advance(1);
        UpdateItemRequestWait();
        EXPECT_EQ(GAME_SUN, c.from) << c.name;
        EXPECT_FALSE(ItemRequestWaiting()) << c.name;
    }
    // an answer in time ends the wait: the time-out later changes nothing
    GAME_SUN = kStatePersonalShop;
    SendStallBuy(3, 0, kSeller);
    Dispatch({120, 12, 255});
    UpdateItemRequestWait();
    // Moved by hand to another screen, so that a leftover time-out would be noticed by pulling it
    // back to the shop.
    GAME_SUN = kStateZone;
    clock_.Advance(kPersonalShopWaitMs);
    UpdateItemRequestWait();
    EXPECT_EQ(GAME_SUN, kStateZone);
}

TEST_F(PersonalShopMessages, AViewWithoutAnAnswerGoesBackToTheField) {
    // A leftover price from an earlier visit; sending the view request has to clear it before any
    // answer comes.
    Shop().slotPrices[0] = 9;
    ASSERT_TRUE(SendStallView(5));
    EXPECT_EQ(GAME_SUN, kStateFade);
    EXPECT_EQ(Shop().viewedStall, 5);
    EXPECT_EQ(Shop().slotPrices[0], 0);
    clock_.Advance(kPersonalShopWaitMs - 1);
    // The view has its own wait and update function, apart from the item requests. When it runs
    // out, viewedStall also goes back to -1.
    UpdatePersonalShopWait();
    EXPECT_EQ(GAME_SUN, kStateFade);
    clock_.Advance(1);
    UpdatePersonalShopWait();
    EXPECT_EQ(GAME_SUN, kStateZone);
    EXPECT_EQ(Shop().viewedStall, -1);
}

TEST_F(PersonalShopMessages, OfflineNothingWaits) {
    // With no server to answer, a send has to fail before it touches the screen. Both waits are
    // checked, the one for item requests and the view's entering flag.
    SetGameServerLoggedIn(false);
    GAME_SUN = kStatePersonalShop;
    EXPECT_FALSE(SendStallBuy(3, 0, kSeller));
    EXPECT_FALSE(SendStallView(3));
    EXPECT_EQ(GAME_SUN, kStatePersonalShop);
    EXPECT_FALSE(ItemRequestWaiting());
    EXPECT_FALSE(Shop().entering);
}

}  // namespace
