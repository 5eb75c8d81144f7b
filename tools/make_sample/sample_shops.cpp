// The NPC shops of the sample game folder: the five shop sheets of
// "Sprite0010.ark" and goods on every tab the shops list.
#include <string>
#include <vector>

#include "ItemArt.h"
#include "ItemPlan.h"
#include "SampleMaker.h"
#include "ShopPlan.h"
#include "items/ItemInfo.h"
#include "writers/game/ItemTableWriter.h"
#include "platform/Files.h"
#include "platform/TextCodec.h"
#include "writers/Painter.h"

namespace {

using namespace paint;

using shop_plan::kGoodsPictureFrame;
using item_plan::kNicknameCardCash;
using item_plan::kNicknameCardFrame;
constexpr uint16_t kPanel = Rgb(70, 55, 40), kPanelDark = Rgb(45, 35, 25), kGold = Rgb(230, 190, 90);

// The goods' pictures, in the order of their frames from kGoodsPictureFrame:
// the shops' own goods (ShopPlan.h) and, from the nickname card's on, the
// articles of the item table that the magic shop draws from its sheet (the
// nickname card, Pago's three materials and the record reset card, whose
// picture the held-goods step draws over), then the kin potions.
constexpr int kGoodsPictures = 23;
const char* const kGoodsWords[kGoodsPictures] = {
    "SMALL HP", "SMALL KI", "BIG HP", "BIG KI", "MIXED", "SHOES", "PET FOOD", "CHEST", "GEM", "ROD", "BAIT",
    "SCROLL", "SKILLBOOK", "ORB", "NICKNAME", "MIX STONE", "HIT STONE", "UNBIND", "W/L RESET", "FIRST AID",
    "VIGOR", "HERO", "WATER"};

// The small picture of goods picture n, as the inventory shows the article.
SpriteImage GoodsIcon(int n) {
    using namespace item_art;
    switch (n) {
    case 0: return Bottle(Rgb(220, 40, 40), "HP");
    case 1: return Bottle(Rgb(40, 90, 230), "KI");
    case 2: return Bottle(Rgb(170, 20, 20), "HP+");
    case 3: return Bottle(Rgb(20, 50, 170), "KI+");
    case 4: return Bottle(Rgb(150, 60, 200), "MIX");
    case 5: return Shoe();
    case 6: return PetFood();
    case 7: return Chest();
    case 8: return Gem();
    case 9: return Rod(Rgb(150, 100, 50));
    case 10: return Bait();
    case 11: return TravelScroll(Rgb(200, 250, 200), "SPD");
    case 12: return ClosedBook(Rgb(40, 90, 160), "SKL");
    case 13: return Orb();
    case 14: return NameCard();
    case 15: return MixStone();
    case 16: return StrikingStone();
    case 17: return UnbindToken();
    case 18: return ResetCard(30);
    case 19: return Bottle(Rgb(60, 200, 90), "AID");
    case 20: return Bottle(Rgb(240, 140, 40), "VIG");
    case 21: return Bottle(Rgb(240, 200, 40), "HERO");
    default: return Bottle(Rgb(150, 210, 250), "");
    }
}

struct Tab {
    int x, y, w, h, hoverFrame, chosenFrame;
    const char* label;
};

SpriteImage TabFace(int w, int h, uint16_t fill, const char* label) { return LabelledBox(w, h, fill, label); }

// The screen: the goods area on the left with its tabs painted in, the
// inventory panel's place on the right, the close button's place.
SpriteImage Background(const std::string& title, const std::vector<Tab>& tabs, int listTop) {
    Canvas c(800, 600, kPanelDark);
    c.FillRect(0, 0, 500, 600, kPanel);
    c.OutlinedText(16, 20, title, kGold, 3);
    c.FillRect(8, listTop, 484, 470 - (listTop - 100), Shade(kPanel, 80));
    for (int n = 0; n < 8; ++n) {
        const int x = n % 2 ? 252 : 15, y = 110 + 113 * (n / 2);
        if (y < listTop) continue;
        c.Outline(x, y, 230, 108, Shade(kPanel, 130));
    }
    for (const Tab& t : tabs) {
        c.FillRect(t.x, t.y, t.w, t.h, Shade(kPanel, 140));
        c.Outline(t.x, t.y, t.w, t.h, kGold);
        c.OutlinedText(t.x + 6, t.y + t.h / 2 - 3, t.label, Rgb(255, 255, 255));
    }
    c.FillRect(501, 0, 299, 600, Rgb(40, 40, 60));
    c.OutlinedText(560, 280, "INVENTORY", Rgb(200, 200, 230), 2);
    c.OutlinedText(130, 565, "PREV", kGold);
    c.OutlinedText(335, 565, "NEXT", kGold);
    return c.Image();
}

// The title band over the top left corner in a village of its own (drawn at
// (0, 0) over the background): the shop's title again with the village under it.
SpriteImage TitleBand(const std::string& title, const std::string& village) {
    Canvas c(234, 68, kPanel);
    c.OutlinedText(16, 20, title, kGold, 3);
    c.OutlinedText(18, 48, village + " VILLAGE", Rgb(255, 255, 255));
    return c.Image();
}

// The pictures of a shop's item list (four 40 x 40 cells, 42 apart, at
// (317, 26)) with what they are for: a mouse over one tells about it, a click buys it.
void ItemListStrip(Canvas& c) {
    c.Outline(314, 23, 172, 46, kGold);
    c.OutlinedText(242, 26, "ON SALE", kGold);
    c.OutlinedText(242, 40, "POINT: INFO", Rgb(230, 230, 230));
    c.OutlinedText(242, 54, "CLICK: BUY", Rgb(230, 230, 230));
}

// An article's picture on the shop sheet: its small picture doubled, its word under it.
SpriteImage GoodsPicture(int n) { return item_art::ShopPicture(GoodsIcon(n), kGoodsWords[n]); }

// A cash article's picture says its cash price: the list shows the Tubo price, none for it.
SpriteImage CashGoodsPicture(int n, int cash) {
    Canvas c(item_art::kShopPictureSize, item_art::kShopPictureSize);
    c.Paste(item_art::ShopPicture(GoodsIcon(n), kGoodsWords[n], Rgb(0, 230, 0)), 0, 0);
    const std::string price = std::to_string(cash) + " CASH";
    c.FillRect(45 - Canvas::TextWidth(price) / 2 - 2, 64, Canvas::TextWidth(price) + 4, 11, Rgb(20, 60, 20));
    c.OutlinedText(45 - Canvas::TextWidth(price) / 2, 66, price, Rgb(120, 255, 120));
    return c.Image();
}

// villages: the title bands' frames and their villages; itemList: the shop
// shows the pictures of its item list at the top
std::vector<SpriteImage> ShopSheet(const std::string& title, const std::vector<Tab>& tabs, int listTop,
                                   const std::vector<std::pair<int, const char*>>& villages, bool itemList = false) {
    std::vector<SpriteImage> frames;
    SpriteImage back = Background(title, tabs, listTop);
    if (itemList) {
        Canvas c(back.width, back.height);
        c.Paste(back, 0, 0);
        ItemListStrip(c);
        back = c.Image();
    }
    PlaceFrame(frames, 0, back);
    for (const Tab& t : tabs) {
        PlaceFrame(frames, t.hoverFrame, TabFace(t.w, t.h, Rgb(120, 100, 60), t.label));
        PlaceFrame(frames, t.chosenFrame, TabFace(t.w, t.h, Rgb(200, 150, 40), t.label));
    }
    for (const auto& [frame, village] : villages) PlaceFrame(frames, frame, TitleBand(title, village));
    for (int n = 0; n < kGoodsPictures; ++n) {
        const int frame = kGoodsPictureFrame + n;
        PlaceFrame(frames, frame, frame == kNicknameCardFrame ? CashGoodsPicture(n, kNicknameCardCash) : GoodsPicture(n));
    }
    return frames;
}

std::vector<Tab> ItemShopTabs() {
    const char* labels[] = {"EVENT", "USE", "EQUIP", "PET", "ETC", "SPECIAL"};
    const int tabs[] = {18, 2, 1, 4, 3, 5};
    const int hover[] = {17, 2, 5, 8, 11, 14};
    std::vector<Tab> out;
    for (int i = 0; i < 6; ++i) out.push_back({16 + 79 * i, 74, 77, 34, hover[i], hover[i] + 1, labels[i]});
    (void)tabs;
    return out;
}

bool WriteShopSheets() {
    const std::vector<Tab> clothes = {{21, 170, 76, 33, 2, 3, "TOP"}, {101, 170, 75, 38, 5, 6, "BOTTOM"},
                                      {179, 170, 76, 38, 8, 9, "SHOES"}};
    const std::vector<Tab> fishing = {{21, 170, 76, 33, 2, 3, "FISHING"}};
    const std::vector<Tab> magic = {{19, 74, 77, 34, 51, 52, "SCROLL"}, {98, 74, 77, 34, 53, 54, "BOOK"}};
    std::vector<ArkMember> members;
    auto add = [&](const char* name, const std::vector<SpriteImage>& frames) {
        members.push_back({name, BuildSpriteFile(name, frames)});
    };
    add("ItemShop.spr", ShopSheet("ITEM SHOP", ItemShopTabs(), 110, {{30, "IRASIA"}, {31, "CLIFF"}}));
    add("ItemShop2.spr", ShopSheet("ITEM SHOP 2", ItemShopTabs(), 110, {{30, "IRASIA"}, {31, "CLIFF"}}));
    // the clothes shop's tab faces lie on frames 1, 4 and 7; frame 10 beside them has no tab: the shop's sign
    std::vector<SpriteImage> clothesSheet = ShopSheet("CLOTHES SHOP", clothes, 211, {});
    const char* faces[] = {"TOP", "BOTTOM", "SHOES", "ANGRE"};
    for (int i = 0; i < 4; ++i) PlaceFrame(clothesSheet, 1 + 3 * i, LabelledBox(76, 33, Rgb(100, 80, 60), faces[i]));
    add("ClothsShop.spr", clothesSheet);
    add("FishingShop.spr", ShopSheet("FISHING SHOP", fishing, 110, {}, true));
    add("MagicShop.spr", ShopSheet("MAGIC SHOP", magic, 110, {{49, "IRASIA"}, {50, "CLIFF"}}, true));
    return MergeIntoArchive("Data/Sprite0010.ark", std::move(members));
}

bool AddShopGoods() {
    ItemInfoTable table;
    if (table.Load(kItemInfoFile) < 0) return false;
    std::vector<ItemInfo> items;
    for (const auto& [index, info] : table.GetAll()) items.push_back(*info);
    for (const ItemInfo& g : shop_plan::Goods())
        if (!table.Find(g.Base().index)) items.push_back(g);
    return WriteItemInfoFile(kItemInfoFile, items);
}

bool WriteShops(const SampleContext&) { return WriteShopSheets() && AddShopGoods(); }

bool WriteGoodsItemPictures(const SampleContext&) {
    SheetFrames frames;
    for (const auto& g : shop_plan::kGoods)
        if (!g.equipType) frames.push_back({shop_plan::kGoodsItemFrame + g.picture, GoodsIcon(g.picture)});
    return AddSheetFrames("Data/ItemPicture.ark", "ItemPicture.spr", frames);
}

// The purchase menu's panel: its picture place on the left, the text lines on
// the right and the description box below. The cash panels caption the three
// numbers the menu writes beside them: the price, the cash held and what is
// left after the purchase.
SpriteImage PurchasePanel(uint16_t body, const char* title, bool cash = false) {
    Canvas c(300, 350, body);
    c.Outline(0, 0, 300, 350, kGold, 2);
    c.OutlinedText(10, 8, title, kGold, 2);
    c.Outline(20, 30, 105, 95, Shade(body, 150));
    c.Outline(125, 180, 160, 100, Shade(body, 150));
    for (int y : {26, 54, 74, 94}) c.FillRect(135, y + 20, 150, 1, Shade(body, 140));
    if (cash) {
        c.OutlinedText(136, 99, "PRICE", kGold);
        c.OutlinedText(136, 120, "CASH", kGold);
        c.OutlinedText(136, 142, "AFTER", kGold);
    } else {
        // the fighter and the price on the lines, then the price and the
        // money held under the picture, each number right of its caption
        c.OutlinedText(136, 61, "FOR", kGold);
        c.OutlinedText(136, 102, "COST", kGold);
        c.OutlinedText(128 - Canvas::TextWidth("PRICE"), 145, "PRICE", kGold);
        c.OutlinedText(128 - Canvas::TextWidth("YOUR TUBO"), 168, "YOUR TUBO", kGold);
    }
    return c.Image();
}

SpriteImage BuyButton(int w, int h, uint16_t fill, const char* label, int scale = 1) {
    return LabelledBox(w, h, fill, label, scale);
}

bool WriteMenuArt(const SampleContext&) {
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile("Data/World.spr", bytes)) return false;
    std::vector<SpriteImage> world = FramesOf("World.spr", bytes);
    PlaceFrame(world, 11, PurchasePanel(Rgb(40, 45, 70), "BUY"));
    PlaceFrame(world, 12, PurchasePanel(Rgb(70, 40, 70), "CASH BUY", true));
    PlaceFrame(world, 25, PurchasePanel(Rgb(70, 40, 70), "CASH SHOP", true));
    bytes = BuildSpriteFile("World.spr", world);
    if (!plat::WriteFileAtomic("Data/World.spr", bytes.data(), bytes.size())) return false;

