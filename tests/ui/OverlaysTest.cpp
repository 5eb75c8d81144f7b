/*
 * Drives timed screen overlays and popups with a hand-moved clock and a scripted mouse, then
 * checks the pixels and state they leave behind. A typical test sets fields on ui, advances clock,
 * calls a Draw or Update method and compares At(x, y) with an expected colour. Test pictures are
 * flat, coloured with their sheet's ink plus the frame number, so a single pixel tells which frame
 * was drawn. Drawn pixels stay on the page until ClearPage wipes them. Calls into the rest of the
 * game go through g_UiSeams, whose entries the tests replace.
 */
#include <ctime>
#include <string>
#include <vector>

#include "OverlayFixture.h"
#include "core/GameData.h"
#include "core/Options.h"
#include "core/ZoneId.h"
#include "media/TextDraw.h"
#include "platform/Files.h"
#include "support/TempDir.h"
#include "support/SeamOverride.h"
#include "ui/UiSeams.h"

namespace {

using Banner = OverlayTest;

// Transparency moves by 10 a call and stops at the ends of 0 to 255. Fading in, 25 calls leave 255
// - 250 = 5 and the 26th stops at 0; fading out, the 26th would reach 260 and stops at 255. The
// fades count calls, but the hold between them counts clock time.
TEST_F(Banner, FadesInHoldsOneSecondAndFadesOut) {
    ui->ShowBannerPicture();
    EXPECT_EQ(ui->bannerPictureTransparency, 255);
    int fadeIn = 0;
    while (ui->bannerPicturePhase == 1) {
        ui->DrawBannerFade();
        ++fadeIn;
        // Ends the test if the phase never changes, where the loop would otherwise run for ever.
        ASSERT_LT(fadeIn, 100);
    }
    EXPECT_EQ(fadeIn, 26);
    EXPECT_EQ(ui->bannerPictureTransparency, 0);
    // opaque while it holds, at its place
    EXPECT_EQ(At(231, 200), kInterfaceInk + 19);

    clock.Advance(999);
    ui->DrawBannerFade();
    EXPECT_EQ(ui->bannerPicturePhase, 2);
    EXPECT_EQ(ui->bannerPictureTransparency, 0);
    clock.Advance(1);
    ui->DrawBannerFade();  // the hold ends and the fade-out takes its first step in the same call
    EXPECT_EQ(ui->bannerPicturePhase, 0);
    EXPECT_EQ(ui->bannerPictureTransparency, 10);

    // Starts at 1 because the call that ended the hold already took a step. The phase is 0 during
    // the whole fade-out, so the loop has to watch bannerPictureActive.
    int fadeOut = 1;
    while (ui->bannerPictureActive) {
        ui->DrawBannerFade();
        ++fadeOut;
        ASSERT_LT(fadeOut, 100);
    }
    EXPECT_EQ(fadeOut, 26);
    EXPECT_EQ(ui->bannerPictureTransparency, 255);
    ClearPage();
    ui->DrawBannerFade();
    EXPECT_TRUE(Untouched());
}

using InfoPanels = OverlayTest;

// Both panels are drawn at once and again 5000 ms later. Where they are visible, the second draw
// clears their flags; in the other two states the flags stay 1, because the timeout is applied
// only where the panels are drawn.
TEST_F(InfoPanels, ShowOnlyInTheFieldAndTheLobbyAndHideAfterFiveSeconds) {
    struct Case {
        int state;
        bool drawn;
    } cases[] = {{kStateZone, true}, {kStateRoomLobby, true}, {kStateWaitingRoom, false}, {kStateItemShop, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        GAME_SUN = c.state;
        ui->ShowInfoPanel(0);
        ui->ShowInfoPanel(1);
        ClearPage();
        ui->DrawInfoPanels();
        EXPECT_EQ(At(211, 176) == kWorldInk + 53, c.drawn);
        EXPECT_EQ(At(205, 215) == kWorldInk + 54, c.drawn);
        clock.Advance(5000);
        ui->DrawInfoPanels();
        // away from the field they wait, neither drawn nor timed out
        EXPECT_EQ(ui->infoPanelAShown, c.drawn ? 0 : 1);
        EXPECT_EQ(ui->infoPanelBShown, c.drawn ? 0 : 1);
        // Two of the states leave the flags up, so they are cleared by hand before the next case.
        ui->infoPanelAShown = ui->infoPanelBShown = 0;
    }
}

// The time runs on in the item shop although nothing acts on it there. After 6000 ms the flag is
// still 1, and the first draw in the zone finds the 5000 ms long over, so returning gives no fresh
// five seconds.
TEST_F(InfoPanels, PanelShownElsewhereHidesAtOnceOnReturnWhenItsTimeIsUp) {
    GAME_SUN = kStateItemShop;
    ui->ShowInfoPanel(0);
    clock.Advance(6000);
    ui->DrawInfoPanels();
    EXPECT_EQ(ui->infoPanelAShown, 1);
    GAME_SUN = kStateZone;
    ui->DrawInfoPanels();
    EXPECT_EQ(At(211, 176), kWorldInk + 53);  // drawn once more as it goes
    EXPECT_EQ(ui->infoPanelAShown, 0);
}

TEST_F(InfoPanels, KindsSetTheirOwnPanel) {
    ui->ShowInfoPanel(3);
    EXPECT_EQ(ui->infoPanelAShown + ui->infoPanelBShown, 0);
    clock.Advance(50);
    ui->ShowInfoPanel(7);  // no panel, but the show time moves
    EXPECT_EQ(ui->infoPanelsShowTime, clock.now);
}

using TopNotice = OverlayTest;

// The second text arrives at 20,000 ms and is still up 29,999 ms later, which is 49,999 ms after
// the first, so the time must run from the newest text. One more millisecond completes 30,000 and
// the draw call lowers the flag.
TEST_F(TopNotice, StaysThirtySecondsAndANewTextRestartsThem) {
    ui->ShowBanner("first");
    ui->DrawTopNotice();
    EXPECT_EQ(At(0, 0), MakeColor16(231, 209, 129));
    EXPECT_NE(At(400, 20), kBackground);
    clock.Advance(20000);
    ui->ShowBanner("second %d %s");  // drawn as it stands, never as a format
    EXPECT_EQ(ui->topNoticeText, "second %d %s");
    clock.Advance(29999);
    ui->DrawTopNotice();
    EXPECT_EQ(ui->topNoticeShown, 1);
    clock.Advance(1);
    ui->DrawTopNotice();
    EXPECT_EQ(ui->topNoticeShown, 0);
    ClearPage();
    ui->DrawTopNotice();
    EXPECT_TRUE(Untouched());
}

// ---- info popup

using InfoPopup = OverlayTest;

struct PopupCase {
    int kind;
    uint32_t lifetime;  // 0: never closes by itself
    ScreenRect close;  // left == 0: no click closes it
};
const PopupCase kPopupCases[] = {
    {0, 5000, {}},
    {1, 5000, {}},
    {2, 5000, {}},
    {3, 8000, {}},
    {4, 0, {}},
    {20, 30000, {353, 494, 437, 509}},
    {21, 0, {360, 501, 444, 516}},
    {23, 0, {360, 512, 444, 527}},
    {25, 30000, {436, 493, 520, 508}},
    {26, 5000, {421, 384, 505, 399}},
};

// Each kind is checked one millisecond before its lifetime and exactly on it: kind 0 is open after
// 4999 ms and closed after 5000. A kind without a lifetime is given an hour to show that it stays
// open.
TEST_F(InfoPopup, EachKindClosesByItsTimeOrItsButton) {
    for (const PopupCase& c : kPopupCases) {
        SCOPED_TRACE(c.kind);
        auto open = [&] {
            ui->infoPopupOpen = 1;
            ui->infoPopupKind = static_cast<int8_t>(c.kind);
            ui->infoPopupOpenTime = clock.now;
        };
        open();
        const uint32_t wait = c.lifetime ? c.lifetime : 3600000;
        clock.Advance(wait - 1);
        ui->UpdateEventPopup();
        EXPECT_EQ(ui->infoPopupOpen, 1);
        clock.Advance(1);
        ui->UpdateEventPopup();
        EXPECT_EQ(ui->infoPopupOpen, c.lifetime ? 0 : 1);

        if (c.close.left) {
            // a click on the button's edge does nothing, one inside closes
            clock.Advance(1000);
            open();
            Mouse(c.close.left, c.close.top + 5, 0, 1);
            ui->UpdateEventPopup();
            EXPECT_EQ(ui->infoPopupOpen, 1);
            // The middle of the button. For kind 20 that is (353 + 437) / 2 = 395 and (494 + 509)
            // / 2 = 501, while x = 353 itself still counts as outside.
            Mouse((c.close.left + c.close.right) / 2, (c.close.top + c.close.bottom) / 2, 0, 1);
            ui->UpdateEventPopup();
            EXPECT_EQ(ui->infoPopupOpen, 0);
        }
        // Kind 4 has neither a lifetime nor a button and is still open here, so it is closed by
        // hand before the next row.
        ui->infoPopupOpen = 0;
        ResetInputState();
    }
}

// The frame drawn is not the kind: kind 0 shows frame 1 and kind 1 shows frame 3. Frames 0 to 5
// all get their own colour so that a wrong choice is noticed. Kind 4 uses the corner sheet, with
// its frame number taken from infoPopupPictureFrame.
TEST_F(InfoPopup, DrawsItsPicturesAndButtonHighlights) {
    for (int f = 0; f < 6; ++f) Solid(g_EventPictureSprite, kPictureInk, f, 10, 10);
    Solid(g_CornerPictureSprite, kPictureInk, 9, 10, 10);
    ui->infoPopupPictureFrame = 9;
    // One sampled pixel and its colour. Rows without a mouse position leave it at (0, 0), off the
    // buttons; the others point into a button and sample the highlight's top-left corner, such as
    // (353, 494) for kind 20.
    struct Case {
        int kind;
        int x, y;
        uint16_t colour;
        int mouseX = 0, mouseY = 0;  // hovering a button
    } cases[] = {
        {0, 203, 152, kPictureInk + 1},
        {1, 217, 187, kPictureInk + 3},
        {2, 217, 187, kPictureInk + 4},
        {3, 76, 74, kPictureInk + 5},
        {4, 520, 0, kPictureInk + 9},
        {5, 217, 100, kWorldInk + 114},
        {5, 397, 468, kWorldInk + 115, 400, 470},
        {5, 492, 468, kWorldInk + 117, 500, 470},
        {20, CenterOnScreenX(317), CenterOnScreenY(451), kWorldInk + 181},
        {20, 353, 494, kWorldInk + 182, 360, 500},
        {25, CenterOnScreenX(298), CenterOnScreenY(467), kWorldInk + 178},
        {25, 436, 493, kWorldInk + 182, 440, 500},
        {26, CenterOnScreenX(397), CenterOnScreenY(255), kWorldInk + 193},
        {26, 421, 384, kWorldInk + 182, 430, 390},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ClearPage();
        Mouse(c.mouseX, c.mouseY);
        ui->infoPopupOpen = 1;
        ui->infoPopupKind = static_cast<int8_t>(c.kind);
        ui->DrawEventPopup();
        EXPECT_EQ(At(c.x, c.y), c.colour);
    }
    // the corner picture waits while the zone's mission flag is up
    {
        ClearPage();
        SeamOverride mission(g_UiSeams.ZoneMissionFlag, [] { return 1; });
        ui->infoPopupKind = kPopupCornerPicture;
        // The popup is still open from the last case, so only the mission flag keeps the page
        // blank.
        ui->DrawEventPopup();
        EXPECT_TRUE(Untouched());
    }
    ui->infoPopupOpen = 0;
    ClearPage();
    ui->DrawEventPopup();
    EXPECT_TRUE(Untouched());
}

// ---- the daily event offer and its file

TEST(EventChoiceFile, BytesAreTheMarkTheLengthAndTheDate) {
    // The mark and the length each take four bytes, the length with its low byte first, and the
    // date follows without a terminator. Month and day have no leading zeros, so the length
    // varies: 2009-1-5 gives 8, 2010-10-1 gives 9 and 2024-12-31 gives 10.
    struct Case {
        int year, month, day;
        std::string date;
    } cases[] = {{2009, 1, 5, "2009-1-5"}, {2024, 12, 31, "2024-12-31"}, {2010, 10, 1, "2010-10-1"}};
    for (const Case& c : cases) {
        std::vector<uint8_t> want = {'0', 0, 0, 0, static_cast<uint8_t>(c.date.size()), 0, 0, 0};
        want.insert(want.end(), c.date.begin(), c.date.end());
        EXPECT_EQ(EventChoiceFileBytes(c.year, c.month, c.day), want) << c.date;
    }
}

class DailyEvent : public OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        dir = std::make_unique<TempGameDir>();
        // Writing any file here makes the Data folder exist, which the date file needs.
        dir->Write("Data/keep", "");
        shopItem = -1;
        seams.Put(g_UiSeams.OpenCashShopItem, [](int item) { shopItem = item; });
        ui->infoPopupOpen = 1;
        ui->infoPopupKind = kPopupDailyEvent;
    }
    void TearDown() override {
        dir.reset();
        OverlayTest::TearDown();
    }
    SeamOverrides seams;
    static std::vector<uint8_t> Today() {
        std::time_t t = std::time(nullptr);
        std::tm* tm = std::localtime(&t);
        return EventChoiceFileBytes(tm->tm_year + 1900, tm->tm_mon + 1, tm->tm_mday);
    }
    // The date is taken before the read and again after it, so the check still holds if midnight
    // passes in between.
    void ExpectFileOfToday() {
        const std::vector<uint8_t> before = Today();
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(plat::ReadWholeFile(kEventChoicePath, bytes));
        EXPECT_TRUE(bytes == before || bytes == Today());
    }
    std::unique_ptr<TempGameDir> dir;
    // Static so that the captureless lambda in SetUp can reach it; SetUp therefore has to reset it
    // to -1, meaning no item, for every test.
    static inline int shopItem = -1;
};

