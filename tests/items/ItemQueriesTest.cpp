/*
 * Checks the queries over bags, worn items, bank and cards, and the fixed item tables, against
 * small set-ups with known answers. The player tests write items straight into the local player's
 * pages, equipment and the bank store, then ask. Answers come back as return values, through
 * reference arguments, or in g_FoundItemPage and g_FoundItemSlot, which a later search can
 * overwrite and which are therefore read right after the call. The table tests need no player and
 * compare rows of ids with expected results.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "items/BankState.h"
#include "items/ItemAniTables.h"
#include "items/ItemUseTables.h"
#include "items/PlayFixture.h"
#include "player/ItemQueries.h"
#include "player/PlayerSeams.h"
#include "support/ItemStateReset.h"
#include "support/SeamOverride.h"

namespace {
// Builds one definition text with a record per id, each allowing a stack of 99, well above the
// counts put into slots here.
std::string Stackable(std::initializer_list<int> items) {
    std::string t;
    for (int i : items) t += ItemRecord(i, "*MAX_ITEM_COUNT 99\n");
    return t;
}

class ItemQueries : public PlayFixture {
protected:
    ItemQueries() : PlayFixture(Stackable({500, 501, 193, 20195, 20023, 20209, 1629, 8292})) {}
    // The bank store is global, so it is emptied here and again in TearDown(); a copy left behind
    // would raise the totals of a later test.
    void SetUp() override {
        PlayFixture::SetUp();
        ResetBankState();
    }
    void TearDown() override {
        ResetBankState();
        PlayFixture::TearDown();
    }
};
}  // namespace

TEST_F(ItemQueries, CountsAndPlacesOfAnItem) {
    Put(0, 4, 500, 5);
    Put(2, 9, 500, 3);
    EXPECT_TRUE(HasItemCount(500, 8, false));
    // The stacks add up across pages, 5 + 3 = 8, so 8 is the highest count that still passes.
    EXPECT_FALSE(HasItemCount(500, 9, false));
    int page = 0, slot = 0;
    FindInventorySlot(500, page, slot);
    EXPECT_EQ(page, 2);  // the last page that holds it
    EXPECT_EQ(slot, 9);
    // A failed search writes -1 to both arguments, replacing the 2 and 9 left by the search
    // before.
    FindInventorySlot(501, page, slot);
    EXPECT_EQ(page, -1);
    EXPECT_EQ(slot, -1);
    EXPECT_TRUE(InventorySlotHasItem(0, 4, 500));
    EXPECT_FALSE(InventorySlotHasItem(0, 4, 501));
    Put(1, 0, 501, 0);
    EXPECT_FALSE(InventorySlotHasItem(1, 0, 501));  // an empty stack
    EXPECT_FALSE(InventorySlotHasItem(5, 0, 500));
    EXPECT_EQ(CountUserItem(0, 500), 8);
    EXPECT_EQ(CountUserItem(411, 500), 0);
    EXPECT_EQ(CountUserItem(-1, 500), 0);
}

TEST_F(ItemQueries, WornCopiesCountForEveryFighterTypeAndTheBankOnce) {
    // With worn copies included the total is 1 in the bag, 2 for the item worn by type 3 and 1 for
    // type 24, which makes 4. The bank copy below raises it to 5. With false as the last argument
    // only the bag's 1 counts, so asking for 2 fails throughout.
    Put(0, 0, 500, 1);
    me->equipment[3][6].Bind(500);  // worn by fighter type 3 and, as its base, type 15: two
    me->equipment[24][6].Bind(500);
    EXPECT_FALSE(HasItemCount(500, 2, false));
    EXPECT_TRUE(HasItemCount(500, 4, true));
    EXPECT_FALSE(HasItemCount(500, 5, true));
    g_BankStore.items[kBankItemSlots - 1].SetIndexUnchecked(500);
    EXPECT_TRUE(HasItemCount(500, 5, true));
    EXPECT_FALSE(HasItemCount(500, 6, true));
    EXPECT_FALSE(HasItemCount(500, 2, false));
}

TEST_F(ItemQueries, ThePotionsAKnockOutOffers) {
    Put(3, 11, 20195);
    EXPECT_TRUE(HasLifePotion());
    EXPECT_EQ(g_FoundItemPage, 3);
    EXPECT_EQ(g_FoundItemSlot, 11);
    EXPECT_FALSE(HasSageRevivalPotion());

    me->inventory[3][11].Reset();
    Put(1, 1, 20023);
    EXPECT_FALSE(HasLifePotion());
    EXPECT_TRUE(HasSageRevivalPotion());

    // the first of several stacks is remembered
    Put(1, 3, 193);
    // Put second but on the lower page, so the result (0, 7) shows that page order decides and not
    // the order of adding. FindInventorySlot() above reports the last page instead.
    Put(0, 7, 193);
    EXPECT_TRUE(FindInventoryItem(193));
    EXPECT_EQ(g_FoundItemPage, 0);
    EXPECT_EQ(g_FoundItemSlot, 7);
}

TEST_F(ItemQueries, BalloonAndTravelItemsAndFreeRoom) {
    EXPECT_FALSE(HasChatBalloonItem());
    Put(0, 0, 20209, 0);  // found by its index alone
    EXPECT_TRUE(HasChatBalloonItem());
    me->inventory[0][0].Reset();
    Put(0, 0, 1629, 0);  // counted: an empty stack is not enough
    EXPECT_FALSE(HasChatBalloonItem());
    Put(0, 0, 1629, 1);
    EXPECT_TRUE(HasChatBalloonItem());
    EXPECT_FALSE(HasWorldMapTravelItem());
    Put(4, 29, 8292, 2);
    EXPECT_TRUE(HasWorldMapTravelItem());

    EXPECT_TRUE(HasFreeInventorySlot());
    // One empty slot would be enough for a true answer, so each slot of each page is filled.
    for (auto& page : me->inventory)
        for (Item& it : page) it.Bind(500);
    EXPECT_FALSE(HasFreeInventorySlot());

    EXPECT_TRUE(HasFreeCardSlots(30));
    // Giving one card a kind takes up its slot: 30 free become 29, so a request for 30 fails and
    // one for 29 passes.
    me->cards[4].SetKind(kCardNormal);
    EXPECT_FALSE(HasFreeCardSlots(30));
    EXPECT_TRUE(HasFreeCardSlots(29));
}

TEST(ItemTables, PetAndMobileAnimations) {
    EXPECT_EQ(GetPetAniIndex(2000), 16);
    EXPECT_EQ(GetMobileAniIndex(2000), 22);
    EXPECT_EQ(GetPetAniIndex(20175), 14);
    EXPECT_EQ(GetPetAniIndex(2004), 39);
    EXPECT_EQ(GetMobileAniIndex(20178), 26);
    EXPECT_EQ(GetMobileAniIndex(1506), 14);
    EXPECT_EQ(GetPetAniIndex(9), -1);
    EXPECT_EQ(GetMobileAniIndex(6), -1);
    struct Case {
        int index, group;
        bool pet, mobile;
    };
    // The group matters as much as the index: 16 is a pet in group 0, a mobile in group 3 and
    // neither in group 4, while 35 in group 2 is both.
    const Case cases[] = {
        {16, 0, true, false}, {36, 0, true, false}, {17, 1, true, false}, {32, 1, true, false},
        {32, 0, false, true}, {22, 0, false, true}, {28, 1, false, true}, {35, 2, true, true},
        {5, 3, true, true},   {16, 3, false, true}, {16, 4, false, false}, {23, 1, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsGrowthPetAni(c.index, c.group), c.pet) << c.index << "/" << c.group;
        EXPECT_EQ(IsGrowthPetMobileAni(c.index, c.group), c.mobile) << c.index << "/" << c.group;
    }
}

TEST(ItemTables, RecoveryAmountsAndDirectCashItems) {
    struct Case {
        int32_t item;
        bool known;
        int32_t hp, ki;
        bool group;
    };
    const Case cases[] = {
        {0, true, 3000, 0, false},     {1, true, 3000, 0, true},       {2, true, 0, 100, false},
        {5, true, 3000, 100, true},    {139, true, 3013, 0, false},    {141, true, 3013, 0, false},
        {1009, true, 0, 200, true},    {1010, true, 10000, 200, false}, {5071, true, 30000, 0, false},
        {5076, true, 30000, 300, true}, {6, false, 0, 0, false},        {140, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        // The outputs start with values no unknown item may leave behind: for 6 and 140 the call
        // must return false and still write 0, 0 and false.
        int32_t hp = -1, ki = -1;
        bool group = true;
        EXPECT_EQ(GetRecoveryItemAmounts(c.item, hp, ki, group), c.known) << c.item;
        EXPECT_EQ(hp, c.hp) << c.item;
        EXPECT_EQ(ki, c.ki) << c.item;
        EXPECT_EQ(group, c.group) << c.item;
    }
    for (int32_t item : {1014, 1633, 5042, 5067, 20010, 20015, 20021, 20152, 20174, 20212})
        EXPECT_TRUE(IsDirectUseCashItem(item)) << item;
    // Several of these sit right beside an accepted id, such as 1634 after 1633 and 20213 after
    // 20212, to pin down where acceptance ends.
    for (int32_t item : {1013, 1634, 5068, 20011, 20016, 20023, 20213}) EXPECT_FALSE(IsDirectUseCashItem(item)) << item;
    EXPECT_TRUE(IsAirMobileAni(GetMobileAniIndex(5126)));
    EXPECT_FALSE(IsAirMobileAni(GetMobileAniIndex(9)));
}
