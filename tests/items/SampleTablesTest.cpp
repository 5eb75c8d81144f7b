#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "../../tools/make_sample/CashShopPlan.h"
#include "../../tools/make_sample/FighterGoodsPlan.h"
#include "../../tools/make_sample/HeldGoodsPlan.h"
#include "../../tools/make_sample/ItemArt.h"
#include "../../tools/make_sample/ItemPlan.h"
#include "../../tools/make_sample/RevealPlan.h"
#include "../../tools/make_sample/RidePlan.h"
#include "../../tools/make_sample/ShopPlan.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "platform/TextCodec.h"
#include "writers/game/ItemTableWriter.h"
#include "support/SameItemDefinition.h"
#include "support/TempDir.h"

namespace {

// Runs the body inside the sample game folder.
class SampleGameDir : public ::testing::Test {
protected:
    void SetUp() override {
        in_ = std::make_unique<InGameFolder>();
        ASSERT_TRUE(in_->ok());
    }
    void TearDown() override { in_.reset(); }
    std::unique_ptr<InGameFolder> in_;
};

template <class Map, class Record>
void ExpectSame(const Map& read, const std::vector<Record>& written) {
    ASSERT_EQ(read.size(), written.size());
    for (const Record& r : written) {
        auto it = read.find(r.GetIndex());
        ASSERT_NE(it, read.end()) << r.GetIndex();
        EXPECT_TRUE(*it->second == r) << r.GetIndex();
    }
}

}  // namespace

TEST_F(SampleGameDir, ItemTablesReadBackAsWritten) {
    ItemInfoTable items;
    ASSERT_EQ(items.Load(kItemInfoFile), 0);
    std::vector<ItemInfo> planned = item_plan::Items();
    for (const ItemInfo& g : shop_plan::Goods()) planned.push_back(g);  // the NPC shops' goods
    for (const ItemInfo& g : cash_shop_plan::Goods()) planned.push_back(g);  // the cash shop's goods
    for (const ItemInfo& g : held_goods::Articles()) planned.push_back(g);   // what opens screens once held
    for (const ItemInfo& g : ride_plan::Articles()) planned.push_back(g);    // what is ridden and grown
    for (const ItemInfo& g : fighter_goods::Items()) planned.push_back(g);   // what the fighters use in play
    for (const reveal_plan::Opener& o : reveal_plan::kOpeners) {              // what opens a reveal, once
        const bool there = std::any_of(planned.begin(), planned.end(),
                                       [&](const ItemInfo& p) { return p.Base().index == o.index; });
        if (!there) planned.push_back(reveal_plan::OpenerItem(o));
    }
    ASSERT_EQ(items.GetAll().size(), planned.size());
    for (const ItemInfo& p : planned) {
        const ItemInfo* got = items.Find(p.Base().index);
        ASSERT_NE(got, nullptr) << p.Base().index;
        EXPECT_TRUE(SameDefinition(*got, p)) << p.Base().index;
    }

    BuffInfoTable buffs;
    ASSERT_EQ(buffs.Load(kBuffDefineFile), 0);
    std::vector<BuffInfo> plannedBuffs = item_plan::Buffs();
    for (const BuffInfo& b : fighter_goods::Buffs()) plannedBuffs.push_back(b);
    ExpectSame(buffs.GetAll(), plannedBuffs);
    // every buff an item grants is defined
    for (const ItemInfo& p : planned) {
        if (p.Base().buffIndex != -1) {
            EXPECT_NE(buffs.Find(p.Base().buffIndex), nullptr) << p.Base().index;
        }
    }

    ShopItemList shop;
    ASSERT_EQ(shop.Load(kShopItemListFile), 0);
    const auto shopPlan = item_plan::ShopGroups();
    ASSERT_EQ(shop.GetGroups().size(), shopPlan.size());
    for (const ShopItemGroup& g : shopPlan) {
        ASSERT_NE(shop.FindGroup(g.index), nullptr);
        EXPECT_EQ(*shop.FindGroup(g.index), g);
        for (int32_t item : g.items) EXPECT_EQ(items.Contains(item), 1) << item;
    }

    GoldBarShopList gold;
    ASSERT_EQ(gold.Load(kGoldBarShopListFile), 0);
    auto goldPlan = item_plan::GoldBarGroups();
    for (const GoldBarShopItemGroup& g : cash_shop_plan::GoldBarGroups()) goldPlan.push_back(g);
    ASSERT_EQ(gold.GetGroups().size(), goldPlan.size());
    for (const GoldBarShopItemGroup& g : goldPlan) {
        ASSERT_NE(gold.FindGroup(g.index), nullptr);
        EXPECT_EQ(*gold.FindGroup(g.index), g);
        for (const auto& e : g.entries) EXPECT_EQ(items.Contains(e.first), 1) << e.first;
    }
}

