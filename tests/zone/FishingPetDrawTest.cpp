// A fisher and pets drawn from the sample folder's sheets: the line hangs from
// the rod in the fishing zone only, the reel bar shows over the local player,
// and the pets stand where their trails lead. With TB_SHOT_DIR set the scene
// is also left there as a screenshot.
#include <cstdlib>

#include "app/kit/JpegPictures.h"
#include "fight/PetCompanion.h"
#include "player/FishingDraw.h"
#include "hud/UserDraw.h"
#include "media/Sprite.h"
#include "player/PetAnimations.h"
#include "player/PetSheets.h"
#include "player/PlayerSeams.h"
#include "support/SeamOverride.h"
#include "zone/ZoneScreenFixture.h"

namespace {

constexpr int kFisherX = 260, kFisherY = 330;
constexpr int kFishingZone = 323;

class FishingPetDraw : public ZoneScreenTest {
protected:
    void SetUp() override {
        ZoneScreenTest::SetUp();
        // the user drawing that the fishing row is drawn with
        seams.Put(g_PlayerSeams.DrawChatBalloon, &UserDraw::DrawChatBalloon);
        seams.Put(g_PlayerSeams.DrawBackEffect, &UserDraw::DrawBackEffect);
        seams.Put(g_PlayerSeams.DrawStatusEffect, &UserDraw::DrawStatusEffect);
        tables.items.ReadText(ItemRecord(2005) + ItemRecord(6));
        ASSERT_TRUE(folder.ok());
        LoadFishingSheets();
        LoadPetSheets();
        body.Load(".\\Data\\0\\Cro.spr", "Cro.spr", ".\\Data\\0\\", "Cro.ark");
        saved = g_FighterSheets[0];
        g_FighterSheets[0].body = &body;
    }
    void TearDown() override {
        g_FighterSheets[0] = saved;
        ReleaseFishingSheets();
        ReleasePetSheets();
        ZoneScreenTest::TearDown();
    }
    void Fisher(int zone) {
        me->zone = static_cast<int16_t>(zone);
        me->characterType = 0;
        me->facing = kFacingRight;
        me->fishingState = 2;
        me->fishingLineSway = 0;
        LoadUserFishingAnimations(0);
        me->fishingRodAni.Play(24, true);  // the reeling pose of type 0
    }
    // A pet owner standing at x, its pet settled beside it.
    void PetOwner(int row, int item, int level, int x) {
        User& u = *UserRow(row);
        u.present = 1;
        u.zone = me->zone;
        u.characterType = 0;
        u.facing = kFacingLeft;
        u.x = static_cast<int16_t>(x);
        u.y = kFisherY;
        u.equipment[0][kEquipSlotPet].Reset();
        u.equipment[0][kEquipSlotPet].Bind(item);
        u.pet.SetItemId(static_cast<int16_t>(item));
        u.pet.SetLevel(static_cast<int8_t>(level));
        u.pet.SetName("PET");
        LoadUserPetAnimation(row);
        u.bodyAni.Assign(me->fishingRodAni);
        u.bodyAni.Play(0, true);
        for (int i = 0; i < 12; ++i) UpdatePet(row);
    }
    static bool White(int x, int y) { return ReadPixel(x, y) == MakeColor16(255, 255, 255); }

    SeamOverrides seams;
    InGameFolder folder;
    Sprite body;
    FighterSheets saved;
};

TEST_F(FishingPetDraw, TheLineHangsFromTheRodInTheFishingZoneOnly) {
    Fisher(0);
    ClearPage(1, MakeColor16(40, 90, 160));
    User::DrawFishing(0, kFisherX, kFisherY);
    FishingLineTop top;
    EXPECT_FALSE(FindFishingLineTop(0, kFisherX, kFisherY, top));
    Fisher(kFishingZone);
    ASSERT_TRUE(FindFishingLineTop(0, kFisherX, kFisherY, top));
    // half the rod frame ahead, its offset above the feet (the sample's type-0 frame is 96 x 85)
    EXPECT_EQ(top.x, kFisherX + 48);
    EXPECT_EQ(top.y, kFisherY - 85);
    EXPECT_FALSE(White(top.x, top.y + 100));
    ClearPage(1, MakeColor16(40, 90, 160));
    User::DrawFishing(0, kFisherX, kFisherY);
    EXPECT_TRUE(White(top.x, top.y + 100));
    EXPECT_NE(ReadPixel(kFisherX, kFisherY - 40), MakeColor16(40, 90, 160));  // the fisher
}

TEST_F(FishingPetDraw, TheFisherReelsBesidePetsOfEveryKind) {
    Fisher(kFishingZone);
    FishingGame& g = g_pUiState->fishingGame;
    g.active = 1;
    g.phase = 2;
    g.targetStart = 20;
    g.targetFrame = 41;
    g.barPosition = 26;
    PetOwner(1, 2005, 30, 520);  // a grown tiger
    PetOwner(2, 2005, 15, 700);  // a tiger of grade 2
    PetOwner(3, 6, 1, 430);      // an ordinary pet
    User& bamboo = *UserRow(4);  // another fisher with the bamboo rod, its line from the rod's tip
    bamboo.present = 1;
    bamboo.zone = kFishingZone;
    bamboo.characterType = 0;
    bamboo.facing = kFacingLeft;
    bamboo.fishingState = 3;
    LoadUserFishingAnimations(4);
    bamboo.fishingRodAni.Play(0, true);
    ClearPage(1, MakeColor16(40, 90, 160));
    FillBox(0, kFisherY, 799, 599, MakeColor16(60, 140, 70));
    User::DrawFishing(0, kFisherX, kFisherY);
    User::DrawFishing(4, 140, kFisherY);
    FishingLineTop tip;
    ASSERT_TRUE(FindFishingLineTop(4, 140, kFisherY, tip));
    EXPECT_TRUE(White(tip.x, tip.y + 80));
    for (int row : {1, 2, 3}) {
        const User& u = *UserRow(row);
        UserDraw::DrawBody(row, u.x, u.y, u.facing, &body, -1, 0, 0);
        DrawPet(row);
        EXPECT_NE(ReadPixel(u.petTrailX[9], u.petTrailY[9] - 10), MakeColor16(60, 140, 70)) << row;
    }
    // the bar 35 px behind and 165 px below the line's top
    FishingLineTop top;
    ASSERT_TRUE(FindFishingLineTop(0, kFisherX, kFisherY, top));
    EXPECT_NE(ReadPixel(top.x - 35 + 1, top.y + 165 + 1), MakeColor16(60, 140, 70));
    if (const char* dir = std::getenv("TB_SHOT_DIR")) {
        setenv("XDG_DESKTOP_DIR", dir, 1);
        clock.Advance(100000);  // past the screenshot's own interval
        SaveScreenshot();
    }
}

}  // namespace
