// The fighters' goods (FighterGoodsPlan.h): their item records and the
// monster-change buffs in the sample tables, their pictures on the item
// picture sheet and the buffs' icons (frames 4 and 5 of "BuffIcon.spr").
// The golem, a form no stage places, is the king among the monster forms.
// A change loads the six shared boss missile sheets into "Boss0.ark" beside
// the forms (a missing sheet would end the game): four round shots each.
#include <string>
#include <vector>

#include "FighterGoodsPlan.h"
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
    c.OutlinedText(15 - Canvas::TextWidth(tag) / 2, 16, tag, kWhite);
    return c.Image();
}

SpriteImage Labelled(uint16_t colour, const std::string& label) {
    Canvas c(30, 30);
    c.FillEllipse(15, 15, 13, 12, colour);
    c.Outline(2, 2, 26, 26, kInk);
    c.OutlinedText(15 - Canvas::TextWidth(label) / 2, 12, label, kWhite);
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
    const uint16_t slime = Rgb(80, 200, 90), golem = Rgb(140, 130, 120);
    SheetFrames frames = {{kChangePicture, Potion(slime, "SLM", false)},
                          {kChangePicture + 1, Potion(golem, "GLM", false)},
                          {kChangePicture + 2, Potion(slime, "SLM", true)},
                          {kCounterPicture, Labelled(Rgb(200, 60, 200), "CNTR")},
                          {kBoxPicture, Labelled(Rgb(200, 150, 60), "BOX")},
                          {kFindPicture, Labelled(Rgb(60, 160, 200), "FIND")}};
    int picture = kThrowPicture;
    for (const Throw& t : kThrows) frames.push_back({picture++, Labelled(paint::ColourFor(t.action), t.label)});
    picture = kStonePicture;
    for (const Stone& s : kStones) frames.push_back({picture++, Labelled(Rgb(60, 150, 220), kFighterTags[s.fighter])});
    for (int f = 0; f < kPlayableFighters; ++f)
        for (int k = 1; k <= kBaseNewSkills; ++k)
            frames.push_back({kBookPicture + f * kBaseNewSkills + k - 1, Book(f, k)});
    return AddSheetFrames("Data/ItemPicture.ark", "ItemPicture.spr", frames) &&
           AddSheetFrames("Data/ItemPicture.ark", "BuffIcon.spr",
                          {{kSlimeBuffIcon, ChangeIcon(slime, "SLM")}, {kGolemBuffIcon, ChangeIcon(golem, "GLM")}});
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
