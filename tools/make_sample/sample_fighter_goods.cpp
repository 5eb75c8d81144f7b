// The fighters' goods (FighterGoodsPlan.h): their item records and the
// monster-change buffs in the sample tables, their pictures on the item
// picture sheet and the buffs' icons (frames 4 to 6 of "BuffIcon.spr").
// The golem, a form no stage places, is the king among the monster forms.
// A change loads the six shared boss missile sheets into "Boss0.ark" beside
// the forms (a missing sheet would end the game): four round shots each.
#include <string>
#include <vector>

#include "FighterGoodsPlan.h"
#include "ItemArt.h"
#include "SampleMaker.h"
#include "items/BuffInfo.h"
#include "items/ItemInfo.h"
#include "writers/Painter.h"
#include "writers/game/ItemTableWriter.h"

namespace {

using paint::Canvas;
using paint::Rgb;

constexpr uint16_t kInk = Rgb(20, 20, 30);
constexpr uint16_t kWhite = Rgb(255, 255, 255);

bool AddGoods(const SampleContext&) {
    ItemInfoTable items;
    if (items.Load(kItemInfoFile) < 0) return false;
    std::vector<ItemInfo> allItems;
    for (const auto& [index, info] : items.GetAll()) allItems.push_back(*info);
    for (const ItemInfo& g : fighter_goods::Items())
        if (!items.Find(g.Base().index)) allItems.push_back(g);
    BuffInfoTable buffs;
    if (buffs.Load(kBuffDefineFile) < 0) return false;
    std::vector<BuffInfo> allBuffs;
    for (const auto& [index, info] : buffs.GetAll()) allBuffs.push_back(*info);
    for (const BuffInfo& b : fighter_goods::Buffs())
        if (!buffs.Find(b.index)) allBuffs.push_back(b);
    return WriteItemInfoFile(kItemInfoFile, allItems) && WriteBuffInfoFile(kBuffDefineFile, allBuffs);
}

// A flask of the monster's colour with its tag; a gold rim for the cash one.
SpriteImage Potion(uint16_t colour, const std::string& tag, bool cash) {
    Canvas c(30, 30);
    c.FillRect(12, 2, 6, 6, Rgb(150, 110, 70));
    c.FillEllipse(15, 18, 11, 10, colour);
    c.FillEllipse(11, 14, 3, 2, Rgb(240, 250, 240));
    if (cash) c.Outline(0, 0, 30, 30, Rgb(250, 210, 60), 2);
    c.OutlinedText(15 - Canvas::TextWidth(tag) / 2, item_art::CountRowIn(30) - Canvas::TextHeight() - 3, tag, kWhite);
    return c.Image();
}

// The throws, each as what it is: by the action it throws.
SpriteImage ThrowPicture(int action) {
    Canvas c(30, 30);
    switch (action) {
    case 20:  // a four-pointed star
        c.Line(15, 2, 15, 28, Rgb(190, 195, 210), 5);
        c.Line(2, 15, 28, 15, Rgb(190, 195, 210), 5);
        c.FillEllipse(15, 15, 4, 4, Rgb(90, 90, 110));
        break;
    case 22:  // a black bomb with its burning fuse
        c.FillEllipse(14, 18, 10, 10, Rgb(40, 40, 50));
        c.FillEllipse(11, 15, 3, 3, Rgb(120, 120, 140));
        c.Line(20, 9, 25, 4, Rgb(170, 130, 80), 2);
        c.FillEllipse(26, 3, 3, 3, Rgb(255, 170, 40));
        break;
    case 19:  // a snowball
        c.FillEllipse(15, 16, 11, 11, Rgb(245, 250, 255));
        c.FillEllipse(11, 12, 3, 3, Rgb(200, 220, 245));
        break;
    case 27:  // a poison pouch tied at the neck, a skull mark on it
        c.FillEllipse(15, 19, 11, 9, Rgb(110, 60, 150));
        c.FillRect(11, 6, 8, 5, Rgb(110, 60, 150));
        c.Line(10, 10, 20, 10, Rgb(230, 200, 90), 2);
        c.FillEllipse(15, 19, 4, 4, Rgb(160, 240, 120));
        break;
    case 21:  // an ice orb
        c.FillEllipse(15, 15, 11, 11, Rgb(120, 200, 250));
        c.Line(9, 9, 21, 21, Rgb(230, 250, 255));
        c.Line(21, 9, 9, 21, Rgb(230, 250, 255));
        break;
    case 23:
    case 24: {  // a toothed trap, the big one wider
        const int half = action == 24 ? 13 : 10;
        c.FillRect(15 - half, 20, 2 * half, 5, Rgb(110, 110, 120));
        for (int x = 15 - half; x < 15 + half; x += 4) c.Line(x, 20, x + 2, 11, Rgb(170, 170, 180), 2);
        break;
    }
    case 25:  // an arrow
        c.Line(4, 26, 24, 6, Rgb(150, 100, 50), 2);
        c.Line(24, 6, 17, 8, Rgb(200, 200, 210), 2);
        c.Line(24, 6, 22, 13, Rgb(200, 200, 210), 2);
        c.Line(4, 26, 4, 20, Rgb(230, 60, 60), 2);
        c.Line(4, 26, 10, 26, Rgb(230, 60, 60), 2);
        break;
    default:  // a rolling rock
        c.FillEllipse(15, 17, 12, 10, Rgb(130, 120, 110));
        c.FillEllipse(11, 13, 4, 3, Rgb(170, 160, 150));
        c.Line(14, 20, 22, 16, Rgb(90, 80, 70));
        break;
    }
    return c.Image();
}

// The counter item: a shield with a returning arrow (teal: a magenta would
// read as the placeholder colour).
SpriteImage CounterPicture() {
    Canvas c(30, 30);
    c.FillRect(6, 4, 18, 13, Rgb(40, 150, 160));
    c.FillEllipse(15, 17, 9, 10, Rgb(40, 150, 160));
    c.Line(10, 14, 20, 14, kWhite, 2);
    c.Line(10, 14, 14, 10, kWhite, 2);
    c.Line(10, 14, 14, 18, kWhite, 2);
    return c.Image();
}

// The prize box: a present with its ribbon and a question mark.
SpriteImage PrizeBoxPicture() {
    Canvas c(30, 30);
    c.FillRect(4, 10, 22, 17, Rgb(220, 80, 70));
    c.FillRect(3, 7, 24, 5, Rgb(240, 100, 90));
    c.FillRect(13, 7, 4, 20, Rgb(250, 220, 80));
    c.FillEllipse(11, 5, 4, 3, Rgb(250, 220, 80));
    c.FillEllipse(19, 5, 4, 3, Rgb(250, 220, 80));
    c.OutlinedText(7, item_art::CountRowIn(30) - Canvas::TextHeight() - 3, "?", kWhite);
    return c.Image();
}

// The random find: a magnifying glass over the ground.
SpriteImage FindPicture() {
    Canvas c(30, 30);
    c.FillRect(2, 24, 26, 4, Rgb(140, 100, 60));
    c.FillEllipse(12, 12, 8, 8, Rgb(90, 70, 40));
    c.FillEllipse(12, 12, 6, 6, Rgb(180, 230, 250));
    c.Line(18, 18, 26, 24, Rgb(90, 70, 40), 3);
    return c.Image();
}

// A conversion stone: a cut blue stone with the fighter's tag.
SpriteImage StonePicture(int fighter) {
    Canvas c(30, 30);
    for (int y = 0; y < 8; ++y) c.FillRect(9 - y, 4 + y, 12 + 2 * y, 1, Rgb(90, 180, 240));
    for (int y = 0; y < 14; ++y) c.FillRect(1 + y, 12 + y, 28 - 2 * y, 1, Rgb(50, 130, 210));
    c.OutlinedText(15 - Canvas::TextWidth(fighter_goods::kFighterTags[fighter]) / 2, 12,
                   fighter_goods::kFighterTags[fighter], kWhite);
    return c.Image();
}

SpriteImage Book(int fighter, int skill) {
    Canvas c(30, 30);
    c.FillRect(4, 3, 22, 25, paint::Shade(paint::ColourFor(fighter), 70));
    c.FillRect(4, 3, 3, 25, Rgb(250, 220, 80));
    c.OutlinedText(9, 7, fighter_goods::kFighterTags[fighter], kWhite);
    c.OutlinedText(13, 17, std::to_string(skill), Rgb(255, 230, 120));
    c.Outline(4, 3, 22, 25, kInk);
    return c.Image();
}

// A buff icon (26 x 26) with the monster's tag.
SpriteImage ChangeIcon(uint16_t colour, const std::string& tag) {
    Canvas c(26, 26, colour);
    c.Outline(0, 0, 26, 26, Rgb(255, 210, 90));
    c.OutlinedText(13 - Canvas::TextWidth(tag) / 2, 9, tag, kWhite);
    return c.Image();
}

bool DrawGoods(const SampleContext&) {
    using namespace fighter_goods;
    const uint16_t slime = Rgb(80, 200, 90), golem = Rgb(140, 130, 120), lancer = Rgb(60, 110, 190);
    SheetFrames frames = {{kChangePicture, Potion(slime, "SLM", false)},
                          {kChangePicture + 1, Potion(golem, "GLM", false)},
                          {kChangePicture + 2, Potion(slime, "SLM", true)},
                          {kLancerPicture, Potion(lancer, "LNC", false)},
                          {kCounterPicture, CounterPicture()},
                          {kBoxPicture, PrizeBoxPicture()},
                          {kFindPicture, FindPicture()}};
    int picture = kThrowPicture;
    for (const Throw& t : kThrows) frames.push_back({picture++, ThrowPicture(t.action)});
    // the magic shop's list draws its articles large from its own sheet
    SheetFrames shop;
    picture = kStonePicture;
    int shopFrame = kMagicShopStoneFrame;
    for (const Stone& s : kStones) {
        frames.push_back({picture++, StonePicture(s.fighter)});
        shop.push_back({shopFrame++, item_art::ShopPicture(StonePicture(s.fighter), "STONE")});
    }
    for (int f = 0; f < kPlayableFighters; ++f)
        for (int k = 1; k <= kBaseNewSkills; ++k) {
            frames.push_back({kBookPicture + f * kBaseNewSkills + k - 1, Book(f, k)});
            if (BookOf(f, k) != kFirstBook)
                shop.push_back({MagicShopBookFrame(f, k), item_art::ShopPicture(Book(f, k), "SKILL " + std::to_string(k))});
        }
    return AddSheetFrames("Data/ItemPicture.ark", "ItemPicture.spr", frames) &&
           AddSheetFrames("Data/Sprite0010.ark", "MagicShop.spr", shop) &&
           AddSheetFrames("Data/ItemPicture.ark", "BuffIcon.spr",
                          {{kSlimeBuffIcon, ChangeIcon(slime, "SLM")},
                           {kGolemBuffIcon, ChangeIcon(golem, "GLM")},
                           {kLancerBuffIcon, ChangeIcon(lancer, "LNC")}});
}

bool WriteBossMissileSheets(const SampleContext&) {
    std::vector<ArkMember> sheets;
    int colour = 0;
    for (const char* name : {"KoontaBossMissile.spr", "BossSirookiaMissile.spr", "HestiaMissile.spr",
                             "CycloneMissile.spr", "LizadMissile.spr", "MaytanMissile.spr"}) {
        std::vector<SpriteImage> frames;
        for (int f = 0; f < 4; ++f) {
            Canvas c(24, 24);
            c.FillEllipse(12, 12, 8 + f, 8 + f, paint::Shade(paint::ColourFor(colour), 70 + 10 * f));
            frames.push_back(c.Image());
        }
        ++colour;
        sheets.push_back({name, BuildSpriteFile(name, frames)});
    }
    return MergeIntoArchive("Data/Boss/Boss0.ark", std::move(sheets));
}

// after the held goods
SampleStep tableStep("fighter goods", 27, &AddGoods);
// after the held goods' pictures and buff icons
SampleStep pictureStep("fighter goods pictures", 65, &DrawGoods);
// after the monster forms went into "Boss0.ark"
SampleStep missileStep("boss missile sheets", 65, &WriteBossMissileSheets);

}  // namespace