    std::vector<ArkMember> members;
    if (!ReadArchiveMembers("Data/Sprite0006.ark", members)) return false;
    std::vector<ArkMember> edited;
    for (const ArkMember& m : members) {
        if (m.name != "Button.spr" && m.name != "PublicInterface.spr") continue;
        std::vector<SpriteImage> f = FramesOf(m.name, m.data);
        if (m.name == "Button.spr") {
            // the purchase menu's, lettered as the CANCEL beside it
            PlaceFrame(f, 36, BuyButton(81, 26, Rgb(60, 120, 60), "BUY", 2));
            PlaceFrame(f, 37, BuyButton(81, 26, Rgb(90, 170, 90), "BUY", 2));
            PlaceFrame(f, 38, BuyButton(81, 26, Rgb(40, 80, 40), "BUY", 2));
        } else {
            // the goods' buy buttons
            PlaceFrame(f, 9, BuyButton(59, 26, Rgb(60, 120, 60), "BUY"));
            PlaceFrame(f, 10, BuyButton(59, 26, Rgb(90, 170, 90), "BUY"));
            PlaceFrame(f, 11, BuyButton(59, 26, Rgb(40, 80, 40), "BUY"));
        }
        edited.push_back({m.name, BuildSpriteFile(m.name, f), m.deflate, m.dosDateTime});
    }
    return edited.size() == 2 && MergeIntoArchive("Data/Sprite0006.ark", std::move(edited));
}

// after the item tables
SampleStep step("shops", 25, &WriteShops);
// after the item pictures
SampleStep goodsPictureStep("shop goods pictures", 64, &WriteGoodsItemPictures);
// after the interface sheets and their additions
SampleStep menuStep("shop menus", 77, &WriteMenuArt);

}  // namespace
