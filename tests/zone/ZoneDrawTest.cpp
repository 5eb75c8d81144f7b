// The zone screen's drawing: the Tab key's overlays, the quick-slot bar's
// clicks, the stay zone's limit and the war fields' minimap.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ZoneScreenFixture.h"
#include "app/zone/ZoneContent.h"
#include "app/frame/seams/EnemiesSeamsInstall.h"
#include "core/Options.h"
#include "core/ZoneId.h"
#include "enemies/EnemyInfo.h"
#include "enemies/EnemyLoop.h"
#include "enemies/EnemySlots.h"
#include "hud/HudSprites.h"
#include "hud/QuickSlots.h"
#include "player/CastleHolders.h"
#include "media/TextDraw.h"
#include "ui/UiResources.h"
#include "world/MapClass.h"
#include "world/Tournament.h"
#include "writers/SpriteWriter.h"
#include "world/ArenaBoards.h"
#include "support/MessageBoxRecorder.h"
#include "media/Draw16.h"
#include "app/arena/TournamentBracket.h"

namespace {

class ZoneDrawTest : public ZoneScreenTest {
protected:
    void SetUp() override {
        ZoneScreenTest::SetUp();
        zones.ParseText(Zone(kCastleTownZone));
        g_GuildWarBoardShown = 0;
        // each help picture a colour of its own
        for (int frame : {10, 11}) {
            const std::vector<uint16_t> pixels(size_t(40) * 40, static_cast<uint16_t>(0x1000 + frame));
            g_ScreenSheet.SetFrame(frame, 40, 40, pixels.data());
        }
    }
    void TearDown() override {
        g_ScreenSheet.Release();
        g_KeyScheme = 0;
        g_GuildWarBoardShown = 0;
        g_KeyHeld[VK_TAB] = 0;
        ZoneScreenTest::TearDown();
    }
    // A frame with Tab down; pressed: its first press is pending too.
    void DrawWithTab(bool pressed) {
        g_KeyHeld[VK_TAB] = 1;
        g_KeyPressed[VK_TAB] = pressed ? 1 : 0;
        ClearPage(1, 0);
        DrawZoneScreen();
    }
};

TEST_F(ZoneDrawTest, HeldTabInTheVillageShowsTheKeyHelpOfTheKeyScheme) {
    const struct {
        int keyScheme;
        uint16_t shown;
    } cases[] = {{0, 0x1000 + 10}, {1, 0x1000 + 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyScheme);
        g_KeyScheme = c.keyScheme;
        DrawWithTab(false);
        EXPECT_EQ(ReadPixel(60, 18), c.shown);
    }
}

TEST_F(ZoneDrawTest, InTheCastleTownEachTabPressFlipsTheWarBoardOnce) {
    Enter(kCastleTownZone);
    const struct {
        bool pressed;
        uint8_t board;
    } frames[] = {{true, 1}, {false, 1}, {false, 1}, {true, 0}, {true, 1}};
    for (const auto& f : frames) {
        DrawWithTab(f.pressed);
        EXPECT_EQ(g_GuildWarBoardShown, f.board);
        EXPECT_FALSE(KeyPressed(VK_TAB));  // the press is taken
        EXPECT_NE(ReadPixel(60, 18), 0x1000 + 10);  // no village help here
    }
}

// In the tournament arena, while bouts run, the bracket shows only while Tab
// is held; the host's match list (phase 2) keeps it up without Tab.
TEST_F(ZoneDrawTest, DuringTheBoutsTheBracketShowsWhileTabIsHeld) {
    zones.ParseText(Zone(kTournamentZone));
    Enter(kTournamentZone);
    const struct {
        uint8_t running, phase, shownBefore;
        bool tab;
        uint8_t shownAfter;
    } cases[] = {{1, 4, 0, true, 1}, {1, 4, 1, false, 0}, {1, 2, 1, false, 1}, {0, 4, 0, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.phase) * 10 + c.tab);
        g_Tournament.running = c.running;
        g_Tournament.state = c.phase;
        g_Tournament.shown = c.shownBefore;
        if (c.tab) {
            DrawWithTab(false);
        } else {
            g_KeyHeld[VK_TAB] = 0;
            DrawZoneScreen();
        }
        EXPECT_EQ(g_Tournament.shown, c.shownAfter);
    }
    g_Tournament = TournamentBracketState{};
}

