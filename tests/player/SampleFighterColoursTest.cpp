// Every sheet of the sample that shows a fighter shows it in the fighter's own
// colour of the fighter plan: its body on the field, its card face and card
// portrait, its result picture and its fishing pose. And the clothes shop's
// top of each fighter recolours that fighter on the field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../tools/make_sample/FighterPlan.h"
#include "../../tools/make_sample/ShopPlan.h"
#include "media/Sprite.h"
#include "player/CharacterAssetFiles.h"
#include "support/TempDir.h"

namespace {

namespace fp = fighter_plan;

bool Shows(const Sprite& sheet, int frame, uint16_t colour) {
    const SpriteFrame* f = sheet.GetFrame(frame);
    if (!f || !f->HasPixels()) return false;
    for (int i = 0; i < f->width * f->height; ++i)
        if (f->pixels[i] == colour) return true;
    return false;
}

TEST(SampleFighterColours, EverySheetShowsAFighterInItsOwnColour) {
    InGameFolder game;
    ASSERT_TRUE(game.ok());
    const char* const results[6] = {"Result_Cro.spr",      "Result_Marshall.spr", "Result_Caribbean.spr",
                                    "Result_KangHyuk.spr", "Result_Chris.spr",    "Result_Hikaru.spr"};
    Sprite faces, portraits, fishers;
    faces.Load(".\\Data\\CardSmall.spr", "CardSmall.spr", ".\\Data\\", "ItemPicture.ark");
    portraits.Load(".\\Data\\CardBig0.spr", "CardBig0.spr", ".\\Data\\", "ItemPicture.ark");
    fishers.Load(".\\Data\\BambooFishing.spr", "BambooFishing.spr", "", "");
    for (int type = 0; type < 6; ++type) {
        SCOPED_TRACE(type);
        const uint16_t own = fp::TypeColour565(type);
        const CharacterAssetTable& t = GetCharacterAssetTable(type);
        for (int i = 0; i < t.fileCount; ++i) {
            if (t.files[i].member != AssetMember::Body) continue;
            // the body's sheet lies beside its animation, named alike
            const std::string ani = t.files[i].name, name = ani.substr(0, ani.rfind('.')) + ".spr";
            Sprite body;
            body.Load((std::string(t.folder) + name).c_str(), name.c_str(), t.folder, t.archive);
            EXPECT_TRUE(Shows(body, 0, own)) << "on the field";
        }
        EXPECT_TRUE(Shows(faces, type, own)) << "its card face";
        EXPECT_TRUE(Shows(portraits, type, own)) << "its card portrait";
        Sprite result;
        result.Load((std::string(".\\Data\\") + results[type]).c_str(), results[type], "", "");
        EXPECT_TRUE(Shows(result, 0, own)) << "its result picture";
        EXPECT_TRUE(Shows(fishers, type, own)) << "fishing";
    }
}

// The fisher holding a rod is no taller than its fighter: it stands in the
// frame's lowest kBodyKy rows, as the fighter on the field does, so the name
// drawn over its body height clears its head.
TEST(SampleFighterColours, TheFisherWithARodIsAsTallAsItsFighter) {
    InGameFolder game;
    ASSERT_TRUE(game.ok());
    Sprite fishers;
    fishers.Load(".\\Data\\BambooFishing.spr", "BambooFishing.spr", "", "");
    const uint16_t rod = paint::Rgb(120, 200, 80);
    for (int type = 0; type < 6; ++type) {
        SCOPED_TRACE(type);
        const SpriteFrame* f = fishers.GetFrame(type);
        ASSERT_TRUE(f && f->HasPixels());
        int top = -1;
        for (int i = 0; i < f->width * f->height && top < 0; ++i)
            if (f->pixels[i] != kSpriteKeyColor && f->pixels[i] != rod) top = i / f->width;
        EXPECT_GE(top, f->height - fp::kBodyKy[type]);
    }
}

// The pixels of a frame that the type's 14-colour swap recolours.
int Recoloured(const Sprite& sheet, int frame, int type) {
    const SpriteFrame* f = sheet.GetFrame(frame);
    if (!f || !f->HasPixels()) return 0;
    int n = 0;
    for (int i = 0; i < f->width * f->height; ++i)
        for (int k = 0; k < 14; ++k) {
            const PaletteRgb& c = g_Palette14Ref[static_cast<size_t>(type * 14 + k)];
            if (f->pixels[i] == paint::Rgb(c.r, c.g, c.b)) {
                ++n;
                break;
            }
        }
    return n;
}

// A top made for a fighter (a body colour item of its colour table) draws
// the fighter from its second body sheet where it has one (the sheets the
// interface loads beside the projectiles), else from its own, through the
// swap: each has the top's colours to swap, the second sheet most of the figure.
TEST(SampleFighterColours, EachTopOfTheClothesShopRecoloursItsFighter) {
    InGameFolder game;
    ASSERT_TRUE(game.ok());
    const struct {
        const char* name;
        int minimum;
    } second[6] = {{"CroJang.spr", 200}, {"Marshalljang.spr", 200}, {"Caribbeanjang.spr", 200},
                   {"KangHyukJang.spr", 200}, {nullptr, 5}, {"HikaruJang.spr", 200}};
    const std::vector<ItemInfo> tops = shop_plan::Tops();
    ASSERT_EQ(tops.size(), 6u);
    for (int type = 0; type < 6; ++type) {
        SCOPED_TRACE(type);
        const ItemBase& top = tops[static_cast<size_t>(type)].Base();
        EXPECT_EQ(top.character, type);
        EXPECT_EQ(top.dressType, 1);
        EXPECT_EQ(top.equipType, 11);
        EXPECT_GT(top.statMin[kStatDefence], 0);
        const CharacterAssetTable& t = GetCharacterAssetTable(type);
        std::string name = second[type].name ? second[type].name : "";
        for (int i = 0; i < t.fileCount && name.empty(); ++i)
            if (t.files[i].member == AssetMember::Body) {
                const std::string ani = t.files[i].name;
                name = ani.substr(0, ani.rfind('.')) + ".spr";
            }
        Sprite sheet;
        sheet.Load((std::string(t.folder) + name).c_str(), name.c_str(), t.folder, t.archive);
        // frame 0: the figure standing
        EXPECT_GE(Recoloured(sheet, 0, type), second[type].minimum) << name;
    }
}

}  // namespace
