// The item-opening reveal on the manual clock: cards that turn and stop, boxes
// that roll and slow down, and what each shows; and the reuse prompt a
// finished reveal opens.
#include <cstdlib>
#include <memory>
#include <set>

#include "items/ItemReveal.h"
#include "app/frame/seams/ItemsSeamsInstall.h"
#include "app/items/RandomItemReuse.h"
#include "app/shops/ShopBuyMenu.h"
#include "items/CashItemPictures.h"
#include "core/Game.h"
#include "core/Options.h"
#include "items/CashShopState.h"
#include "items/ItemMenuFixture.h"
#include "items/ItemPictures.h"
#include "items/ItemTables.h"
#include "media/Display.h"
#include "support/ItemStateReset.h"
#include "support/TempDir.h"
#include "support/ScreenPicture.h"
#include "writers/SpriteWriter.h"

namespace {

constexpr int kGradePictureInk = 0x3000, kItemInk = 0x4400, kGlintInk = 0x0101;
constexpr int kPictureItem = 1806;  // a defined box prize with a picture
constexpr uint16_t kYellow = 0xFFE0;

std::string Definitions() {
    return ItemRecord(kPictureItem, "*TYPE 5\n*SPRITE_INDEX 3\n") + ItemRecord(279, "*TYPE 5\n*CASH_PRICE 10\n") +
           ItemRecord(280, "*TYPE 5\n*CASH_PRICE 10\n") + ItemRecord(20046, "*TYPE 5\n*CASH_PRICE 10\n") +
           ItemRecord(5001, "*TYPE 5\n") + ItemRecord(358, "*TYPE 5\n");
}

class RevealTest : public ItemMenuFixture {
protected:
    RevealTest() : ItemMenuFixture(Definitions()) {}
    void SetUp() override {
        ItemMenuFixture::SetUp();
        InstallItemsSeams();  // the reuse prompt a finished reveal opens
        ResetCashShop();
        DestroyReuseFinder();
        RegisterReusePrompt();
        savedGame_ = g_pGame;  // the fixture's own game, put back after
        g_pGame = &game_;
        g_AppActive = 1;
        me->inventoryPages = kInventoryPages;
        // card backs, the grade pictures of a box and an item picture of known ink
        for (int f = 0; f < 8; ++f) Frame(g_CashItemPictures, f, 4, 4, static_cast<uint16_t>(0x0800 + f));
        for (int f = 109; f <= 119; ++f) Frame(g_CashItemPictures, f, 20, 20, static_cast<uint16_t>(kGradePictureInk + f));
        Frame(ItemPictureSheet(), 3, 30, 30, kItemInk);
        SpriteImage frame{306, 247, std::vector<uint16_t>(306 * 247, 0x1234)};
        std::vector<SpriteImage> prompt(7, SpriteImage{80, 28, std::vector<uint16_t>(80 * 28, 0x2222)});
        prompt[0] = frame;
        const std::vector<uint8_t> bytes = BuildSpriteFile("ReUseRandomItem.spr", prompt);
        dir_.Write("Data/Sprite/ReUseRandomItem.spr", std::string(bytes.begin(), bytes.end()));
    }
    void TearDown() override {
        ResetCashShop();
        DestroyReuseFinder();
        g_CashItemPictures.Release();
        ItemPictureSheet().Release();
        GameData::Instance()->SetGameOptions(nullptr);
        g_pGame = savedGame_;
        g_AppActive = 0;
        ItemMenuFixture::TearDown();
    }

    static CashShop& S() { return g_CashShop; }
    // One frame of the reveal: update, then drawn onto a fresh page.
    void Frame20() {
        clock.Advance(20);
        S().UpdatePanel1();
        S().UpdatePanel2();
        page_.assign(800 * 600, kBlank);
        S().DrawPanel1();
        S().DrawPanel2();
        g_MouseClicked = 0;
    }
    void Click(int x, int y) {
        g_MouseX = x;
        g_MouseY = y;
        g_MouseClicked = 1;
        clock.Advance(400);  // past the shared click gate
        Frame20();
    }
    void PressSpace() {
        g_KeyHeld[VK_SPACE] = 1;
        Frame20();
        g_KeyHeld[VK_SPACE] = 0;
        Frame20();
    }
    static void SetReuseOption(bool on) {
        auto options = MakeOwned<GameOptions>();
        (*options)[GameOptions::kReuseRandomItem] = on ? 1 : 0;
        GameData::Instance()->SetGameOptions(std::move(options));
    }
    static void StartFive() {
        for (int i = 0; i < 5; ++i) {
            S().cards[i].Reset();
            S().cards[i].SetKind(kCardNormal);
            S().cards[i].SetGrade(i + 2);
        }
        S().StartFiveCardReveal();
    }
    static int Stopped(int count) {
        int n = 0;
        for (int i = 0; i < count; ++i) n += S().stopRequested[i] != 0;
        return n;
    }