TEST_F(DailyEvent, DeclineRecordsTheDateAndOpensNothing) {
    ClickIn(kDailyDeclineClick);
    ui->UpdateEventPopup();
    EXPECT_EQ(ui->infoPopupOpen, 0);
    ExpectFileOfToday();
    EXPECT_EQ(shopItem, -1);
    EXPECT_EQ(MenuDepth(), 0);
}

TEST_F(DailyEvent, AcceptRecordsTheDateAndOpensTheShopOnItsItem) {
    ClickIn(kDailyAcceptClick);
    ui->UpdateEventPopup();
    EXPECT_EQ(ui->infoPopupOpen, 0);
    ExpectFileOfToday();
    EXPECT_EQ(shopItem, kDailyEventShopItem);
    EXPECT_EQ(MenuIdAt(MenuDepth()), kShopBuyMenu);
}

// The refusal does not undo the answer: the date is still written, but a message box takes the
// place of the shop.
TEST_F(DailyEvent, AcceptWhileTransformedRefusesWithABox) {
    SeamOverride transformed(g_UiSeams.LocalTransformed, [] { return true; });
    ClickIn(kDailyAcceptClick);
    ui->UpdateEventPopup();
    ExpectFileOfToday();
    EXPECT_TRUE(g_MessageBox.open);
    EXPECT_EQ(shopItem, -1);
    EXPECT_EQ(MenuDepth(), 0);
}