// The plain minimap's frame (World.spr frame 3 at (591, -1)) shows in a field
// with the map view, but not on a guild-war field, whose overlay has its own map.
TEST_F(ZoneDrawTest, TheWarFieldsShowNoPlainMinimap) {
    zones.ParseText(Zone(41, "*ENABLE_MAPVIEW 1\n"));
    zones.ParseText(Zone(kFirstCastleZone + 2, "*ENABLE_MAPVIEW 1\n"));
    const std::vector<uint16_t> ink(size_t(20) * 20, 0x4321);
    WorldSheet().SetFrame(3, 20, 20, ink.data());
    g_MinimapOn = true;
    for (const auto& c : {std::pair{41, true}, std::pair{int(kFirstCastleZone) + 2, false}}) {
        SCOPED_TRACE(c.first);
        Enter(c.first);
        ClearPage(1, 0);
        DrawZoneScreen();
        EXPECT_EQ(ReadPixel(600, 5) == 0x4321, c.second);
    }
    g_MinimapOn = false;
    WorldSheet().Release();
}

// The castle's name over a war field is in the 30-pixel bold face, 15 pixels a
// character.
TEST_F(ZoneDrawTest, TheWarFieldsCastleNameIsInTheLargeBoldFace) {
    ASSERT_TRUE(CreateUiFonts());
    zones.ParseText(Zone(kFirstCastleZone + 1));
    Enter(kFirstCastleZone + 1);
    auto region = [] {
        std::vector<uint16_t> out;
        for (int y = 30; y < 75; ++y)
            for (int x = 200; x < 600; ++x) out.push_back(ReadPixel(x, y));
        return out;
    };
    ClearPage(1, 0);
    DrawZoneOverlay();
    const std::vector<uint16_t> drawn = region();
    EXPECT_GT(std::count_if(drawn.begin(), drawn.end(), [](uint16_t p) { return p != 0; }), 0);
    ClearPage(1, 0);
    DrawTextCenteredFontF(400, 35, g_FontBold30, 15, "- %s -", CastleName(1));
    EXPECT_EQ(drawn, region());
    DeleteUiFonts();
}

// A stunned enemy wears the mark stunned players wear: frame 9 of the
// thrown-object sheet, 120 of 256 see-through, 62 px left of its x and above
// the middle of its body. Any other state draws no mark.
TEST_F(ZoneDrawTest, ARightClickOnAQuickSlotEmptiesItEveryFrame) {
    Put(2, 193);
    g_QuickSlotBar = QuickSlotBar();
    g_QuickSlotBar.tabs[0] = 0;
    g_QuickSlotBar.slots[0] = 2;
    g_MouseX = kQuickSlotX + 10;
    g_MouseY = kQuickSlotY + 10;
    g_RightClicked = 1;
    DrawZoneScreen();
    EXPECT_TRUE(g_QuickSlotBar.IsEmpty(0));
    g_RightClicked = 0;
    g_QuickSlotBar = QuickSlotBar();
}

// The tournament hall's notice (screen-sheet frame 74 at (163, 56), over a
// see-through panel) shows until the full-screen bracket is up.
TEST_F(ZoneDrawTest, TheTournamentHallShowsItsNoticeUntilTheBracketShows) {
    zones.ParseText(Zone(kTournamentZone));
    const std::vector<uint16_t> ink(size_t(10) * 10, 0x2468);
    g_ScreenSheet.SetFrame(74, 10, 10, ink.data());
    Enter(kTournamentZone);
    for (const auto& c : {std::pair{0, true}, std::pair{1, false}}) {
        SCOPED_TRACE(c.first);
        g_Tournament.shown = static_cast<uint8_t>(c.first);
        ClearPage(1, 0);
        DrawZoneOverlay();
        EXPECT_EQ(ReadPixel(165, 58) == 0x2468, c.second);
    }
    g_Tournament.shown = 0;
}