    Game game_;
    Game* savedGame_ = nullptr;
    TempGameDir dir_;
};

// ---- cards

TEST_F(RevealTest, ACardTurnsAtItsStartPaceThroughTheTwelveFlipFrames) {
    StartFive();
    std::vector<int> frames;
    for (int i = 0; i < 13; ++i) {
        Frame20();
        frames.push_back(S().flipFrames[0]);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1}));
    EXPECT_EQ(S().steps[0], 10);
}

TEST_F(RevealTest, TheFlipTableMirrorsTheSecondHalf) {
    // x offsets and picture frames rise to frame 6 and fall back; 7..11 are mirrored
    const int dx[12] = {0, 6, 17, 25, 32, 39, 49, 39, 32, 25, 17, 6};
    const int dy[12] = {0, -11, -19, -19, -22, -22, -22, -22, -22, -19, -19, -11};
    const int pic[12] = {1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3, 2};
    for (int f = 0; f < 12; ++f) {
        EXPECT_EQ(kFlipSteps[f].dx, dx[f]) << f;
        EXPECT_EQ(kFlipSteps[f].dy, dy[f]) << f;
        EXPECT_EQ(kFlipSteps[f].picture, pic[f]) << f;
        EXPECT_EQ(kFlipSteps[f].mirrored, f >= 7) << f;
    }
}

TEST_F(RevealTest, AStoppedCardSlowsOneMillisecondAFrameAndLiesFaceUpAt300) {
    StartFive();
    Click(116 + 115 * 2 + 50, 250);  // card 2
    EXPECT_EQ(S().stopRequested[2], 1);
    EXPECT_EQ(S().stopRequested[1], 0);
    int frames = 1;
    while (S().steps[2] < kRevealedStep && frames < 1000) {
        Frame20();
        ++frames;
    }
    EXPECT_EQ(frames, 290);  // 11 after the click, then one more each frame up to 300
    Frame20();
    EXPECT_EQ(S().steps[2], kRevealedStep);
    EXPECT_EQ(S().flipFrames[2], 0);
}

TEST_F(RevealTest, SpaceStopsTheCardsLeftToRightOncePerPress) {
    StartFive();
    for (int press = 1; press <= 6; ++press) {
        PressSpace();
        EXPECT_EQ(Stopped(5), std::min(press, 5)) << press;
        for (int i = 0; i < std::min(press, 5); ++i) EXPECT_EQ(S().stopRequested[i], 1) << press;
    }
    // held down it stops only one
    ResetCashShop();
    StartFive();
    g_KeyHeld[VK_SPACE] = 1;
    for (int i = 0; i < 5; ++i) Frame20();
    g_KeyHeld[VK_SPACE] = 0;
    EXPECT_EQ(Stopped(5), 1);
}

TEST_F(RevealTest, AMinuteWithoutInputStopsEveryCardAndTheyTurnFaceUpOnTheirOwn) {
    StartFive();
    clock.Advance(59960);
    Frame20();  // 59,980 ms
    EXPECT_EQ(Stopped(5), 0);
    Frame20();
    EXPECT_EQ(Stopped(5), 5);
    for (int i = 0; i < 300; ++i) Frame20();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(S().steps[i], kRevealedStep) << i;
    EXPECT_EQ(S().revealKind, kRevealFiveCards);
}