TEST_F(DailyEvent, BuyDialogAlreadyOpenIsNotPushedTwice) {
    OpenMenu(kShopBuyMenu);
    ClickIn(kDailyAcceptClick);
    ui->UpdateEventPopup();
    EXPECT_EQ(shopItem, kDailyEventShopItem);
    EXPECT_EQ(MenuDepth(), 1);
}

// Swaps the folder from SetUp for one without Data. The date file cannot be written then, and that
// must not keep the popup open.
TEST_F(DailyEvent, WithoutTheDataFolderTheAnswerStillCloses) {
    dir.reset();
    TempGameDir empty;
    ClickIn(kDailyDeclineClick);
    ui->UpdateEventPopup();
    EXPECT_EQ(ui->infoPopupOpen, 0);
    EXPECT_FALSE(plat::FileExists(kEventChoicePath));
}

// ---- marker

using Marker = OverlayTest;

// Each call advances the animation: 5 calls of frame 20, then 6 each of 21, 22, 23, 24, 25 and 20,
// then one of 21, which makes 5 + 36 + 1 = 42.
TEST_F(Marker, CyclesTwentyToTwentyFiveSixCallsEach) {
    GAME_SUN = kStateWaitingRoom;
    std::vector<int> shown;
    for (int call = 0; call < 42; ++call) {
        ClearPage();
        ui->DrawPlayerMarker(100, 100);
        shown.push_back(At(95, 100) - kInterfaceInk);
    }
    std::vector<int> want(5, 20);  // the very first frame stays one call short
    for (int f : {21, 22, 23, 24, 25, 20}) want.insert(want.end(), 6, f);
    want.push_back(21);
    EXPECT_EQ(shown, want);
}

