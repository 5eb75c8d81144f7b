// The cash shop and the gold-bar shop of the sample game folder: their sheet
// "CashShop.spr" in "Sprite0009.ark" (the two screens, the tabs, the refill
// button, the gold-bar purchase panel and the goods' pictures), cash goods on
// every tab of the cash shop and a few gold-bar goods.
#include <iterator>
#include <string>
#include <vector>

#include "CashShopPlan.h"
#include "ItemArt.h"
#include "ItemPlan.h"
#include "SampleMaker.h"
#include "writers/game/ItemTableWriter.h"
#include "items/ShopItemList.h"
#include "platform/TextCodec.h"
#include "writers/Painter.h"

namespace {

using namespace paint;

// Draws the cash shop's and gold-bar shop's artwork in code and adds their goods to the game's
// data files. Three registered steps do the work: the first builds the shop sheet and then extends
// the item table and the gold-bar list, the second adds small inventory icons, and the third adds
// large pictures to three sheets. They share no variables and pass results on only through the
// files they write. A cash good's position in kCashGoods ties its pictures together, setting both
// its colour and its offset from the first frame on each sheet. A false return means a load or
// write failed and ends that step early.
constexpr uint16_t kNight = Rgb(30, 30, 60), kPanel = Rgb(45, 50, 95), kGold = Rgb(230, 190, 90);
constexpr uint16_t kWhite = Rgb(255, 255, 255);
using cash_shop_plan::kCashGoods;
using cash_shop_plan::kGoodsPictureFrame;

// left is the tab's x on the screen, while hoverFrame and chosenFrame are frame numbers in the
// sheet, so each must stay distinct from every other frame placed there.
struct Tab {
    int left, hoverFrame, chosenFrame;
    const char* label;
};
// The cash shop's tabs (values 9, 10, 19, 12, 11, 17, 13), 67 wide at y 73.
constexpr Tab kTabs[] = {{17, 208, 209, "EVENT"}, {84, 5, 6, "COSTUME"}, {151, 45, 46, "SET"},
                         {218, 23, 24, "MOBILE"}, {285, 8, 9, "USE"},    {352, 17, 18, "PET"},
                         {419, 20, 21, "ETC"}};

// Draws a full 800 by 600 background, with the shop in the left 500 pixels and the inventory area
// to the right. Both shops use it; refill decides whether the button's outline appears.
SpriteImage Screen(const char* title, bool refill) {
    Canvas c(800, 600, kNight);
    c.FillRect(0, 0, 500, 600, kPanel);
    c.OutlinedText(16, 24, title, kGold, 3);
    for (const Tab& t : kTabs) {
        // Tabs start 67 pixels apart but are drawn 66 wide, which leaves a one-pixel gap between
        // neighbours.
        c.FillRect(t.left, 73, 66, 34, Shade(kPanel, 140));
        c.Outline(t.left, 73, 66, 34, kGold);
        c.OutlinedText(t.left + 5, 87, t.label, kWhite);
    }
    for (int n = 0; n < 8; ++n) {
        // Goods cells fill two columns row by row: n = 5 is odd, so x = 252, and 5 / 2 = 2 gives y
        // = 110 + 226 = 336.
        const int x = n % 2 ? 252 : 15, y = 110 + 113 * (n / 2);
        c.Outline(x, y, 230, 108, Shade(kPanel, 150));
    }
    // The outline has the same 114 by 46 size as the refill button frames, so change them
    // together.
    if (refill) c.Outline(371, 24, 114, 46, kGold);
    c.FillRect(501, 0, 299, 600, Rgb(40, 40, 60));
    c.OutlinedText(560, 280, "INVENTORY", Rgb(200, 200, 230), 2);
    c.OutlinedText(130, 565, "PREV", kGold);
    c.OutlinedText(335, 565, "NEXT", kGold);
    return c.Image();
}

SpriteImage BuyPanel() {
    Canvas c(300, 350, Rgb(60, 45, 25));
    c.Outline(0, 0, 300, 350, kGold, 2);
    c.OutlinedText(10, 8, "GOLD BAR BUY", kGold, 2);
    c.Outline(20, 30, 105, 95, Shade(kGold, 60));
    c.Outline(125, 180, 160, 100, Shade(kGold, 60));
    return c.Image();
}

SpriteImage GoodsPicture(int n, const char* label) {
    Canvas c(80, 80);
    c.FillEllipse(40, 40, 36, 36, ColourFor(n));
    c.Outline(0, 0, 80, 80, kGold);
    c.OutlinedText(6, 36, label, kWhite);
    return c.Image();
}

bool WriteSheet() {
    std::vector<SpriteImage> f;
    PlaceFrame(f, 0, Screen("CASH SHOP", true));
    PlaceFrame(f, 1, LabelledBox(114, 46, Rgb(40, 110, 60), "REFILL", 2));
    PlaceFrame(f, 2, LabelledBox(114, 46, Rgb(70, 170, 90), "REFILL", 2));
    PlaceFrame(f, 3, LabelledBox(114, 46, Rgb(30, 80, 40), "REFILL", 2));
    for (const Tab& t : kTabs) {
        PlaceFrame(f, t.hoverFrame, LabelledBox(63, 34, Rgb(120, 110, 170), t.label));
        PlaceFrame(f, t.chosenFrame, LabelledBox(63, 34, Rgb(210, 160, 50), t.label));
    }
    PlaceFrame(f, 425, Screen("GOLD BAR SHOP", false));
    PlaceFrame(f, 426, BuyPanel());
    // Frames run on from kGoodsPictureFrame in list order, so reordering kCashGoods moves the
    // pictures to other frames.
    for (size_t i = 0; i < std::size(kCashGoods); ++i)
        PlaceFrame(f, kGoodsPictureFrame + static_cast<int>(i), GoodsPicture(static_cast<int>(i), kCashGoods[i].picture));
    std::vector<ArkMember> members;
    members.push_back({"CashShop.spr", BuildSpriteFile("CashShop.spr", f)});
    return MergeIntoArchive("Data/Sprite0009.ark", std::move(members));
}

// Reads each list whole, appends the goods whose index it lacks and writes everything back.
// Existing entries win over the planned ones, and a second run adds nothing new.
bool AddGoods() {
    ItemInfoTable table;
    // Only a negative result counts as failure; a table that loads with zero entries is still
    // extended.
    if (table.Load(kItemInfoFile) < 0) return false;
    std::vector<ItemInfo> items;
    for (const auto& [index, info] : table.GetAll()) items.push_back(*info);
    for (const ItemInfo& g : cash_shop_plan::Goods())
        if (!table.Find(g.Base().index)) items.push_back(g);
    // The item table is saved before the gold-bar list is read, so a later failure leaves the new
    // items on disk.
    if (!WriteItemInfoFile(kItemInfoFile, items)) return false;

    GoldBarShopList list;
    if (list.Load(kGoldBarShopListFile) < 0) return false;
    std::vector<GoldBarShopItemGroup> groups;
    for (const auto& g : list.GetGroups()) groups.push_back(*g);
    for (const GoldBarShopItemGroup& g : cash_shop_plan::GoldBarGroups())
        if (!list.FindGroup(g.index)) groups.push_back(g);
    return WriteGoldBarShopListFile(kGoldBarShopListFile, groups);
}

bool WriteCashShop(const SampleContext&) { return WriteSheet() && AddGoods(); }

// The goods' small pictures on the item picture sheet, for the inventory.
bool WriteGoodsItemPictures(const SampleContext&) {
    SheetFrames frames;
    for (size_t i = 0; i < std::size(kCashGoods); ++i) {
        Canvas c(32, 32);
        c.FillEllipse(16, 16, 14, 14, ColourFor(static_cast<int>(i)));
        c.Outline(0, 0, 32, 32, kGold);
        const char* label = kCashGoods[i].picture;
        // Centres the label on the 32-pixel icon: a text 20 pixels wide starts at 16 - 10 = 6.
        c.OutlinedText(16 - Canvas::TextWidth(label) / 2, 13, label, kWhite);
        frames.push_back({cash_shop_plan::kGoodsItemFrame + static_cast<int>(i), c.Image()});
    }
    return AddSheetFrames("Data/ItemPicture.ark", "ItemPicture.spr", frames);
}

// The gold-bar shop draws its goods large: the glove, which the item shop
// also draws from its own sheets, and the broom.
bool WriteLargeGoodsPictures(const SampleContext&) {
    using item_plan::kBroomLargePicture;
    using item_plan::kGloveLargePicture;
    const SpriteImage glove = item_art::ShopPicture(item_art::Glove(), "GLOVE");
    const SpriteImage broom = item_art::ShopPicture(item_art::Broom(), "BROOM");
    const SpriteImage dark = item_art::ShopPicture(item_art::DarkGlove(), "DARK GLOVE");
    using item_plan::kDarkGloveLargePicture;
    // Each picture keeps the same frame number on every sheet it goes to. The chain stops at the
    // first failure, leaving earlier sheets already changed.
    return AddSheetFrames("Data/ItemPicture.ark", "CashItem.spr",
                          {{kGloveLargePicture, glove}, {kBroomLargePicture, broom}, {kDarkGloveLargePicture, dark}}) &&
           AddSheetFrames("Data/Sprite0010.ark", "ItemShop.spr",
                          {{kGloveLargePicture, glove}, {kDarkGloveLargePicture, dark}}) &&
           AddSheetFrames("Data/Sprite0010.ark", "ItemShop2.spr",
                          {{kGloveLargePicture, glove}, {kDarkGloveLargePicture, dark}});
}

// after the item tables and the NPC shops' goods
SampleStep step("cash shop", 26, &WriteCashShop);
// after the item pictures
SampleStep goodsPictureStep("cash goods pictures", 64, &WriteGoodsItemPictures);
// after the shop sheets and the cash-item pictures
SampleStep largePictureStep("gold-bar goods pictures", 79, &WriteLargeGoodsPictures);

}  // namespace