TEST_F(RevealTest, OkEndsACardRevealOnlyOnceEveryCardIsFaceUp) {
    struct Case {
        int kind;
        int okX, okY;
    };
    for (const Case& c : {Case{kRevealFiveCards, 640, 440}, Case{kRevealTenCards, 640, 518}}) {
        ResetCashShop();
        if (c.kind == kRevealFiveCards) StartFive();
        else S().StartTenCardReveal();
        Click(c.okX, c.okY);
        EXPECT_EQ(S().revealKind, c.kind);
        const int count = c.kind == kRevealTenCards ? 10 : 5;
        for (int i = 0; i < count; ++i) S().steps[i] = kRevealedStep;
        Frame20();
        EXPECT_NE(At(c.okX, c.okY), kBlank) << c.kind;  // the OK button shows
        Click(c.okX, c.okY);
        EXPECT_EQ(S().revealKind, kRevealNone) << c.kind;
    }
}

TEST_F(RevealTest, ASingleCardRevealShowsOkOnceTheMiddleCardIsUp) {
    StartFive();
    for (int i : {0, 1, 3, 4}) S().active[i] = 0;
    S().FlipOpenCards();
    Frame20();
    EXPECT_EQ(At(620, 430), kBlank);
    S().stopRequested[2] = 1;
    S().steps[2] = 299;
    Frame20();
    EXPECT_NE(At(620, 430), kBlank);
    // only the middle card was turning: the inactive places stay empty
    EXPECT_EQ(At(116 + 2, 177 + 2), kBlank);
}

TEST_F(RevealTest, RevealedCardsGlowByTheOpenedItem) {
    struct Case {
        int kind, used, chosen, grade;
    };
    for (const Case& c : {Case{1, 279, 0, 3}, Case{1, 0, 1621, 3}, Case{1, 943, 0, 4}, Case{1, 0, 1622, 4},
                          Case{1, 281, 0, 5}, Case{1, 0, 1624, 6}, Case{1, 5001, 0, 0}, Case{2, 20045, 0, 3},
                          Case{2, 20046, 0, 4}, Case{2, 5003, 0, 5}, Case{2, 5004, 0, 6}, Case{2, 279, 1621, 0}}) {
        EXPECT_EQ(RevealGlowGrade(c.kind, c.used, c.chosen), c.grade) << c.kind << " " << c.used << " " << c.chosen;
    }
    // pack 280: grades 2..6 in places 0..4, those of 4 and more glow
    g_CashItemBoxItem = 280;
    StartFive();
    for (int i = 0; i < 5; ++i) S().steps[i] = kRevealedStep;
    Frame20();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(S().glowOn[i], i + 2 >= 4) << i;
    // the glow rises to 23 and falls back, a step every 150 ms
    std::vector<int> glow;
    for (int i = 0; i < 7; ++i) {
        clock.Advance(130);
        Frame20();
        glow.push_back(S().glowFrames[4]);
    }
    EXPECT_EQ(glow, (std::vector<int>{21, 22, 23, 23, 22, 21, 20}));
}

// ---- boxes

TEST_F(RevealTest, EachBoxRollsUntilItsSlowDownAndIsDoneWhenTheIntervalPasses700) {
    // 20 ms frames: the roll slows after 3 s (kinds 3, 6) or 1.5 s (4, 5, 7),
    // then grows 1 ms a frame from 10 until it passes 700
    struct Case {
        int kind;
        int framesToDone;
    };
    for (const Case& c : {Case{3, 841}, Case{4, 766}, Case{5, 766}, Case{6, 841}, Case{7, 766}}) {
        ResetCashShop();
        S().StartPrizeReveal(c.kind);
        S().prize = kPictureItem;
        int frames = 0;
        while (!S().stopRequested[0] && frames < 2000) {
            Frame20();
            ++frames;
        }
        EXPECT_EQ(frames, c.framesToDone) << c.kind;
        EXPECT_EQ(S().steps[0], 700) << c.kind;
        EXPECT_EQ(S().glintOn, 1) << c.kind;
    }
}

TEST_F(RevealTest, ABoxIgnoresOkUntilDoneThenOkReleasesTheGlintAndEnds) {
    g_CashShop.effectSheet.SetFrame(0, 2, 2, std::vector<uint16_t>(4, kGlintInk).data());
    S().StartPrizeReveal(kRevealMagicBox);
    Click(400, 360);
    EXPECT_EQ(S().revealKind, kRevealMagicBox);
    S().steps[0] = 701;
    Frame20();
    ASSERT_EQ(S().stopRequested[0], 1);
    Click(400, 360);
    EXPECT_EQ(S().revealKind, kRevealNone);
    ASSERT_NE(S().effectSheet.GetFrame(0), nullptr);
    EXPECT_FALSE(S().effectSheet.GetFrame(0)->HasPixels());
}

