// The item-opening reveal and the reuse prompt of the sample game folder: the
// card packs and boxes whose use the local servers' --reveals answers with a
// reveal (in the item table, their pictures frames 620 to 626 of the item
// picture sheet), the
// cash-item pictures "CashItem.spr" in "ItemPicture.ark" (the reveal panels,
// the card backs of the flip, the glow, the box panels and the box's grade
// pictures), the glint "MagicBoxOpenEffect.spr" in "Sprite0004.ark" and the
// prompt "Data/Sprite/ReUseRandomItem.spr".
#include <string>
#include <vector>

#include "ItemPlan.h"
#include "RevealPlan.h"
#include "SampleMaker.h"
#include "writers/game/ItemTableWriter.h"
#include "writers/Painter.h"

namespace {

using namespace paint;

constexpr uint16_t kPanel = Rgb(50, 40, 80), kGold = Rgb(230, 190, 90), kWhite = Rgb(255, 255, 255);

SpriteImage Panel(int width, int height, const char* title) {
    Canvas c(width, height, kPanel);
    c.Outline(0, 0, width, height, kGold, 3);
    c.OutlinedText(14, 10, title, kGold, 2);
    return c.Image();
}

// A card back turned by the flip: narrower as it turns.
SpriteImage CardBack(int step) {
    const int width = 105 - step * 12;
    Canvas c(105, 141);
    c.FillRect((105 - width) / 2, 0, width, 141, Rgb(120, 40, 40));
    c.Outline((105 - width) / 2, 0, width, 141, kGold, 2);
    if (width > 40) c.OutlinedText(105 / 2 - 8, 64, "?", kWhite, 2);
    return c.Image();
}

// The magic box's card grade: a small card of the grade's colour with its number.
SpriteImage GradeCard(int grade) {
    Canvas c(38, 38, Rgb(30, 30, 50));
    c.FillRect(7, 2, 24, 34, ColourFor(grade));
    c.Outline(7, 2, 24, 34, kGold, 2);
    const std::string digit = std::to_string(grade);
    c.OutlinedText(19 - Canvas::TextWidth(digit, 2) / 2, 19 - Canvas::TextHeight(2) / 2, digit, kWhite, 2);
    return c.Image();
}

SpriteImage Glow(int level) {
    Canvas c(193, 225);
    // drawn lightening over the card: a warm ring that brightens with the level
    c.FillEllipse(96, 112, 92, 110, Rgb(150 + level * 30, 120 + level * 30, 30));
    c.FillEllipse(96, 112, 80, 98, kClear);
    return c.Image();
}

std::vector<SpriteImage> CashItemSheet() {
    std::vector<SpriteImage> f;
    PlaceFrame(f, 0, Panel(610, 330, "CARD PACK"));
    for (int i = 1; i <= 7; ++i) PlaceFrame(f, i, CardBack(i - 1));
    for (int i = 20; i <= 23; ++i) PlaceFrame(f, i, Glow(i - 20));
    PlaceFrame(f, 87, Panel(610, 485, "CARD PACK OF TEN"));
    PlaceFrame(f, 109, Panel(210, 190, "MAGIC BOX"));
    for (int grade = 1; grade <= 5; ++grade)
        PlaceFrame(f, 109 + grade, GradeCard(grade));
    PlaceFrame(f, 117, Panel(210, 190, "GIFT BOX"));
    PlaceFrame(f, 118, Panel(210, 190, "GIFT BOX II"));
    PlaceFrame(f, 119, Panel(210, 290, "LUCKY BOX"));
    return f;
}

std::vector<SpriteImage> GlintSheet() {
    std::vector<SpriteImage> f;
    for (int i = 0; i <= 22; ++i) {
        Canvas c(190, 170);
        const int r = 10 + (i <= 11 ? i : 22 - i) * 7;
        c.Line(95 - r, 85, 95 + r, 85, Rgb(200, 200, 120), 3);
        c.Line(95, 85 - r, 95, 85 + r, Rgb(200, 200, 120), 3);
        PlaceFrame(f, i, c.Image());
    }
    return f;
}

std::vector<SpriteImage> PromptSheet() {
    std::vector<SpriteImage> f;
    PlaceFrame(f, 0, Panel(306, 247, "ONE MORE?"));
    const char* labels[] = {"YES", "NO"};
    for (int b = 0; b < 2; ++b)
        for (int look = 0; look < 3; ++look)
            PlaceFrame(f, 1 + b * 3 + look,
                       LabelledBox(81, 26, look == 0 ? Rgb(70, 110, 70) : look == 1 ? Rgb(100, 150, 100)
                                                                                    : Rgb(40, 70, 40),
                                   labels[b]));
    return f;
}

bool WriteRevealSheets(const SampleContext&) {
    if (!MergeIntoArchive("Data/ItemPicture.ark", {{"CashItem.spr", BuildSpriteFile("CashItem.spr", CashItemSheet())}}))
        return false;
    if (!MergeIntoArchive("Data/Sprite0004.ark",
                          {{"MagicBoxOpenEffect.spr", BuildSpriteFile("MagicBoxOpenEffect.spr", GlintSheet())}}))
        return false;
    return WriteGameFile("Data/Sprite/ReUseRandomItem.spr", BuildSpriteFile("ReUseRandomItem.spr", PromptSheet()));
}

// after the item pictures and the interface, which first write the archives
SampleStep step("item reveal", 78, &WriteRevealSheets);

bool AddOpeners(const SampleContext&) {
    ItemInfoTable table;
    if (table.Load(kItemInfoFile) < 0) return false;
    std::vector<ItemInfo> items;
    for (const auto& [index, info] : table.GetAll()) items.push_back(*info);
    for (const reveal_plan::Opener& o : reveal_plan::kOpeners)
        if (!table.Find(o.index)) items.push_back(reveal_plan::OpenerItem(o));
    return WriteItemInfoFile(kItemInfoFile, items);
}

// A pack of cards, or a box with a ribbon of the opener's colour.
SpriteImage OpenerPicture(int n, bool box) {
    Canvas c(34, 34);
    const uint16_t colour = ColourFor(n * 5 + 2);
    if (box) {
        c.FillRect(4, 10, 26, 20, colour);
        c.FillRect(15, 10, 4, 20, kGold);
        c.FillRect(2, 7, 30, 5, Shade(colour, 140));
    } else {
        for (int i = 0; i < 3; ++i) c.FillRect(6 + 4 * i, 4 + 2 * i, 18, 24, i == 2 ? colour : Rgb(120, 40, 40));
        c.Outline(14, 8, 18, 24, kGold);
    }
    return c.Image();
}

bool DrawOpeners(const SampleContext&) {
    SheetFrames frames;
    int n = 0;
    for (const reveal_plan::Opener& o : reveal_plan::kOpeners) {
        frames.push_back({o.picture, OpenerPicture(n, n >= 3)});
        ++n;
    }
    return AddSheetFrames("Data/ItemPicture.ark", "ItemPicture.spr", frames);
}

// after the held goods' table step
SampleStep tableStep("reveal openers", 27, &AddOpeners);
// after the item pictures
SampleStep pictureStep("reveal openers pictures", 65, &DrawOpeners);

}  // namespace
