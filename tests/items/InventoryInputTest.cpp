/*
 * Feeds mouse clicks to the inventory, card-box and character-slot handlers and checks what
 * changes on the client at once, what is asked of the server and which refusal appears. Helpers
 * turn a slot number into a mouse position, set a click latch and call one handler; a drag is two
 * such clicks, the first picking up and the second dropping. Requests land in the recorder held by
 * sent, and a test goes offline by destroying it. Handled clicks can start a lock, so Wait runs it
 * out before the next one. Most of the state is global and is reset between cases.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/items/InventoryInput.h"
#include "app/items/InventoryPanel.h"
#include "app/items/ItemUse.h"
#include "app/mixing/Bank.h"
#include "app/mixing/ExchangeScreens.h"
#include "app/mixing/MixingScreens.h"
#include "app/shops/PersonalShop.h"
#include "app/shops/TradeWindow.h"
#include "core/Game.h"
#include "core/InputLatches.h"
#include "hud/QuickSlots.h"
#include "items/InventoryPanelState.h"
#include "items/ItemScreen.h"
#include "items/MixState.h"
#include "items/PersonalShopListing.h"
#include "items/PlayFixture.h"
#include "items/TradeState.h"
#include "platform/Clock.h"
#include "support/ItemStateReset.h"
#include "support/SeamOverride.h"
#include "support/TempDir.h"
#include "ui/TextInput.h"
#include "ui/UiState.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int32_t kPotion = 100;     // a stack, sold and thrown away
constexpr int32_t kRing = 101;       // EQUIP_TYPE 6
constexpr int32_t kPet = 102;        // EQUIP_TYPE 7
constexpr int32_t kKept = 103;       // neither sold nor thrown away
constexpr int32_t kRented = 104;     // sellable, with a period
constexpr int32_t kCashPotion = 20023;
constexpr int32_t kHat = 105;        // EQUIP_TYPE 1, level 20
constexpr int32_t kPlain = 282;      // a box: opened by the server
constexpr int32_t kMobile = 106;     // EQUIP_TYPE 8

// An item with an empty property text has neither ENABLE_SELL nor ENABLE_DROP, and that absence is
// what makes kKept impossible to sell or discard.
std::string Definitions() {
    std::string t;
    t += ItemRecord(kPotion, "*MAX_ITEM_COUNT 99\n*ENABLE_SELL 1\n*ENABLE_DROP 1\n");
    t += ItemRecord(kRing, "*EQUIP_TYPE 6\n*ENABLE_SELL 1\n");
    t += ItemRecord(kPet, "*EQUIP_TYPE 7\n");
    t += ItemRecord(kKept, "");
    t += ItemRecord(kRented, "*ENABLE_SELL 1\n*USE_PERIOD_HOUR 24\n");
    t += ItemRecord(kCashPotion, "*TYPE 5\n*CASH_PRICE 10\n");
    t += ItemRecord(kHat, "*EQUIP_TYPE 1\n*REQUEST_LEVEL 20\n");
    t += ItemRecord(kPlain, "");
    t += ItemRecord(kMobile, "*EQUIP_TYPE 8\n");
    return t;
}

// The refusal texts these tests look for, shown as their keys.
const char* const kKeys[] = {
    "_TEXT_MSGBOX_CAN_NOT_USE_CASHITEM_IN_SHOP__", "_TEXT_MSGBOX_CAN_NOT_SALE_ITEM__",
    "_TEXT_MSGBOX_NO_DESTROY_WHEN_BEING_TRADING__", "_TEXT_MSGBOX_NO_DISCARD_ITEM__",
    "_TEXT_MSGBOX_CAN_NOT_MOVE_ON_TRADE__",         "_TEXT_MSGBOX_ITEM_CAN_NOT_EQUIP__",
    "_TEXT_MSGBOX_BEING_PREPARE__",                 "_TEXT_MSGBOX_CAN_NOT_EQUIP_BEING_TRADING__",
    "_TEXT_MSGBOX_NO_EXIST_ANY_CHARACTER__",        "_TEXT_MSGBOX_NO_CANCEL_LESSTHAN_1CARD__",
    "_TEXT_MSGBOX_CAN_TRADE_ONLY_CHARACTER_CARD__", "_TEXT_MSGBOX_CAN_NOT_EQUAL_ITEM_DUPLICATE_UPWARD__",
};

class InventoryInput : public PlayFixture {
protected:
    InventoryInput() : PlayFixture(Definitions()) {}

    void SetUp() override {
        PlayFixture::SetUp();
        // The table maps each key to itself, so a test can compare the box text with the key.
        std::u16string entries;
        for (const char* key : kKeys) {
            const std::u16string k(key, key + std::char_traits<char>::length(key));
            entries += u"<" + k + u">\t<" + k + u">\n";
        }
        TextTable::GetInstance()->ParseEntries(entries);
        CreateUiState();
        g_AppActive = 1;
        dir.Write("Data/readme.txt", "");  // the folder the quick slots are saved in
        ClearMixing();
        ResetTradeState();
        // the screens that take the inventory's drops, as the start-up installs them
        InstallBank();
        InstallTradeWindow();
        InstallPersonalShop();
        RegisterMixingScreens();
        InstallExchangeScreens();
        g_pGame->lastActionTime = timeGetTime() - 2000;  // standing still
        // Three pages make tabs 0 to 2 valid, and tab 3 the first one beyond the row.
        me->inventoryPages = 3;
        me->accountId = "tester";
        // Fighter 0 is registered for every test, so an item bound to 0 has a wearer and one bound
        // to 5 has none.
        GiveCharacter(0, 0);
    }
    void TearDown() override {
        ClearMixing();
        ResetTradeState();
        g_PersonalShopListing.ResetListedSources();
        for (Card& c : me->characters) c.Reset();
        PlayFixture::TearDown();
    }

    // The card entries are set to -1 one by one after the window is reset, because 0 would name
    // the first slot of the card box and not an empty entry.
    static void ClearMixing() {
        g_MixWindow = MixWindowState{};
        for (int e = 0; e < kMixSlotCount; ++e) SetMixCardSlot(e, -1);
        g_ItemMix = ItemMixState{};
    }
    void GiveCharacter(int record, int type) {
        Card& c = me->characters[record];
        c.Reset();
        c.SetKind(kCardNormal);
        c.SetCharacter(type);
        c.SetGrade(4);
    }
    // Resets the slot first, so nothing of a card placed there earlier in the same test stays. The
    // default is a normal card of grade 4.
    Card& PutCard(int slot, int type, int32_t kind = kCardNormal, int grade = 4) {
        Card& c = me->cards[slot];
        c.Reset();
        c.SetKind(kind);
        c.SetCharacter(type);
        c.SetGrade(grade);
        return c;
    }

    static void MouseAt(int x, int y) {
        g_MouseX = x;
        g_MouseY = y;
    }
    // The layout gives the corner of the cell; 20 pixels right and down lie well inside it.
    static void InventoryCell(int slot) {
        int x, y;
        g_ItemScreenLayout.inventory.Cell(slot, x, y);
        MouseAt(x + 20, y + 20);
    }
    static void CardCell(int slot) {
        int x, y;
        g_ItemScreenLayout.cardBox.Cell(slot, x, y);
        MouseAt(x + 20, y + 20);
    }
    // Lets the click lock run out.
    static void Wait() {
        // Thirty ticks outlast the locks met here, such as the 5 ticks that one of the pick-up
        // cases sets by hand.
        for (int i = 0; i < 30; ++i) TickClickDelay();
    }
    // One click at the mouse, then the lock runs out.
    static void ClickItem(int page) {
        g_MouseClicked = 1;
        HandleInventorySlotInput(page);
        Wait();
    }
    // Unlike ClickItem this leaves the lock running, so a test that double-clicks twice calls Wait
    // in between.
    static void DoubleClickItem(int page) {
        g_MouseDoubleClicked = 1;
        HandleInventorySlotInput(page);
    }
    static void RightClickItem(int page) {
        g_RightClicked = 1;
        HandleInventorySlotInput(page);
    }
    // Picks up the item of a slot of page 0 and drops it where the mouse goes.
    void Drag(int slot, int toX, int toY) {
        // Both clicks go to page 0, so the drop happens with the source page still shown.
        // ClickItem waits after the pick-up; without that the lock could swallow the drop.
        InventoryCell(slot);
        ClickItem(0);
        MouseAt(toX, toY);
        ClickItem(0);
    }
    void DragToCell(int slot, int target) {
        int x, y;
        g_ItemScreenLayout.inventory.Cell(target, x, y);
        Drag(slot, x + 20, y + 20);
    }
    std::vector<Bytes> Bodies() const {
        std::vector<Bytes> out;
        for (const SentRequest& r : Requests()) out.push_back(r.body);
        return out;
    }
    // The u32 of the local HP, as request 35 carries it.
    Bytes Hp() const {
        const uint32_t v = static_cast<uint32_t>(me->hp);
        // Low byte first: an HP of 300 gives 44, 1, 0, 0.
        return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    }
    // A fresh recorder (the old one goes first, putting back what it replaced).
    void Record() {
        // Assigning directly would build the new recorder while the old one is in place, and the
        // old one's destructor would then undo the new one's set-up.
        sent.reset();
        sent = std::make_unique<SendRecorder>();
    }
    static Bytes Join(Bytes a, const Bytes& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    SeamOverrides seams;
    TempGameDir dir;  // the quick-slot file lands here
};

// ---- drag and drop over the inventory

TEST_F(InventoryInput, APickedUpSinglePieceDroppedOnAnOccupiedCellSwapsAtOnceAndAsksTheServer) {
    Put(0, 0, kRing);
    Put(0, 4, kPotion, 3);
    DragToCell(0, 4);
    // The last six bytes are the source slot 0, the target slot 4 and the count 1, each with its
    // low byte first.
    EXPECT_EQ(Bodies(), (std::vector<Bytes>{{89, 1, 0, 0, 0, 0, 4, 0, 1, 0}}));
    // The cells change before any answer comes. The dropped ring is a single piece, which allows
    // this even though the potions it displaces are a stack of 3.
    EXPECT_EQ(me->inventory[0][0].GetIndex(), kPotion);
    EXPECT_EQ(me->inventory[0][0].GetCount(), 3);
    EXPECT_EQ(me->inventory[0][4].GetIndex(), kRing);
    EXPECT_EQ(g_InventoryPanel.dropSlot, 4);
    EXPECT_FALSE(g_InventoryPanel.itemHeld);
}

TEST_F(InventoryInput, AStackDroppedOnAnEmptyCellAsksTheQuantityWithTheCountTyped) {
    Put(0, 2, kPotion, 7);
    DragToCell(2, 9);
    // Nothing is sent yet, since the player may still move only part of the stack; the typed text
    // starts at the full 7.
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(IsMenuOpen(kMenuItemDivide));
    EXPECT_STREQ(TypedText(), "7");
    // Source and target both stay in the panel while the quantity menu is open, as the move is not
    // finished.
    EXPECT_EQ(g_InventoryPanel.dropSlot, 9);
    EXPECT_EQ(g_InventoryPanel.selection, 2);
}

TEST_F(InventoryInput, AStackDroppedOnAnOccupiedCellMovesTheWholeStack) {
    Put(0, 2, kPotion, 7);
    Put(0, 3, kRing);
    DragToCell(2, 3);
    // The occupied target skips the quantity menu, and the count sent is the full 7.
    EXPECT_EQ(Bodies(), (std::vector<Bytes>{{89, 1, 0, 0, 2, 0, 3, 0, 7, 0}}));
    EXPECT_EQ(me->inventory[0][2].GetIndex(), kPotion);  // the server moves stacks
}

TEST_F(InventoryInput, DropsThatDoNothing) {
    struct Case {
        const char* name;
        int target;
        bool ridden;
        bool listed;
    };
    for (const Case& c : {Case{"own cell", 0, false, false}, Case{"ridden mobile's cell", 5, true, false},
                          Case{"cell listed in the personal shop", 5, false, true}}) {
        SCOPED_TRACE(c.name);
        Put(0, 0, kRing);
        Put(0, 5, kPotion, 2);
        // -1 for page and slot means that no mobile is ridden. Otherwise the mark is on cell 5,
        // the target, not on the ring that is dragged.
        g_MobileItemPage = c.ridden ? 0 : -1;
        g_MobileItemSlot = c.ridden ? 5 : -1;
        g_PersonalShopListing.ResetListedSources();
        if (c.listed) {
            // The listing also protects the target cell here; the pick-up refusals below cover a
            // listed source.
            g_PersonalShopListing.itemPage[0] = 0;
            g_PersonalShopListing.itemSlot[0] = 5;
        }
        DragToCell(0, c.target);
        EXPECT_TRUE(Requests().empty());
        // The ring must still be in its cell, because the swap of a single piece would otherwise
        // happen without waiting for the server.
        EXPECT_EQ(me->inventory[0][0].GetIndex(), kRing);
    }
}

TEST_F(InventoryInput, MovesAreRefusedOnTheTradeScreen) {
    GAME_SUN = kStateTrade;
    Put(0, 0, kRing);
    DragToCell(0, 1);
    EXPECT_EQ(BoxText(), "_TEXT_MSGBOX_CAN_NOT_MOVE_ON_TRADE__");
    EXPECT_TRUE(Requests().empty());
}

TEST_F(InventoryInput, PageTabs) {
    Put(0, 6, kPotion, 12);
    Drag(6, 530, 67);  // tab 0: the page shown
    EXPECT_TRUE(Requests().empty());
    // Tabs are 53 pixels apart, so tab 2 is at x 636. No quantity is asked, although a stack
    // dropped on an empty cell would ask for one.
    Drag(6, 530 + 53 * 2, 67);  // tab 2 of three pages: the whole stack goes
    // A move to a page has 2 as its second byte, where a move to a cell has 1, and the target
    // field holds the page.
    EXPECT_EQ(Bodies(), (std::vector<Bytes>{{89, 2, 0, 0, 6, 0, 2, 0, 12, 0}}));
    // The client left the stack in slot 6, so it can be dragged again. A count still at 1 shows
    // that this drop sent nothing.
    Drag(6, 530 + 53 * 3, 67);  // tab 3: beyond the pages the row has
    EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(InventoryInput, TheQuickSlotBarTakesUsableItemsAndRefusesRings) {
    Put(0, 0, kRing);
    Put(0, 1, kPotion, 5);
    // The quick slots are 41 pixels apart from x 235, so 368 falls into number 3.
    Drag(0, 235 + 41 * 3 + 10, 560);
    EXPECT_EQ(BoxText(), "_TEXT_MSGBOX_ITEM_CAN_NOT_EQUIP__");
    EXPECT_TRUE(g_QuickSlotBar.IsEmpty(3));
    g_MessageBox = MessageBoxState{};
    Drag(1, 235 + 41 * 3 + 10, 560);
    // The bar remembers where the item lies, tab 0 and slot 1, and not which item it is.
    EXPECT_EQ(g_QuickSlotBar.tabs[3], 0);
    EXPECT_EQ(g_QuickSlotBar.slots[3], 1);
    // A second bar reads the file, so the check does not depend on the one in memory.
    QuickSlotBar loaded;
    loaded.Load();
    EXPECT_EQ(loaded.slots[3], 1);  // the bar was saved
}

TEST_F(InventoryInput, ARingDroppedOnItsEquipmentCellIsWornByItsFighter) {
    // Binding the ring to fighter 0 settles who wears it, so no choice menu comes up.
    Put(0, 0, kRing).SetCharacter(0);
    Drag(0, 248 + 20, 185 + 20);  // field-layout cell of slot 6
    // After the two leading bytes come equipment slot 6, then the inventory page and slot, both 0
    // here, and the HP at the end.
    EXPECT_EQ(Bodies(), (std::vector<Bytes>{Join({35, 1, 6, 0, 0, 0, 0, 0, 0}, Hp())}));
    // The ring stays in its cell until the server answers, so it can be dragged again; a new
    // recorder keeps the first request out of the check.
    Record();
    Drag(0, 11 + 20, 185 + 20);  // the cell of slot 5 takes no ring
    EXPECT_TRUE(Requests().empty());
}

// ---- pick-up refusals

TEST_F(InventoryInput, PickUpRefusals) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas can capture nothing and change only global
        // state.
        void (*arrange)();
    };
    const Case cases[] = {
        {"ridden mobile", [] { g_MobileItemPage = 0, g_MobileItemSlot = 0; }},
        {"listed in the personal shop", [] { g_PersonalShopListing.itemPage[0] = 0, g_PersonalShopListing.itemSlot[0] = 0; }},
        {"purchase menu open", [] { OpenMenu(kMenuShopBuy); }},
        {"click lock running", [] { SetClickDelay(5); }},
        {"item-mix selection", [] { GAME_SUN = kStateItemMix, g_ItemMix.Select(0, 0, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All the obstacles are cleared before a case sets its own; a mobile or listing left from
        // the last one would refuse the click for the wrong reason.
        ResetInventoryPanelState();
        CloseAllMenus();
        g_PersonalShopListing.ResetListedSources();
        g_MobileItemPage = g_MobileItemSlot = -1;
        g_ItemMix = ItemMixState{};
        GAME_SUN = kStateZone;
        Put(0, 0, kPotion, 2);
        // Runs after the resets and the Put, so nothing undoes the obstacle before the click.
        c.arrange();
        InventoryCell(0);
        g_MouseClicked = 1;
        HandleInventorySlotInput(0);
        EXPECT_FALSE(g_InventoryPanel.itemHeld);
        EXPECT_EQ(g_MouseClicked, 0);  // taken all the same
        // The lock case leaves ticks running, which would refuse the pick-up of the next case as
        // well.
        Wait();
    }
}

// ---- double clicks

TEST_F(InventoryInput, DoubleClicksByScreen) {
    struct Case {
        const char* name;
        int state;
        int32_t item;
        int hp;
        std::string box;
        // 0 means that no menu may be open.
        int menu;
        std::vector<Bytes> sent;
    };
    // Some rows differ in one thing only. The cash potion does nothing at 10 HP and asks for
    // confirmation at 0, and the plain item is used in the field but ignored in the personal shop.
    // kRented has ENABLE_SELL, so it is its period that stops the sale.
    const std::vector<Case> cases = {
        {"cash shop", kStateCashShop, kPotion, 10, "_TEXT_MSGBOX_CAN_NOT_USE_CASHITEM_IN_SHOP__", 0, {}},
        {"shop, sellable", kStateItemShop, kPotion, 10, "", kMenuSellItem, {}},
        {"shop, never sold", kStateMagicShop, kKept, 10, "_TEXT_MSGBOX_CAN_NOT_SALE_ITEM__", 0, {}},
        {"shop, with a period", kStateClothesShop, kRented, 10, "_TEXT_MSGBOX_CAN_NOT_SALE_ITEM__", 0, {}},
        {"field, plain item used", kStateZone, kPlain, 10, "", 0, {{36, 1, 0, 0, 3, 0}}},
        {"cash potion while alive", kStateZone, kCashPotion, 10, "", 0, {}},
        {"cash potion knocked out", kStateZone, kCashPotion, 0, "", kMenuUseConfirm, {}},
        {"personal shop", kStatePersonalShop, kPlain, 10, "", 0, {}},
        {"ring while trading", kStateTrade, kRing, 10, "_TEXT_MSGBOX_CAN_NOT_EQUIP_BEING_TRADING__", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record();
        CloseAllMenus();
        g_MessageBox = MessageBoxState{};
        GAME_SUN = c.state;
        me->hp = c.hp;
        // The item lies in slot 3 of page 0 in every case, which is the 3 in the request for its
        // use.
        Put(0, 3, c.item);
        InventoryCell(3);
        DoubleClickItem(0);
        Wait();
        EXPECT_EQ(BoxText(), c.box);
        // The depth is checked first, so the lookup of the first menu runs only when one is open.
        EXPECT_EQ(MenuDepth() ? MenuIdAt(1) : 0, c.menu);
        EXPECT_EQ(Bodies(), c.sent);
    }
}

TEST_F(InventoryInput, DoubleClickingAnItemOfEveryFighterAsksWhoWearsIt) {
    // -1 binds the ring to no single fighter, so the double click alone cannot tell who is to wear
    // it.
    Put(1, 8, kRing).SetCharacter(-1);
    InventoryCell(8);
    DoubleClickItem(1);
    EXPECT_TRUE(IsMenuOpen(kMenuCharacterChoice));
    // The slot type and the place of the ring are kept, so the equip can go on once a fighter is
    // chosen; until then nothing is sent.
    EXPECT_EQ(g_InventoryPanel.pendingEquipType, 6);
    EXPECT_EQ(g_InventoryPanel.pendingEquipPage, 1);
    EXPECT_EQ(g_InventoryPanel.pendingEquipSlot, 8);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(InventoryInput, DoubleClickingTheCopyOfWhatIsWornTakesItOff) {
    Put(0, 3, kRing).SetCharacter(0);
    me->equipment[0][6].Bind(kRing);
    InventoryCell(3);
    DoubleClickItem(0);
    // Page and slot are both sent as -1, four 0xFF bytes, which names no inventory item and so
    // empties slot 6.
    EXPECT_EQ(Bodies(), (std::vector<Bytes>{Join({35, 1, 6, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0}, Hp())}));
}

TEST_F(InventoryInput, DoubleClickingASecondPetTakesTheWornPetOff) {
    me->equipment[0][7].Bind(kPet);
    Put(0, 3, kPet);
    InventoryCell(3);
    DoubleClickItem(0);
    // There is only this one request: the click takes the worn pet off and does not put the second
    // one on.
    EXPECT_EQ(Bodies(), (std::vector<Bytes>{Join({35, 1, 7, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0}, Hp())}));
    // The position remembered for slot 7 is dropped at once, without waiting for the server.
    EXPECT_EQ(g_QuickSlotBar.equippedPositions[0][7], -1);
}

// A standing fighter mounts a mobile unless the action state the other
// players last had is still 14.
TEST_F(InventoryInput, AMobileWaitsForTheStateThePeersLastSaw) {
    struct Case {
        const char* name;
        uint8_t sent;
        bool mounts;
    };
    for (const Case c : {Case{"14 last sent", 14, false}, Case{"a stand last sent", 0, true}}) {
        SCOPED_TRACE(c.name);
        Record();
        me->previousActionState = c.sent;
        Put(0, 3, kMobile);
        InventoryCell(3);
        DoubleClickItem(0);
        // The first case's click may leave the lock running, and the second case would then send
        // nothing for that reason.
        Wait();
        // Equipment slot 8 is filled from page 0, slot 3.
        const std::vector<Bytes> mount = {Join({35, 1, 8, 0, 0, 0, 3, 0, 0}, Hp())};
        EXPECT_EQ(Bodies(), c.mounts ? mount : std::vector<Bytes>{});
    }
}

TEST_F(InventoryInput, EquipRefusals) {
    Put(0, 3, kHat).SetCharacter(0);
    InventoryCell(3);
    DoubleClickItem(0);
    EXPECT_EQ(BoxText(), "_TEXT_MSGBOX_NO_EQUIP_BECAUSE_LOW_LEVEL__");
    // The hat asks for level 20, so at 30 the level no longer refuses it and the missing fighter
    // has to be the reason.
    me->level = 30;
    Put(0, 3, kHat).SetCharacter(5);  // a fighter the account lacks
    g_MessageBox = MessageBoxState{};
    // Without this the second double click could fall into the lock of the first.
    Wait();
    DoubleClickItem(0);
    EXPECT_EQ(BoxText(), "_TEXT_MSGBOX_NO_EXIST_ANY_CHARACTER__");
    EXPECT_TRUE(Requests().empty());
}

TEST_F(InventoryInput, OfflineAnEquipSaysTheServerIsNeededAndNothingWaits) {
    // With the recorder gone a request has nowhere to go, which is the offline case.
    sent.reset();
    Put(0, 3, kRing).SetCharacter(-1);
    InventoryCell(3);
    DoubleClickItem(0);
    EXPECT_EQ(BoxText(), "_TEXT_MSGBOX_BEING_PREPARE__");
    // Online, a ring for every fighter opens this menu; offline the refusal comes first, so no
    // choice is left open that could not be sent.
    EXPECT_FALSE(IsMenuOpen(kMenuCharacterChoice));
    Wait();
    // An occupied target makes this the drop that swaps at once when online, so it is the one that
    // could leave the client out of step.
    Put(0, 4, kPotion);
    g_MessageBox = MessageBoxState{};
    DragToCell(3, 4);
    EXPECT_EQ(BoxText(), "_TEXT_MSGBOX_BEING_PREPARE__");
    EXPECT_EQ(me->inventory[0][3].GetIndex(), kRing);  // no swap the server never heard of
}

// ---- right clicks

TEST_F(InventoryInput, RightClicks) {
    Put(0, 1, kPotion, 2);
    Put(0, 2, kKept);
    InventoryCell(1);
    RightClickItem(0);
    EXPECT_TRUE(IsMenuOpen(kMenuDestroyItem));
    // itemToDestroy holds the item's number, while the selection holds its slot.
    EXPECT_EQ(g_pUiState->itemToDestroy, kPotion);
    EXPECT_EQ(g_InventoryPanel.selection, 1);
    // The menu has to be closed here, or the check that the next item opens none would find this
    // one.
    CloseAllMenus();
    InventoryCell(2);
    RightClickItem(0);
    EXPECT_EQ(BoxText(), "_TEXT_MSGBOX_NO_DISCARD_ITEM__");
    EXPECT_FALSE(IsMenuOpen(kMenuDestroyItem));
    // The same potions could be thrown away a moment ago, so only the trade state refuses them
    // now.
    GAME_SUN = kStateTrade;
    InventoryCell(1);
    RightClickItem(0);
    EXPECT_EQ(BoxText(), "_TEXT_MSGBOX_NO_DESTROY_WHEN_BEING_TRADING__");
    EXPECT_FALSE(IsMenuOpen(kMenuDestroyItem));
}

// ---- cards

TEST_F(InventoryInput, ACardDroppedOnAnotherCellSwapsAndAsksTheServer) {
    PutCard(2, 3);
    PutCard(7, 4);
    CardCell(2);
    g_MouseClicked = 1;
    HandleCardSlotInput(0);
    Wait();
    EXPECT_TRUE(g_InventoryPanel.cardHeld);
    CardCell(7);
    g_MouseClicked = 1;
    HandleCardSlotInput(0);
    // The body names box slot 2 and then slot 7, each with its low byte first.
    EXPECT_EQ(Bodies(), (std::vector<Bytes>{{90, 2, 0, 7, 0}}));
    // Cards change places at once, as a single item does, and do not wait for the answer.
    EXPECT_EQ(me->cards[2].GetCharacter(), 4);
    EXPECT_EQ(me->cards[7].GetCharacter(), 3);
    EXPECT_EQ(g_InventoryPanel.dropSlot, 7);
}

TEST_F(InventoryInput, ARightClickOnACardDuringATradeOpensNoMenu) {
    PutCard(0, 1);
    CardCell(0);
    GAME_SUN = kStateTrade;
    g_RightClicked = 1;
    HandleCardSlotInput(0);
    EXPECT_EQ(BoxText(), "_TEXT_MSGBOX_NO_DESTROY_WHEN_BEING_TRADING__");
    EXPECT_EQ(MenuDepth(), 0);
    // The same card opens the menu in the zone, so the trade was the only reason for the refusal.
    GAME_SUN = kStateZone;
    g_MessageBox = MessageBoxState{};
    g_RightClicked = 1;
    HandleCardSlotInput(0);
    EXPECT_TRUE(IsMenuOpen(kMenuDiscardCard));
}

TEST_F(InventoryInput, OnTheCardMixFourNormalCardsFillTheFirstThreeEntries) {
    GAME_SUN = kStateCardMix;
    // The four cards are alike in kind and grade, so only the order of the clicks decides which
    // one finds no place.
    for (int slot = 0; slot < 4; ++slot) {
        PutCard(slot, slot);
        CardCell(slot);
        g_MouseDoubleClicked = 1;
        HandleCardSlotInput(0);
        Wait();
    }
    EXPECT_EQ(MixCardSlot(0), 0);
    EXPECT_EQ(MixCardSlot(1), 1);
    EXPECT_EQ(MixCardSlot(2), 2);
    // The fourth card is turned away although this entry is free: normal cards go into entries 0
    // to 2 only.
    EXPECT_EQ(MixCardSlot(3), -1);
    // a placed card cannot be picked up
    CardCell(1);
    g_MouseClicked = 1;
    HandleCardSlotInput(0);
    EXPECT_FALSE(g_InventoryPanel.cardHeld);
}

TEST_F(InventoryInput, ACardDroppedOnTheLocalTradeSide) {
    GAME_SUN = kStateTrade;
    me->nickname = "Ann";
    // Side 1 becomes the local one by carrying the player's nickname.
    std::snprintf(g_Trade.sideNames[1], kTradeNameSize, "%s", me->nickname.c_str());
    // Set to 0, so that the later check sees the drop write a new time.
    g_Trade.lastChangeTime = 0;
    PutCard(4, 2);
    auto dropOnCell = [&](int k) {
        CardCell(4);
        g_MouseClicked = 1;
        HandleCardSlotInput(0);
        Wait();
        // Trade cells are 42 pixels apart, so cell 2 is clicked at x 329.
        MouseAt(225 + 42 * k + 20, 290);
        g_MouseClicked = 1;
        HandleCardSlotInput(0);
        Wait();
    };
    dropOnCell(2);
    EXPECT_EQ(Bodies(), (std::vector<Bytes>{{71, 4, 2, 4, 1}}));
    EXPECT_NE(g_Trade.lastChangeTime, 0u);
    // Written by hand in place of the server's answer. The next drop aims at another cell, yet the
    // card is refused because it is already on this side.
    g_Trade.sides[1].cardSlots[0] = 4;  // the card already lies in cell 0
    dropOnCell(3);
    EXPECT_TRUE(BoxText().starts_with("_TEXT_MSGBOX_CAN_NOT_EQUAL_ITEM"));  // the line is cut
    EXPECT_EQ(Requests().size(), 1u);
    // Slot 4 is still listed in cell 0, but the box speaks of the kind of card, so that reason is
    // the one reported.
    PutCard(4, 2, kCardLucky);
    g_MessageBox = MessageBoxState{};
    dropOnCell(0);
    EXPECT_EQ(BoxText(), "_TEXT_MSGBOX_CAN_TRADE_ONLY_CHARACTER_CARD__");
    // after a confirmation the drop only tells the server so, even on an empty cell
    PutCard(4, 2);
    // Side 0 is the other party, so a confirmation from there is enough to change what a local
    // drop does.
    g_Trade.sides[0].confirmed = true;
    const size_t before = Requests().size();
    dropOnCell(4);
    const std::vector<Bytes> all = Bodies();
    // Only the bodies added since the count was taken are compared, so the accepted drop at the
    // start does not matter.
    EXPECT_EQ(std::vector<Bytes>(all.begin() + static_cast<long>(before), all.end()), (std::vector<Bytes>{{71, 10}}));
}

// ---- character slots (field layout)

class CharacterSlots : public InventoryInput {
protected:
    void SetUp() override {
        InventoryInput::SetUp();
        // Record 1 holds fighter 3 while fighter 0 is in play, so slot 1 can be removed or
        // switched to, and record and fighter numbers cannot be mixed up unnoticed.
        GiveCharacter(1, 3);
        me->characterType = 0;
    }
    static void SlotCell(int slot) {
        int x, y;
        PanelCharacterGrid(kPanelFieldLayout).Cell(slot, x, y);
        MouseAt(x + 20, y + 20);
    }
    // Picks up character slot 1 and lets it go over the slot area.
    static void TakeOffSlot1() {
        SlotCell(1);
        g_MouseClicked = 1;
        HandleCharacterSlotInput(1);
        Wait();
        MouseAt(260, 500);
        g_MouseClicked = 1;
        HandleCharacterSlotInput(1);
        Wait();
    }
};

TEST_F(CharacterSlots, ACardLetGoOverTheSlotsIsRemovedAndWaitsNoLongerThanItsTimeOut) {
    TakeOffSlot1();
    // The last byte is the record, 1, and not the fighter, 3.
    EXPECT_EQ(Bodies(), (std::vector<Bytes>{{55, 2, 1}}));
    EXPECT_TRUE(g_InventoryPanel.characterRemovePending);
    // No click is set, so the handler is called only to let it check the waiting time.
    MouseAt(0, 0);
    HandleCharacterSlotInput(1);
    EXPECT_TRUE(g_InventoryPanel.characterRemovePending);
    // Exactly the full wait is enough to end it.
    clock.Advance(kCharacterRemoveWaitMs);  // no answer came
    HandleCharacterSlotInput(1);
    EXPECT_FALSE(g_InventoryPanel.characterRemovePending);
}

TEST_F(CharacterSlots, TheLastCardStaysAndOfflineNothingIsPending) {
    // This leaves fighter 3 as the only one registered. He is not the one in play, so the refusal
    // is about the number of cards.
    me->characters[0].Reset();
    TakeOffSlot1();
    EXPECT_EQ(BoxText(), "_TEXT_MSGBOX_NO_CANCEL_LESSTHAN_1CARD__");
    EXPECT_TRUE(Requests().empty());
    // With two cards again the removal would be allowed, so only the missing server connection can
    // stop it.
    GiveCharacter(0, 0);
    sent.reset();
    g_MessageBox = MessageBoxState{};
    TakeOffSlot1();
    EXPECT_EQ(BoxText(), "_TEXT_MSGBOX_BEING_PREPARE__");
    EXPECT_FALSE(g_InventoryPanel.characterRemovePending);
}

TEST_F(CharacterSlots, ADoubleClickSwitchesThePlayedFighter) {
    me->zone = kRideZone;
    SlotCell(1);
    g_MouseDoubleClicked = 1;
    HandleCharacterSlotInput(1);
    // characterType takes the fighter, 3, while the request below carries the slot, 1.
    EXPECT_EQ(me->characterType, 3);
    // Has to be an ASSERT, because back() on an empty list is undefined.
    ASSERT_FALSE(Requests().empty());
    EXPECT_EQ(Requests().back().body.at(0), 23);
    EXPECT_EQ(Requests().back().body.at(1), 1);
}

// The switch waits until the other players last saw a stand.
TEST_F(CharacterSlots, ADoubleClickWaitsForAStandThePeersSaw) {
    me->zone = kRideZone;
    // The set-up is otherwise that of the switch above, so the 14 alone holds it back.
    me->previousActionState = 14;
    SlotCell(1);
    g_MouseDoubleClicked = 1;
    HandleCharacterSlotInput(1);
    EXPECT_EQ(me->characterType, 0);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(CharacterSlots, NothingOnTheSkillWindow) {
    GAME_SUN = kStateSkillPoints;
    SlotCell(1);
    // The same click picks the card up on the field screen; here it must not be held.
    g_MouseClicked = 1;
    HandleCharacterSlotInput(1);
    EXPECT_FALSE(g_InventoryPanel.characterCardHeld);
}

}  // namespace
