/*
 * Checks the byte layout of the requests that the item screens send and the conditions under which
 * they refuse to send. The tests set up the local user, call a sender, then compare its return
 * value, the bytes held by the recorder, the message box and the system message list. GAME_SUN is
 * shared by the senders, which read it to refuse a request and change it while they wait, so tests
 * set it before a call that depends on it. Waits are driven by moving a manual clock and then
 * calling UpdateItemRequestWait. Within a test, Forget separates one group of requests from the
 * next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DispatchFixture.h"
#include "core/Game.h"
#include "items/ItemFixture.h"
#include "items/ItemRequests.h"
#include "items/PersonalShop.h"
#include "net/SessionRequests.h"
#include "online/items/ItemScreenRequests.h"
#include "platform/Clock.h"
#include "player/PlayerSeams.h"
#include "support/ManualClock.h"
#include "ui/UiSeams.h"
#include "world/RoomRequests.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The ids also show up split into bytes in the expected requests, low byte first: 300 is 44, 1 and
// 20196 is 0xE4, 0x4E. Changing an id here means changing those bytes too.
constexpr int kCoat = 310, kFlying = 5126, kGround = 1500, kOldDungeon = 4001, kNpcItem = 300, kNoTab = 301;
constexpr int kCashItem = 20196;

// The two mobiles have identical text, so the dungeon rows that treat them differently can't get
// the difference from these fields. kNoTab differs from kNpcItem by the absent SHOP_TAB, and that
// is what makes a purchase of it refused.
const std::string kItems = ItemRecord(kCoat, "*EQUIP_TYPE 9\n*CHARACTER 5\n") +
                           ItemRecord(kFlying, "*EQUIP_TYPE 8\n") + ItemRecord(kGround, "*EQUIP_TYPE 8\n") +
                           ItemRecord(kOldDungeon, "*EQUIP_TYPE 1\n") + ItemRecord(kNpcItem, "*PRICE 5\n*SHOP_TAB 2\n") +
                           ItemRecord(kNoTab, "*PRICE 5\n") + ItemRecord(kCashItem, "*CASH_PRICE 100\n*SHOP_TAB 1\n");

class ItemRequests : public DispatchTest {
protected:
    void SetUp() override {
        DispatchTest::SetUp();
        tables_ = std::make_unique<LentTables>(kItems);
        // Zone 2 is the plain zone and 180 the mission zone that the tests use as a dungeon. The
        // table keeps no entry for zone 1, which one switch case visits.
        zones_.ParseText("*ZONE_INFO\n{\n*INDEX 2\n}\n*ZONE_INFO\n{\n*INDEX 180\n*MISSIONZONE 1\n}\n");
        LendZoneTable(&zones_);
        SetGameServerLoggedIn(true);
        ResetItemScreenRequests();
        // Every fighter type counts as enabled, so no refusal below can come from a disabled type.
        seams_.Put(g_PlayerSeams.FighterTypeEnabled, [](int) { return true; });
        GAME_SUN = kStateZone;
        User& me = Me();
        me.zone = 2;
        // Four different bytes make the byte order visible: the hp appears as 4, 3, 2, 1 at the
        // end of the equipment requests.
        me.hp = 0x01020304;
        me.characterType = 3;
        me.characters[0].SetKind(kCardNormal);
        me.characters[0].SetCharacter(3);
        // The card for character 5 has five different values, so a switch that mixes up two of
        // them fails the costume test.
        me.characters[1].SetKind(kCardNormal);
        me.characters[1].SetCharacter(5);
        me.characters[1].SetHp(90);
        me.characters[1].SetMp(91);
        me.characters[1].SetHandAttack(92);
        me.characters[1].SetFootAttack(93);
        me.characters[1].SetDefence(94);
        me.characters[2].SetKind(kCardNormal);
        me.characters[2].SetCharacter(19);  // the upgraded form of 7
    }
    void TearDown() override {
        // The zone table is only lent, and zones_ is destroyed after TearDown, so the pointer is
        // withdrawn first.
        LendZoneTable(nullptr);
        tables_.reset();
        ResetItemScreenRequests();
        // The sort test opens the own shop by setting this global; -1 closes it again for the
        // tests that follow.
        ThePersonalShop().ownStall = -1;
        DispatchTest::TearDown();
    }
    static User& Me() { return GameData::Instance()->GetUsers()[0]; }
    // The place is reset before binding, so nothing of an earlier item stays in it. A character of
    // -1 is passed for items that are not tied to one.
    static void Put(int page, int slot, int index, int character = -1) {
        Item& it = Me().inventory[page][slot];
        it.Reset();
        it.Bind(index);
        it.SetCharacter(static_cast<int8_t>(character));
    }
    static void FillInventory() {
        for (int p = 0; p < kInventoryPages; ++p)
            for (int s = 0; s < kInventoryPageSize; ++s) Put(p, s, kNpcItem);
    }
    // The requests since the last Forget.
    std::vector<Bytes> Requests() const {
        std::vector<Bytes> out;
        const std::vector<SentRequest> all = recorder_.Requests();
        for (size_t i = seen_; i < all.size(); ++i) out.push_back(all[i].body);
        return out;
    }
    // The recorder keeps all it has seen; only the mark moves to its present end, and Requests
    // copies from there on.
    void Forget() { seen_ = recorder_.Requests().size(); }
    size_t seen_ = 0;

    ManualClock clock_;
    std::unique_ptr<LentTables> tables_;
    ZoneTable zones_;
};

// The request reads 35, 1, then kind, page and slot as 16-bit values with the low byte first, the
// character type in one byte and the hp in four. A take-off passes -1 for page and slot, which
// gives the four 0xFF bytes.
TEST_F(ItemRequests, EquipmentRefusals) {
    struct Case {
        const char* name;
        bool fullInventory;
        int zone;
        int kind, page, slot;
        int item, itemCharacter;  // put at (page, slot) when both are 0 or more
        // This also fixes the return value: SendItemUse must return true exactly when bytes are
        // listed.
        Bytes sent;               // empty: refused
        // A box of one space is a marker, not a text: a box must be open with a countdown of 3000,
        // and its wording is left unchecked.
        std::string box, system;
    };
    // A full inventory stops the take-off of kind 9 but not that of kind 8, nor an equip. The coat
    // rows set character 8 or 7 on the item while its record says 5, which the account has, so the
    // refusal of 8 shows that the item's own character decides. The last row uses item 0 so that
    // Put is skipped, since page 5 would index outside the inventory.
    const Case cases[] = {
        {"take-off, full inventory", true, 2, 9, -1, -1, 0, 0, {}, K("아이템 슬롯이 부족합니다"), ""},
        {"take-off, room left", false, 2, 9, -1, -1, 0, 0,
         {35, 1, 9, 0, 0xFF, 0xFF, 0xFF, 0xFF, 3, 4, 3, 2, 1}, "", ""},
        {"mobile off, full inventory", true, 2, 8, -1, -1, 0, 0,
         {35, 1, 8, 0, 0xFF, 0xFF, 0xFF, 0xFF, 3, 4, 3, 2, 1}, "", ""},
        {"flying mobile in a village", false, 2, 8, 1, 2, kFlying, -1,
         {35, 1, 8, 0, 1, 0, 2, 0, 3, 4, 3, 2, 1}, "", ""},
        {"flying mobile in a dungeon", false, 180, 8, 1, 2, kFlying, -1, {}, "",
         K("던전에서는 비행모빌을 탑승할 수 없습니다.")},
        {"ground mobile in a dungeon", false, 180, 8, 1, 2, kGround, -1,
         {35, 1, 8, 0, 1, 0, 2, 0, 3, 4, 3, 2, 1}, "", ""},
        {"a character the account lacks", false, 2, 9, 0, 0, kCoat, 8, {}, K("해당 캐릭터가 없습니다"), ""},
        {"a character held in its upgraded form", false, 2, 9, 0, 0, kCoat, 7,
         {35, 1, 9, 0, 0, 0, 0, 0, 3, 4, 3, 2, 1}, "", ""},
        {"an old dungeon item", false, 2, 1, 0, 0, kOldDungeon, -1, {}, " ", ""},
        {"an equip into full inventory", true, 2, 1, 0, 0, kNpcItem, -1, {35, 1, 1, 0, 0, 0, 0, 0, 3, 4, 3, 2, 1}, "", ""},
        {"a page past the inventory", false, 2, 1, 5, 0, 0, 0, {}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Forget();
        g_MessageBox = MessageBoxState{};
        GetSystemMessageList().Clear();
        for (auto& page : Me().inventory)
            for (Item& it : page) it.Reset();
        if (c.fullInventory) FillInventory();
        Me().zone = static_cast<int16_t>(c.zone);
        Me().actionState = 1;  // no character switch here
        // This comes after FillInventory, so in a full inventory the tested item replaces one of
        // the fillers.
        if (c.item > 0) Put(c.page, c.slot, c.item, c.itemCharacter);
        const bool sent = SendItemUse(c.kind, c.page, c.slot, 3);
        EXPECT_EQ(sent, !c.sent.empty());
        EXPECT_EQ(Requests(), c.sent.empty() ? std::vector<Bytes>{} : std::vector<Bytes>{c.sent});
        if (c.box == " ") {
            EXPECT_TRUE(g_MessageBox.open);
            EXPECT_EQ(g_MessageBox.MessageBoxCountdown, 3000);
        } else {
            EXPECT_EQ(BoxText(), c.box);
        }
        // First gives null for an empty list, which is compared as an empty text, so rows without
        // a system message also prove that none was added.
        const SystemMessage* m = GetSystemMessageList().First();
        EXPECT_EQ(m ? m->text : "", c.system);
    }
}

// The switch takes effect locally at once: the character type and the five base values come from
// the card without any answer being dispatched.
TEST_F(ItemRequests, EquippingACharactersCostumeSwitchesToIt) {
    Put(0, 4, kCoat, 5);
    EXPECT_TRUE(SendItemUse(9, 0, 4, 5));
    EXPECT_EQ(Me().characterType, 5);
    EXPECT_EQ((std::vector<int>{Me().baseHp, Me().baseKi, Me().basePunch, Me().baseKick, Me().baseDefence}),
              (std::vector<int>{90, 91, 92, 93, 94}));
    // The item use goes first and already carries type 5, then the switch request {23, 1, 5}
    // follows.
    EXPECT_EQ(Requests(), (std::vector<Bytes>{{35, 1, 9, 0, 0, 0, 4, 0, 5, 4, 3, 2, 1}, {23, 1, 5}}));
}

// Each row blocks the switch but not the item use, so exactly one request is expected; a switch
// would add a second.
TEST_F(ItemRequests, NoSwitchWhereItMayNotHappen) {
    struct Case {
        const char* name;
        int zone, actionState, kind, type;
        bool latchFree;
        int latchAsked;  // a switch that may happen is marked pending before its card is looked for
    };
    // Static, so that the lambdas below can count without a capture, which would stop them from
    // converting to function pointers.
    static int asked = 0;
    // Zone, movement and kind are checked before the latch, so those rows expect no call to it.
    // With the latch taken, or for type 6, which no card holds, it is asked once and the switch
    // still does not happen.
    for (const Case& c : {Case{"village zone 1", 1, 0, 9, 5, true, 0}, Case{"moving", 2, 3, 9, 5, true, 0},
                          Case{"dungeon", 180, 0, 9, 5, true, 0}, Case{"pending", 2, 0, 9, 5, false, 1},
                          Case{"a pet", 2, 0, 7, 5, true, 0}, Case{"no such card", 2, 0, 9, 6, true, 1}}) {
        SCOPED_TRACE(c.name);
        Forget();
        asked = 0;
        Me().characterType = 3;
        Me().zone = static_cast<int16_t>(c.zone);
        Me().actionState = static_cast<uint8_t>(c.actionState);
        // The unary plus turns both lambdas into plain function pointers, giving the conditional
        // one common type. The first counts and returns true, because the count is at least 1
        // after the increment.
        seams_.Put(g_OnlineSeams.TakeCharacterSwitchLatch, c.latchFree ? +[] { return ++asked > 0; } : +[] {
            ++asked;
            return false;
        });
        Put(0, 4, kNpcItem);
        SendItemUse(c.kind, 0, 4, c.type);
        EXPECT_EQ(Me().characterType, 3);
        EXPECT_EQ(Requests().size(), 1u);
        EXPECT_EQ(asked, c.latchAsked);
    }
}

TEST_F(ItemRequests, ShopBuyVariants) {
    // an NPC-shop item keeps the screen
    GAME_SUN = kStateItemShop;
    EXPECT_TRUE(SendShopBuy(kNpcItem));
    EXPECT_EQ(GAME_SUN, kStateItemShop);
    // an item that no shop tab lists and an unknown one send nothing
    EXPECT_FALSE(SendShopBuy(kNoTab));
    EXPECT_FALSE(SendShopBuy(4242));
    // a cash item waits in state -1
    EXPECT_TRUE(SendShopBuy(kCashItem));
    EXPECT_EQ(GAME_SUN, kStateFade);
    // The two refused purchases lie between these in time, so the exact list also proves that they
    // left nothing behind.
    EXPECT_EQ(Requests(), (std::vector<Bytes>{{33, 1, 44, 1}, {101, 1, 0xE4, 0x4E}}));
    // the gold-bar shop without its list sends nothing
    Forget();
    GAME_SUN = kStateGoldBarShop;
    // Item 300 was accepted in the item shop above, so the refusal comes from the screen and not
    // from the item.
    EXPECT_FALSE(SendShopBuy(kNpcItem, 0));
    EXPECT_TRUE(Requests().empty());
}

TEST_F(ItemRequests, AWaitWithoutAnswerGivesTheScreenBack) {
    GAME_SUN = kStateCashShop;
    ASSERT_TRUE(SendShopBuy(kCashItem));
    // One millisecond short of the limit the wait still holds; the next Advance(1) reaches the
    // limit exactly, and that already counts as expired.
    clock_.Advance(kItemReplyTimeoutMs - 1);
    UpdateItemRequestWait();
    EXPECT_EQ(GAME_SUN, kStateFade);
    clock_.Advance(1);
    UpdateItemRequestWait();
    EXPECT_EQ(GAME_SUN, kStateCashShop);
    EXPECT_FALSE(ItemRequestWaiting());
    // an answer that sets a screen ends the wait
    ASSERT_TRUE(SendShopBuy(kCashItem));
    // Setting the screen plays the part of the answer. The update notices it and drops the wait,
    // so the later timeout doesn't bring the cash shop back.
    GAME_SUN = kStateZone;
    UpdateItemRequestWait();
    clock_.Advance(kItemReplyTimeoutMs);
    UpdateItemRequestWait();
    EXPECT_EQ(GAME_SUN, kStateZone);
    // offline nothing leaves and the screen stays
    SetGameServerLoggedIn(false);
    GAME_SUN = kStateCashShop;
    EXPECT_FALSE(SendShopBuy(kCashItem));
    EXPECT_EQ(GAME_SUN, kStateCashShop);
}

// Mode 2 ends in a direction byte that flips with each request sent, 1 and then 0, even when no
// answer came. Mode 1 sends a four-byte value instead and has no direction byte.
TEST_F(ItemRequests, SortFlipsItsDirectionAndGivesUpWithoutAnAnswer) {
    GAME_SUN = kStateZone;
    EXPECT_TRUE(SendInventorySort(2, 3));
    clock_.Advance(kItemReplyTimeoutMs);
    UpdateItemRequestWait();
    EXPECT_EQ(GAME_SUN, kStateZone);
    EXPECT_TRUE(SendInventorySort(2, 3));
    clock_.Advance(kItemReplyTimeoutMs);
    UpdateItemRequestWait();
    EXPECT_TRUE(SendInventorySort(1, 0x01020304));
    EXPECT_EQ(Requests(), (std::vector<Bytes>{{118, 2, 3, 0, 0, 0, 1}, {118, 2, 3, 0, 0, 0, 0}, {118, 1, 4, 3, 2, 1}}));
    // refused in the trade and with the own shop open
    Forget();
    GAME_SUN = kStateTrade;
    EXPECT_FALSE(SendInventorySort(2, 0));
    GAME_SUN = kStateZone;
    ThePersonalShop().ownStall = 3;
    EXPECT_FALSE(SendInventorySort(2, 0));
    EXPECT_EQ(GetSystemMessageList().First()->text, K("개인상점을 개설한 상태에서는 정리할수 없습니다"));
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(GAME_SUN, kStateZone);
}

TEST_F(ItemRequests, SmallBuilders) {
    // Most arguments differ from each other so that swapped fields show. Pages, slots and counts
    // take two bytes, low byte first: 0x0102 becomes 2, 1. The card number takes two bytes in a
    // divide but one in a discard or removal. The pet name is preceded by its 16-bit length and
    // has no terminator.
    SendItemSell(2, 7);
    SendItemDestroy(1, 0x0102);
    SendItemDivide(1, 2, 3, 4);
    SendItemMove(4, 29, 0, 12);
    SendCardDivide(5, 2);
    SendCardDiscard(9);
    SendCardRemove(8);
    SendEquipmentRemove(3);
    SendPetName("Rex");
    SendCashShopListRequest();
    SendInventoryItemUse(2, 3, 1);
    SendConfirmedItemUse(4, 5, 1);
    SendCardSelect();
    EXPECT_EQ(Requests(), (std::vector<Bytes>{
                              {34, 2, 0, 7, 0},
                              {73, 1, 0, 2, 1},
                              {89, 1, 1, 0, 2, 0, 3, 0, 4, 0},
                              {89, 2, 4, 0, 29, 0, 0, 0, 12, 0},
                              {90, 5, 0, 2, 0},
                              {55, 0, 9},
                              {55, 2, 8},
                              {35, 2, 3, 0, 7, 0, 4, 3, 2, 1},
                              {116, 1, 3, 0, 'R', 'e', 'x'},
                              {100, 2},
                              {36, 1, 2, 0, 3, 0},
                              {102, 4, 0, 5, 0},
                              {56},
                          }));
    // the item screens' name for message 102
    Forget();
    SendUseItemRequest2(4, 5, 1);
    EXPECT_EQ(Requests(), (std::vector<Bytes>{{102, 4, 0, 5, 0}}));
    // a buff is cancelled by its id; a negative id is no buff
    Forget();
    EXPECT_TRUE(SendBuffRemove(0x01020304));
    EXPECT_FALSE(SendBuffRemove(-1));
    EXPECT_EQ(Requests(), (std::vector<Bytes>{{110, 1, 4, 3, 2, 1}}));
    // moving to another page is refused in the trade
    Forget();
    GAME_SUN = kStateTrade;
    // The source is page 0 and the target page 2, so this is a move between pages.
    EXPECT_FALSE(SendItemMove(0, 1, 2, 1));
    EXPECT_TRUE(Requests().empty());
}

// The refused call is not queued for later: after the fighter stands still, only the second call's
// request is in the list.
TEST_F(ItemRequests, CardEquipWaitsForTheFighterToStandStill) {
    seams_.Put(g_UiSeams.LocalStandingStill, [] { return false; });
    EXPECT_FALSE(SendCardEquip(4));
    seams_.Put(g_UiSeams.LocalStandingStill, [] { return true; });
    EXPECT_TRUE(SendCardEquip(4));
    EXPECT_EQ(Requests(), (std::vector<Bytes>{{55, 1, 4}}));
}

}  // namespace