// The item boxes wrap by bytes (a Korean character 16 pixels, others 6), the
// character that crosses the width staying on its line, past the box's edge:
// a sample text breaks its lines only at "|", between words, every line
// within the narrowest box that shows it (DISCRIPTION the purchase menu's 125
// pixels, USE_DISCRIPTION the tooltips' 200).
namespace {
// The first line the width breaks (UTF-8), "" when none.
std::string BrokenLine(const std::string& text, int width) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t bar = text.find('|', start);
        if (bar == std::string::npos) bar = text.size();
        const WrappedText w = WrapText(0, width, std::string_view(text).substr(start, bar - start), 0);
        if (w.lines.size() > 1) return plat::Cp949ToUtf8(w.lines[0]);
        start = bar + 1;
    }
    return {};
}
}  // namespace

TEST_F(SampleGameDir, ItemTextsBreakTheirLinesOnlyBetweenWords) {
    ItemInfoTable items;
    ASSERT_EQ(items.Load(kItemInfoFile), 0);
    for (const auto& [index, info] : items.GetAll()) {
        EXPECT_EQ(BrokenLine(info->description, 125), "") << index;
        EXPECT_EQ(BrokenLine(info->useDescription, 200), "") << index;
    }
}

// The hints over the mix screens' empty boxes wrap the same way.
TEST_F(SampleGameDir, MixHintsBreakTheirLinesOnlyBetweenWords) {
    TextTable table;
    ASSERT_EQ(table.Load(kTextTableFile), 1);
    for (const char* key :
         {"_TEXT_CARD_MIX_EQUAL_CARD_MIX_CAN__", "_TEXT_RAISE_SPACE_IN_CARD_MIX__", "_TEXT_UPGRADE_CAN_CARD__",
          "_TEXT_CARD_CHANGE_UPCARD__", "_TEXT_CHANGESTONE_UP__", "_TEXT_CHANGESTONE_CHANGECARD__",
          "_TEXT_CARD_ADDSKILL_UPCARD__", "_TEXT_ADDSKILLSTONE_UP__", "_TEXT_ADDSKILL_CHANGECARD__",
          "_TEXT_ITEM_UPITEM__", "_TEXT_MIXSTONE_UPMIXSTONE__", "_TEXT_ENCHANTCARD_UPCARD__",
          "_TEXT_ENCHANTCARDITEM_UPITEM__", "_TEXT_ENCHANTITEM_UPITEM__", "_TEXT_ENCHANT_ITEM_UPITEM__"}) {
        const std::string text = table.GetText(key, "");
        EXPECT_NE(text, "") << key;
        EXPECT_EQ(BrokenLine(text, box_text::kMixHintWidth), "") << key;
    }
}

// The message box (280 pixels, five lines) breaks a text of the sample only
// at its "|": a long text never splits a word or loses its end.
TEST_F(SampleGameDir, MessageBoxTextsBreakTheirLinesOnlyBetweenWords) {
    TextTable table;
    ASSERT_EQ(table.Load(kTextTableFile), 1);
    int boxes = 0;
    for (const auto& [key, text] : table.Entries()) {
        if (key.rfind("_TEXT_MSGBOX_", 0) != 0) continue;
        ++boxes;
        char lines[kBoxLinesFilled][kBoxLineSize];
        SplitTextIntoBoxLines(0, 0, 280, 0, text.c_str(), lines);
        std::string shown = lines[0];
        for (int i = 1; i < kBoxLinesFilled && lines[i][0]; ++i) shown += std::string("|") + lines[i];
        EXPECT_EQ(plat::Cp949ToUtf8(shown), plat::Cp949ToUtf8(text)) << key;
    }
    // the trade's question among them, which split "완료됩 / 니다"
    EXPECT_GT(boxes, 50);
    EXPECT_NE(std::string(table.GetText("_TEXT_MSGBOX_TRADE_COMPLETE_IF_TRADE_DECISION_BUTTON_PUSH__", "")).find('|'),
              std::string::npos);
}

