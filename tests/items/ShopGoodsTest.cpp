/*
 * Checks how the goods list of a shop tab is built from the item definitions: which items it holds
 * and in which order, how they are paged, and which variants each offers. A test lends a set of
 * definitions to the tables, calls Build for a tab and then reads the result from the global
 * g_ShopGoods and the paging variables. The lent tables have to be in place before Build runs.
 * Since the results live in globals, they are reset before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/CashShopState.h"
#include "items/InventoryPanelState.h"
#include "items/ItemFixture.h"
#include "items/ShopGoods.h"
#include "support/ItemStateReset.h"
#include "ui/UiOverlays.h"

namespace {

std::string Goods(std::initializer_list<int> items, int tab, const std::string& more = "") {
    std::string text;
    for (int i : items) text += ItemRecord(i, "*SHOP_TAB " + std::to_string(tab) + "\n" + more);
    return text;
}

class ShopGoodsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetShopGoods();
        ResetInventoryPanelState();
        ResetUiOverlays();
    }
    void TearDown() override { SetUp(); }
    // Entries of -1 are empty places and are left out. A gap between two goods would therefore not
    // show here.
    static std::vector<int32_t> Listed() {
        std::vector<int32_t> out;
        for (int32_t g : g_ShopGoods.goods)
            if (g >= 0) out.push_back(g);
        return out;
    }
    static void Build(int tab) {
        // BuildShopGoodsList takes no argument and reads the tab from the global, so the tab has
        // to be set first.
        g_ShopGoods.tab = static_cast<uint8_t>(tab);
        BuildShopGoodsList();
    }
};

TEST_F(ShopGoodsTest, ATabListsItsItemsInIndexOrderAndCountsPagesOfEight) {
    // extraPages is the number of the last page counted from 0, that is (count - 1) / 8 for a
    // filled tab: 9 and 16 items give 1, 17 give 2. An empty tab gives 0 as well.
    struct Case {
        int count, extraPages;
    } cases[] = {{0, 0}, {8, 0}, {9, 1}, {16, 1}, {17, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        std::string text = ItemRecord(50, "*SHOP_TAB 3\n") + ItemRecord(60000, "*SHOP_TAB 2\n");
        // The records are written from the highest index down, so a list in rising order cannot
        // just be the order of the text.
        for (int i = 0; i < c.count; ++i) text += ItemRecord(40000 - i, "*SHOP_TAB 2\n");
        LentTables tables(text);
        g_ShopFirstRow = 8;
        Build(2);
        ASSERT_EQ(static_cast<int>(Listed().size()), c.count);  // 60000 lies beyond the scan, 50 on another tab
        if (c.count > 1) {
            EXPECT_LT(Listed()[0], Listed()[1]);
        }
        // 40000 is above 32767, so a signed 16-bit field would make it negative and Listed would
        // drop it.
        if (c.count > 0) {
            EXPECT_EQ(Listed().back(), 40000);  // wider than 16 bits
        }
        EXPECT_EQ(g_ShopLastPage, c.extraPages);
        EXPECT_EQ(g_ShopFirstRow, 0);
        EXPECT_EQ(g_ShopRowsPerPage, kShopGoodsPerPage);
    }
}

TEST_F(ShopGoodsTest, BuildingResetsTheSelectionAndTheHeldObjects) {
    LentTables tables(Goods({10, 11}, 2));
    // Everything the build has to reset gets a different value first. Places 150 and 199 lie far
    // behind the two goods, which shows that the arrays are cleared beyond the part that is
    // refilled.
    g_InventoryPanel.selection = 7;
    g_InventoryPanel.itemHeld = g_InventoryPanel.cardHeld = g_InventoryPanel.characterCardHeld = true;
    g_InventoryPanel.heldItemLock = true;
    g_ShopGoods.goods[150] = 99;
    g_CashShop.quantities[199] = 0;
    g_CashShop.chosenQuantity = 5;
    Build(2);
    EXPECT_EQ(g_CashShop.quantities[0], 1);
    EXPECT_EQ(g_CashShop.quantities[199], 1);
    EXPECT_EQ(g_CashShop.chosenQuantity, 1);
    EXPECT_EQ(g_InventoryPanel.selection, -2);
    EXPECT_FALSE(g_InventoryPanel.itemHeld || g_InventoryPanel.cardHeld || g_InventoryPanel.characterCardHeld);
    EXPECT_FALSE(g_InventoryPanel.heldItemLock);
    EXPECT_EQ(g_ShopGoods.goods[150], -1);
    EXPECT_EQ(Listed(), (std::vector<int32_t>{10, 11}));
}

TEST_F(ShopGoodsTest, TheSetTabsListTheirFixedSetsOnly) {
    // 8600 without a shop tab and 462 outside the set stay out; tab 18's set is empty
    LentTables tables(Goods({461, 462, 464, 8601}, 9) + ItemRecord(467, "*SHOP_TAB 1\n") + ItemRecord(8600) +
                      Goods({300}, 18));
    Build(kShopTabSetOne);
    // 467 is listed although its definition names tab 1: a set tab goes by its fixed indices and
    // asks only that the item has some shop tab.
    EXPECT_EQ(Listed(), (std::vector<int32_t>{461, 464, 467, 8601}));
    Build(kShopTabSetSix);
    // 300 names tab 18 itself and still stays out, because the set decides and not the tab in the
    // definition.
    EXPECT_TRUE(Listed().empty());
    EXPECT_TRUE(IsShopSetItem(0, 358) == false);  // not defined
    EXPECT_TRUE(IsShopSetItem(4, 467) == false);
}

TEST_F(ShopGoodsTest, PeriodVariantsOfAGroupAreHiddenOnTheCashTabsOnly) {
    const std::string group5 = "*USE_PERIOD_GROUP 5\n";
    // On tab 10, 21 drops out because 20 already stands for group 5, while 30 and 31 both stay
    // since no group ties them. 194 stays although it shares group 6 with 40. Tab 2 shows all six.
    struct Case {
        int tab;
        std::vector<int32_t> want;
    } cases[] = {{10, {20, 30, 31, 40, 194}}, {2, {20, 21, 30, 31, 40, 194}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        // 20 and 21 share group 5, 30 and 31 have no group; 194 is never hidden
        LentTables tables(Goods({20, 21}, c.tab, group5) + Goods({30, 31}, c.tab) +
                          Goods({40}, c.tab, "*USE_PERIOD_GROUP 6\n") + Goods({194}, c.tab, "*USE_PERIOD_GROUP 6\n"));
        Build(c.tab);
        EXPECT_EQ(Listed(), c.want);
    }
}

TEST_F(ShopGoodsTest, VariantListsFollowTheTable) {
    struct Case {
        int item;
        std::vector<int32_t> items;
        std::vector<int16_t> amounts;
        int unit;
    } cases[] = {
        {313, {313, 321, 329}, {7, 30, 365}, kUnitDays},
        {407, {407, 415, 423}, {1, 5, -1}, kUnitDays},  // the row without a third amount
        {20038, {20038, 20039, 20040}, {1, 30, 365}, kUnitDays},
        {20199, {20199, 20200, 20201}, {1, 7, 30}, kUnitDays},
        {20085, {20085, 20086}, {7, 30}, kUnitDays},
        {20084, {}, {}, 0},  // only the odd ones
        {20174, {20174}, {30}, kUnitDays},
        {1603, {1603, 308}, {1, 3}, kUnitPieces},
        {1631, {1631, 1632, 1633}, {10, 30, 50}, kUnitPieces},
        {1910, {1910, 1911}, {1, 5}, kUnitBottles},
        {5000, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Only the item itself is defined, so its variants must come from a fixed table: 313 lists
        // 321 and 329 although neither has a definition here.
        LentTables tables(Goods({c.item}, 2));
        Build(2);
        ASSERT_EQ(g_ShopGoods.goods[0], c.item);
        EXPECT_EQ(g_ShopGoods.hasVariants[0], !c.items.empty());
        // The count goes by the items and not by the amounts: 407 has three variants although its
        // third amount is -1.
        EXPECT_EQ(g_ShopGoods.VariantCount(0), static_cast<int>(c.items.size()));
        for (size_t j = 0; j < 3; ++j) {
            EXPECT_EQ(g_ShopGoods.variantItems[0][j], j < c.items.size() ? c.items[j] : -1) << j;
            EXPECT_EQ(g_ShopGoods.variantAmounts[0][j], j < c.amounts.size() ? c.amounts[j] : -1) << j;
        }
        // The unit has a meaning only where there are variants, so it is left unchecked for 20084
        // and 5000.
        if (c.unit) {
            EXPECT_EQ(g_ShopGoods.unit[0], c.unit);
        }
    }
}

}  // namespace