// The marker is centred on x, so its nine pixels start 9 / 2 = 4 to the left. Outside the waiting
// room the map view's offset is subtracted, and animation indices 24 to 27 lift the marker by 35:
// index 24 puts it at 400 - 4 - 300 = 96 and 200 - 35 - 50 = 115. Indices 23 and 28 check that the
// lift stops on either side.
TEST_F(Marker, PlacedOverTheMapUnlessInTheWaitingRoom) {
    for (int f = 20; f <= 25; ++f) Solid(g_InterfaceSprite, kInterfaceInk, f, 9, 6);
    SeamOverride viewX(g_UiSeams.MapViewX, [] { return 300; });
    SeamOverride viewY(g_UiSeams.MapViewY, [] { return 50; });
    static int mobile;
    SeamOverride mobileAni(g_UiSeams.LocalMobileAniIndex, [] { return mobile; });
    struct Case {
        int state, mobileAni;
        int left, top;  // of the drawn frame
    } cases[] = {
        {kStateWaitingRoom, 25, 400 - 4, 200},
        {kStateZone, -1, 400 - 4 - 300, 200 - 50},
        {kStateZone, 23, 400 - 4 - 300, 200 - 50},
        {kStateZone, 24, 400 - 4 - 300, 200 - 35 - 50},
        {kStateMatch, 27, 400 - 4 - 300, 200 - 35 - 50},
        {kStateMatch, 28, 400 - 4 - 300, 200 - 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state * 100 + c.mobileAni);
        mobile = c.mobileAni;
        GAME_SUN = c.state;
        ClearPage();
        ui->DrawPlayerMarker(400, 200);
        EXPECT_EQ(At(c.left, c.top), kInterfaceInk + 20);
        EXPECT_EQ(At(c.left + 8, c.top + 5), kInterfaceInk + 20);
        EXPECT_EQ(At(c.left - 1, c.top), kBackground);
        EXPECT_EQ(At(c.left, c.top - 1), kBackground);
        // From a fresh start frame 20 lasts only five calls, so without a reset the sixth case
        // would meet frame 21.
        ResetUiOverlays();
    }
}