TEST_F(RevealTest, TheGlintRunsTwentyTwoFramesFiftyMillisecondsApart) {
    S().StartPrizeReveal(kRevealGiftBoxA);
    S().prize = kPictureItem;
    S().steps[0] = 701;
    Frame20();
    ASSERT_EQ(S().glintOn, 1);
    int frames = 0;
    while (S().glintOn && frames < 100) {
        clock.Advance(30);  // 50 ms a frame
        Frame20();
        ++frames;
    }
    // frames 0..21 are shown; the first step came with the frame that ended
    // the roll, its timer having run since the last box
    EXPECT_EQ(frames, 21);
}

TEST_F(RevealTest, WhatABoxShowsByItsValue) {
    struct Case {
        int kind;
        uint32_t value;
        bool done;
        int x, y;        // a pixel inside what shows
        uint16_t ink;    // kBlank: nothing there
        bool outlined;   // the yellow frame of a done grade or item
    };
    const Case cases[] = {
        {3, 2, false, 385, 275, kGradePictureInk + 111, false},  // rolling grade 2: frame 111
        {3, 2, true, 385, 275, kGradePictureInk + 111, true},
        {3, kPictureItem, true, 400, 275, kItemInk, true},       // centred on x 400
        {3, 1000000, true, 381, 271, kBlank, false},             // money: text only, no frame
        {4, kPictureItem, true, 400, 275, kItemInk, true},
        {6, kPictureItem, true, 407, 294, kItemInk, true},       // kind 6: centred on x 407 at y 290
        {6, 300000, true, 388, 290, kBlank, false},              // only 2,000,000 is money in kind 6
        {6, 2, true, 388, 290, kBlank, false},                   // no grades in kind 6
    };
    for (const Case& c : cases) {
        ResetCashShop();
        S().StartPrizeReveal(c.kind);
        S().stopRequested[0] = c.done;
        S().steps[0] = c.done ? 700 : 500;
        S().glowFrames[0] = static_cast<int32_t>(c.done ? 0 : c.value);
        S().prize = c.done ? c.value : 0;
        page_.assign(800 * 600, kBlank);
        S().DrawPanel1();
        EXPECT_EQ(At(c.x, c.y), c.ink) << c.kind << " " << c.value;
        const int left = c.kind == 6 ? 388 : 381, top = c.kind == 6 ? 290 : 271;
        EXPECT_EQ(At(left, top + 10) == kYellow, c.outlined) << c.kind << " " << c.value;
    }
    EXPECT_EQ(BoxMoneyText(1000000), TextTable::GetInstance()->GetText("", "100 만 투보"));
    EXPECT_EQ(BoxMoneyText(2000000), TextTable::GetInstance()->GetText("", "200 만 투보"));
    EXPECT_EQ(BoxMoneyText(400000), "");
}

TEST_F(RevealTest, BoxCandidatesComeFromTheKindsListAndUndefinedItemsBecomeSmallValues) {
    const std::set<int32_t> magicBox = {1,    2,    3,    4,    5,    294,  1806,   1611,   1612,    1610,   1609,
                                        266,  281,  193,  1723, 1724, 5014, 300000, 500000, 1000000, 5000000};
    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(DrawBoxCandidate(kRevealMagicBox));
    for (int32_t v : seen) {
        const bool listed = magicBox.count(v) && (v < 193 || v > 5014 || v == kPictureItem);
        EXPECT_TRUE(listed || (v >= 0 && v <= 37)) << v;
    }
    EXPECT_TRUE(seen.count(kPictureItem));
    EXPECT_TRUE(seen.count(5000000));
    EXPECT_FALSE(seen.count(1611));  // undefined here
    std::set<int32_t> fourth;
    for (int i = 0; i < 500; ++i) fourth.insert(DrawBoxCandidate(kRevealFourthBox));
    for (int32_t v : fourth) EXPECT_LE(v, 37);  // none of its five items is defined here
}