// Each item of the sample shows a picture of its own: no two items share an
// item picture (but equipment of one kind), nor a picture of the shop sheet
// that lists them both.
TEST_F(SampleGameDir, EveryItemHasAPictureOfItsOwn) {
    ItemInfoTable items;
    ASSERT_EQ(items.Load(kItemInfoFile), 0);
    // the sheet a SHOP_TAB's goods are drawn from: the item, clothes, fishing, magic or cash shop's
    auto sheetOf = [](int tab) {
        return tab >= 15 && tab <= 16 ? 17 : tab == 14 ? 16 : tab >= 6 && tab <= 8 ? 15 : tab <= 5 || tab == 18 ? 14 : 26;
    };
    std::map<int, int> byPicture;
    std::map<std::pair<int, int>, int> bySheetPicture;
    for (const auto& [index, info] : items.GetAll()) {
        const ItemBase& b = info->Base();
        // the item shop draws its cash goods by their item picture
        const bool fromSheet = info->spriteIndex2 >= 0 && !(sheetOf(b.shopTab) == 14 && b.cashPrice > 0);
        if (b.shopTab > 0 && fromSheet) {
            const auto [at, fresh] = bySheetPicture.emplace(std::make_pair(sheetOf(b.shopTab), info->spriteIndex2), index);
            EXPECT_TRUE(fresh) << index << " and " << at->second << " share shop picture " << info->spriteIndex2;
        }
        if (b.equipType > 0) continue;
        const auto [at, fresh] = byPicture.emplace(info->spriteIndex, index);
        EXPECT_TRUE(fresh) << index << " and " << at->second << " share item picture " << info->spriteIndex;
    }
}

// An article looks the same in the shop as in the inventory: the picture a
// shop's list draws from its sheet holds the article's item picture, doubled.
TEST_F(SampleGameDir, AShopsPictureOfAnArticleIsItsItemPictureEnlarged) {
    ItemInfoTable items;
    ASSERT_EQ(items.Load(kItemInfoFile), 0);
    Sprite icons, itemShop, magicShop;
    ASSERT_TRUE(icons.LoadIfPresent(".\\Data\\ItemPicture.spr", "ItemPicture.spr", ".\\Data\\", "ItemPicture.ark"));
    ASSERT_TRUE(itemShop.LoadIfPresent(".\\Data\\ItemShop.spr", "ItemShop.spr", ".\\Data\\", "Sprite0010.ark"));
    ASSERT_TRUE(magicShop.LoadIfPresent(".\\Data\\MagicShop.spr", "MagicShop.spr", ".\\Data\\", "Sprite0010.ark"));
    int compared = 0;
    for (const auto& [index, info] : items.GetAll()) {
        const ItemBase& b = info->Base();
        // the list draws a cash article by its item picture
        if (b.shopTab <= 0 || b.cashPrice > 0 || info->spriteIndex2 < 0) continue;
        const Sprite& shop = b.shopTab == 15 || b.shopTab == 16 ? magicShop : itemShop;
        const SpriteFrame* small = icons.GetFrame(info->spriteIndex);
        const SpriteFrame* big = shop.GetFrame(info->spriteIndex2);
        ASSERT_TRUE(small && small->HasPixels()) << index;
        ASSERT_TRUE(big && big->HasPixels()) << index;
        const int left = item_art::kShopPictureSize / 2 - small->width, top = item_art::kShopPictureArtTop;
        int differ = 0;
        for (int y = 0; y < 2 * small->height; ++y)
            for (int x = 0; x < 2 * small->width; ++x) {
                const uint16_t want = small->pixels[static_cast<size_t>(y / 2) * small->width + x / 2];
                if (want == paint::kClear) continue;
                if (big->pixels[static_cast<size_t>(top + y) * big->width + left + x] != want) ++differ;
            }
        EXPECT_EQ(differ, 0) << index << ": shop picture " << info->spriteIndex2 << ", item picture " << info->spriteIndex;
        ++compared;
    }
    EXPECT_GT(compared, 10);
}