// Text is checked by counting pixels of its colour in a band of rows, which does not depend on
// glyph shapes. The panel is compared with the same frame drawn alone.
class DailyBattleBox : public OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        ASSERT_TRUE(CreateUiFonts());
        GameData::Instance()->SetEventSettings(MakeOwned<EventSettings>());
        GameData::Instance()->GetEventSettings()->bytes[3] = 1;
    }
    void TearDown() override {
        GameData::Instance()->SetEventSettings(nullptr);
        DeleteUiFonts();
        OverlayTest::TearDown();
    }
    // Pixels of one colour inside a band of rows.
    int Count(uint16_t colour, int top, int bottom) const {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 200; ++x) n += At(x, y) == colour;
        return n;
    }
    // Frame 50 of the interface sheet at (5, 190) at transparency 120, alone on
    // the page: its rows above the title's.
    std::vector<uint16_t> PanelAlone() {
        ClearPage();
        g_InterfaceSprite.DrawAlpha(5, 190, 50, 1, 120);
        std::vector<uint16_t> panel = PanelRows();
        ClearPage();
        return panel;
    }
    // Rows 190 to 193 of the 800-pixel-wide page, which end just above the title at 194, so no
    // text mixes into the comparison.
    std::vector<uint16_t> PanelRows() const { return {page_.begin() + 190 * 800, page_.begin() + 194 * 800}; }
    // the fixture's pages hold RGB565
    static constexpr uint16_t yellow = 0xFFE0, white = 0xFFFF;
};