TEST_F(RevealTest, AReplacedRevealAndTheMenusItKeepsClosed) {
    OpenMenu(kCoverMenu);
    StartFive();
    EXPECT_EQ(MenuDepth(), 0);
    OpenMenu(kCoverMenu);
    Frame20();
    EXPECT_EQ(MenuDepth(), 0);
    S().StartPrizeReveal(kRevealMoneyBox);
    EXPECT_EQ(S().revealKind, kRevealMoneyBox);
    // from the skill window the field comes back first
    GAME_SUN = kStateSkillPoints;
    S().StartPrizeReveal(kRevealMagicBox);
    EXPECT_EQ(GAME_SUN, kStateZone);
}

// ---- the reuse prompt after a reveal

TEST_F(RevealTest, HoldingOkOfAFinishedRevealOffersTheNextItemOnlyWithTheOption) {
    Put(1, 4, 280);
    g_PendingItemIndex = 280;
    for (bool on : {false, true}) {
        SetReuseOption(on);
        ResetCashShop();
        StartFive();
        for (int i = 0; i < 5; ++i) S().steps[i] = kRevealedStep;
        g_MouseX = 640;
        g_MouseY = 440;
        g_MouseDown = 1;
        Frame20();
        Frame20();
        g_MouseDown = 0;
        EXPECT_EQ(ReuseFinder() != nullptr, on);
        EXPECT_EQ(g_CashShop.GetPanel(), ReuseFinder());  // menu 98 runs on it
        EXPECT_EQ(IsMenuOpen(kMenuReusePrompt), on);  // the reveal keeps it open
    }
    EXPECT_EQ(ReuseFinder()->item, 280);
    EXPECT_EQ(ReuseFinder()->page, 1);
    EXPECT_EQ(ReuseFinder()->slot, 4);
}

// Draws a reveal from the sample game folder into a picture file (a PPM at
// TB_SHOT) to look at; TB_REVEAL picks the kind (1, 2 or 3). Run on purpose:
//   TB_SHOT=/tmp/reveal.ppm TB_REVEAL=1 test_items --gtest_also_run_disabled_tests
//       --gtest_filter='*DrawARevealForAPicture*'   (one command line)
TEST_F(RevealTest, DISABLED_DrawARevealForAPicture) {
    const std::string shot = ScreenPicture::ShotPath();
    ASSERT_FALSE(shot.empty());
    const char* kindText = std::getenv("TB_REVEAL");
    const int kind = kindText ? std::atoi(kindText) : 1;
    ScreenPicture picture;
    LoadItemPictures();
    LoadCashItemPictures();
    for (int i = 0; i < 800 * 600; ++i) g_DrawPixels[i] = 0x2945;  // a plain screen under the reveal
    for (int i = 0; i < kRevealCardCount; ++i) {
        S().cards[i].Reset();
        S().cards[i].SetKind(kCardNormal);
        S().cards[i].SetGrade(i % 7 + 1);
        S().cards[i].SetCharacter(i % 6);
        S().cards[i].SetName("card");
    }
    g_CashItemBoxItem = kind == kRevealTenCards ? 5002 : 280;
    if (kind == kRevealMagicBox) {
        S().effectSheet.Load(".\\Data\\MagicBoxOpenEffect.spr", "MagicBoxOpenEffect.spr", ".\\Data\\", "Sprite0004.ark");
        S().StartPrizeReveal(kRevealMagicBox);
        S().prize = 4;
        S().steps[0] = 701;
        S().UpdatePanel1();
        clock.Advance(200);
    } else {
        if (kind == kRevealTenCards) S().StartTenCardReveal();
        else S().StartFiveCardReveal();
        const int count = kind == kRevealTenCards ? 10 : 5;
        for (int i = 0; i < count; ++i) {
            if (i % 2 == 0) S().steps[i] = kRevealedStep;
            S().flipFrames[i] = static_cast<int8_t>(i * 3 % 12);
        }
    }
    g_MouseX = 700;
    g_MouseY = 590;
    S().DrawPanel1();
    S().DrawPanel2();
    EXPECT_TRUE(picture.Write(shot));
    ReleaseItemPictures();
}

}  // namespace

// ---- the finder itself

