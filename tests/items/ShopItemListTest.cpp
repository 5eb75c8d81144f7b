/*
 * Checks how the two shop lists are read from text and files and how their groups answer lookups.
 * ReadText takes groups straight from a string, which the first two tests use for repeated items,
 * repeated group numbers and incomplete lines. The last test goes through files and shows that
 * Load wants an enciphered table while ReadFile also takes plain text.
 */
#include <gtest/gtest.h>

#include <string>

#include "items/ShopItemList.h"
#include "media/DataFile.h"
#include "support/TempDir.h"
#include "writers/DataFileWriter.h"

namespace {
// The same keyword opens a group and, inside the braces, adds an item to it.
std::string Group(const std::string& body) { return "*ITEM_LIST\r\n{\r\n" + body + "}\r\n"; }
using Entries = std::vector<std::pair<int32_t, int32_t>>;
}  // namespace

TEST(ShopItemList, GroupsHoldEachItemOnceAndTheFirstGroupKeepsItsIndex) {
    ShopItemList list;
    // The last group has no closing brace and is kept all the same, as the checks for group 4
    // show.
    list.ReadText(Group("*INDEX 3\n*ITEM_LIST 10\n*ITEM_LIST 11\n*item_list 10\n*OTHER 4\n") +
                  Group("*INDEX 3\n*ITEM_LIST 99\n") + Group("*ITEM_LIST 5\n*ITEM_LIST\n") +
                  "*ITEM_LIST\n{\n*INDEX 4\n*ITEM_LIST 1");
    const ShopItemGroup* g = list.FindGroup(3);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->items, (std::vector<int32_t>{10, 11}));
    EXPECT_EQ(list.GetGroups().size(), 4u);  // the second group 3 stays in the list only
    EXPECT_EQ(list.GetGroups().back()->index, 4);
    // a group without "*INDEX" goes under -1; a line without a number repeats the holder
    ASSERT_NE(list.FindGroup(-1), nullptr);
    EXPECT_EQ(list.FindGroup(-1)->items, (std::vector<int32_t>{5}));
    EXPECT_EQ(list.GetItemAt(4, 0), 1);

    EXPECT_EQ(list.Contains(3), 0);
    // The result is a status and not a truth value: 0 for a known group, -1 for an unknown one.
    EXPECT_EQ(list.Contains(7), -1);
    struct Case { int group, position, item; } cases[] = {
        {3, 0, 10}, {3, 1, 11}, {3, -1, -1}, {3, 2, -1}, {7, 0, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(list.GetItemAt(c.group, c.position), c.item) << c.group << "/" << c.position;
    // 11 stands at position 1, yet the result is 0: FindItem reports only whether the item is
    // there, not where.
    EXPECT_EQ(g->FindItem(11), 0);
    EXPECT_EQ(g->FindItem(12), -1);
}

TEST(GoldBarShopList, EntriesKeepTheFirstPrice) {
    GoldBarShopList list;
    list.ReadText(Group("*INDEX 1\n*ITEM_LIST 3001 5\n*ITEM_LIST 9 20\n*ITEM_LIST 3001 7\n*ITEM_LIST 44\n") +
                  Group("*INDEX 1\n*ITEM_LIST 1 1\n"));
    const GoldBarShopItemGroup* g = list.FindGroup(1);
    ASSERT_NE(g, nullptr);
    // a line without a price takes the last price read in the group, even a refused line's
    EXPECT_EQ(g->entries, (Entries{{3001, 5}, {9, 20}, {44, 7}}));
    EXPECT_EQ(g->GetPrice(3001), 5);
    EXPECT_EQ(g->GetPrice(2), -1);
    EXPECT_EQ(g->FindItem(9), 0);
    EXPECT_EQ(list.GetItemAt(1, 1), 9);
    // The group holds three entries, as the second 3001 was refused, so position 3 is already past
    // the end.
    EXPECT_EQ(list.GetItemAt(1, 3), -1);
    EXPECT_EQ(list.GetGroups().size(), 2u);
}

TEST(ShopLists, LoadRefusesWhatIsNotAnEncipheredGameTable) {
    TempGameDir dir;
    const std::string text = Group("*INDEX 0\n*ITEM_LIST 1 2\n");
    ASSERT_TRUE(WriteEncipheredAnsiFile("data/ShopItemList.dat", text));
    // Both files hold the same text, so only the enciphering can make their results differ.
    dir.Write("data/plain.dat", text);
    ShopItemList shop;
    GoldBarShopList gold;
    EXPECT_EQ(shop.Load(".\\data\\missing.dat"), -1);
    EXPECT_EQ(gold.Load(".\\data\\plain.dat"), -1);
    EXPECT_EQ(gold.ReadFile(".\\data\\missing.dat"), -1);
    EXPECT_EQ(gold.ReadFile(".\\data\\plain.dat"), 0);
    EXPECT_EQ(gold.FindGroup(0)->GetPrice(1), 2);
    // Loading through the constant also checks that it names the path written above.
    EXPECT_EQ(shop.Load(kShopItemListFile), 0);
    EXPECT_EQ(shop.GetItemAt(0, 0), 1);
}
