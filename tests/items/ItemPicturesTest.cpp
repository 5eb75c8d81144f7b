// The item icon and the card pictures on a memory page: every frame of the
// sheets is a small block of its own colour, so a probe names what was drawn.
#include <gtest/gtest.h>

#include <vector>

#include "core/GameData.h"
#include "core/Options.h"
#include "items/Card.h"
#include "items/ItemFixture.h"
#include "items/ItemPictures.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "media/Sprite.h"

namespace {

uint16_t Colour(int sheet, int frame) { return static_cast<uint16_t>(0x1000 * (sheet + 1) + frame + 1); }

void Paint(Sprite& s, int sheet, int frames, int w, int h) {
    for (int f = 0; f < frames; ++f) {
        const std::vector<uint16_t> px(size_t(w) * h, Colour(sheet, f));
        s.SetFrame(f, w, h, px.data());
    }
}

class PicturesTest : public ::testing::Test {
protected:
    PicturesTest()
        : tables(ItemRecord(10, "*TYPE 3\n") + ItemRecord(11, "*TYPE 5\n*CASH_PRICE 100\n") + ItemRecord(12)) {}

    void SetUp() override {
        g_Rgb565 = 1;
        OpenDisplayInMemory();
        CreatePage(1, 800, 600);
        FetchPagePointer(1);
        ClearPage(1, 0);
        CardPictureSheets& c = CardPictures();
        Paint(ItemPictureSheet(), 0, 8, 4, 4);
        Paint(c.cardItems, 1, 13, 40, 40);
        Paint(c.cardItemsLarge, 2, 13, 2, 2);
        Paint(c.smallCards, 3, 36, 6, 6);
        Paint(c.upgradedFaces, 4, 12, 2, 2);
        for (int i = 0; i < kBasePortraitSheets; ++i) Paint(c.basePortraits[i], 5 + i, 13, 2, 2);
        for (int i = 0; i < kUpgradedPortraitSheets; ++i) Paint(c.upgradedPortraits[i], 14 + i, 12, 2, 2);
        Paint(c.letters, 22, 26, 2, 2);
        Paint(c.marks, 23, 5, 2, 2);
    }
    void TearDown() override {
        ReleaseItemPictures();
        GameData::Instance()->SetGameOptions(nullptr);
    }

    static uint16_t At(int x, int y) { return ReadPixel(x, y); }

