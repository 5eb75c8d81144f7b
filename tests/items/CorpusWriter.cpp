// Writes the seed corpus of the item-table fuzz target with our own writers.
// Run on purpose:
//   test_items --gtest_also_run_disabled_tests --gtest_filter='*WriteItemTableSeeds*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../../tools/make_sample/ItemPlan.h"
#include "items/ItemTableWriter.h"
#include "support/SeedCorpus.h"

namespace {
// The seed starts with one byte for the kind of table: 0 items, 1 buffs, 2 shop list, 3 gold-bar
// list. It is passed as a char, so that even '\0' becomes a real first byte and does not end the
// string.
void Put(const std::string& name, char kind, const std::string& text) {
    WriteSeed("item_tables_fuzz", name, kind + text);
}
}  // namespace

TEST(Corpus, DISABLED_WriteItemTableSeeds) {
    // Without the source folder in the environment the test stops here, before a seed is written.
    ASSERT_NE(std::getenv("TB_SOURCE_DIR"), nullptr);
    std::string text;
    ASSERT_TRUE(FormatItemInfoText(item_plan::Items(), text));
    Put("items", '\0', text);
    ASSERT_TRUE(FormatBuffInfoText(item_plan::Buffs(), text));
    Put("buffs", '\1', text);
    ASSERT_TRUE(FormatShopItemListText(item_plan::ShopGroups(), text));
    Put("shop", '\2', text);
    ASSERT_TRUE(FormatGoldBarShopListText(item_plan::GoldBarGroups(), text));
    Put("goldbar", '\3', text);
    // Odd input written by hand: a lower-case tag, a repeated index, a price without a number,
    // doubled carriage returns, and a last record that ends inside a quoted name.
    Put("items_quirks", '\0',
        "*item_info\n{\n*INDEX 4\n*STATE 2\n}\n*ITEM_INFO\n{\n*INDEX 4\n*NAME \"\"\n*CHARACTER -2\n*PRICE\n"
        "*OPTION 4 -5 5 0.5\n*OPTION 4 1 1 1\n*BUFF_INDEX 65535\n}\r\r\n*ITEM_INFO\n{\n*INDEX 4\n*NAME \"x\n");
    // EFFECT 3 is given twice, and the second record repeats index 1 and is never closed.
    Put("buffs_quirks", '\1', "*BUFF_INFO\n{\n*INDEX 1\n*EFFECT 3 -1\n*EFFECT 3 4\n*CASHBUFF 7\n}\n*BUFF_INFO\n{\n*INDEX 1\n");
    Put("gold_quirks", '\3', "*ITEM_LIST\n{\n*INDEX 2\n*ITEM_LIST 5 1\n*ITEM_LIST 5 9\n*ITEM_LIST 6\n}\n*ITEM_LIST\n{\n*INDEX 2\n}\n");
}
