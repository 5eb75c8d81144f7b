// The articles that open screens of their own once held (HeldGoodsPlan.h):
// their item records, their pictures on the item picture sheet (and the cash
// card's on the magic shop's sheet), the growth tiger's picture (frame 150)
// the buff icons ("BuffIcon.spr" in "ItemPicture.ark"; frame 3 the power
// scroll's buff) and the shout horn's heading over its question (frame 14 of
// "Interface.spr").
#include <string>
#include <vector>

#include "HeldGoodsPlan.h"
#include "ItemArt.h"
#include "SampleMaker.h"
#include "items/ItemInfo.h"
#include "writers/Painter.h"
#include "writers/game/ItemTableWriter.h"

namespace {

using paint::Canvas;
using paint::Rgb;

constexpr uint16_t kInk = Rgb(20, 20, 30);

bool AddArticles(const SampleContext&) {
    ItemInfoTable table;
    if (table.Load(kItemInfoFile) < 0) return false;
    std::vector<ItemInfo> items;
    for (const auto& [index, info] : table.GetAll()) items.push_back(*info);
    for (const ItemInfo& a : held_goods::Articles())
        if (!table.Find(a.Base().index)) items.push_back(a);
    return WriteItemInfoFile(kItemInfoFile, items);
}

SpriteImage Book() {
    Canvas c(30, 30);
    c.FillRect(4, 3, 22, 25, Rgb(40, 110, 60));
    c.FillRect(6, 5, 18, 21, Rgb(60, 150, 80));
    c.FillRect(4, 3, 3, 25, Rgb(230, 200, 90));
    c.OutlinedText(9, 11, "?", Rgb(255, 255, 255), 2);
    c.Outline(4, 3, 22, 25, kInk);
    return c.Image();
}

SpriteImage Horn() {
    Canvas c(30, 30);
    for (int x = 4; x < 26; ++x) {
        const int half = 3 + (x - 4) * 9 / 22;
        c.FillRect(x, 15 - half, 1, 2 * half, Rgb(230, 120, 40));
    }
    c.FillRect(2, 12, 4, 6, Rgb(120, 60, 30));
    c.Line(27, 6, 29, 2, Rgb(255, 255, 255));
    c.Line(27, 24, 29, 28, Rgb(255, 255, 255));
    return c.Image();
}

// A fan of three cards of the colour with the grade's letter.
SpriteImage CardSet(uint16_t colour, const char* grade) {
    Canvas c(32, 32);
    for (int i = 0; i < 3; ++i) {
        c.FillRect(3 + 5 * i, 2 + 2 * i, 16, 24, paint::Shade(colour, 60 + 20 * i));
        c.Outline(3 + 5 * i, 2 + 2 * i, 16, 24, Rgb(250, 250, 250));
    }
    c.OutlinedText(16, 13, grade, Rgb(255, 255, 255));
    c.OutlinedText(14, 22, "CRO", Rgb(255, 230, 120));
    return c.Image();
}

SpriteImage Stone() {
    Canvas c(30, 30);
    c.FillEllipse(15, 16, 13, 11, Rgb(60, 150, 220));
    c.FillEllipse(11, 11, 4, 3, Rgb(180, 230, 255));
    c.OutlinedText(15 - Canvas::TextWidth("MAR") / 2, 14, "MAR", Rgb(255, 255, 255));
    return c.Image();
}

SpriteImage SkillBook() {
    Canvas c(30, 30);
    c.FillRect(4, 3, 22, 25, Rgb(120, 40, 140));
    c.FillRect(4, 3, 3, 25, Rgb(250, 220, 80));
    c.OutlinedText(8, 8, "NEW", Rgb(255, 255, 255));
    c.OutlinedText(9, 17, "CRO", Rgb(255, 230, 120));
    c.Outline(4, 3, 22, 25, kInk);
    return c.Image();
}

// The shop's picture of the card says its cash price: the list shows the Tubo price, none for it.
SpriteImage ResetCardForSale() {
    Canvas c(90, 90);
    c.Paste(item_art::ResetCard(90), 0, 0);
    const std::string price = std::to_string(held_goods::kRecordResetCash) + " CASH";
    c.FillRect(45 - Canvas::TextWidth(price) / 2 - 3, 73, Canvas::TextWidth(price) + 6, 12, Rgb(20, 60, 20));
    c.OutlinedText(45 - Canvas::TextWidth(price) / 2, 75, price, Rgb(120, 255, 120));
    return c.Image();
}

// The gold tiger, a growth pet.
SpriteImage Tiger() {
    Canvas c(34, 30);
    c.FillEllipse(17, 19, 13, 8, Rgb(240, 170, 40));
    c.FillEllipse(27, 11, 6, 6, Rgb(240, 170, 40));
    for (int x : {10, 16, 22}) c.Line(x, 12, x + 2, 25, kInk);
    c.FillRect(8, 25, 3, 4, Rgb(200, 130, 30));
    c.FillRect(23, 25, 3, 4, Rgb(200, 130, 30));
    c.FillRect(28, 9, 2, 2, kInk);
    return c.Image();
}

// A buff icon (26 x 26): a fist for the power scroll's buff.
SpriteImage PowerIcon() {
    Canvas c(26, 26, Rgb(150, 30, 30));
    c.Outline(0, 0, 26, 26, Rgb(255, 210, 90));
    c.FillEllipse(13, 12, 7, 6, Rgb(245, 205, 170));
    c.OutlinedText(13 - Canvas::TextWidth("ATK") / 2, 17, "ATK", Rgb(255, 255, 255));
    return c.Image();
}

// The heading of the shout's line: a horn and what it does.
SpriteImage ShoutHeading() {
    Canvas c(258, 44, Rgb(60, 40, 30));
    c.Outline(0, 0, 258, 44, Rgb(230, 190, 90), 2);
    c.Paste(Horn(), 8, 7);
    c.OutlinedText(48, 8, "SHOUT", Rgb(255, 210, 90), 2);
    c.OutlinedText(48, 28, "A LINE FOR EVERYONE'S TICKER", Rgb(230, 230, 230));
    return c.Image();
}

bool DrawHeldGoods(const SampleContext&) {
    using namespace held_goods;
    const SheetFrames items = {{150, Tiger()},
                               {180, Book()},
                               {181, Horn()},
                               {182, CardSet(Rgb(120, 120, 140), "B")},
                               {183, CardSet(Rgb(170, 60, 200), "U")},
                               {184, Stone()},
                               {185, SkillBook()},
                               {186, item_art::ResetCard(30)}};
    if (!AddSheetFrames("Data/ItemPicture.ark", "ItemPicture.spr", items)) return false;
    std::vector<SpriteImage> icons;
    for (int f = 0; f < 3; ++f) PlaceFrame(icons, f, paint::LabelledBox(26, 26, paint::ColourFor(f), "B" + std::to_string(f)));
    PlaceFrame(icons, 3, PowerIcon());
    if (!MergeIntoArchive("Data/ItemPicture.ark", {{"BuffIcon.spr", BuildSpriteFile("BuffIcon.spr", icons)}}))
        return false;
    return AddSheetFrames("Data/Sprite0010.ark", "MagicShop.spr", {{kRecordResetShopFrame, ResetCardForSale()}}) &&
           AddSheetFrames("Data/Sprite0005.ark", "Interface.spr", {{14, ShoutHeading()}});
}

// after the shops' goods
SampleStep tableStep("held goods", 26, &AddArticles);
// after the item pictures and the shop sheets
SampleStep pictureStep("held goods pictures", 64, &DrawHeldGoods);

}  // namespace