    LentTables tables;
};

TEST_F(PicturesTest, TheIconGlowsByGradeAndFramesCashItems) {
    // frame 2 is 4 x 4: centred on the cell (100, 100) it covers 118..121
    DrawItemIcon(100, 100, 2, 0, 3, 10);
    EXPECT_EQ(At(118, 118), Colour(0, 2));
    const uint16_t unique = MakeColor16(255, 193, 3);
    for (auto [x, y] : {std::pair{116, 118}, {117, 121}, {123, 119}, {119, 116}, {120, 123}}) EXPECT_EQ(At(x, y), unique);
    EXPECT_EQ(At(117, 117), 0);  // the glow spreads along the axes only
    EXPECT_EQ(At(100, 100), 0);  // no cash frame

    struct Case {
        int grade;
        bool glow;
        uint16_t colour;
    } cases[] = {{0, false, 0}, {1, true, MakeColor16(184, 184, 184)}, {4, false, 0}, {5, false, 0},
                 {6, false, 0}, {7, true, MakeColor16(239, 0, 255)},    {10, true, MakeColor16(255, 0, 0)}};
    for (const Case& c : cases) {
        ClearPage(1, 0);
        DrawItemIcon(100, 100, 2, 0, c.grade, 12);
        EXPECT_EQ(At(116, 118), c.colour) << c.grade;
    }

    ClearPage(1, 0);
    DrawItemIcon(100, 100, 2, 0, 5, 11);  // a cash item: two green outlines
    const uint16_t green = MakeColor16(0, 255, 0);
    for (auto [x, y] : {std::pair{100, 100}, {139, 139}, {101, 120}, {138, 101}}) EXPECT_EQ(At(x, y), green);
    EXPECT_EQ(At(102, 102), 0);
    EXPECT_EQ(At(116, 118), 0);

    ClearPage(1, 0);
    DrawItemIcon(100, 100, 2, 0, 3, 777);  // undefined: nothing at all
    for (auto [x, y] : {std::pair{100, 100}, {118, 118}, {116, 118}}) EXPECT_EQ(At(x, y), 0);
}

TEST_F(PicturesTest, TheCardIconDrawsFaceFrameNumberAndBadge) {
    Card ryusae;
    ryusae.SetKind(kCardNormal);
    ryusae.SetCharacter(24);
    ryusae.SetGrade(6);
    DrawCardIcon(100, 100, ryusae);
    EXPECT_EQ(At(102, 102), Colour(3, 35));                // character 24: frame 35 of the small sheet
    EXPECT_EQ(At(100, 100), MakeColor16(13, 215, 0));      // the grade's frame colour, over the face
    EXPECT_EQ(At(137, 101), Colour(3, 18));                // the number, right edge at x + 39
    EXPECT_EQ(At(103, 103), Colour(3, 27));                // the badge of grade 6
    EXPECT_EQ(At(104, 102), Colour(3, 30));

    ClearPage(1, 0);
    Card up;
    up.SetKind(kCardNamed);
    up.SetCharacter(14);
    up.SetGrade(10);
    DrawCardIcon(200, 200, up);
    EXPECT_EQ(At(239, 239), MakeColor16(240, 50, 15));
    EXPECT_EQ(At(202, 202), Colour(3, 33));  // frame 31, then 33 for grade 10 over it

    ClearPage(1, 0);
    Card lucky;
    lucky.SetKind(kCardLucky);
    lucky.SetGrade(6);
    DrawCardIcon(300, 300, lucky);
    EXPECT_EQ(At(339, 339), Colour(1, 2));

    ClearPage(1, 0);
    Card mix;
    mix.SetKind(kCardMixSuccess);
    mix.SetGrade(3);  // no picture is defined for it
    DrawCardIcon(300, 300, mix);
    EXPECT_EQ(At(300, 300), 0);
}

TEST_F(PicturesTest, TheLargeCardTakesPortraitLetterAndMarks) {
    auto options = MakeOwned<GameOptions>();
    GameData::Instance()->SetGameOptions(std::move(options));
    GameOptions& o = *GameData::Instance()->GetGameOptions();
    o[GameOptions::kFighterEnabled + 24] = 1;
    o[GameOptions::kFighterEnabled + 14] = 1;
    o[GameOptions::kFighterEnabled + 3] = 0;

    Card ryusae;
    ryusae.SetKind(kCardNamed);
    ryusae.SetCharacter(24);
    ryusae.SetGrade(5);
    ryusae.SetLetter('D');
    DrawCardLarge(100, 100, ryusae);
    EXPECT_EQ(At(100, 100), Colour(5 + 2, 12));  // grade 5: base sheet 2, frame 12
    EXPECT_EQ(At(105, 205), Colour(22, 3));
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(At(101 + 12 * i, 228), Colour(23, 1)) << i;  // kind 1's mark
    EXPECT_EQ(At(101 + 12 * 6, 228), 0);

    ClearPage(1, 0);
    Card up;
    up.SetKind(kCardNormal);
    up.SetCharacter(14);
    up.SetGrade(2);
    up.SetLetter('A');
    DrawCardLarge(100, 100, up);
    EXPECT_EQ(At(100, 100), Colour(14 + 0, 2));
    for (int i = 0; i <= 2; ++i) EXPECT_EQ(At(104 + 11 * i, 225), Colour(23, 4)) << i;

    ClearPage(1, 0);
    Card closed = up;
    closed.SetCharacter(3);
    DrawCardLarge(100, 100, closed);  // a closed fighter type draws nothing
    EXPECT_EQ(At(100, 100), 0);
    EXPECT_EQ(At(105, 205), 0);

    ClearPage(1, 0);
    Card mix;
    mix.SetKind(kCardMixSuccess);
    mix.SetGrade(8);
    mix.SetLetter('B');
    DrawCardLarge(100, 100, mix);
    EXPECT_EQ(At(100, 100), Colour(2, 8));
    EXPECT_EQ(At(105, 205), 0);  // no letter on a mix-success card
}

}  // namespace