// While it blinks on, both entries of the bout carry the white double
// outline, one that is empty (its fighter left) too; blinking off, neither.
TEST_F(ZoneDrawTest, TheBoutsTwoEntriesBlinkOutlinedEvenWhenOneIsEmpty) {
    const std::vector<uint8_t> sheet = BuildSpriteFile("TournamentZone.spr", {2, SpriteImage{1, 1, {0x07FF}}});
    dir.Write("Data/TournamentZone.spr", std::string(sheet.begin(), sheet.end()));
    ForgetArenaSheet();
    MessageBoxRecorder quiet;  // the bracket's backdrop is not in this folder
    Enter(kTournamentZone);
    g_Tournament = TournamentBracketState();
    g_Tournament.last16[2] = 0;  // the local player; its partner, entry 3, left
    g_Tournament.stage = 0;
    g_Tournament.matchIndex = 2;
    g_Tournament.shown = 1;
    const uint16_t white = MakeColor16(255, 255, 255);
    // entries 2 and 3 of the first stage stand at (12, 131) and (12, 190);
    // their outlines' left edges run along x 12 and 13 from y + 2 to y + 44
    const auto outlined = [&](int y) { return ReadPixel(12, y + 20) == white && ReadPixel(13, y + 20) == white; };
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        g_Tournament.blinkOn = on ? 0 : 1;  // the draw toggles it
        g_Tournament.blinkTime = clock.now - 100;
        ClearPage(1, 0);
        DrawBracket();
        EXPECT_EQ(outlined(131), on);
        EXPECT_EQ(outlined(190), on);
        EXPECT_FALSE(outlined(72));  // entry 1 is not in the bout
    }
    g_Tournament = TournamentBracketState();
    ForgetArenaSheet();
}

// The three minutes run from the arrival, however long the game has been running.
TEST_F(ZoneDrawTest, TheStayZoneSendsThePlayerAwayThreeMinutesAfterArriving) {
    zones.ParseText(Zone(kStayZone));
    clock.Advance(600000);
    Enter(kStayZone);
    DrawZoneScreen();
    EXPECT_TRUE(sent->Requests().empty());
    clock.Advance(179999);
    DrawZoneScreen();
    EXPECT_TRUE(sent->Requests().empty());
    clock.Advance(1);
    DrawZoneScreen();
    ASSERT_EQ(sent->Requests().size(), 1u);
    EXPECT_EQ(sent->Requests()[0].opcode, 106);
    Enter(0);
    DrawZoneScreen();  // leaving: the next arrival starts afresh
}

TEST_F(ZoneDrawTest, AStunnedEnemyWearsThePlayersStunMark) {
    EnemyTable enemies;
    enemies.ParseText("*ENEMY_INFO\n{\n*INDEX 30\n*BOSS_KX 20\n*BOSS_KY 64\n*HP 100\n}\n");
    LendEnemyTable(&enemies);
    if (!EnemySlot(0)) CreateEnemySlots();
    InstallEnemiesSeams();
    const std::vector<uint16_t> white(size_t(8) * 8, 0xFFFF);
    Hud().throws.SetFrame(9, 8, 8, white.data());
    Enemy& e = *EnemySlot(0);
    e.type = 30;
    e.live = true;
    e.lifeState = kEnemyAlive;
    e.x = 300;
    e.y = 400;
    e.height = 64;
    e.hp = e.hpMax = 100;
    const int markX = e.x - GetMapViewX() - 62, markY = e.y - GetMapViewY() - 32 - 62;
    for (const int state : {kMoveStunned, kMoveStand}) {
        SCOPED_TRACE(state);
        e.moveState = state;
        ClearPage(1, 0);
        DrawEnemy(0, e.x, e.y, nullptr);
        const bool marked = state == kMoveStunned;
        // white over black at 120 of 256: each channel keeps 136 of 256 of its white
        EXPECT_EQ(ReadPixel(markX, markY), marked ? MakeColor16(132, 134, 132) : 0);
        EXPECT_EQ(ReadPixel(markX + 7, markY + 7), marked ? MakeColor16(132, 134, 132) : 0);
        EXPECT_EQ(ReadPixel(markX - 1, markY), 0);
        EXPECT_EQ(ReadPixel(markX + 8, markY + 8), 0);
    }
    e.live = false;
    Hud().throws.Release();
    LendEnemyTable(nullptr);
}

}  // namespace
