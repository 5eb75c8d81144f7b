/*
 * Uses inventory items in many states of the player, the zone and the room, and checks what
 * follows: a menu, a message box, a chat line, a request to the server, a throw or a cooldown. The
 * fixture builds small item, buff and enemy tables from text, puts an item into one slot and calls
 * UseInventoryItem; the tests then read the recorded messages and the globals. Since a use changes
 * global state, tests that run several cases call TearDown and SetUp between them. A derived
 * fixture repeats the table of cases on the sample folder's own tables.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/items/ItemUse.h"
#include "enemies/EnemyInfo.h"
#include "enemies/EnemySlots.h"
#include "core/Game.h"
#include "core/InputLatches.h"
#include "items/PersonalShop.h"
#include "items/PersonalShopListing.h"
#include "items/PlayFixture.h"
#include "messages/ChatLog.h"
#include "player/UserOperations.h"
#include "player/UserUpkeep.h"
#include "ui/UiOverlays.h"
#include "ui/UiState.h"
#include "world/UserList.h"
#include "core/CoreSeams.h"
#include "enemies/BoobyTraps.h"
#include "fight/ActionStates.h"
#include "hud/QuickSlots.h"
#include "platform/Clock.h"
#include "support/SendRecorder.h"
#include "support/SeamOverride.h"
#include "world/Room.h"
#include "core/CoreSeams.h"
#include "writers/game/EnemyTableWriter.h"
#include "enemies/MonsterChange.h"
#include "world/WorldSeams.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<uint8_t>;


// Page and slot differ and neither is 0, so a request with the two swapped or left out does not
// match the expected bytes.
constexpr int kPage = 1, kSlot = 2;
constexpr int32_t kChangeItem = 1700, kCashChangeItem = 1701;
constexpr int kChangedRowA = 5, kChangedRowB = 6;
// The requests as the recorder keeps them for an item at (kPage, kSlot).
const Bytes kUse36 = {36, 1, kPage, 0, kSlot, 0};

// Builds one item table text. Each definition may be stacked up to 99, and beyond that gets just
// the keys its case needs, so the index alone has to decide for the items added without keys.
std::string Definitions() {
    std::string t;
    auto add = [&t](int index, const std::string& keys) { t += ItemRecord(index, "*MAX_ITEM_COUNT 99\n" + keys); };
    // The six potions share a delay of 10000 ms, which the cooldown test steps through in two
    // halves.
    for (int potion = 0; potion <= 5; ++potion) add(potion, "*TYPE 5\n*USE_DELAY 10000\n");
    add(9, "*EQUIP_TYPE 8\n*REQUEST_LEVEL 5\n");
    add(5126, "*EQUIP_TYPE 8\n");  // a flying mobile
    // These also carry TYPE 5, the key that makes item 700 usable. That is why an empty stack of
    // item 11 throws nothing and yet sends a use request.
    for (int thrown : {11, 12, 13, 15, 16, 17, 18, 19, 20}) add(thrown, "*TYPE 5\n");
    for (int plain : {14, 31, 270, 282, 1013, 1014, 1613, 1631, 1918, 800}) add(plain, "");
    add(20007, "*USE_PERIOD_HOUR 24\n");
    add(2101, "*USE_DELAY 5000\n");
    add(32, "*TYPE 5\n*CASH_PRICE 10\n");
    add(304, "*TYPE 5\n*CASH_PRICE 10\n");
    add(600, "*TYPE 5\n*CASH_PRICE 10\n");
    add(5042, "*TYPE 5\n*CASH_PRICE 10\n");
    add(193, "*TYPE 5\n");
    // Item 700 stands for a usable item without a rule of its own; its counterpart 800 lacks TYPE
    // 5 and sends nothing.
    add(700, "*TYPE 5\n");
    // monster-change items: buff 900 changes into monster 40
    add(kChangeItem, "*TYPE 5\n*BUFF_INDEX 900\n");
    add(kCashChangeItem, "*TYPE 5\n*CASH_PRICE 10\n*BUFF_INDEX 900\n");
    return t;
}

// Must agree with the last number in the buff's EFFECT line, "10 40", because the change items
// reach their monster through that buff.
constexpr int kChangeMonster = 40;

// Declared ahead because the fixture names it in ExpectUses, while the struct itself follows the
// class.
struct UseCase;

// The state shared by the tests: tables, a local player ready to use items, and helpers that turn
// what happened into plain values to compare. SetUp and TearDown can be called in turn within one
// test to start afresh.
class ItemUse : public PlayFixture {
protected:
    // The enemy table is written out as text from a record and parsed back, so it takes the same
    // way in as a real one. It is filled once here, and SetUp lends it again after each TearDown.
    ItemUse() : PlayFixture(Definitions(), BuffRecord(900, "*EFFECT 10 40\n")) {
        EnemyRecord r;
        r.base.INDEX = kChangeMonster;
        r.base.SPRITE_INDEX = 1;
        std::string text;
        EnemyTableText({r}, text);
        enemies.ParseText(text, true);
    }

    void SetUp() override {
        PlayFixture::SetUp();
        LendEnemyTable(&enemies);
        // Cases add users to the zone lists and give two rows a monster change. Both are cleared
        // here, or the limit on changed users would be reached by leftovers; -1 means not changed.
        ClearAllUserLists();
        for (int row : {kChangedRowA, kChangedRowB}) UserRow(row)->monsterChange.SetId(-1);
        me->healEffect.active = 0;
        me->pet.Clear();
        CreateUiState();
        GetSystemMessageList().Clear();
        // standing still for more than a second, with a maximum KI of 300
        g_pGame->lastActionTime = timeGetTime() - 2000;
        me->baseKi = 149;
        seams.Put(g_CoreSeams.LocalMaxKi, &LocalMaxKi);  // the Game object's clamp, as the program installs it
        // Allows items in the room. The room match test switches it off to see the refusal.
        CurrentRoomEntry().itemUse = 1;
        // by stall 5 of the market, which is free
        ThePersonalShop().Init();
        // The place decides the stall number in the opening request, the 5 in {113, 1, 5, 0}.
        me->x = 1326;
        me->y = 708;
    }
    SeamOverrides seams;

    // The action a thrown item started on the local player; none while it does not act.
    std::vector<int> Thrown() const {
        // Nothing or one id, in the same form as UseCase::throws, so the two can be compared
        // directly. An id left from an earlier action does not count once the player has stopped
        // acting.
        if (me->actionState != kActAction) return {};
        return {me->actionId};
    }
    // Quick slot 0 points at (page, slot).
    static void QuickSlotAt(int page, int slot) {
        // The tab is one byte, so a page of -2 is stored as 254; the slot keeps its sign.
        g_QuickSlotBar.tabs[0] = static_cast<uint8_t>(page);
        g_QuickSlotBar.slots[0] = static_cast<int16_t>(slot);
    }

    void TearDown() override {
        // The table belongs to the fixture, so the program's pointer to it is cleared while the
        // table still exists.
        LendEnemyTable(nullptr);
        ThePersonalShop().Init();
        PlayFixture::TearDown();
    }

    // Puts the item into (kPage, kSlot) and uses it.
    void Use(int32_t item, int32_t count = 1) {
        // The count is passed on unchanged, so 0 gives a slot that holds the item with an empty
        // stack. Whatever was in the slot is replaced.
        Put(kPage, kSlot, item, count);
        UseInventoryItem(kPage, kSlot);
    }
    // In sending order, which the timed item relies on: {72, 1} has to leave before the use
    // request.
    std::vector<Bytes> Bodies() const {
        std::vector<Bytes> out;
        for (const SentRequest& r : Requests()) out.push_back(r.body);
        return out;
    }
    EnemyTable enemies;
    // Each case from a fresh start: what it shows, opens, sends and throws.
    void ExpectUses(const std::vector<UseCase>& cases);
    // An empty log gives "", the same value a case uses to say that no line is expected.
    static std::string LastChatLine() {
        const ChatLog& log = GetChatLog(ChatLogId::kPersonal);
        return log.LineCount() ? log.Line(log.LineCount() - 1).text : "";
    }
    // Takes the first message in the list. SetUp clears the list, so this is the first one since
    // the last fresh start.
    static std::string SystemMessage() {
        const auto* m = GetSystemMessageList().First();
        return m ? m->text : "";
    }
};

// One use from a prepared state, and everything it should and should not do.
struct UseCase {
    const char* name;
    int32_t item;
    int32_t count;
    // Runs after SetUp and before the item is put into its slot; null when the plain state will
    // do.
    std::function<void(User&)> setup;
    std::string box;  // the message box's first line; "" none
    // With 0 the menu depth must also be the same after the use as before it.
    int menu;         // a menu it opens; 0 none
    std::vector<Bytes> requests;
    std::vector<int> throws;
};

// Message 35, kind 8: get on the mobile at (page, slot), or off with -1, -1.
Bytes Mobile(int page, int slot, int hp) {
    // Numbers are sent low byte first: 1000 becomes 232, 3, since 3 x 256 + 232 = 1000. The -1 for
    // getting off becomes 255, 255.
    auto lo = [](int v) { return static_cast<uint8_t>(v); };
    auto hi = [](int v) { return static_cast<uint8_t>(v >> 8); };
    // Two bytes of hp are written and the upper two stay 0, so this holds for values from 0 to
    // 65535.
    return {35, 1, 8, 0, lo(page), hi(page), lo(slot), hi(slot), 0, lo(hp), hi(hp), 0, 0};
}

void InZone(User& u, int zone) { u.zone = static_cast<int16_t>(zone); }

// Two changed users who are no kings already in the zone: the limit of the place.
void TwoChangedUsersIn(int zone) {
    // The names are made from the row, c5 and c6, so the list receives two different users.
    for (int row : {kChangedRowA, kChangedRowB}) {
        UserRow(row)->monsterChange.SetId(kChangeMonster);
        ZoneUserList(zone)->AddUser(("c" + std::to_string(row)).c_str(), "c", row);
    }
}

void ItemUse::ExpectUses(const std::vector<UseCase>& cases) {
    for (const UseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest has already run SetUp once, so each round first undoes the state it finds. The
        // state of the last round is left for gtest's own TearDown, which keeps the calls in
        // pairs.
        TearDown();
        SetUp();
        if (c.setup) c.setup(*me);
        // Measured after the case's setup, so a menu that the setup opened, like 63 under the
        // guide book, is not taken for one opened by the item.
        const int depth = MenuDepth();
        Use(c.item, c.count);
        EXPECT_EQ(BoxText(), c.box);
        if (c.menu) {
            EXPECT_TRUE(IsMenuOpen(c.menu));
        } else {
            EXPECT_EQ(MenuDepth(), depth);
        }
        EXPECT_EQ(Bodies(), c.requests);
        EXPECT_EQ(Thrown(), c.throws);
        // Holds for refused uses as well: the cases here get past the checks that come before the
        // index is noted.
        EXPECT_EQ(g_LastUsedItemIndex, c.item);
    }
}

}  // namespace

TEST_F(ItemUse, EachKindOfItemRefusesOpensThrowsOrRequests) {
    // Columns: name, item, count, setup, message box, menu, requests, throws. Neighbouring rows
    // often differ in one condition, so a failing pair points at the check that changed.
    const std::vector<UseCase> cases = {
        {"guide book", 1013, 1, nullptr, "", 74, {}, {}},
        {"guide book under a blocking menu", 1013, 1, [](User&) { OpenMenu(63); }, "", 0, {}, {}},
        {"shop outside the market", 1014, 1, nullptr, "_TEXT_NO_MYSHOP__", 0, {}, {}},
        {"shop away from the stalls", 1014, 1,
         [](User& u) {
             InZone(u, kMarketZone);
             // The zone is right and x is far from the stalls, so the refusal must be the one
             // about the position and not the one about the zone.
             u.x = 100;
         },
         "_TEXT_NOPOS_MYSHOP__", 0, {}, {}},
        {"shop already open", 1014, 1,
         [](User& u) {
             InZone(u, kMarketZone);
             // The player stands by stall 5 and owns stall 30, so the search for an open shop
             // cannot stop at the nearest stall.
             ThePersonalShop().stalls[30].owner = g_localUserIndex;
         },
         "_TEXT_ALREADY_OPEN_MYSHOP__", 0, {}, {}},
        {"shop opened", 1014, 1, [](User& u) { InZone(u, kMarketZone); }, "", 0, {{113, 1, 5, 0}}, {}},
        {"box without room", 282, 1,
         [](User& u) {
             // Fills the whole inventory. The box then takes the place of one of these items,
             // which still leaves no free slot.
             for (auto& page : u.inventory)
                 for (Item& it : page) it.Bind(800);
         },
         "_TEXT_MSGBOX_LACK_INVENTORY_SPACE2__", 0, {}, {}},
        {"box", 282, 1, nullptr, "", 0, {kUse36}, {}},
        {"timed item", 14, 1, nullptr, "", 0, {{72, 1}, kUse36}, {}},
        {"timed item while one runs", 14, 1, [](User& u) { u.timedItemActive = 1; }, "", 0, {}, {}},
        {"throw", 11, 1, nullptr, "", 0, {kUse36}, {20}},
        {"throw while its object flies", 11, 1, [](User& u) { u.throwSlots.action20.active = 1; }, "", 0, {}, {}},
        {"throw in a jump", 12, 1, [](User& u) { u.actionState = 10; }, "", 0, {}, {}},
        {"throw in a fall", 12, 1, [](User& u) { u.actionState = 13; }, "", 0, {kUse36}, {22}},
        {"throw while fishing", 16, 1, [](User& u) { u.fishingState = 1; }, "", 0, {}, {}},
        {"throw while riding", 15, 1, [](User& u) { u.mobileId = 9; }, "", 0, {}, {}},
        {"three stars out", 13, 1,
         [](User& u) {
             // Unlike action 20, where an object still in flight stops the throw, this one goes
             // ahead even with its slots taken.
             for (ThrowSlot& s : u.throwSlots.action19) s.active = 1;
         },
         "", 0, {kUse36}, {19}},
        {"throw 23", 17, 1, nullptr, "", 0, {kUse36}, {23}},
        {"throw 25", 19, 1, nullptr, "", 0, {kUse36}, {25}},
        {"rolling object out", 20, 1, [](User& u) { u.throwSlots.action26.active = 1; }, "", 0, {}, {}},
        {"throw 24", 18, 1, nullptr, "", 0, {kUse36}, {24}},
        {"throw 24 with its object out", 18, 1, [](User& u) { u.throwSlots.action23.active = 1; }, "", 0, {}, {}},
        {"empty stack falls through to the usable row", 11, 0, nullptr, "", 0, {kUse36}, {}},
        {"mount", 9, 1, [](User& u) { InZone(u, kRideZone); }, "", 0, {Mobile(kPage, kSlot, 1000)}, {}},
        {"get off", 9, 1,
         [](User& u) {
             InZone(u, kRideZone);
             // Already riding the same mobile turns the use into getting off, which sends -1, -1
             // in place of page and slot.
             u.mobileId = 9;
         },
         "", 0, {Mobile(-1, -1, 1000)}, {}},
        {"mount while moving", 9, 1,
         [](User& u) {
             InZone(u, kRideZone);
             u.actionState = kActWalkRight;
         },
         "", 0, {}, {}},
        {"mount too low", 9, 1,
         [](User& u) {
             InZone(u, kRideZone);
             // One below the REQUEST_LEVEL 5 of item 9, the highest level that is still refused.
             u.level = 4;
         },
         "_TEXT_MSGBOX_NO_EQUIP_BECAUSE_LOW_LEVEL__", 0, {}, {}},
        {"mount in a mission zone", 9, 1, [](User& u) { InZone(u, kMissionZone); }, "", 0, {}, {}},
        {"mount where mobiles are off", 9, 1, [](User& u) { InZone(u, kMarketZone); }, "", 0, {}, {}},
        {"mount disguised", 9, 1,
         [](User& u) {
             InZone(u, kRideZone);
             u.monsterChange.SetId(3);
         },
         "", 0, {}, {}},
        {"random find at the fishing ground", 31, 1, [](User& u) { InZone(u, kFishingZone); },
         "_TEXT_MSGBOX_CANT_USE_PLACE__", 0, {}, {}},
        {"random find", 31, 1, [](User& u) { InZone(u, kOtherFishingZone); }, "", 0, {{66, 1}}, {}},
        {"random find ends fishing", 31, 1,
         [](User& u) {
             InZone(u, kOtherFishingZone);
             // The second byte of the request follows the fishing state: {66, 1} starts, {66, 0}
             // ends it.
             u.fishingState = 1;
         },
         "", 0, {{66, 0}}, {}},
        {"random find with a star out", 31, 1, [](User& u) { u.throwSlots.action19[2].active = 1; }, "", 0, {}, {}},
        {"rod elsewhere", 1613, 1, nullptr, "_TEXT_MSGBOX_CAN_USE_FISHINGZONE__", 0, {}, {}},
        {"rod", 1918, 1, [](User& u) { InZone(u, kFishingZone); }, "", 70, {}, {}},
        {"return from a dungeon", 270, 1, [](User& u) { InZone(u, kMissionZone); },
         "_TEXT_MSGBOX_CANT_RETURN_PLACE__", 0, {}, {}},
        {"return", 270, 1, nullptr, "", 72, {}, {}},
        {"message", 1631, 1, nullptr, "", 78, {}, {}},
        {"pet item", 2101, 1, nullptr, "", 0, {kUse36}, {}},
        {"pet item at the top grade", 2101, 1, [](User& u) { u.pet.SetLevel(30); }, "", 0, {}, {}},
        {"disguise outside the boss zone", kChangeItem, 1, nullptr, "_TEXT_USE_ITEM_PLACE_DISGUISED_DISABLE__", 0, {}, {}},
        {"disguise", kChangeItem, 1, [](User& u) { InZone(u, kBossZone); }, "", 0, {kUse36}, {}},
        {"disguise over the limit", kChangeItem, 1,
         [](User& u) {
             InZone(u, kBossZone);
             // Two changed users are already there, so the player would be the third.
             TwoChangedUsersIn(kBossZone);
         },
         "_TEXT_USE_ITEM_EXCEED_DISGUISE_USER__", 0, {}, {}},
        {"cash disguise", kCashChangeItem, 1, [](User& u) { InZone(u, kBossZone); }, "", 62, {}, {}},
        {"nickname", 304, 1, nullptr, "", 63, {}, {}},
        {"direct cash item", 5042, 1, nullptr, "", 0, {kUse36}, {}},
        {"revival cash item while standing", 32, 1, nullptr, "", 0, {}, {}},
        {"revival cash item when down", 32, 1, [](User& u) { u.hp = 0; }, "", 62, {}, {}},
        {"cash item", 600, 1, nullptr, "", 62, {}, {}},
        {"revival potion while standing", 193, 1, nullptr, "", 0, {}, {}},
        {"revival potion when down", 193, 1, [](User& u) { u.hp = 0; }, "", 0, {kUse36}, {}},
        {"usable item", 700, 1, nullptr, "", 0, {kUse36}, {}},
        {"other item", 800, 1, nullptr, "", 0, {}, {}},
    };
    ExpectUses(cases);
}

TEST_F(ItemUse, WhatTheOpenedMenusAndRequestsLeaveBehind) {
    me->zone = kMarketZone;
    // Slot 3 gets leftovers of an earlier sale on purpose: opening the shop has to wipe prices and
    // sold marks before new goods are listed.
    ThePersonalShop().slotPrices[3] = 50;
    ThePersonalShop().sold[3] = 1;
    Use(20007);  // a shop item with a period
    EXPECT_FALSE(ThePersonalShop().expiryText.empty());
    EXPECT_EQ(ThePersonalShop().slotPrices[3], 0);
    EXPECT_EQ(ThePersonalShop().sold[3], 0);
    // Once the opening request is sent, the screen stays in the fade state until an answer or the
    // timeout.
    EXPECT_EQ(GAME_SUN, kStateFade);

    TearDown();
    SetUp();
    me->zone = kFishingZone;
    Use(1918);
    EXPECT_EQ(NpcMenuOptions[0], "_TEXT_AUTO_FISHING__");
    EXPECT_EQ(g_pUiState->fishingKind, 3);

    TearDown();
    SetUp();
    me->zone = kOtherFishingZone;
    Use(31);
    EXPECT_EQ(me->fishingState, 1);
    EXPECT_EQ(LastChatLine(), "_TEXT_MSG_RANDOM_ACQUIRE_TUBO_OR_ITEM__");

    TearDown();
    SetUp();
    Use(1631);
    // The message item keeps its own copy of the position beside the selected one, and both must
    // name the item just used.
    EXPECT_EQ(std::vector<int>({g_SelectedItemPage, g_SelectedItemSlot, g_MessageItemPage, g_MessageItemSlot}),
              std::vector<int>({kPage, kSlot, kPage, kSlot}));

    TearDown();
    SetUp();
    me->zone = kRideZone;
    Use(9);
    // The first index picks page or slot, the second is the equip type, 8 for mobiles.
    EXPECT_EQ(g_QuickSlotBar.equippedPositions[0][8], kPage);  // the mobile's quick position
    EXPECT_EQ(g_QuickSlotBar.equippedPositions[1][8], kSlot);

    TearDown();
    SetUp();
    me->zone = kMissionZone;
    Use(5126);
    EXPECT_EQ(SystemMessage(), "_TEXT_NO_EQUIP_DUNGEON_AIRMOBILE__");
    EXPECT_TRUE(Requests().empty());

    TearDown();
    SetUp();
    me->zone = kBossZone;
    Use(kCashChangeItem);
    // The cash item is remembered while its menu asks the player, because the use has not been
    // requested yet.
    EXPECT_EQ(g_PendingItemIndex, kCashChangeItem);
}

TEST_F(ItemUse, TheCommonRefusalsEndTheUseSilently) {
    struct Refusal {
        const char* name;
        std::function<void(User&)> setup;
        bool counted;  // the item got past the first four checks
    };
    const std::vector<Refusal> refusals = {
        {"trapped", [](User&) { GetBoobyTrapManager().Spawn(kTrapSnake, g_localUserIndex); }, false},
        {"listed in the shop",
         [](User&) {
             g_PersonalShopListing.itemPage[0] = kPage;
             g_PersonalShopListing.itemSlot[0] = kSlot;
         },
         false},
        {"knocked down", [](User& u) {
             u.hp = 0;
             // With no HP, a hitReaction of 2 blocks items, whereas the value 1 at the end of this
             // test lets them through.
             u.hitReaction = 2;
         },
         true},
        {"dividing a stack", [](User&) { OpenMenu(kMenuItemDivide); }, true},
        {"window inactive", [](User&) { g_AppActive = 0; }, true},
        {"tournament field", [](User& u) { InZone(u, 1); }, true},
        {"sky arena", [](User& u) { InZone(u, 22); }, true},
        {"castle war", [](User& u) { InZone(u, 5); }, true},
        {"no zone record", [](User& u) { InZone(u, 999); }, true},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        r.setup(*me);
        Use(700);
        EXPECT_TRUE(Requests().empty());
        // SetUp has to bring the index back to -1, otherwise the 700 of the case before would hide
        // an early refusal.
        EXPECT_EQ(g_LastUsedItemIndex, r.counted ? 700 : -1);
    }
    // a knocked-down fighter still standing up may use items
    TearDown();
    SetUp();
    me->hp = 0;
    me->hitReaction = 1;
    // The revival potion is used because it also asks for 0 HP, so one use shows that both
    // conditions are met.
    Use(193);
    EXPECT_EQ(Bodies(), std::vector<Bytes>{kUse36});
}

TEST_F(ItemUse, PositionsOutsideTheInventoryAreEmptySlots) {
    // Page 0, slot 0 is filled so that a bad position bent back into range could send a request
    // and be noticed.
    Put(0, 0, 700);
    for (auto [page, slot] : {std::pair{-1, 0}, {0, -1}, {5, 0}, {0, 30}, {7, 29}, {200, 3}}) {
        // All three ways into a use are tried, as each takes its position from the caller.
        UseInventoryItem(page, slot);
        RequestUseItem(page, slot);
        RequestUseItemAndRemember(page, slot);
    }
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(g_LastUsedItemIndex, -1);
    // an undefined index is refused before anything else
    me->inventory[0][0].SetIndexUnchecked(12345);
    UseInventoryItem(0, 0);
    EXPECT_EQ(g_LastUsedItemIndex, -1);
}

TEST_F(ItemUse, RoomMatchRules) {
    GAME_SUN = kStateMatch;
    CurrentRoomEntry().itemUse = 0;
    // Page flags are all set first, so that the room's itemUse is what refuses the items below.
    SetAllMatchUseFlags();
    for (int32_t item : {700, 11, 14, 0, 282, 270, 1631}) {
        Use(item);
        EXPECT_TRUE(Requests().empty()) << item;
    }
    Use(1013);  // the guide book has no room check
    EXPECT_TRUE(IsMenuOpen(74));
    // The guide book's menu is closed again, so it cannot be the reason why the next use is
    // refused.
    CloseAllMenus();

    CurrentRoomEntry().itemUse = 1;
    Use(9);  // mobiles never in a room match
    EXPECT_TRUE(Requests().empty());

    // a potion used from page 1 closes that page for the rest of the match
    me->hp = 500;
    // Potion 0 goes into the same page as kSlot but another slot, so the page as a whole is seen
    // to close.
    Put(kPage, 3, 0);
    UseInventoryItem(kPage, 3);
    EXPECT_EQ(Requests().size(), 1u);
    EXPECT_EQ(MatchSlotAvailable[kPage], 0);
    // Refused by the page flag, so the count stays at 1 even though item 700 lies in another slot
    // than the potion.
    Use(700);
    EXPECT_EQ(Requests().size(), 1u);
    // other pages stay open, and a plain usable item leaves its page's flag
    Put(2, 0, 700);
    UseInventoryItem(2, 0);
    EXPECT_EQ(Requests().size(), 2u);
    EXPECT_EQ(MatchSlotAvailable[2], 1);
    Put(3, 0, 11);
    UseInventoryItem(3, 0);
    EXPECT_EQ(Thrown(), std::vector<int>{20});
    // A throw closes its page just as a potion does, while the plain item on page 2 left its flag
    // at 1.
    EXPECT_EQ(MatchSlotAvailable[3], 0);
    // outside a room match the flags are not asked
    GAME_SUN = kStateZone;
    Use(700);
    // The four requests are the potion, item 700 from page 2, the throw from page 3 and now item
    // 700 from page 1, whose flag is still 0.
    EXPECT_EQ(Requests().size(), 4u);
}

TEST_F(ItemUse, Recovery) {
    constexpr int kGuildMate = 21;
    // Each row is a potion with the HP and KI before and after. requests counts messages to the
    // server; group and hpKinds list what a guild mate in the zone receives.
    struct Case {
        const char* name;
        int32_t item;
        int hp, ki;
        std::string chat;
        int requests;
        int hpAfter, kiAfter;
        std::vector<std::vector<int>> group;
        bool healed;
        std::vector<int> hpKinds;  // of the HP messages (19) the place hears
    };
    const int full = 1559;  // the plain maximum until the stat totals land; HP is held to it
    // HP potions add 3000 and are cut at the maximum: 100 + 3000 ends at 1559. KI potions add 100,
    // so 10 becomes 110, and 300 stays. The group kinds are sent even at full values, since others
    // may need them, while the single ones are refused.
    const std::vector<Case> cases = {
        {"HP", 0, 500, 0, "", 1, full, 0, {}, true, {1}},
        {"HP at full HP", 0, full, 0, "_TEXT_MSG_FULL_RECOVERED_HP__", 0, full, 0, {}, false, {}},
        {"HP when down", 0, 0, 0, "", 0, 0, 0, {}, false, {}},
        {"group HP at full HP", 1, full, 0, "", 1, full, 0, {{0, 3000, 0}}, true, {1}},
        {"group HP", 1, 100, 0, "", 1, full, 0, {{0, 3000, 0}}, true, {1}},
        {"KI", 2, 500, 10, "", 1, 500, 110, {}, false, {}},
        {"KI at full KI", 2, 500, 300, "_TEXT_MSG_FULL_RECOVERED_MP__", 0, 500, 300, {}, false, {}},
        {"group KI at full KI", 3, 500, 300, "", 1, 500, 300, {{3, 0, 100}}, false, {}},
        {"both", 4, 500, 10, "", 1, full, 110, {}, false, {1}},
        {"both at full HP and KI", 4, full, 300, "", 0, full, 300, {}, false, {}},
        {"both at full HP only", 4, full, 10, "", 1, full, 110, {}, false, {1}},
        {"group both at full HP", 5, full, 10, "", 1, full, 110, {{2, 3000, 100}}, true, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        me->hp = c.hp;
        g_pGame->ki = c.ki;
        // a guild mate in the zone hears the group recovery
        me->guildId = 7;
        UserRow(kGuildMate)->guildId = 7;
        ZoneUserList(me->zone)->AddUser("mate", "mate", kGuildMate);
        Use(c.item);
        EXPECT_EQ(LastChatLine(), c.chat);
        EXPECT_EQ(static_cast<int>(Requests().size()), c.requests);
        EXPECT_EQ(me->hp, c.hpAfter);
        // Read through GetKi, which goes with the maximum set up through the seam, and not from
        // the raw field.
        EXPECT_EQ(g_pGame->GetKi(), c.kiAfter);
        std::vector<std::vector<int>> group;  // {kind, HP, KI} of each heal request (20)
        // The mate stands for the whole group: messages to other rows are skipped. The body is
        // read in the order target, kind, HP, KI, and each read moves the reader on, so the order
        // of these calls must not change.
        for (const SentPeerMessage& m : sent->PeerMessages()) {
            if (m.opcode != 20 || m.userIndex != kGuildMate) continue;
            PayloadReader in(m.body);
            GetI16(in);  // target
            const int kind = GetU8(in);
            const int hp = static_cast<int32_t>(GetU32(in));
            group.push_back({kind, hp, static_cast<int32_t>(GetU32(in))});
        }
        EXPECT_EQ(group, c.group);
        ZoneUserList(me->zone)->RemoveByIndex(kGuildMate);
        EXPECT_EQ(me->healEffect.active != 0, c.healed);
        std::vector<int> hpKinds;  // kind, then the sender and the HP left
        for (const SentPeerMessage& m : sent->PeerMessages()) {
            if (m.opcode != 19 || m.userIndex != kGuildMate) continue;
            PayloadReader in(m.body);
            EXPECT_EQ(GetI16(in), kGuildMate);  // target
            hpKinds.push_back(GetU8(in));
            EXPECT_EQ(GetI16(in), 0);
            EXPECT_EQ(static_cast<int32_t>(GetU32(in)), c.hpAfter);
            // Nothing may be left over, which pins down the length of the message as well as its
            // fields.
            EXPECT_EQ(in.Remaining(), 0u);
        }
        EXPECT_EQ(hpKinds, c.hpKinds);
        // a refused potion starts no cooldown
        EXPECT_EQ(tables.cooldowns.GetItemPercent(c.item), c.requests ? 100 : 0);
    }
}

TEST_F(ItemUse, PotionsOfOneGroupShareTheirCooldown) {
    me->hp = 100;
    Use(0);
    // Half of the 10000 ms delay: potion 1 is still blocked by potion 0, as both restore HP.
    clock.Advance(5000);
    Use(1);  // same group
    EXPECT_EQ(LastChatLine(), "_TEXT_MSG_BEING_COOL_TIME__");
    EXPECT_EQ(Requests().size(), 1u);
    Use(2);  // the KI group is free
    EXPECT_EQ(Requests().size(), 2u);
    // Now 10000 ms have passed since the first use, and the refused try in between has not started
    // the delay again.
    clock.Advance(5000);
    Use(1);
    EXPECT_EQ(Requests().size(), 3u);
    // the pet items have their own group
    Use(2101);
    Use(2101);
    // One more than before and not two: the second pet item in a row falls into the delay started
    // by the first.
    EXPECT_EQ(Requests().size(), 4u);
}

TEST_F(ItemUse, AHeldQuickSlotKeyUsesOneItemPerPress) {
    Put(0, 3, 700);
    Put(2, 1, 700);  // the search answers the last page that holds the item
    QuickSlotAt(0, 3);
    g_KeyHeld[uint8_t{'1'}] = 1;
    // The key counts as one press however many steps it is held. The request names page 2, slot 1,
    // although the quick slot points at page 0, slot 3, since the item is searched for by its
    // kind.
    for (int step = 0; step < 5; ++step) HandleQuickSlotKeys();
    EXPECT_EQ(Bodies(), std::vector<Bytes>({{36, 1, 2, 0, 1, 0}}));
    g_KeyHeld[uint8_t{'1'}] = 0;
    // The release has to be seen by a call of its own; setting the key to 0 and back to 1 without
    // one would still look like the same press.
    HandleQuickSlotKeys();
    g_KeyHeld[uint8_t{'1'}] = 1;
    HandleQuickSlotKeys();
    EXPECT_EQ(Requests().size(), 2u);

    // a typed chat line, an open menu or the training screen keep the keys
    g_KeyHeld[uint8_t{'1'}] = 0;
    // Lets the handler see the key up, so the uses missing below come from the blocking states and
    // not from a key still held.
    HandleQuickSlotKeys();
    g_KeyHeld[uint8_t{'1'}] = 1;
    g_pGame->inputDisabled = 1;
    HandleQuickSlotKeys();
    g_pGame->inputDisabled = 0;
    OpenMenu(62);
    HandleQuickSlotKeys();
    CloseAllMenus();
    GAME_SUN = kStateTraining;
    HandleQuickSlotKeys();
    EXPECT_EQ(Requests().size(), 2u);
    // the inventory window does not
    GAME_SUN = kStateZone;
    OpenMenu(kMenuInventorySlide);
    // The key has been down since before the blocked calls and works now, so a blocked call does
    // not use up the press.
    HandleQuickSlotKeys();
    EXPECT_EQ(Requests().size(), 3u);
    // The key state is global and would reach the next test as a held key.
    g_KeyHeld[uint8_t{'1'}] = 0;
}

TEST_F(ItemUse, AQuickSlotOutsideTheInventoryIsEmpty) {
    // The item lies at page 0, slot 3, and each bad position shares its page or slot with it, so
    // ignoring the wrong half would find the item.
    Put(0, 3, 700);
    for (auto [page, slot] : {std::pair{9, 3}, {-2, 3}, {0, 31}}) {
        QuickSlotAt(page, slot);
        g_KeyHeld[uint8_t{'1'}] = 1;
        HandleQuickSlotKeys();
        g_KeyHeld[uint8_t{'1'}] = 0;
        // A step with the key up makes the next position a fresh press.
        HandleQuickSlotKeys();
    }
    EXPECT_TRUE(Requests().empty());
}

TEST_F(ItemUse, APersonalShopOpeningWaitsOnlyWhenSentAndNotForEver) {
    me->zone = kMarketZone;
    sent->SetGameServerConnected(false);
    // Without a connection nothing is sent, so there is no answer to wait for and the state must
    // not change to the fade.
    Use(1014);
    EXPECT_EQ(GAME_SUN, kStateZone);
    UpdateItemUseWait();
    EXPECT_EQ(GAME_SUN, kStateZone);

    sent->SetGameServerConnected(true);
    Use(1014);
    EXPECT_EQ(GAME_SUN, kStateFade);
    // One millisecond short of the limit the wait goes on; at exactly the limit it ends and the
    // zone state returns.
    clock.Advance(kPersonalShopReplyTimeoutMs - 1);
    UpdateItemUseWait();
    EXPECT_EQ(GAME_SUN, kStateFade);
    clock.Advance(1);
    UpdateItemUseWait();
    EXPECT_EQ(GAME_SUN, kStateZone);

    // an answer that opens the shop ends the wait
    Use(1014);
    GAME_SUN = kStatePersonalShop;
    // This call is what notices the opened shop and drops the wait. Without it the later fade
    // would be ended by the old timeout.
    UpdateItemUseWait();
    clock.Advance(kPersonalShopReplyTimeoutMs);
    GAME_SUN = kStateFade;  // a later fade is not the shop's to end
    UpdateItemUseWait();
    EXPECT_EQ(GAME_SUN, kStateFade);
}

TEST_F(ItemUse, TheTwoUseRequestsAndTheirMobileRefusal) {
    Put(kPage, kSlot, kChangeItem);
    RequestUseItemAndRemember(kPage, kSlot);
    // Request 102 has page and slot right after its number, without the extra 1 that request 36
    // carries.
    EXPECT_EQ(Bodies(), std::vector<Bytes>({{102, kPage, 0, kSlot, 0}}));
    EXPECT_EQ(g_CashItemBoxItem, kChangeItem);

    me->mobileId = 9;
    RequestUseItem(kPage, kSlot);
    RequestUseItemAndRemember(kPage, kSlot);
    EXPECT_EQ(BoxText(), "_TEXT_MOBILE_NOTCHANGE_MONSTER__");
    // The count is still 1 from before, so while riding neither of the two calls sent anything.
    EXPECT_EQ(Requests().size(), 1u);

    // offline the requests are dropped
    sent->SetGameServerConnected(false);
    // Off the mobile again, so the lost connection is the one reason left for sending nothing.
    me->mobileId = -1;
    RequestUseItem(kPage, kSlot);
    EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(ItemUse, TheUseIntervalPassesOncePerSecond) {
    // Moves well past a second from whatever moment an earlier check left behind, so the first
    // call passes.
    clock.Advance(5000);
    EXPECT_TRUE(CheckItemUseInterval());
    clock.Advance(999);
    EXPECT_FALSE(CheckItemUseInterval());
    // 999 + 1 makes the full second since the last check that passed; the failed check in between
    // does not start it again.
    clock.Advance(1);
    EXPECT_TRUE(CheckItemUseInterval());
}

// The same decision on the sample's own goods: the sample folder's item, buff
// and enemy tables in place of the small ones, one item for each row.
class SampleItemUse : public ItemUse {
protected:
    // The files are read while the folder object lives, which is during this constructor. Load
    // answers 0 on success, and the chain stops at the first failure, leaving loaded false for the
    // tests to assert.
    SampleItemUse() {
        const InGameFolder in;
        loaded = in.ok() && sampleItems.Load(kItemInfoFile) == 0 && sampleBuffs.Load(kBuffDefineFile) == 0 &&
                 sampleEnemies.Load(kEnemyInfoFile) == 0;
    }
    void SetUp() override {
        // The base lends its small tables first and the sample's replace them afterwards; the
        // other way round they would be overwritten. As SetUp is virtual, the fresh start in
        // ExpectUses comes through here too.
        ItemUse::SetUp();
        LendItemTable(&sampleItems);
        LendBuffTable(&sampleBuffs);
        LendEnemyTable(&sampleEnemies);
    }
    ItemInfoTable sampleItems;
    BuffInfoTable sampleBuffs;
    EnemyTable sampleEnemies;
    bool loaded = false;
};

TEST_F(SampleItemUse, EveryRowOfTheDecisionHasASampleItemThatTakesIt) {
    ASSERT_TRUE(loaded);
    // The names begin with the row of the decision they stand for. Rows 21 and 22 appear more than
    // once, as their items split into a direct request and different menus.
    const std::vector<UseCase> cases = {
        {"1 guide book", 1013, 1, nullptr, "", 74, {}, {}},
        {"2 shop permit", 1014, 1, [](User& u) { InZone(u, kMarketZone); }, "", 0, {{113, 1, 5, 0}}, {}},
        {"3 prize box", 282, 1, nullptr, "", 0, {kUse36}, {}},
        {"4 counter item", 14, 1, nullptr, "", 0, {{72, 1}, kUse36}, {}},
        {"5 star", 11, 10, nullptr, "", 0, {kUse36}, {20}},
        {"6 bomb", 12, 10, nullptr, "", 0, {kUse36}, {22}},
        {"7 ice ball", 16, 10, nullptr, "", 0, {kUse36}, {21}},
        {"8 poison pouch", 15, 10, nullptr, "", 0, {kUse36}, {27}},
        {"9 snowball", 13, 10, nullptr, "", 0, {kUse36}, {19}},
        {"10 trap", 17, 10, nullptr, "", 0, {kUse36}, {23}},
        {"11 arrow", 19, 10, nullptr, "", 0, {kUse36}, {25}},
        {"12 rolling rock", 20, 10, nullptr, "", 0, {kUse36}, {26}},
        {"13 large trap", 18, 10, nullptr, "", 0, {kUse36}, {24}},
        {"14 broom", 9, 1, [](User& u) { InZone(u, kRideZone); }, "", 0, {Mobile(kPage, kSlot, 1000)}, {}},
        {"15 random find", 31, 1, [](User& u) { InZone(u, kOtherFishingZone); }, "", 0, {{66, 1}}, {}},
        {"16 bamboo rod", 1918, 1, [](User& u) { InZone(u, kFishingZone); }, "", 70, {}, {}},
        {"17 return scroll", 270, 1, nullptr, "", 72, {}, {}},
        {"18 shout horn", 1634, 1, nullptr, "", 78, {}, {}},
        {"19 power scroll", 2101, 1, nullptr, "", 0, {kUse36}, {}},
        {"20 HP potion", 0, 10, [](User& u) { u.hp = 500; }, "", 0, {kUse36}, {}},
        {"21 slime change", 1700, 1, [](User& u) { InZone(u, kBossZone); }, "", 0, {kUse36}, {}},
        {"21 golem change", 1701, 1, [](User& u) { InZone(u, kBossZone); }, "", 0, {kUse36}, {}},
        {"21 cash slime change", 5115, 1, [](User& u) { InZone(u, kBossZone); }, "", 62, {}, {}},
        {"22 record reset card", 20196, 1, nullptr, "", 62, {}, {}},
        {"22 nickname card", 304, 1, nullptr, "", 63, {}, {}},
        {"23 life potion when down", 193, 1, [](User& u) { u.hp = 0; }, "", 0, {kUse36}, {}},
    };
    ExpectUses(cases);
}

// A king is allowed once in a place, a monster that is no king twice.
TEST_F(SampleItemUse, TheSampleKingAndMonsterChangesKeepTheirLimits) {
    ASSERT_TRUE(loaded);
    // the place counts its kings by the enemy table, as the program installs it
    seams.Put(g_WorldSeams.MonsterChangeIsKing, [](int id) { return MonsterChangeIsKing(id); });
    me->zone = kBossZone;
    // One king is present. That uses up the limit for kings and leaves room for one more ordinary
    // change, so item 1701 is refused and item 1700 accepted in the same zone.
    UserRow(kChangedRowA)->monsterChange.SetId(27);  // the golem, a king
    ZoneUserList(kBossZone)->AddUser("k", "k", kChangedRowA);
    Use(1701);
    EXPECT_EQ(BoxText(), "_TEXT_USE_ITEM_EXCEED_DISGUISE_USER__");
    EXPECT_TRUE(Requests().empty());
    Use(1700);
    EXPECT_EQ(Bodies(), std::vector<Bytes>{kUse36});
}