class ReuseFinderTest : public RevealTest {
protected:
    RandomItemReuse& F() { return MakeReuseFinder(); }
};

TEST_F(ReuseFinderTest, TheOpenedItemComesFirstThenTheFamilysOrder) {
    Put(0, 2, 279);
    Put(2, 7, 280);
    EXPECT_TRUE(F().FindRandomCard(280));
    EXPECT_EQ(F().item, 280);
    EXPECT_EQ(F().page, 2);
    EXPECT_EQ(F().slot, 7);
    EXPECT_TRUE(IsMenuOpen(kMenuReusePrompt));

    // busy: a further search answers at once and changes nothing
    EXPECT_TRUE(F().FindMagicBox(358));
    EXPECT_EQ(F().item, 280);

    F().busy = 0;
    ResetPopupMenus();
    me->inventory[2][7].Reset();
    EXPECT_TRUE(F().FindRandomCard(280));
    EXPECT_EQ(F().item, 279);
    EXPECT_EQ(F().page, -1);
    EXPECT_EQ(F().slot, -1);
    EXPECT_EQ(F().counts[0], 1);
}

TEST_F(ReuseFinderTest, NothingIsOfferedForNoItemOrAnEmptyFamily) {
    Put(0, 0, 279);
    EXPECT_FALSE(F().FindRandomCard(0));
    EXPECT_FALSE(F().FindRandomCard(-3));
    EXPECT_FALSE(F().FindMixCard(5001));
    EXPECT_FALSE(F().busy);
    EXPECT_FALSE(IsMenuOpen(kMenuReusePrompt));
}

TEST_F(ReuseFinderTest, ATargetMustNameAnInventorySlotOfThePlayersPages) {
    EXPECT_TRUE(F().SetTarget(279, kInventoryPages - 1, kInventoryPageSize - 1));
    me->inventoryPages = 2;
    for (auto [item, page, slot] : {std::tuple{279, 2, 0}, std::tuple{279, -1, 0},
                                    std::tuple{279, 0, kInventoryPageSize}, std::tuple{-1, 0, 0}}) {
        EXPECT_FALSE(F().SetTarget(item, page, slot)) << page << " " << slot;
    }
    EXPECT_EQ(F().page, kInventoryPages - 1);
    // a page the player does not have is not searched
    Put(3, 0, 279);
    EXPECT_FALSE(F().FindRandomCard(279));
}

TEST_F(ReuseFinderTest, YesUsesTheOfferedItemByItsPriceAndNoOrAGoneItemSendsNothing) {
    constexpr int kYesX = 300, kNoX = 480, kButtonY = 315;
    // the mix card 20046, the only one left, is a cash item: the remembering use
    Put(3, 9, 20046);
    ASSERT_TRUE(F().FindMixCard(5001));
    EXPECT_EQ(F().item, 20046);
    clock.Advance(400);
    ClickAt(kYesX, kButtonY);
    EXPECT_EQ(Bodies(), (std::vector<Body>{{102, 3, 0, 9, 0}}));
    EXPECT_FALSE(IsMenuOpen(kMenuReusePrompt));
    EXPECT_FALSE(F().busy);

    // the magic box 358 has no cash price: the ordinary use
    RecordAnew();
    Put(0, 1, 358);
    ASSERT_TRUE(F().FindMagicBox(358));
    clock.Advance(400);
    ClickAt(kYesX, kButtonY);
    EXPECT_EQ(Bodies(), (std::vector<Body>{{36, 1, 0, 0, 1, 0}}));

    // gone meanwhile: closed, nothing sent
    RecordAnew();
    ASSERT_TRUE(F().FindMagicBox(358));
    me->inventory[0][1].Reset();
    clock.Advance(400);
    ClickAt(kYesX, kButtonY);
    EXPECT_FALSE(IsMenuOpen(kMenuReusePrompt));
    EXPECT_TRUE(Bodies().empty());

    Put(0, 1, 358);
    ASSERT_TRUE(F().FindMagicBox(358));
    clock.Advance(400);
    ClickAt(kNoX, kButtonY);
    EXPECT_FALSE(IsMenuOpen(kMenuReusePrompt));
    EXPECT_FALSE(F().busy);
    EXPECT_TRUE(Bodies().empty());
}
