// Every sheet of the sample that shows a fighter shows it in the fighter's own
// colour of the fighter plan: its body on the field, its card face and card
// portrait, its result picture and its fishing pose.
#include <gtest/gtest.h>

#include <string>

#include "../../tools/make_sample/FighterPlan.h"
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

}  // namespace
