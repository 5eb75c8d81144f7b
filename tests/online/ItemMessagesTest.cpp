/*
 * Feeds hand-built server messages through the game's dispatcher and checks what they leave behind
 * in the shared game state: inventory, equipment, money, quick slots, ground drops, boxes and
 * menus. The fixture lends the item table, zone table and Game object that the handlers read
 * through globals, and takes them back afterwards. A test prepares state, joins head bytes and a
 * field list into one message, dispatches it and reads the same globals again. Two kinds of bad
 * input are kept apart: an index past its table raises the undecodable count, while a negative
 * index (0xFFFF) ends the handler quietly without being counted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "DispatchFixture.h"
#include "core/Game.h"
#include "effects/AfterEffectList.h"
#include "enemies/EnemySlots.h"
#include "enemies/MissionState.h"
#include "hud/QuickSlots.h"
#include "items/ItemFixture.h"
#include "online/items/ItemMessages.h"
#include "online/items/ItemScreenRequests.h"
#include "support/ManualClock.h"
#include "support/TempDir.h"
#include "support/WireFields.h"
#include "ui/PopupMenu.h"
#include "world/Room.h"
#include "world/WorldRows.h"
#include "world/UserList.h"
#include "world/ZoneTable.h"

namespace {

using Bytes = std::vector<uint8_t>;

using B = WireFields;

// Indexes of the item records below. Index 999 has no record, and the ground item test relies on
// that.
constexpr int kPotion = 300, kCoat = 310, kMount = 320, kPet = 330, kGem = 349;

// The fields given here steer the handlers: 20196 has a cash price, so a purchase asks whether to
// use it now, while the potion has none and only shows a box. The names appear in the expected
// system messages.
const std::string kItems =
    ItemRecord(kPotion, "*NAME \"Potion\"\n*MAX_ITEM_COUNT 50\n") + ItemRecord(193, "*NAME \"Life\"\n") +
    ItemRecord(kCoat, "*NAME \"Coat\"\n*EQUIP_TYPE 9\n*CHARACTER 3\n") + ItemRecord(kMount, "*EQUIP_TYPE 8\n") +
    ItemRecord(kPet, "*EQUIP_TYPE 7\n") + ItemRecord(kGem) +
    ItemRecord(20196, "*CASH_PRICE 100\n*SHOP_TAB 1\n") + ItemRecord(kPotion + 1, "*PRICE 5\n*SHOP_TAB 0\n");

// Local user 0 stands in zone 2 and a second user sits at index 12. Both are entries of the shared
// user table, so tests change them in place.
class ItemMessages : public DispatchTest {
protected:
    // The base class goes first, since the lines after it put their own values over the shared
    // state. The handlers find the tables and the game only through the lent pointers, so these
    // must be in place before the first Dispatch.
    void SetUp() override {
        DispatchTest::SetUp();
        tables_ = std::make_unique<LentTables>(kItems);
        // Zone 2 is an ordinary zone and 180 a mission zone. Zone 3 is left out, which gives a
        // test a place without a zone record.
        zones_.ParseText("*ZONE_INFO\n{\n*INDEX 2\n}\n*ZONE_INFO\n{\n*INDEX 180\n*MISSIONZONE 1\n}\n");
        LendZoneTable(&zones_);
        CreateEnemySlots();
        // Drops start out present, so a handler that takes one away shows as a 0 among ones.
        for (int n = 0; n < kEnemySlots; ++n)
            for (uint8_t& d : EnemySlot(n)->dropActive) d = 1;
        savedGame_ = g_pGame;
        g_pGame = &game_;
        SetGameServerLoggedIn(true);
        ResetItemMessages();
        ResetItemScreenRequests();
        g_QuickSlotBar.Clear();
        CloseAllMenus();
        g_DroppedItems.Clear();
        g_PartyList.Clear();
        // The quick-slot file is written under the relative path Data, so the folder has to exist
        // before a slot is emptied.
        std::filesystem::create_directories("Data");
        GAME_SUN = kStateZone;
        Me().zone = 2;
        Me().accountId = "me";
        Me().hp = 500;
        Other().accountId = "other";
        Other().nickname = "Other";
    }
    // The lent pointers are withdrawn here because zones_ and game_ die with the fixture, and the
    // globals would otherwise point at destroyed objects.
    void TearDown() override {
        CloseAllMenus();
        g_QuickSlotBar.Clear();
        g_DroppedItems.Clear();
        g_pGame = savedGame_;
        LendZoneTable(nullptr);
        tables_.reset();
        ResetItemMessages();
        ResetItemScreenRequests();
        DispatchTest::TearDown();
    }
    static User& Me() { return GameData::Instance()->GetUsers()[0]; }
    static User& Other() { return GameData::Instance()->GetUsers()[kOther]; }
    // Puts the type and, where there is one, the sub-code in front of the encoded fields.
    static Bytes M(std::initializer_list<uint8_t> head, const Bytes& tail = {}) {
        Bytes m(head);
        m.insert(m.end(), tail.begin(), tail.end());
        return m;
    }
    // Reads the first entry of the message list. An empty string means that no message was added,
    // or that its text is empty.
    static std::string SystemText() {
        const SystemMessage* m = GetSystemMessageList().First();
        return m ? m->text : "";
    }
    // Resets the slot before binding, so that nothing of its former item carries over into the new
    // one.
    static void Put(int page, int slot, int index, int count = 1) {
        Item& it = Me().inventory[page][slot];
        it.Reset();
        it.Bind(index);
        it.SetCount(count);
    }
    // Bodies of the requests the client sent so far, in sending order. The recorder is not
    // emptied, so later checks in a test see the earlier requests too.
    std::vector<Bytes> Requests() const {
        std::vector<Bytes> out;
        for (const SentRequest& r : recorder_.Requests()) out.push_back(r.body);
        return out;
    }

    // Index of the second user in the user table; the messages name users by this number.
    static constexpr int kOther = 12;
    TempGameDir dir_;  // the quick-slot file
    std::unique_ptr<LentTables> tables_;
    ZoneTable zones_;
    Game game_;
    Game* savedGame_ = nullptr;
};

// ---- 73

TEST_F(ItemMessages, PickUpSubCodesWriteTheSlotAndSayWhatCame) {
    // One message for slot 5 of page 2, with the item index and the system message expected after
    // it.
    struct Case {
        const char* name;
        Bytes message;
        int index;              // inventory[2][5] afterwards
        std::string system;     // the system message, in the text table's defaults
    };
    // An expected index of -1 means the message emptied the slot, and 193 in a row that delivers
    // no item means the slot was left as it was.
    const Case cases[] = {
        {"picked up", M({73, 1}, B().U16(2).U16(5).Item(kPotion, 3)), kPotion, ""},
        {"picked up empty", M({73, 1}, B().U16(2).U16(5).EmptyItem()), -1, ""},
        {"gift 193", M({73, 4}, B().U16(2).U16(5).Item(193)), 193,
         K("축하합니다. 선물로 생명수를 지급 받으셨습니다.")},
        {"gift empty", M({73, 4}, B().U16(2).U16(5).EmptyItem()), -1, ""},
        {"operator", M({73, 5}, B().U16(2).U16(5).Item(kPotion)), kPotion,
         K("운영자님이 아이템 Potion을 지급하였습니다")},
        {"assembled 12", M({73, 12}, B().U16(2).U16(5).Item(kPotion)), kPotion,
         K("TX-K 부품을 모두 모았습니다. 조립된 TX-K가 보관함에 저장되었습니다.")},
        {"assembled 24", M({73, 24}, B().U16(2).U16(5).Item(kPotion)), kPotion,
         K("산타의 선물상자를 선물로 받으셨습니다.")},
        {"silent 13", M({73, 13}, B().U16(2).U16(5).Item(kPotion)), kPotion, ""},
        {"text 55", M({73, 55}, B().U16(2).U16(5).Item(kPotion).Str("hello")), kPotion, "hello"},
        {"empty text 55", M({73, 55}, B().U16(2).U16(5).Item(kPotion).Str("")), kPotion, ""},
        {"someone else's", M({73, 255}), 193, K("다른사람의 아이템입니다.")},
        {"negative page stops", M({73, 1}, B().U16(0xFFFF).U16(5)), 193, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GetSystemMessageList().Clear();
        // The slot is filled anew for each row, so an untouched slot (193), an emptied one (-1)
        // and a written one can be told apart.
        Put(2, 5, 193);
        Dispatch(c.message);
        EXPECT_EQ(Me().inventory[2][5].GetIndex(), c.index);
        EXPECT_EQ(SystemText(), c.system);
        EXPECT_EQ(GetGameDispatchCounts().undecodable, 0u);
    }
    // The last row stops at its negative page, so the single item from Put is still there with its
    // count of 1.
    EXPECT_EQ(Me().inventory[2][5].GetCount(), 1);
}

// Pages run from 0 to 4 and slots from 0 to 29. Each message breaks one limit: page 5, slot 30,
// enemy slot 50, drop 3 and user 411.
TEST_F(ItemMessages, PickUpOfAnItemOutsideTheInventoryIsDropped) {
    Put(4, 29, kPotion);
    for (const Bytes& m : {M({73, 1}, B().U16(5).U16(0).Item(kPotion)), M({73, 11}, B().U16(0).U16(30).Item(kPotion)),
                           M({73, 3}, B().U16(kOther).U16(50).U32(0).U16(0).U16(0).Item(kPotion)),
                           M({73, 99}, B().U16(0).U32(3)), M({73, 6}, B().U16(411).U16(0).U32(0).U32(5).U64(9))}) {
        Dispatch(m);
    }
    EXPECT_EQ(GetGameDispatchCounts().undecodable, 5u);
    // The last valid slot keeps its potion, so a refused index was not bent back into the table.
    EXPECT_EQ(Me().inventory[4][29].GetIndex(), kPotion);
    EXPECT_EQ(EnemySlot(0)->dropActive[0], 1);
}

// The wallet and the experience take the 64-bit total from the message as it stands. The smaller
// number before it (50, then 7) is not added on top: money becomes 1234, not 1284.
TEST_F(ItemMessages, CurrencyExperienceAndDropsOfTheField) {
    Dispatch(M({73, 9}, B().U32(50).U64(1234)));
    EXPECT_EQ(Me().money, 1234);
    Dispatch(M({73, 10}, B().U32(7).U64(99999)));
    EXPECT_EQ(Me().exp, 99999);
    Dispatch(M({73, 99}, B().U16(4).U32(2)));
    // Enemy slot 4 loses drop 2 only; its neighbour, drop 1, stays.
    EXPECT_EQ(EnemySlot(4)->dropActive[2], 0);
    EXPECT_EQ(EnemySlot(4)->dropActive[1], 1);
    g_DroppedItems.AddRecord(77, kPotion, 0, 0, 1, 6);
    Dispatch(M({73, 100}, B().U32(77)));
    EXPECT_EQ(g_DroppedItems.Count(), 0);
    // chosen item delivered: the box that sends request 109 on closing
    Dispatch(M({73, 8}, B().U16(0).U16(0).Item(kPotion)));
    EXPECT_TRUE(g_MessageBox.open);
    EXPECT_EQ(g_MessageBox.MessageBoxCountdown, 9999);
    EXPECT_EQ(g_MessageBox.mode, kMessageBoxItemOffer);
}

// The same pick-up message is sent in zone 2 and again in zone 180, so the zone alone decides
// whether the drop goes.
TEST_F(ItemMessages, AnotherUsersPickUpsCountOnlyInMissionZones) {
    // a village: no announcement, the drop stays, the money still changes
    Dispatch(M({73, 3}, B().U16(kOther).U16(6).U32(1).U16(0).U16(0).Item(kPotion)));
    EXPECT_EQ(EnemySlot(6)->dropActive[1], 1);
    EXPECT_TRUE(Me().inventory[0][0].IsEmpty());
    // currency without a party: no line, the Tubo of the mission board grows and the drop goes
    ClearMissionScores(kOther);
    // The fields are user, enemy slot, drop, amount and new total. The amount of 40 goes to the
    // mission score, and the total of 5000 replaces the user's money.
    Dispatch(M({73, 6}, B().U16(kOther).U16(6).U32(2).U32(40).U64(5000)));
    EXPECT_EQ(Other().money, 5000);
    EXPECT_EQ(g_MissionScores[kOther].money, 40);
    EXPECT_EQ(EnemySlot(6)->dropActive[2], 0);
    // an amount past the counter's range wraps it, as the 32-bit field does
    g_MissionScores[kOther].money = INT32_MAX;
    Dispatch(M({73, 6}, B().U16(kOther).U16(6).U32(2).U32(1).U64(5000)));
    EXPECT_EQ(g_MissionScores[kOther].money, INT32_MIN);
    // The scores are global, so the wrapped value is cleared before the test goes on.
    ClearMissionScores(kOther);
    // in a mission zone another user's pick-up clears the drop
    Me().zone = 180;
    Dispatch(M({73, 3}, B().U16(kOther).U16(6).U32(1).U16(0).U16(0).Item(kPotion)));
    EXPECT_EQ(EnemySlot(6)->dropActive[1], 0);
    // the local user's own pick-up lands in its inventory
    Dispatch(M({73, 3}, B().U16(0).U16(7).U32(0).U16(1).U16(2).Item(kPotion, 4)));
    EXPECT_EQ(Me().inventory[1][2].GetIndex(), kPotion);
    EXPECT_EQ(SystemText(), K("을 획득하였습니다 Potion"));
}

// The balloon check follows a sub-code that ran to its end, never one that
// stopped early.
TEST_F(ItemMessages, AStoppedPickUpLeavesTheBalloonFlagAlone) {
    // Index 20209 has no record in the lent item table, so it is set without the check that a
    // normal bind makes.
    Me().inventory[4][29].SetIndexUnchecked(20209);  // a chat-balloon item
    Me().zone = 3;  // no zone record
    const std::vector<Bytes> stops = {
        M({73, 7}, B().U16(kOther).U32(5).U32(10).U64(100)),                       // no local zone record
        M({73, 6}, B().U16(kOther).U16(0xFFFF).U32(0).U32(10).U64(100)),          // negative enemy slot
        M({73, 3}, B().U16(0xFFFF).U16(6).U32(0).U16(0).U16(0)),                  // negative user
        M({73, 3}, B().U16(kOther).U16(6).U32(1).U16(0).U16(0).Item(kPotion)),  // no local zone record
    };
    for (size_t i = 0; i < stops.size(); ++i) {
        // Set to 0 before each message, so a 1 afterwards can only come from the balloon check
        // having run.
        game_.chatDisplay = 0;
        Dispatch(stops[i]);
        EXPECT_EQ(game_.chatDisplay, 0) << i;
    }
    Dispatch(M({73, 7}, B().U16(0).U32(5).U32(10).U64(100)));  // the local user's: runs to its end
    EXPECT_EQ(game_.chatDisplay, 1);
    Me().inventory[4][29].Reset();
}

// The message lists thirty entries, and 255 stands for an entry that changes nothing.
TEST_F(ItemMessages, PageRefreshReplacesTheListedSlotsOnly) {
    Put(3, 0, kPotion);
    Put(3, 7, kPotion);
    B all255;
    for (int i = 0; i < 30; ++i) all255.U8(255);
    Dispatch(M({73, 104}, all255));
    EXPECT_EQ(Me().inventory[3][0].GetIndex(), kPotion);
    B some;
    // An entry names its own slot, so order does not matter: slot 7 is emptied, then slot 0 gets
    // item 193, and 28 skipped entries make up the thirty.
    some.U8(7).EmptyItem().U8(0).Item(193);
    for (int i = 0; i < 28; ++i) some.U8(255);
    Dispatch(M({73, 104}, some));
    EXPECT_EQ(Me().inventory[3][0].GetIndex(), 193);
    EXPECT_TRUE(Me().inventory[3][7].IsEmpty());
    // cut short: nothing of the page changes
    Dispatch(M({73, 104}, B().U8(0).Item(kPotion)));
    EXPECT_EQ(Me().inventory[3][0].GetIndex(), 193);
    EXPECT_EQ(GetGameDispatchCounts().undecodable, 1u);
}

// ---- 75

TEST_F(ItemMessages, EquipmentSubTwoAndThreeMoveBetweenInventoryAndSet) {
    // The fields of sub 2 are set, position, page, slot and a flag. With flag 0 the item moves and
    // leaves its slot empty; with 1 the two places trade.
    Put(1, 4, kCoat);
    Dispatch(M({75, 2}, B().U16(3).U16(9).U16(1).U16(4).U8(0)));
    EXPECT_EQ(Me().equipment[3][9].GetIndex(), kCoat);
    EXPECT_EQ(Me().equipment[3][9].GetCharacter(), 3);
    EXPECT_TRUE(Me().inventory[1][4].IsEmpty());
    // swap
    Put(1, 4, kPotion);
    Dispatch(M({75, 2}, B().U16(3).U16(9).U16(1).U16(4).U8(1)));
    EXPECT_EQ(Me().equipment[3][9].GetIndex(), kPotion);
    // The potion's record names no character, yet it reads 3 here: wearing an item stamps it with
    // the number of the set.
    EXPECT_EQ(Me().equipment[3][9].GetCharacter(), 3);
    EXPECT_EQ(Me().inventory[1][4].GetIndex(), kCoat);
    // slot 8 changes nothing
    Dispatch(M({75, 2}, B().U16(3).U16(8).U16(1).U16(4).U8(0)));
    EXPECT_TRUE(Me().equipment[3][8].IsEmpty());
    EXPECT_EQ(Me().inventory[1][4].GetIndex(), kCoat);
    // take off
    Dispatch(M({75, 3}, B().U16(3).U16(9).U16(0).U16(1)));
    EXPECT_EQ(Me().inventory[0][1].GetIndex(), kPotion);
    EXPECT_TRUE(Me().equipment[3][9].IsEmpty());
    // a set past the table is dropped
    Dispatch(M({75, 3}, B().U16(25).U16(9).U16(0).U16(1)));
    Dispatch(M({75, 2}, B().U16(0).U16(13).U16(0).U16(1).U8(0)));
    EXPECT_EQ(GetGameDispatchCounts().undecodable, 2u);
}

// After the user come the position, the item now worn, the item taken off and the new HP, where
// 0xFFFF stands for no item. Position 8 sets the mount and position 12 the back effect.
TEST_F(ItemMessages, EquipmentSubOneSetsHpMountAndBackEffect) {
    Other().hp = 10;
    Other().backEffectIndex = 3;
    Dispatch(M({75, 1}, B().U16(kOther).U16(12).U16(0xFFFF).U16(kPet).U32(77)));
    EXPECT_EQ(Other().hp, 77);
    EXPECT_EQ(Other().backEffectIndex, -1);
    Dispatch(M({75, 1}, B().U16(kOther).U16(8).U16(kMount).U16(0xFFFF).U32(70)));
    EXPECT_EQ(Other().mobileId, kMount);
    // negative user: nothing
    Dispatch(M({75, 1}, B().U16(0xFFFF).U16(8).U16(0xFFFF).U16(0xFFFF).U32(1)));
    EXPECT_EQ(Other().mobileId, kMount);
    Dispatch(M({75, 1}, B().U16(411).U16(8).U16(0xFFFF).U16(0xFFFF).U32(1)));
    EXPECT_EQ(GetGameDispatchCounts().undecodable, 1u);
}

// The HP of 0 arrives in the same message that takes the mount away, and for the local user this
// begins the knock-out at once.
TEST_F(ItemMessages, GettingOffAMountWithoutHpStartsTheLocalKnockOut) {
    Me().mobileId = kMount;
    Dispatch(M({75, 1}, B().U16(0).U16(8).U16(0xFFFF).U16(kMount).U32(0)));
    EXPECT_EQ(Me().mobileId, -1);
    EXPECT_EQ(game_.knockedOut, 1);
    EXPECT_EQ(game_.knockoutCounter, 50);
}

TEST_F(ItemMessages, EquipmentSetRefreshEmptiesThePositionsAndWritesTheNamedSlots) {
    // Position 0 lies outside the range refreshed first (1 to 2), so its potion must survive.
    Item& kept = Other().equipment[4][0];
    kept.Bind(kPotion);
    Other().equipment[4][1].Bind(kPotion);
    Other().equipment[4][2].Bind(kPotion);
    // positions 1..2: position 1 names slot 5, position 2 is 0xFF
    Dispatch(M({75, 4}, B().U16(kOther).U8(1).U8(2).U16(4).U8(5).Item(kGem).U8(0xFF)));
    EXPECT_EQ(Other().equipment[4][0].GetIndex(), kPotion);
    EXPECT_TRUE(Other().equipment[4][1].IsEmpty());
    EXPECT_TRUE(Other().equipment[4][2].IsEmpty());
    EXPECT_EQ(Other().equipment[4][5].GetIndex(), kGem);
    // sub 5 reads alike
    Dispatch(M({75, 5}, B().U16(kOther).U8(0).U8(0).U16(4).U8(6).Item(kCoat, 1, 3)));
    EXPECT_TRUE(Other().equipment[4][0].IsEmpty());
    EXPECT_EQ(Other().equipment[4][6].GetIndex(), kCoat);
    // a last slot past the set is dropped before anything changes
    Dispatch(M({75, 4}, B().U16(kOther).U8(0).U8(13).U16(4)));
    EXPECT_EQ(Other().equipment[4][6].GetIndex(), kCoat);
    Dispatch(M({75, 4}, B().U16(kOther).U8(0).U8(0).U16(4).U8(13).Item(kGem)));
    EXPECT_EQ(GetGameDispatchCounts().undecodable, 2u);
}

// ---- 95, 40, 49: the quick slots follow

TEST_F(ItemMessages, MovesAndSalesThatEmptyASlotTakeItOffTheQuickSlots) {
    Put(0, 1, kPotion);
    Put(0, 2, kGem);
    g_QuickSlotBar.tabs[0] = 0;
    g_QuickSlotBar.slots[0] = 1;
    g_QuickSlotBar.tabs[1] = 0;
    g_QuickSlotBar.slots[1] = 2;
    g_InventoryRequestPending = 1;
    // sub 2: (0,1) moves to (2,3)
    Dispatch(M({95, 2}, B().U16(0).U16(1).U16(2).U16(3).Item(kPotion)));
    EXPECT_TRUE(Me().inventory[0][1].IsEmpty());
    EXPECT_EQ(Me().inventory[2][3].GetIndex(), kPotion);
    // The potion now lies at (2, 3), yet its entry is cleared: a move does not take the quick slot
    // along.
    EXPECT_TRUE(g_QuickSlotBar.IsEmpty(0));
    EXPECT_FALSE(g_QuickSlotBar.IsEmpty(1));
    EXPECT_EQ(g_InventoryRequestPending, 0);
    // sub 1: a swap within page 0 that leaves slot 2 empty
    Put(0, 2, kGem);
    g_InventoryRequestPending = 1;
    // Sub 1 gives one page, two slots and then the new content of both, here nothing for slot 2
    // and the gem for slot 4.
    Dispatch(M({95, 1}, B().U16(0).U16(2).U16(4).EmptyItem().Item(kGem)));
    EXPECT_TRUE(g_QuickSlotBar.IsEmpty(1));
    EXPECT_EQ(Me().inventory[0][4].GetIndex(), kGem);
    EXPECT_EQ(g_InventoryRequestPending, 0);
    // a negative slot keeps the request pending
    g_InventoryRequestPending = 1;
    // The handler stops at the negative slot before it clears the pending flag, and the message is
    // not counted as undecodable either.
    Dispatch(M({95, 1}, B().U16(0).U16(0xFFFF).U16(4)));
    EXPECT_EQ(g_InventoryRequestPending, 1);
    Dispatch(M({95, 2}, B().U16(0).U16(1).U16(5).U16(3)));
    EXPECT_EQ(GetGameDispatchCounts().undecodable, 1u);
    // a sale
    Put(1, 1, kGem);
    g_QuickSlotBar.tabs[2] = 1;
    g_QuickSlotBar.slots[2] = 1;
    // A second gem stack for the sale to fall back on. The gem at (0, 4) from the swap above is
    // also still there, but the entry ends up on this one.
    Put(3, 3, kGem);
    Dispatch(M({40, 1}, B().U16(1).U16(1).U64(4321)));
    EXPECT_EQ(Me().money, 4321);
    EXPECT_TRUE(Me().inventory[1][1].IsEmpty());
    // the quick slot goes on to the item's other stack
    EXPECT_EQ(g_QuickSlotBar.tabs[2], 3);
    EXPECT_EQ(g_QuickSlotBar.slots[2], 3);
    Dispatch({40, 0});
    EXPECT_EQ(BoxText(), K("판매할수 없는 아이템입니다"));
}

// The last number is what remains of the stack, not what was used: 5 becomes 3, and the file is
// written only once the 0 has cleared a quick slot.
TEST_F(ItemMessages, AStackUsedUpLeavesTheQuickSlotsAndTheFileRewritten) {
    Put(0, 3, kPotion, 5);
    g_QuickSlotBar.tabs[0] = 0;
    g_QuickSlotBar.slots[0] = 3;
    Dispatch(M({49, 1}, B().U16(0).U16(3).U16(3)));
    EXPECT_EQ(Me().inventory[0][3].GetCount(), 3);
    EXPECT_FALSE(g_QuickSlotBar.IsEmpty(0));
    // Both spellings are looked for because they are different folders on a case-sensitive file
    // system.
    EXPECT_FALSE(std::filesystem::exists("Data/Slot.cfg") || std::filesystem::exists("data/Slot.cfg"));
    Dispatch(M({49, 1}, B().U16(0).U16(3).U16(0)));
    EXPECT_TRUE(Me().inventory[0][3].IsEmpty());
    EXPECT_TRUE(g_QuickSlotBar.IsEmpty(0));
    EXPECT_EQ(std::filesystem::file_size("Data/Slot.cfg"), static_cast<uintmax_t>(kQuickSlotFileSize));
    Dispatch(M({49, 1}, B().U16(5).U16(3).U16(0)));
    EXPECT_EQ(GetGameDispatchCounts().undecodable, 1u);
}

TEST_F(ItemMessages, ExpiredItemsAreEmptiedWithTheirMessage) {
    Put(2, 2, kPotion);
    Dispatch(M({49, 5}, B().U16(2).U16(2)));
    EXPECT_TRUE(Me().inventory[2][2].IsEmpty());
    EXPECT_EQ(SystemText(), K("Potion 아이템 기간이 만료되었습니다."));
    // a body-colour costume worn by set 3 tells the server it is off
    Me().equipment[3][11].Bind(kCoat);
    // The first byte selects the place: 1 means equipment, followed by set and position. The two
    // refused messages below use set 25, and the number 5 after a first byte of 2.
    Dispatch(M({49, 9}, B().U8(1).U16(3).U16(11)));
    EXPECT_TRUE(Me().equipment[3][11].IsEmpty());
    Dispatch(M({49, 9}, B().U8(1).U16(25).U16(11)));
    Dispatch(M({49, 9}, B().U8(2).U16(5).U16(0)));
    EXPECT_EQ(GetGameDispatchCounts().undecodable, 2u);
}

// The fields of sub 10 are user, team and kind. Kind 4 heals the user named; kind 5 heals the
// local fighter if the team byte matches its own.
TEST_F(ItemMessages, ItemEffectsOnHp) {
    Other().hp = 100;
    Other().team = 1;
    Me().team = 1;
    Dispatch(M({49, 10}, B().U16(kOther).U8(1).U8(4)));
    EXPECT_GT(Other().hp, 100);
    const int hp = Me().hp;
    Dispatch(M({49, 10}, B().U16(0).U8(0).U8(5)));  // another team
    EXPECT_EQ(Me().hp, hp);
    // a team heal used by a team mate heals the local fighter, not the user named
    Me().hp = 100;
    const int otherHp = Other().hp;
    Dispatch(M({49, 10}, B().U16(kOther).U8(1).U8(5)));
    // The heal adds 500 to the 100 HP set above, which gives 600, or the maximum HP if that is
    // lower.
    EXPECT_EQ(Me().hp, std::min(600, static_cast<int>(Me().GetMaxHp())));
    EXPECT_EQ(Other().hp, otherHp);
    Dispatch(M({49, 10}, B().U16(kOther).U8(2).U8(5)));  // the other team's heal
    EXPECT_EQ(Me().hp, std::min(600, static_cast<int>(Me().GetMaxHp())));
}

// Kind 6 opens the spawn protection; kinds 7..11 start the local player's
// special action, told to the place as a skill action; another user's kind
// starts nothing here.
TEST_F(ItemMessages, ItemEffectsOnProtectionAndTheLocalSpecialActions) {
    // Both values differ from the ones expected afterwards, so the check cannot pass on what was
    // there before.
    Other().visible = 1;
    Other().respawnCounter = 20;
    Dispatch(M({49, 10}, B().U16(kOther).U8(0).U8(6)));
    EXPECT_EQ(Other().visible, 0);
    EXPECT_EQ(Other().respawnCounter, -500);
    ZoneUserList(2)->AddUser("other", "Other", kOther);  // the place that hears the action
    struct Case {
        uint8_t kind;
        int action;
    };
    for (const Case c : {Case{10, 20}, Case{7, 26}, Case{8, 24}, Case{11, 19}, Case{9, 22}}) {
        const size_t before = recorder_.PeerMessages().size();
        // The state is put back to 0 because the previous kind left it at 14, which would satisfy
        // the check by itself.
        Me().actionState = 0;
        Dispatch(M({49, 10}, B().U16(0).U8(0).U8(c.kind)));
        EXPECT_EQ(Me().actionId, c.action) << int(c.kind);
        EXPECT_EQ(Me().actionState, 14) << int(c.kind);
        EXPECT_GT(recorder_.PeerMessages().size(), before) << int(c.kind);
    }
    // Kind 9 gave the local user action 22 just above; sent for another user it must leave the
    // action at 0.
    Other().actionId = 0;
    Dispatch(M({49, 10}, B().U16(kOther).U8(0).U8(9)));
    EXPECT_EQ(Other().actionId, 0);
    ZoneUserList(2)->Clear();
}

// Sub 11: the board's effect code (effect + 10) runs 10 s from now; codes 11
// and 12 put their after-effect on the user; 16 and 17 do nothing; 21 only
// sets the code and a duration of 6.
TEST_F(ItemMessages, SkyBoardEffects) {
    // Time stands still under this clock, so the start of the effect can be compared exactly.
    ManualClock clock;
    AfterEffectList::Instance().Clear();
    Dispatch(M({49, 11}, B().U16(kOther).U8(1)));
    EXPECT_EQ(Other().arenaItemEffect, 11);
    EXPECT_EQ(Other().arenaItemEffectStart, clock.now);
    EXPECT_EQ(Other().arenaItemEffectDuration, 10000u);
    ASSERT_EQ(AfterEffectList::Instance().Effects().size(), 1u);
    EXPECT_EQ(AfterEffectList::Instance().Effects().front()->owner, kOther);
    Dispatch(M({49, 11}, B().U16(kOther).U8(2)));
    EXPECT_EQ(Other().arenaItemEffect, 12);
    EXPECT_EQ(AfterEffectList::Instance().Effects().size(), 2u);
    // Effect 6 makes code 16, which is ignored, so code 12 from the message before stays. Effect
    // 11 makes 21, which replaces it.
    Dispatch(M({49, 11}, B().U16(kOther).U8(6)));
    EXPECT_EQ(Other().arenaItemEffect, 12);
    Dispatch(M({49, 11}, B().U16(kOther).U8(11)));
    EXPECT_EQ(Other().arenaItemEffect, 21);
    EXPECT_EQ(Other().arenaItemEffectDuration, 6u);
    AfterEffectList::Instance().Clear();
}

// ---- 39

TEST_F(ItemMessages, ShopResults) {
    // a bought cash item 20196 asks to be used now, and the cash shop refreshes
    Dispatch(M({39, 1}, B().U64(777).U32(12).U16(1).U16(6).Item(20196)));
    EXPECT_EQ(Me().money, 777);
    EXPECT_EQ(Me().cash, 12);
    EXPECT_EQ(Me().inventory[1][6].GetIndex(), 20196);
    EXPECT_TRUE(IsMenuOpen(kUseBoughtItemMenu));
    EXPECT_FALSE(g_MessageBox.open);
    // The selection moves to where the item landed (1, 6), the place the open question is about.
    EXPECT_EQ(g_SelectedInventoryTab, 1);
    EXPECT_EQ(g_SelectedInventorySlot, 6);
    EXPECT_EQ(Requests(), (std::vector<Bytes>{{100, 1}}));
    CloseAllMenus();
    // given, not bought: no refresh, box mode 4
    Dispatch(M({39, 7}, B().U64(777).U32(12).U16(1).U16(7).Item(20196)));
    // Still the one request from the purchase above, since the recorder keeps earlier ones.
    EXPECT_EQ(Requests().size(), 1u);
    EXPECT_TRUE(IsMenuOpen(kUseBoughtItemMenu));
    EXPECT_EQ(g_MessageBox.mode, kMessageBoxWebItemRequest);
    // another while the question is open asks it once
    Dispatch(M({39, 7}, B().U64(777).U32(12).U16(1).U16(8).Item(20196)));
    EXPECT_EQ(MenuDepth(), 1);
    CloseAllMenus();
    // a shop item without a cash price only shows the box
    Dispatch(M({39, 1}, B().U64(1).U32(0).U16(0).U16(8).Item(kPotion)));
    EXPECT_TRUE(g_MessageBox.open);
    EXPECT_EQ(g_MessageBox.MessageBoxCountdown, 9999);
    EXPECT_FALSE(IsMenuOpen(kUseBoughtItemMenu));
    // a negative slot stores the balances only
    Dispatch(M({39, 1}, B().U64(5).U32(6).U16(0xFFFF).U16(0xFFFF)));
    EXPECT_EQ(Me().money, 5);
    Dispatch({39, 0});
    EXPECT_EQ(BoxText(), K("투보가 부족합니다"));
    EXPECT_EQ(g_MessageBox.MessageBoxCountdown, 60);
    Dispatch({39, 4});
    EXPECT_TRUE(IsMenuOpen(kCashShortageMenu));
    // Page 5 is past the inventory, and it is the only message of this test that is counted; the
    // negative slot above is not.
    Dispatch(M({39, 1}, B().U64(5).U32(6).U16(5).U16(0).Item(kPotion)));
    EXPECT_EQ(GetGameDispatchCounts().undecodable, 1u);
}

// ---- 87, 97, 115

TEST_F(ItemMessages, CardsAndGroundItems) {
    Dispatch(M({87, 1}, B().U16(4).Card(0, 3, 7)));
    EXPECT_EQ(Me().cards[4].GetCharacter(), 7);
    // Type 97 has no sub-code. It names two card slots and gives the new content of both; a first
    // value of 255 marks an empty card.
    Dispatch(M({97}, B().U16(4).U16(9).Card(-1 & 0xFF, 0, 0).Card(0, 5, 8)));
    EXPECT_TRUE(Me().cards[4].IsEmpty());
    EXPECT_EQ(Me().cards[9].GetCharacter(), 8);
    Dispatch(M({87, 1}, B().U16(30).Card(0, 3, 7)));
    Dispatch(M({97}, B().U16(0).U16(30)));
    EXPECT_EQ(GetGameDispatchCounts().undecodable, 2u);
    Dispatch({87, 0});
    EXPECT_EQ(BoxText(), K("보유공간이 부족합니다"));

    Dispatch(M({115, 1}, B().U32(9).U16(kGem).U16(120).U16(300)));
    // An item index without a record adds no drop, so the count below is 2 after three messages.
    Dispatch(M({115, 1}, B().U32(10).U16(999).U16(120).U16(300)));  // no definition
    Dispatch(M({115, 3}, B().U32(11).U16(kPotion).U16(1).U16(2).U16(3).U16(4)));
    ASSERT_EQ(g_DroppedItems.Count(), 2);
    const UserListEntry& gem = g_DroppedItems.Entries()[0];
    EXPECT_EQ(gem.key, 9);
    // The drop is stored 50 above the position sent: 300 - 50 = 250.
    EXPECT_EQ(gem.y, 250);
    EXPECT_EQ(gem.speedX, 2);
    EXPECT_EQ(gem.speedY, 6);
    // Sub 3 carries its own speeds (3 and 4), whereas the gem from sub 1 got 2 and 6 without any
    // in its message.
    EXPECT_EQ(g_DroppedItems.Entries()[1].speedX, 3);
    Dispatch(M({115, 2}, B().U32(9)));
    EXPECT_EQ(g_DroppedItems.Count(), 1);
}

}  // namespace