TEST_F(DailyBattleBox, ShowsTheCountOutOfTwentyOnItsPanel) {
    const std::vector<uint16_t> panel = PanelAlone();
    // If the frame drew nothing, comparing two blank strips would prove nothing.
    ASSERT_NE(panel, std::vector<uint16_t>(panel.size(), kBackground));
    ui->dailyBattleCount = 7;
    ui->DrawDailyBattleEventBox(kMainVillageZone);
    EXPECT_EQ(PanelRows(), panel);
    EXPECT_GT(Count(yellow, 194, 210), 20);  // the title
    EXPECT_GT(Count(white, 214, 230), 20);   // the count line
    EXPECT_EQ(Count(white, 252, 268), 0);
}

TEST_F(DailyBattleBox, TwentyBattlesLeaveOnlyTheLineAboutTomorrow) {
    ui->dailyBattleCount = 20;
    ui->DrawDailyBattleEventBox(kMainVillageZone);
    EXPECT_EQ(At(10, 195), kBackground);  // no panel
    EXPECT_EQ(Count(yellow, 194, 210), 0);
    EXPECT_GT(Count(white, 252, 268), 20);
}

// The box needs a zone outside this list, byte 3 set and a settings object. Each is taken away in
// turn, and a missing object has to act like a setting of 0.
TEST_F(DailyBattleBox, NothingWithoutTheSettingOrInTheArenas) {
    ui->dailyBattleCount = 3;
    for (int zone : {int(kTournamentZone), int(kSkyArenaZone), int(kTeamBattleZone), int(kTutorialZone),
                     int(kNoInterfaceZone)}) {
        ui->DrawDailyBattleEventBox(zone);
        EXPECT_TRUE(Untouched()) << zone;
    }
    GameData::Instance()->GetEventSettings()->bytes[3] = 0;
    ui->DrawDailyBattleEventBox(kMainVillageZone);
    EXPECT_TRUE(Untouched());
    GameData::Instance()->SetEventSettings(nullptr);
    ui->DrawDailyBattleEventBox(kMainVillageZone);
    EXPECT_TRUE(Untouched());
}

}  // namespace