// A stack's count is written centred at (20, 26) of its 40 x 40 cell, over the
// article's picture, which the cell centres on (20, 20): no word of a picture
// (its letters are white) lies where a count of up to three digits goes.
TEST_F(SampleGameDir, NoStackingArticlesWordLiesUnderItsCount) {
    constexpr uint16_t kLetters = 0xFFFF;  // white
    constexpr int kCountLeft = 11, kCountRight = 29, kCountTop = 26, kCountBottom = 37;
    ItemInfoTable items;
    ASSERT_EQ(items.Load(kItemInfoFile), 0);
    Sprite icons;
    ASSERT_TRUE(icons.LoadIfPresent(".\\Data\\ItemPicture.spr", "ItemPicture.spr", ".\\Data\\", "ItemPicture.ark"));
    int stacking = 0;
    for (const auto& [index, info] : items.GetAll()) {
        if (info->Base().maxItemCount <= 1) continue;
        const SpriteFrame* picture = icons.GetFrame(info->spriteIndex);
        if (!picture || !picture->HasPixels()) continue;
        ++stacking;
        const int left = 20 - picture->width / 2, top = 20 - picture->height / 2;
        int under = 0;
        for (int y = std::max(kCountTop, top); y <= std::min(kCountBottom, top + picture->height - 1); ++y)
            for (int x = std::max(kCountLeft, left); x <= std::min(kCountRight, left + picture->width - 1); ++x)
                if (picture->pixels[static_cast<size_t>(y - top) * picture->width + (x - left)] == kLetters) ++under;
        EXPECT_EQ(under, 0) << index << ": picture " << info->spriteIndex;
    }
    EXPECT_GT(stacking, 10);
}

TEST(ItemTableWriter, RefusesRecordsThatWouldNotReadBackAsWritten) {
    std::string text;
    auto item = [](int index) {
        ItemInfo i;
        i.Base().index = index;
        i.Base().sellCount = 1;
        return i;
    };
    ASSERT_TRUE(FormatItemInfoText({item(1), item(2)}, text));
    std::vector<ItemInfo> bad(6, item(1));
    bad[0].name = "say \"hi\"";
    bad[1].description = "two\nlines";
    bad[2].Base().state = kItemStateDropped;
    bad[3].Base().sellCount = 0;
    bad[4].Base().buffIndex = 40000;
    bad[5].name = std::string(kItemInfoLineMax, 'x');
    for (const ItemInfo& b : bad) EXPECT_FALSE(FormatItemInfoText({b}, text));
    EXPECT_FALSE(FormatItemInfoText({item(1), item(1)}, text));

    BuffInfo buff;
    buff.index = 1;
    ASSERT_TRUE(FormatBuffInfoText({buff}, text));
    buff.effects = {{3, 1}, {3, 2}};
    EXPECT_FALSE(FormatBuffInfoText({buff}, text));
    buff.effects.clear();
    buff.cashBuff = 2;
    EXPECT_FALSE(FormatBuffInfoText({buff}, text));

    ShopItemGroup g;
    g.index = 0;
    g.items = {1, 1};
    EXPECT_FALSE(FormatShopItemListText({g}, text));
    GoldBarShopItemGroup gb;
    gb.entries = {{1, 2}, {1, 3}};
    EXPECT_FALSE(FormatGoldBarShopListText({gb}, text));
    gb.entries = {{1, 2}};
    EXPECT_FALSE(FormatGoldBarShopListText({gb, gb}, text));
}

TEST(ItemTableWriter, TextsWithQuirkyContentRoundTrip) {
    TempGameDir dir;
    ItemInfo i;
    i.Base().index = 5;
    i.Base().sellCount = 3;
    i.name = "  spaced  {}";   // blanks and braces inside quotes survive
    i.kvMenuId = "\xC5\xD2";  // CP949 bytes
    i.AddOptionRange(4, -2, 9, 0.1);
    ASSERT_TRUE(WriteItemInfoFile("Data/x.dat", {i}));
    ItemInfoTable t;
    ASSERT_EQ(t.Load("Data/x.dat"), 0);
    ASSERT_NE(t.Find(5), nullptr);
    EXPECT_TRUE(SameDefinition(*t.Find(5), i));
}
