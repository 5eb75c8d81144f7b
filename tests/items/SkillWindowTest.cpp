/*
 * Plays the skill window frame by frame with no network: a test sets the local player's fighter,
 * level and points, puts mouse or key state into the input globals, calls UpdateSkillWindow, then
 * reads the recorded requests, the notice box or the game state. A click only asks for a point;
 * HandleSkillLevel later stores the answer and ends the wait. The window remembers the fighter
 * whose sheet it loaded, so a changed fighter needs one update before its buttons are used. The
 * drawing tests look for colours in an in-memory page. Window, input and player are shared
 * globals, which the fixture resets around each test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/arcade/SkillWindow.h"
#include "app/zone/ZoneScreen.h"
#include "core/Game.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "items/ItemScreen.h"
#include "items/PlayFixture.h"
#include "items/SkillList.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "net/Packet.h"
#include "online/place/SkillMessages.h"
#include "online/place/UserStatsMessages.h"
#include "ui/PopupMenu.h"
#include "ui/UiResources.h"
#include "support/ScreenPicture.h"

namespace {

// The window as at start.
void ResetSkillWindow() {
    g_SkillWindow.cachedType = -1;
    g_SkillWindow.keyHeld = 0;
    for (ImageButton& b : g_SkillWindow.buttons) b = ImageButton();
    // A flag left at 1 by an earlier test would make the window swallow clicks with neither a
    // request nor a notice.
    g_SkillRequestPending = 0;
}

using Bytes = std::vector<uint8_t>;

// An upgraded fighter's type is its base type plus 12, so 13 goes back to 1; points are stored and
// requested under the base type.
constexpr int kMarshall = 1, kMarshallUp = 13, kKanghyuk = 3;
constexpr int kRequestCharacterSelect = 23;

// The window on the sample game folder's sheets, so the sheet names are the
// sample's; the notices show short texts of their own.
class SkillWindowTest : public PlayFixture {
protected:
    SkillWindowTest() : PlayFixture("") {}
    void SetUp() override {
        PlayFixture::SetUp();
        TextTable::GetInstance()->ParseEntries(
            u"<_TEXT_CANT_RAISE_A_POINT_OVER__>\t<over %1%>\n"
            u"<_TEXT_CANT_RAISE_MY_LEVEL_POINT_OVER__>\t<over level>\n"
            u"<_TEXT_MSGBOX_LACK_SKILL_POINT__>\t<no point>\n");
        // The directory and the game pointer belong to the whole process, so the old values are
        // kept for TearDown. TB_GAME_DIR has to be set before the run.
        back_ = std::filesystem::current_path();
        std::filesystem::current_path(std::getenv("TB_GAME_DIR"));
        savedGame_ = g_pGame;
        g_pGame = &game_;
        ResetSkillWindow();
        ResetPopupMenus();
        ResetInputState();
        g_Zone.switchLatch = 0;
        me->skills.Clear();
        me->zone = kRideZone;
        me->level = 10;
        me->characterType = kMarshall;
        GiveCharacter(0, kMarshall);
        GiveCharacter(1, kKanghyuk);
        OpenSkillWindow();
        UpdateSkillWindow();  // loads the fighter's sheet
        // A fatal failure here skips the test body but still runs TearDown, so the directory and
        // the globals are put back.
        ASSERT_EQ(GAME_SUN, kStateSkillPoints);
        ASSERT_FALSE(g_bGameExit);
        ClearSent();
    }
    void TearDown() override {
        CloseSkillWindow();
        g_SkillWindowSheet.Release();
        ResetSkillWindow();
        ResetPopupMenus();
        ResetInputState();
        SetClickDelay(0);
        g_Zone.switchLatch = 0;
        g_MessageBox = MessageBoxState{};
        g_pGame = savedGame_;
        std::filesystem::current_path(back_);
        me->skills.Clear();
        for (Card& c : me->characters) c.Reset();
        SetQuitFlag(false);
        PlayFixture::TearDown();
    }

    // The hit points tell the characters apart, 101 for type 1 and 103 for type 3, so baseHp shows
    // whose values the player took over.
    void GiveCharacter(int record, int type) {
        Card& c = me->characters[record];
        c.Reset();
        c.SetKind(kCardNormal);
        c.SetCharacter(type);
        c.SetHp(100 + type);
    }
    // A click on the button that raises the kind, and the frame's update.
    void ClickKind(int kind) {
        for (int i = 0; i < kSkillWindowButtons; ++i)
            if (SkillButtonKind(i) == kind) {
                // Moves past the delay between clicks, so that of two calls in a row only the
                // window's own rules can stop the second.
                clock.Advance(1000);
                g_MouseX = g_SkillWindow.buttons[i].x + 20;
                g_MouseY = g_SkillWindow.buttons[i].y + 20;
                g_MouseClicked = 1;
                UpdateSkillWindow();
                g_MouseClicked = 0;
                return;
            }
        FAIL() << "no button for kind " << kind;
    }
    void ClearSent() {
        // Destroys the old recorder before the new one is built; a plain assignment would build
        // the new one first and let both exist at once.
        sent.reset();
        sent = std::make_unique<SendRecorder>();
    }
    std::vector<Bytes> Bodies() const {
        std::vector<Bytes> out;
        for (const SentRequest& r : Requests()) out.push_back(r.body);
        return out;
    }
    // Hands the payload to the handler as if it had just arrived. After the result come the
    // player's row in two bytes, base type, kind, new points and the free points left, low byte
    // first; a refusal needs the result alone.
    static void Reply98(const Bytes& payload) {
        PayloadReader in(payload.data(), payload.size());
        HandleSkillLevel(in);
    }

    Game game_;
    Game* savedGame_ = nullptr;
    std::filesystem::path back_;
};

// Kinds 0 to 4 are the stats and 5 to 9 the skills, so skill 2 is kind 6. A request holds 91, the
// base type and the kind: type 13 clicking kind 9 sends 91, 1, 9. At level 10 a stat with 8 points
// may rise and one with 9 may not; at level 100 the cap of 64 decides instead. A waiting raise and
// a missing fifth skill refuse without a notice.
TEST_F(SkillWindowTest, AClickAsksTheServerForAPointOrSaysWhyNot) {
    struct Case {
        const char* name;
        int type, level, kind, points, free;
        bool pending;
        Bytes sent;  // empty: nothing leaves
        std::string box;
    };
    const std::vector<Case> cases = {
        {"a free point below the level", kMarshall, 10, 0, 8, 3, false, {91, 1, 0}, ""},
        {"the level minus one is the limit", kMarshall, 10, 0, 9, 3, false, {}, "over level"},
        {"64 is the cap whatever the level", kMarshall, 100, 3, 64, 3, false, {}, "over 64"},
        {"no free point", kMarshall, 10, 4, 0, 0, false, {}, "no point"},
        {"a raise already waits", kMarshall, 10, 1, 0, 3, true, {}, ""},
        {"a skill of an upgraded fighter goes on its base type", kMarshallUp, 10, 9, 2, 1, false, {91, 1, 9}, ""},
        {"skill 2", kKanghyuk, 10, 6, 0, 1, false, {91, 3, 6}, ""},
        {"a base fighter has no fifth skill", kMarshall, 10, 9, 0, 3, false, {}, ""},
    };
    for (const Case& c : cases) {
        me->skills.Clear();
        me->characterType = static_cast<int8_t>(c.type);
        me->level = static_cast<int8_t>(c.level);
        me->skills.SetLevel(ToBaseCharacterType(c.type), c.kind, c.points);
        me->skills.SetFreePoints(c.free);
        // Set for each row, since the request of an earlier row was never answered and would block
        // this one.
        g_SkillRequestPending = c.pending;
        g_MessageBox = MessageBoxState{};
        ClearSent();
        UpdateSkillWindow();  // the fighter's sheet
        ClickKind(c.kind);
        if (c.sent.empty()) {
            EXPECT_TRUE(Requests().empty()) << c.name;
        }
        else EXPECT_EQ(Bodies(), std::vector<Bytes>{c.sent}) << c.name;
        EXPECT_EQ(BoxText(), c.box) << c.name;
        if (!c.box.empty()) {
            EXPECT_FALSE(g_MessageBox.closable) << c.name;
            EXPECT_EQ(g_MessageBox.MessageBoxCountdown, 20) << c.name;
        }
        // nothing changes here: the answer sets the points
        EXPECT_EQ(me->skills.GetLevel(ToBaseCharacterType(c.type), c.kind), c.points) << c.name;
        EXPECT_EQ(me->skills.GetFreePoints(), c.free) << c.name;
    }
}

TEST_F(SkillWindowTest, OneRaiseWaitsForItsAnswer) {
    me->skills.SetFreePoints(5);
    ClickKind(2);
    ClickKind(2);
    EXPECT_EQ(Bodies(), (std::vector<Bytes>{{91, 1, 2}}));
    // another player's answer does not end the wait
    Reply98({1, 5, 0, 1, 2, 3, 4, 0, 0, 0});
    ClickKind(2);
    EXPECT_EQ(Requests().size(), 1u);
    // Row 0 is the local player: kind 2 of type 1 now has 1 point, and 4 of the 5 free points are
    // left. The handler stores both numbers as sent.
    Reply98({1, 0, 0, 1, 2, 1, 4, 0, 0, 0});
    EXPECT_EQ(me->skills.GetLevel(1, 2), 1);
    EXPECT_EQ(me->skills.GetFreePoints(), 4);
    ClickKind(2);
    EXPECT_EQ(Bodies().back(), (Bytes{91, 1, 2}));
    EXPECT_EQ(Requests().size(), 2u);
    // however long the answer takes, nothing else leaves meanwhile
    clock.Advance(60000);
    ClickKind(2);
    EXPECT_EQ(Requests().size(), 2u);
    // a refusal (result 0) ends the wait too
    Reply98({0});
    ClickKind(2);
    EXPECT_EQ(Requests().size(), 3u);
}

// An offline click must not set the pending flag: no answer would come to clear it, and the window
// would stay blocked after the login.
TEST_F(SkillWindowTest, OfflineNothingLeavesAndNothingWaits) {
    me->skills.SetFreePoints(5);
    SetGameServerLoggedIn(false);
    ClickKind(0);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(g_SkillRequestPending, 0);
    SetGameServerLoggedIn(true);
    ClickKind(0);
    EXPECT_EQ(Bodies(), (std::vector<Bytes>{{91, 1, 0}}));
}

// The presses are lambdas without captures so that they fit a plain function pointer, which is why
// the key comes in as an argument. An open menu keeps both Escape and the hot key from closing the
// window.
TEST_F(SkillWindowTest, TheCloseButtonEscapeAndTheHotKeyLeaveForTheField) {
    const uint8_t k = game_.keys[kKeyK];
    struct Case {
        const char* name;
        void (*press)(uint8_t k);
        bool menuOpen;
        bool closes;
    };
    const Case cases[] = {
        {"close button", [](uint8_t) {
             const ItemScreenLayout& l = g_ItemScreenLayout;
             g_MouseX = (l.closeLeft + l.closeRight) / 2;
             g_MouseY = (l.closeTop + l.closeBottom) / 2;
             g_MouseClicked = 1;
         }, false, true},
        {"escape", [](uint8_t) { g_KeyPressed[VK_ESCAPE] = 1; }, false, true},
        {"escape goes to an open menu first", [](uint8_t) { g_KeyPressed[VK_ESCAPE] = 1; }, true, false},
        {"the hot key", [](uint8_t key) { g_KeyHeld[key] = 1; }, false, true},
        {"the hot key with a menu open", [](uint8_t key) { g_KeyHeld[key] = 1; }, true, false},
    };
    for (const Case& c : cases) {
        GAME_SUN = kStateSkillPoints;
        ResetInputState();
        ResetPopupMenus();
        g_SkillWindow.keyHeld = 0;
        UpdateSkillWindow();
        ASSERT_EQ(g_SkillWindow.cachedType, kMarshall) << c.name;
        if (c.menuOpen) OpenMenu(3);
        clock.Advance(1000);
        c.press(k);
        UpdateSkillWindow();
        EXPECT_EQ(GAME_SUN, c.closes ? kStateZone : kStateSkillPoints) << c.name;
        if (c.closes) {
            EXPECT_EQ(g_SkillWindow.cachedType, -1) << c.name;
            EXPECT_EQ(g_SkillWindow.keyHeld, 0) << c.name;
        }
    }
}

// The castle zone refuses the first call. The second closes the open menu, marks the hot key as
// held and forgets the loaded sheet, leaving the loading to the first update.
TEST_F(SkillWindowTest, TheGameMenuOpensItOncePerPressAndNotInTheGuildWarFields) {
    GAME_SUN = kStateZone;
    me->zone = kFirstCastleZone + 1;
    OpenSkillWindowFromMenu();
    EXPECT_EQ(GAME_SUN, kStateZone);
    me->zone = kRideZone;
    OpenMenu(3);
    OpenSkillWindowFromMenu();
    EXPECT_EQ(GAME_SUN, kStateSkillPoints);
    EXPECT_EQ(MenuDepth(), 0);
    EXPECT_EQ(g_SkillWindow.keyHeld, 1);
    EXPECT_EQ(g_SkillWindow.cachedType, -1);
    ASSERT_FALSE(g_bGameExit);  // the sample has both sheets

    // the key that opened it is still down: the window stays until it is pressed again
    const uint8_t k = game_.keys[kKeyK];
    g_KeyHeld[k] = 1;
    UpdateSkillWindow();
    EXPECT_EQ(GAME_SUN, kStateSkillPoints);
    // One update has to see the key up to clear keyHeld; without that frame the next press would
    // look like the old one.
    g_KeyHeld[k] = 0;
    UpdateSkillWindow();
    EXPECT_EQ(g_SkillWindow.keyHeld, 0);
    g_KeyHeld[k] = 1;
    UpdateSkillWindow();
    EXPECT_EQ(GAME_SUN, kStateZone);
}

// The switch takes two frames. The first changes the fighter and its hit points, sends the select
// request and uses up the key, while cachedType still names the old fighter; the second notices
// the difference and loads the new sheet.
TEST_F(SkillWindowTest, SpaceSwitchesTheFighterAndTheNextFrameLoadsItsSheet) {
    me->skills.SetLevel(kKanghyuk, 0, 7);
    g_KeyPressed[VK_SPACE] = 1;
    UpdateSkillWindow();
    EXPECT_EQ(me->characterType, kKanghyuk);
    EXPECT_EQ(me->baseHp, 100 + kKanghyuk);
    EXPECT_FALSE(KeyPressed(VK_SPACE));
    ASSERT_FALSE(Requests().empty());
    EXPECT_EQ(Requests().back().body.at(0), kRequestCharacterSelect);
    EXPECT_EQ(g_SkillWindow.cachedType, kMarshall);
    UpdateSkillWindow();
    EXPECT_EQ(g_SkillWindow.cachedType, kKanghyuk);
    EXPECT_FALSE(g_bGameExit);

    // a second press during the pending switch, then after it
    g_KeyPressed[VK_SPACE] = 1;
    UpdateSkillWindow();
    EXPECT_EQ(me->characterType, kKanghyuk);
    clock.Advance(kCharacterSwitchLatchMs);
    g_KeyPressed[VK_SPACE] = 1;
    UpdateSkillWindow();
    EXPECT_EQ(me->characterType, kMarshall);
}

// The two refusals treat the key differently: zone 1 uses it up, while a player on a mobile leaves
// it set.
TEST_F(SkillWindowTest, NoSwitchInZoneOneOrOnAMobile) {
    me->zone = 1;
    g_KeyPressed[VK_SPACE] = 1;
    UpdateSkillWindow();
    EXPECT_EQ(me->characterType, kMarshall);
    EXPECT_FALSE(KeyPressed(VK_SPACE));
    me->zone = kRideZone;
    me->mobileId = 3;
    g_KeyPressed[VK_SPACE] = 1;
    UpdateSkillWindow();
    EXPECT_EQ(me->characterType, kMarshall);
    EXPECT_TRUE(KeyPressed(VK_SPACE));  // left for others
    me->mobileId = -1;
    EXPECT_TRUE(Requests().empty());
}

// Types 0 to 24 must load without raising the exit flag. Those without a fifth skill give an empty
// name, not null, because a std::string cannot be built from null. Past the end the sheet name is
// empty but the skill name is null, so callers need a different check for each.
TEST_F(SkillWindowTest, EveryFighterHasItsSheetAndNames) {
    for (int type = 0; type < 25; ++type) {
        g_SkillWindow.cachedType = -1;
        me->characterType = static_cast<int8_t>(type);
        UpdateSkillWindow();
        EXPECT_FALSE(g_bGameExit) << FighterSkillSheetName(type);
        EXPECT_GT(g_FighterSkillSheet.FrameCount(), 11) << type;
        for (int skill = 0; skill < 4; ++skill)
            EXPECT_STRNE(FighterSkillName(type, skill), "") << type << " " << skill;
        const bool fifth = type >= 12 && type <= 23;
        EXPECT_EQ(std::string(FighterSkillName(type, 4)).empty(), !fifth) << type;
    }
    EXPECT_STREQ(FighterSkillSheetName(25), "");
    EXPECT_EQ(FighterSkillName(25, 0), nullptr);
    EXPECT_EQ(FighterSkillName(26, 0), nullptr);
    EXPECT_EQ(SkillStatName(10), nullptr);
}

// The colour of the sample's digits at a point of the page after a draw.
bool DigitPixelIn(int left, int top, int right, int bottom) {
    const uint16_t digit = MakeColor16(255, 230, 120);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (g_DrawPixels[y * 800 + x] == digit) return true;
    return false;
}

TEST_F(SkillWindowTest, TheFifthSkillsPointsShowOnlyForUpgradedFighters) {
    const auto format = g_Rgb565;
    g_Rgb565 = 1;
    OpenDisplayInMemory(5);
    CreatePage(1, 800, 600);
    FetchPagePointer(1);
    struct Case {
        int type;
        bool fifth;
    };
    for (const Case c : {Case{kMarshall, false}, Case{kMarshallUp, true}, Case{24, false}}) {
        me->characterType = static_cast<int8_t>(c.type);
        me->skills.Clear();
        // Every fighter gets points in kind 9, the fifth skill, so an empty box there comes from
        // hiding it and not from zero points. Kind 5, the first skill, proves that digits are
        // drawn at all.
        me->skills.SetLevel(ToBaseCharacterType(c.type), 9, 3);
        me->skills.SetLevel(ToBaseCharacterType(c.type), 5, 4);
        UpdateSkillWindow();
        g_MouseX = g_MouseY = 0;
        DrawSkillWindow();
        // the points sit 12 right and 5 below their box: skill 1 at y 121, skill 5 at y 461
        EXPECT_TRUE(DigitPixelIn(44, 126, 60, 146)) << c.type;
        EXPECT_EQ(DigitPixelIn(44, 466, 60, 486), c.fifth) << c.type;
    }
    ReleaseDisplay();
    g_Rgb565 = format;
}

// At level 100 the level alone would allow 99 points, so 64 is what decides: 63 shows the red
// lines and 64 does not.
TEST_F(SkillWindowTest, TheTooltipShowsTheNextPointOnlyBelowTheCap) {
    const auto format = g_Rgb565;
    g_Rgb565 = 1;
    OpenDisplayInMemory(5);
    CreatePage(1, 800, 600);
    FetchPagePointer(1);
    ASSERT_TRUE(CreateUiFonts());
    me->level = 100;
    // over the defence button; the red next-point lines sit 76 to 130 below the mouse
    const int mx = 280, my = 260;
    for (auto [points, next] : {std::pair{63, true}, {64, false}}) {
        me->skills.SetLevel(kMarshall, 2, points);
        g_MouseX = mx;
        g_MouseY = my;
        DrawSkillWindow();
        bool red = false;
        for (int y = my + 76; y < my + 130; ++y)
            for (int x = mx + 60; x < mx + 180; ++x) red = red || g_DrawPixels[y * 800 + x] == MakeColor16(255, 0, 0);
        EXPECT_EQ(red, next) << points;
    }
    DeleteUiFonts();
    ReleaseDisplay();
    g_Rgb565 = format;
}

// The sample names the fifth stat as the status bar names its gauge.
TEST_F(SkillWindowTest, TheSampleNamesTheFifthStatKi) {
    TextTable::DestroyAndFree();  // the sample's texts
    const std::string name = SkillStatName(4);
    EXPECT_NE(name.find("KI"), std::string::npos) << name;
    EXPECT_EQ(name.find("MP"), std::string::npos) << name;
}

// Draws the skill window from the sample game folder into a picture file (a
// PPM at TB_SHOT) to look at; TB_MOUSE "x y" places the mouse. Run on purpose:
//   TB_SHOT=/tmp/skill.ppm test_items --gtest_also_run_disabled_tests --gtest_filter='*DrawTheSkillWindow*'
TEST_F(SkillWindowTest, DISABLED_DrawTheSkillWindowForAPicture) {
    const std::string shot = ScreenPicture::ShotPath();
    ASSERT_FALSE(shot.empty());
    ScreenPicture picture;
    TextTable::DestroyAndFree();  // the sample's texts
    me->characterType = kMarshallUp;
    me->level = 40;
    // Each entry is base type, kind and points: 1:2:64 puts kind 2 at its cap, and 1:9:2 gives the
    // fifth skill 2 points, shown because type 13 is upgraded.
    me->skills.Parse("1:0:12,1:1:3,1:2:64,1:3:7,1:4:1,1:5:9,1:6:20,1:9:2");
    me->skills.SetFreePoints(6);
    me->inventoryPages = 2;
    OpenSkillWindowFromMenu();
    UpdateSkillWindow();
    g_MouseX = 280;
    g_MouseY = 100;
    // With only one number given, sscanf fills x and leaves y at 100; without the variable both
    // values stay as set above.
    if (const char* mouse = std::getenv("TB_MOUSE")) std::sscanf(mouse, "%d %d", &g_MouseX, &g_MouseY);
    DrawSkillWindow();
    EXPECT_TRUE(picture.Write(shot));
}

}  // namespace
