/*
 * Drives the bank screen by setting mouse, key and clock state, calling UpdateBank or one of the
 * input handlers, and comparing the request bodies that the fixture recorded. A drag takes two
 * releases, one that picks the item or card up and one that drops it, and the click lock between
 * them decides whether the drop counts. The bank contents, the inventory panel, the popup menus
 * and the shop listing are globals, so the fixture resets them on both sides of a test. Requests
 * start with 117 and a sub-code, and the page and slot numbers after these are 16-bit, low byte
 * first.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "app/mixing/Bank.h"
#include "app/items/InventoryInput.h"
#include "core/Game.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "items/InventoryPanelState.h"
#include "items/ItemPictures.h"
#include "items/ItemScreen.h"
#include "items/ItemTables.h"
#include "items/PersonalShopListing.h"
#include "items/PlayFixture.h"
#include "media/Display.h"
#include "player/ItemQueries.h"
#include "support/ItemStateReset.h"
#include "support/SeamOverride.h"
#include "support/ScreenPicture.h"
#include "ui/PopupMenu.h"
#include "ui/UiResources.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The expiry test expects both kKey and kOtherKey to count as bank keys, while kGem and kSword are
// plain cargo.
constexpr int kGem = 500, kSword = 501, kKey = 8296, kOtherKey = 20228;

std::string Definitions() {
    // Only kGem gets a maximum count, and the tests that set a count of 2 or 3 on an item use it.
    return ItemRecord(kGem, "*MAX_ITEM_COUNT 99\n") + ItemRecord(kSword) + ItemRecord(kKey) + ItemRecord(kOtherKey);
}

// Seconds of a local calendar time.
int64_t LocalTime(int year, int month, int day, int hour, int minute) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so May 2026 is stored as 126 and 4.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    // With -1, mktime works out for itself whether daylight saving applies. A fixed 0 would shift
    // summer dates by an hour in zones that use it, and the expected hour would no longer match.
    t.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&t));
}

// Fixture that starts a test in the zone with an empty bank, no click lock and two inventory
// pages, and offers helpers to fill the bank and to play mouse releases.
class BankScreenTest : public PlayFixture {
protected:
    BankScreenTest() : PlayFixture(Definitions()) {}
    void SetUp() override {
        PlayFixture::SetUp();
        std::u16string entries;
        // Each key is entered with its own name as the text, so the tests can compare a message
        // box or system message directly with the key.
        for (const char* key : {"_TEXT_NO_BANK_MASTER__", "_TEXT_NO_BANK_MYSHOP_ITEM__"}) {
            const std::u16string k(key, key + std::char_traits<char>::length(key));
            entries += u"<" + k + u">\t<" + k + u">\n";
        }
        TextTable::GetInstance()->ParseEntries(entries);
        ResetBankState();
        InstallBank();  // the screen and the drops it takes
        ResetInventoryPanelState();
        ResetPopupMenus();
        g_PersonalShopListing.ResetListedSources();
        GetSystemMessageList().Clear();
        SetClickDelay(0);
        // Pages 0 and 1 exist for the user and page 2 does not; the expiry test relies on this for
        // its last case.
        me->inventoryPages = 2;
        GAME_SUN = kStateZone;
    }
    void TearDown() override {
        ResetBankState();
        ResetInventoryPanelState();
        ResetPopupMenus();
        g_PersonalShopListing.ResetListedSources();
        ResetInputState();
        SetClickDelay(0);
        GetSystemMessageList().Clear();
        SetQuitFlag(false);  // the bank's sheet is not in the test's folder
        PlayFixture::TearDown();
    }
    // Copies the bodies in the order of Requests(), so one comparison checks content, number and
    // order of what was sent.
    std::vector<Bytes> Bodies() const {
        std::vector<Bytes> out;
        for (const SentRequest& r : Requests()) out.push_back(r.body);
        return out;
    }
    // Sets the state of a frame in which the button has just gone up. The click lock is left as it
    // is, which lets a test play a release that falls into the lock; ReleaseOn clears it first.
    static void Release(int x, int y) {
        g_MouseX = x;
        g_MouseY = y;
        g_MouseDown = 0;
        g_MouseClicked = 1;
    }
    static void Cell(const ItemGrid& grid, int i, int& x, int& y) {
        grid.Cell(i, x, y);
        // The grid gives the position of the cell; 20 pixels further right and down the point lies
        // inside it rather than on its edge.
        x += 20;
        y += 20;
    }
    // A release over a cell of a grid, the click lock run out.
    static void ReleaseOn(const ItemGrid& grid, int i) {
        int x = 0, y = 0;
        Cell(grid, i, x, y);
        SetClickDelay(0);
        Release(x, y);
    }
    // Sets the state and the ready flag by hand instead of calling OpenBank, so the contents
    // request {117, 1} does not show up among the bodies a test compares.
    void ReadyBank() {
        GAME_SUN = kStateBank;
        g_BankStore.contentsReady = 1;
    }
    static void BankItem(int slot, int index, int count = 1) {
        g_BankStore.items[slot].Bind(index);
        g_BankStore.items[slot].SetCount(count);
    }
    static void BankCard(int slot, int grade) {
        g_BankStore.cards[slot].SetKind(0);
        g_BankStore.cards[slot].SetGrade(grade);
    }
};

// ---- opening

TEST_F(BankScreenTest, OpeningTwiceAsksForTheContentsOnce) {
    OpenBank();
    EXPECT_EQ(GAME_SUN, kStateBank);
    GAME_SUN = kStateZone;
    // g_BankStore.requested is still set from the first visit, so this call switches the screen
    // but sends nothing. Clearing the flag is what brings the second request.
    OpenBank();
    EXPECT_EQ(Bodies(), (std::vector<Bytes>{{117, 1}}));
    // the channel change makes the next visit ask again
    g_BankStore.requested = 0;
    OpenBank();
    EXPECT_EQ(Bodies().size(), 2u);
}

TEST_F(BankScreenTest, TheExpiryNamesTheLatestKeyByDayAndHour) {
    EXPECT_EQ(BankKeyExpiryText(), "");
    struct Key {
        int page, slot, index;
        int64_t end;
    };
    struct Case {
        const char* name;
        std::vector<Key> keys;
        std::string text;
    };
    // Keys are ranked by day and hour, without the minutes: 9:05 and 9:59 on the same day tie, and
    // the key met first, on page 0, keeps its 9:05. The hour is printed without a leading zero,
    // the minutes with two digits.
    const Case cases[] = {
        {"one key", {{0, 3, kKey, LocalTime(2026, 5, 7, 9, 5)}}, "2026/5/7 by 9:05"},
        {"a later day wins",
         {{0, 3, kKey, LocalTime(2026, 5, 7, 9, 5)}, {1, 0, kOtherKey, LocalTime(2026, 5, 8, 1, 0)}},
         "2026/5/8 by 1:00"},
        {"the same day and hour: the first found keeps its minutes",
         {{0, 3, kKey, LocalTime(2026, 5, 7, 9, 5)}, {1, 0, kOtherKey, LocalTime(2026, 5, 7, 9, 59)}},
         "2026/5/7 by 9:05"},
        {"a page the user does not have", {{2, 0, kKey, LocalTime(2027, 1, 1, 0, 0)}}, ""},
    };
    for (const Case& c : cases) {
        // The inventory is emptied before each case, otherwise a later key of an earlier case
        // would win.
        for (auto& page : me->inventory)
            for (Item& it : page) it.Reset();
        for (const Key& k : c.keys) Put(k.page, k.slot, k.index).GetEndTime() = k.end;
        EXPECT_EQ(BankKeyExpiryText(), c.text) << c.name;
    }
    // OpenBank stores the expiry text in the bank's state. The last case left one key on page 2,
    // which the user does not have, so the stored text is empty.
    OpenBank();
    EXPECT_EQ(g_BankStore.expiryText, "");
}

// ---- the key tests of the requests

TEST_F(BankScreenTest, DepositsNeedAKeyWithdrawalsOnlyOntoAnOccupiedSlot) {
    // Inventory slot 1 of page 0 and card box slot 2 are now occupied; the steps that withdraw
    // onto them are refused because of this.
    Put(0, 1, kGem);
    me->cards[2].SetKind(0);
    // One request tried without a key. For items, a and b are the source page and slot, c and d
    // the target page and slot; for cards, a is the source and b the target. sent is both the
    // expected return value and whether a request goes out, box whether the message box names the
    // missing key.
    struct Step {
        const char* name;
        bool card;
        int sub, a, b, c, d;
        bool sent, box;
    };
    const Step noKey[] = {
        {"deposit item", false, 2, 0, 1, 0, 5, false, true},
        {"deposit card", true, 3, 2, 5, 0, 0, false, true},
        {"withdraw onto an occupied slot", false, 4, 0, 5, 0, 1, false, false},
        {"withdraw onto an empty slot", false, 4, 0, 5, 0, 2, true, false},
        {"card onto an occupied box slot", true, 5, 5, 2, 0, 0, false, false},
        {"card onto an empty box slot", true, 5, 5, 3, 0, 0, true, false},
        {"move inside", false, 6, 0, 5, 0, 6, true, false},
        {"card inside", true, 7, 5, 6, 0, 0, true, false},
    };
    for (const Step& s : noKey) {
        // Cleared for each step, so a box left by an earlier refused deposit is not taken for one
        // of this step.
        g_MessageBox = MessageBoxState{};
        const size_t before = Requests().size();
        const bool left = s.card ? RequestBankCardMove(s.sub, s.a, s.b) : RequestBankItemMove(s.sub, s.a, s.b, s.c, s.d);
        EXPECT_EQ(left, s.sent) << s.name;
        EXPECT_EQ(Requests().size(), before + (s.sent ? 1 : 0)) << s.name;
        EXPECT_EQ(BoxText(), s.box ? "_TEXT_NO_BANK_MASTER__" : "") << s.name;
    }
    // A key on the second page is enough. The deposit now goes out, and so does the card
    // withdrawal onto the occupied box slot 2 that was refused above.
    Put(1, 9, kKey);
    EXPECT_TRUE(RequestBankItemMove(2, 0, 1, 0, 5));
    EXPECT_TRUE(RequestBankCardMove(5, 5, 2));
    EXPECT_EQ(Bodies().back(), (Bytes{117, 5, 5, 0, 2, 0}));
}

// ---- dragging bank items

TEST_F(BankScreenTest, ABankItemMovesInsideTheBankAtOnce) {
    ReadyBank();
    BankItem(4, kGem, 3);
    const ItemGrid& bank = g_ItemScreenLayout.upperBank;
    ReleaseOn(bank, 4);
    UpdateBank();
    EXPECT_EQ(g_BankStore.itemDrag, 1);
    EXPECT_EQ(g_InventoryPanel.selection, 4);
    // a release during the click lock keeps the drag going
    int x = 0, y = 0;
    Cell(bank, 60, x, y);
    Release(x, y);
    UpdateBank();
    EXPECT_EQ(g_BankStore.itemDrag, 1);
    // ReleaseOn clears the lock first, so the same release that was ignored a moment ago now drops
    // the item.
    ReleaseOn(bank, 60);
    UpdateBank();
    EXPECT_EQ(g_BankStore.itemDrag, 0);
    // The move shows in the bank's own slots at once, count included, without waiting for an
    // answer; the request carries source slot 4 and target slot 60.
    EXPECT_EQ(g_BankStore.items[60].GetCount(), 3);
    EXPECT_TRUE(g_BankStore.items[4].IsEmpty());
    EXPECT_EQ(Bodies(), (std::vector<Bytes>{{117, 6, 0, 0, 4, 0, 0, 0, 60, 0}}));
}

TEST_F(BankScreenTest, ABankItemGoesOnlyOntoAnEmptyInventorySlotAndOtherwiseStays) {
    ReadyBank();
    BankItem(0, kSword);
    Put(0, 0, kGem);
    // Marks inventory slot 2 of page 0 as listed in the personal shop. The slot itself is empty,
    // so the listing alone must make the drop fail.
    g_PersonalShopListing.itemPage[0] = 0;
    g_PersonalShopListing.itemSlot[0] = 2;
    const ItemGrid& inventory = g_ItemScreenLayout.inventory;
    struct Case {
        const char* name;
        int x, y;  // -1: the inventory cell of the slot in x
        bool sent;
    };
    const Case cases[] = {
        {"outside both grids", 5, 590, false},
        {"an occupied slot", 0, -1, false},
        {"a slot the personal shop lists", 2, -1, false},
        {"an empty slot", 3, -1, true},
    };
    // Each case picks the sword up again from bank cell 0, which works because a withdrawal does
    // not empty the bank slot by itself, whether it was refused or sent.
    for (const Case& c : cases) {
        ReleaseOn(g_ItemScreenLayout.upperBank, 0);
        UpdateBank();
        ASSERT_EQ(g_BankStore.itemDrag, 1) << c.name;
        if (c.y < 0) ReleaseOn(inventory, c.x);
        else {
            SetClickDelay(0);
            Release(c.x, c.y);
        }
        UpdateBank();
        EXPECT_EQ(g_BankStore.itemDrag, 0) << c.name;
        EXPECT_EQ(Requests().size(), c.sent ? 1u : 0u) << c.name;
        EXPECT_EQ(g_BankStore.items[0].GetIndex(), kSword) << c.name << ": the slot keeps it until the answer";
    }
    // Of the four drops just the last one sent something: sub-code 4, bank slot 0 to inventory
    // slot 3.
    EXPECT_EQ(Bodies(), (std::vector<Bytes>{{117, 4, 0, 0, 0, 0, 0, 0, 3, 0}}));
    EXPECT_EQ(g_InventoryPanel.dropSlot, 3);
    const SystemMessage* m = GetSystemMessageList().First();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->text, "_TEXT_NO_BANK_MYSHOP_ITEM__");
}

TEST_F(BankScreenTest, NothingIsPickedUpWhileAMenuIsOpenOrBeforeTheContentsCame) {
    GAME_SUN = kStateBank;
    BankItem(1, kGem);
    ReleaseOn(g_ItemScreenLayout.upperBank, 1);
    UpdateBank();
    EXPECT_EQ(g_BankStore.itemDrag, 0) << "the contents transfer has not ended";
    g_BankStore.contentsReady = 1;
    OpenMenu(30);
    ReleaseOn(g_ItemScreenLayout.upperBank, 1);
    // The handler is called directly to show that it uses up the click even when the open menu
    // keeps it from picking anything up.
    HandleBankItemInput();
    EXPECT_EQ(g_BankStore.itemDrag, 0);
    EXPECT_FALSE(MouseClicked()) << "the release is taken";
}

// ---- deposits from the inventory panel

TEST_F(BankScreenTest, AnInventoryItemOrCardDroppedOnTheBankIsDepositedWithAKey) {
    ReadyBank();
    Put(0, 4, kGem, 2);
    // Deposits need a key, so one lies on page 1, out of the way of the item dragged from page 0.
    Put(1, 0, kKey);
    me->cards[3].SetKind(0);
    BankItem(1, kSword);
    struct Case {
        const char* name;
        bool card;
        int bankCell;
        Bytes sent;  // empty: nothing
    };
    const Case cases[] = {
        {"an item onto an occupied bank cell", false, 1, {}},
        {"an item onto an empty bank cell", false, 7, {117, 2, 0, 0, 4, 0, 0, 0, 7, 0}},
        {"a card onto a bank card cell", true, 5, {117, 3, 3, 0, 5, 0}},
    };
    for (const Case& c : cases) {
        const size_t before = Requests().size();
        int x = 0, y = 0;
        (c.card ? g_ItemScreenLayout.cardBox : g_ItemScreenLayout.inventory).Cell(c.card ? 3 : 4, x, y);
        SetClickDelay(0);
        Release(x + 20, y + 20);
        // Both handlers run in each round, whichever kind is dragged. The first pair of calls
        // picks up, the second pair drops on the bank.
        HandleCardSlotInput(0);
        HandleInventorySlotInput(0);
        ASSERT_TRUE(c.card ? g_InventoryPanel.cardHeld : g_InventoryPanel.itemHeld) << c.name;
        ReleaseOn(c.card ? g_ItemScreenLayout.lowerBank : g_ItemScreenLayout.upperBank, c.bankCell);
        HandleCardSlotInput(0);
        HandleInventorySlotInput(0);
        if (c.sent.empty()) {
            EXPECT_EQ(Requests().size(), before) << c.name;
        }
        else EXPECT_EQ(Bodies().back(), c.sent) << c.name;
        // The held flags are cleared by hand, so the next case begins with a pick-up whatever this
        // drop left behind.
        g_InventoryPanel.itemHeld = g_InventoryPanel.cardHeld = false;
    }
}

// ---- dragging bank cards

TEST_F(BankScreenTest, ACardReleasedDuringTheLockEndsTheDragWithoutAMove) {
    ReadyBank();
    BankCard(2, 4);
    const ItemGrid& cards = g_ItemScreenLayout.lowerBank;
    ReleaseOn(cards, 2);
    UpdateBank();
    ASSERT_EQ(g_BankStore.cardDrag, 1);
    int x = 0, y = 0;
    Cell(cards, 9, x, y);
    // Unlike an item, which stays on the mouse when released during the lock, a card is let go
    // here and remains in its old cell.
    Release(x, y);  // the lock of the pick-up still runs
    UpdateBank();
    EXPECT_EQ(g_BankStore.cardDrag, 0);
    EXPECT_TRUE(Requests().empty());

    ReleaseOn(cards, 2);
    UpdateBank();
    ReleaseOn(cards, 9);
    UpdateBank();
    EXPECT_EQ(g_BankStore.cards[9].GetGrade(), 4);
    EXPECT_TRUE(g_BankStore.cards[2].IsEmpty());
    // and out onto the card box
    ReleaseOn(cards, 9);
    UpdateBank();
    ReleaseOn(g_ItemScreenLayout.cardBox, 7);
    UpdateBank();
    // The first request moves the card inside the bank from 2 to 9, the second takes it from 9 to
    // card box slot 7. No key is held, so the second goes out because that box slot is empty.
    EXPECT_EQ(Bodies(), (std::vector<Bytes>{{117, 7, 2, 0, 9, 0}, {117, 5, 9, 0, 7, 0}}));
}

TEST_F(BankScreenTest, EscapeLeavesForTheZoneAndDropsTheDrag) {
    ReadyBank();
    g_BankStore.itemDrag = 1;
    g_KeyPressed[VK_ESCAPE] = 1;
    UpdateBank();
    EXPECT_EQ(GAME_SUN, kStateZone);
    EXPECT_EQ(g_BankStore.itemDrag, 0);
    // Escape is used up by the bank, so a later check of the key finds no press.
    EXPECT_FALSE(KeyPressed(VK_ESCAPE));
}

TEST_F(BankScreenTest, TheSortButtonsAskForTheBankSorts) {
    ReadyBank();
    Game game;
    Game* saved = g_pGame;
    // g_pGame points to a local object until the end of the loop and must be put back before that
    // object goes out of scope.
    g_pGame = &game;
    me->zone = 0;  // a place where sorting is allowed
    std::vector<int> modes;
    // The first point asks for sort mode 3, the second for mode 4.
    for (auto [x, y] : {std::pair{200, 90}, {430, 380}}) {
        clock.Advance(1000);
        Release(x, y);
        UpdateBank();
        modes.push_back(game.sortMode);
        CloseAllMenus();
    }
    g_pGame = saved;
    EXPECT_EQ(modes, (std::vector<int>{3, 4}));
}

// Draws the bank screen from the sample game folder into a picture file (a
// PPM at TB_SHOT) to look at. Run on purpose:
//   TB_SHOT=/tmp/bank.ppm test_items --gtest_also_run_disabled_tests --gtest_filter='*DrawTheBankForAPicture*'
TEST_F(BankScreenTest, DISABLED_DrawTheBankForAPicture) {
    const std::string shot = ScreenPicture::ShotPath();
    ASSERT_FALSE(shot.empty());
    ScreenPicture picture;
    LoadItemPictures();
    Put(0, 0, kKey).GetEndTime() = LocalTime(2027, 3, 9, 18, 30);  // bound by the test's table
    ItemInfoTable sample;
    ASSERT_GE(sample.Load(kItemInfoFile), 0);
    // The item lookups now use a local table. The test's own table is lent again at the end,
    // before this one is destroyed.
    LendItemTable(&sample);
    int slot = 0;
    for (const auto& [index, info] : sample.GetAll()) {
        if (slot >= 20) break;
        // Steps of three spread the items over the grid with gaps, to slots 0, 3, 6 and so on,
        // wrapping at the number of slots; the counts run from 1 to 4.
        g_BankStore.items[slot * 3 % kBankItemSlots].Bind(index);
        g_BankStore.items[slot * 3 % kBankItemSlots].SetCount(slot % 4 + 1);
        ++slot;
    }
    for (int i = 0; i < 9; ++i) {
        Card& c = g_BankStore.cards[i * 2];
        c.SetKind(i % 3 == 2 ? 1 : 0);
        c.SetGrade(i % 6);
        c.SetCharacter(i % 6);
        c.SetName("card");
    }
    me->inventoryPages = 2;
    OpenBank();
    // No answer arrives in this test, so the contents are declared complete by hand after opening.
    g_BankStore.contentsReady = 1;
    const char* mouse = std::getenv("TB_MOUSE");  // "x y": the cell under the mouse shows its tooltip
    g_MouseX = 600;
    g_MouseY = 590;
    // sscanf leaves a number it cannot read untouched: "120" alone moves x and keeps y at 590.
    if (mouse) std::sscanf(mouse, "%d %d", &g_MouseX, &g_MouseY);
    DrawBank();
    EXPECT_TRUE(picture.Write(shot));
    LendItemTable(&tables.items);
    ReleaseItemPictures();
}

}  // namespace
