/*
 * Runs the zone screen's step, UpdateZoneScreen, against a lone local player and checks what one
 * call leaves behind in the globals, in the player's row and among the recorded requests. Most
 * tests follow one path: place the player with Enter, set the condition (hp, keys, mouse, clock,
 * flags), step, then compare. Requests pile up in the recorder over a test, so tests that step
 * repeatedly count them before and after. Much of the state is global and outlives a test, so what
 * the fixture's teardown does not visibly restore is put back at the end of the test body. Time
 * moves by clock.Advance, which lets limits be tested one millisecond apart.
 */
#include <cstring>
#include <functional>
#include <vector>

#include "ZoneScreenFixture.h"
#include "app/arena/ArenaLeave.h"
#include "app/arcade/FrontEnd.h"
#include "app/arena/KnockOutReports.h"
#include "app/kit/FreeCamera.h"
#include "app/kit/SystemMenus.h"
#include "hud/StatusBar.h"
#include "app/rooms/RoomScreens.h"
#include "app/zone/ZoneOverlays.h"
#include "core/Options.h"
#include "enemies/Bot.h"
#include "enemies/MonsterChange.h"
#include "enemies/MovingPlatforms.h"
#include "items/ItemRequests.h"
#include "items/ItemUseState.h"
#include "player/BuffLookup.h"
#include "player/PlayerSeams.h"
#include "support/SeamOverride.h"
#include "ui/MessageBox.h"
#include "enemies/EnemyMissileHits.h"
#include "world/ArenaBoards.h"
#include "world/Room.h"
#include "world/RoomRequests.h"
#include "world/WorldMapScreen.h"
#include "messages/ChatCommand.h"
#include "messages/ChatLog.h"
#include "net/RequestType.h"
#include "platform/Settings.h"
#include "world/MapClass.h"
#include "world/QuizZone.h"
#include "world/Zone.h"

namespace {

// Adds to the zone fixture what a whole step needs: an active application, a field map with a size
// and a fresh set of game options. The helpers bring about the situations that several tests
// share.
class ZoneStepTest : public ZoneScreenTest {
protected:
    // The base comes first because it resets the game state and makes the page and the player's
    // row; the values below are laid over that reset.
    void SetUp() override {
        ZoneScreenTest::SetUp();
        g_AppActive = 1;
        // The size is in cells. The door test below turns pixels into cells by dividing by 32, so
        // this is about 3200 by 1920 pixels, and a player put at (1600, 900) stands near the
        // middle, away from the edges.
        g_FieldMap.SetSize(100, 60);
        auto options = MakeOwned<GameOptions>();
        GameData::Instance()->SetGameOptions(std::move(options));
    }
    // Options changed by a test, such as the revive offers or the tournament option, are replaced
    // by a fresh set while the rest of the fixture is still up.
    void TearDown() override {
        GameData::Instance()->SetGameOptions(MakeOwned<GameOptions>());
        ZoneScreenTest::TearDown();
    }
    // Sets both the fresh press and the held state. The held state stays until the test clears it,
    // which is why many tests zero g_KeyHeld right after the step.
    static void Press(uint8_t vk) {
        g_KeyPressed[vk] = 1;
        g_KeyHeld[vk] = 1;
    }
    static void SetReviveOffers(bool on) {
        (*GameData::Instance()->GetGameOptions())[GameOptions::kReviveOffers] = on ? 1 : 0;
    }
    // A knocked-out player in a mission zone, in a party so it stays.
    void DownInMission() {
        // The party entry is what keeps the player here: a step in a mission zone with an empty
        // party list brings the player out instead. hp is written directly and knockedOut is left
        // alone, so the next step has to notice the knock-out by itself.
        Enter(kMissionZone);
        g_PartyList.Clear();
        g_PartyList.AddUser("me", "Me", 0);
        me->hp = 0;
    }
    // The request expected for the player's present position, coordinates low byte first. At (400,
    // 300), which is 0x190 and 0x12C, the four bytes after the kind are 0x90, 1, 0x2C, 1. Call it
    // while the row still holds the position that was sent.
    std::vector<uint8_t> GetUpRequest(int kind) const {
        return {ToByte(RequestType::kGetUp), static_cast<uint8_t>(kind), static_cast<uint8_t>(me->x & 0xFF),
                static_cast<uint8_t>(me->x >> 8), static_cast<uint8_t>(me->y & 0xFF), static_cast<uint8_t>(me->y >> 8)};
    }
};

TEST_F(ZoneStepTest, CtrlF10EndsTheStepBeforeAnythingElse) {
    // The banner serves as a witness: it sits at -150 and moves in an ordinary step, so an
    // unchanged y shows that the step ended before reaching it.
    StartDropBanner(1, clock.now);
    g_pUiState->pickUpHint = 1;
    Press(VK_CONTROL);
    Press(VK_F10);
    UpdateZoneScreen();
    EXPECT_EQ(g_DropBanner.y, -150);  // the banner did not move
    EXPECT_EQ(g_pUiState->pickUpHint, 0);  // every step clears it first
    EXPECT_EQ(GAME_SUN, kStateZone);
    for (int i = 0; i < 30; ++i) UpdateZoneScreen();  // F10 was taken: the next steps run
    EXPECT_GT(g_DropBanner.y, -150);
}

// The wait is checked from both sides: at 4999 ms the player is still down with 0 hp, and one
// millisecond later, at 5000, the step raises it.
TEST_F(ZoneStepTest, OutsideMissionsADownPlayerStandsUpAfterFiveSecondsWithFullHp) {
    me->hp = 0;
    g_pGame->knockedOut = 1;
    g_pGame->knockoutTime = clock.now;
    clock.Advance(4999);
    UpdateZoneScreen();
    EXPECT_EQ(g_pGame->knockedOut, 1);
    EXPECT_EQ(me->hp, 0);
    clock.Advance(1);
    // Set to the opposite of the value expected below, so that the 0 found afterwards must have
    // been written by the rise.
    me->visible = 1;
    UpdateZoneScreen();
    EXPECT_EQ(g_pGame->knockedOut, 0);
    EXPECT_EQ(me->hp, me->GetMaxHp());
    // risen, the player is shielded again for a while
    EXPECT_EQ(me->visible, 0);
    EXPECT_EQ(me->respawnCounter, 400);
}

// ... and asks to remove the buff that carries its change (effect 10).
TEST_F(ZoneStepTest, ABeatenTransformedPlayerReportsItsKnockOut) {
    // Two buffs are carried and the one with effect 10 is added second, so taking simply the first
    // buff would fail. The last four bytes of the expected request are 900 low byte first: 0x84 +
    // 3 * 256 = 900.
    tables.buffs.ReadText(BuffRecord(901, "*EFFECT 3 5\n") + BuffRecord(900, "*EFFECT 10 3\n"));
    GameData::Instance()->Held(GameData::kBuffLookup) = OwnedHandle(MakeOwned<BuffLookup>());
    // The fixture's table has no record for this zone, so one is read before the player enters it.
    zones.ParseText(Zone(kBossZone));
    Enter(kBossZone);
    ASSERT_EQ(me->buffs.Add(901), 0);
    ASSERT_EQ(me->buffs.Add(900), 0);
    me->monsterChange.SetId(3);
    me->hp = 0;
    UpdateZoneScreen();
    const auto reports = RequestsOfType(22);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0][1], 1);
    EXPECT_EQ(RequestsOfType(110), (std::vector<std::vector<uint8_t>>{{110, 1, 0x84, 3, 0, 0}}));
    me->buffs.Clear();
    me->monsterChange.SetId(-1);
    // The lookup hangs on the GameData singleton, so it is taken off again before the next test
    // runs.
    GameData::Instance()->Held(GameData::kBuffLookup) = OwnedHandle();
}

// Outside mission zones no enemy loop runs: the zone host turns a board
// that rests at its bound itself, and it moves off that bound the same step.
TEST_F(ZoneStepTest, InAFieldTheZoneHostTurnsABoardAtItsBound) {
    ResetMovingPlatforms();
    MovingPlatformList& boards = GetMovingPlatforms();
    // The board starts at y 200, the upper of its bounds 200 and 600, still heading up. The step
    // must first flip the direction and then move it by its speed of 2, giving 202; moving before
    // turning would carry it past the bound.
    ASSERT_TRUE(boards.Add(0, 100, 200, kPlatformVertical, 200, 600, 6, 0.0f, 2.0f));
    ASSERT_EQ(boards.At(0).state, kPlatformUp);
    UpdateZoneScreen();
    EXPECT_EQ(boards.At(0).state, kPlatformDown);
    EXPECT_EQ(boards.At(0).y, 202.0f);
    ResetMovingPlatforms();
}

TEST_F(ZoneStepTest, FieldsRegenerateOneHundredHpEveryFifteenSeconds) {
    // Starting 300 below the maximum leaves room for two gains of 100, so neither of them is cut
    // off at full hp.
    me->SetHp(me->GetMaxHp() - 300, 0);
    // The wait is counted from the knock-out stamp even though the player is standing, so it is
    // set to now to give the test a known start.
    g_pGame->knockoutTime = clock.now;
    clock.Advance(kRegenerationMs - 1);
    UpdateZoneScreen();
    EXPECT_EQ(me->hp, me->GetMaxHp() - 300);
    clock.Advance(1);
    UpdateZoneScreen();
    EXPECT_EQ(me->hp, me->GetMaxHp() - 200);
    // After a gain the count starts anew: another full interval has to pass before the next 100
    // hp.
    clock.Advance(kRegenerationMs);
    UpdateZoneScreen();
    EXPECT_EQ(me->hp, me->GetMaxHp() - 100);
}

TEST_F(ZoneStepTest, OnTheWarFieldsOnlyAnOperatorLooksAroundWhileDown) {
    // The list is separated by commas with a space after them. The operator used below is the
    // second name, so the match must get past the first entry and the space.
    ASSERT_TRUE(plat::SetSetting(kOperatorAccountsSetting, "op1, op2"));
    for (const bool op : {true, false}) {
        SCOPED_TRACE(op);
        Enter(5);
        me->accountId = op ? "op2" : "me";
        me->hp = 0;
        g_pGame->knockedOut = 1;
        g_pGame->knockoutTime = clock.now;
        // Both passes start from the same point. With Right held, one step moves the free camera
        // by 10 for the operator, from 500 to 510, and leaves it at 500 for anyone else.
        g_FreeCameraX = g_FreeCameraY = 500;
        g_KeyHeld[VK_RIGHT] = 1;
        UpdateZoneScreen();
        g_KeyHeld[VK_RIGHT] = 0;
        EXPECT_EQ(g_FreeCameraX, op ? 510 : 500);
    }
    me->accountId = "me";
    ASSERT_TRUE(plat::SetSetting(kOperatorAccountsSetting, ""));
}

TEST_F(ZoneStepTest, AMissionKnockOutWithoutAPotionAsksToGetUp) {
    DownInMission();
    UpdateZoneScreen();
    EXPECT_EQ(g_pGame->knockedOut, 1);
    EXPECT_EQ(me->actionState, kActHurt);
    EXPECT_EQ(me->hp, 0);  // -10 is held at 0
    ASSERT_EQ(RequestsOfType(ToByte(RequestType::kGetUp)).size(), 1u);
    EXPECT_EQ(RequestsOfType(ToByte(RequestType::kGetUp))[0], GetUpRequest(0));
    // knockedOut is 1 by now, and that keeps a further step from treating the same 0 hp as a new
    // knock-out and sending a second request.
    UpdateZoneScreen();  // once down, not again
    EXPECT_EQ(RequestsOfType(ToByte(RequestType::kGetUp)).size(), 1u);
}

TEST_F(ZoneStepTest, AMissionKnockOutWithALifePotionOpensTheRevivalMenu) {
    DownInMission();
    // Carrying the life potion turns the knock-out into a question: the menu opens and no get-up
    // request has gone out by the end of the step.
    Put(0, 193);
    UpdateZoneScreen();
    EXPECT_TRUE(IsMenuOpen(kMenuRevive));
    EXPECT_TRUE(RequestsOfType(ToByte(RequestType::kGetUp)).empty());
}

TEST_F(ZoneStepTest, WithReviveOffersOnAMissionKnockOutGoesThroughTheOffer) {
    SetReviveOffers(true);
    DownInMission();
    // Both items are carried, so the potion's own menu would be possible as well; with the option
    // on, the offer's menu has to win and the other must stay closed.
    Put(0, 193);
    Put(1, 20023);
    UpdateZoneScreen();
    EXPECT_TRUE(IsMenuOpen(kMenuSageRevive));
    EXPECT_FALSE(IsMenuOpen(kMenuRevive));
}

// A mission zone moves the field log on with an empty line every 401 steps.
TEST_F(ZoneStepTest, AMissionZoneAddsAnEmptyFieldLineEvery401Steps) {
    Enter(kMissionZone);
    // With an empty party list the first step would bring the player out of the mission and the
    // field log would not be moved on as tested here.
    g_PartyList.Clear();
    g_PartyList.AddUser("me", "Me", 0);
    ClearAllChatLogs();
    const ChatLog& field = GetChatLog(ChatLogId::kField);
    int steps = 0;
    // The limit of 500 lies above the 401 steps needed and ends the loop if the line does not
    // come; the count of lines is then checked outside.
    while (field.LineCount() == 0 && steps < 500) {
        UpdateZoneScreen();
        ++steps;
    }
    ASSERT_EQ(field.LineCount(), 1);
    EXPECT_EQ(field.Line(0).text, "");
    ClearAllChatLogs();
}

// The fighter choice and the zone step's writers of the spawn protection's
// flag against a row still protected, the body drawn over 22 steps: flag 1 is
// drawn plainly, flag 0 blinks (tinted on 2 draws of 11).
TEST_F(ZoneStepTest, TheSpawnProtectionFlagDecidesTheBlink) {
    // Each entry runs one writer of the flag or, in the last case, leaves the flag at 0. blinks
    // tells both which flag value is expected and how the body must then be drawn.
    struct Case {
        const char* entry;
        std::function<void()> run;
        bool blinks;
    };
    const Case cases[] = {
        {"the fighter choice", [] { PrepareLocalFighter(0); }, false},
        {"a mission player without a party brought out",
         [this] {
             Enter(kMissionZone);
             g_PartyList.Clear();
             UpdateZoneScreen();
         },
         false},
        {"a row still protected", [this] { me->respawnCounter = -100; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // Starts every case as protected, so that a 1 found after run() comes from the writer
        // under test.
        me->visible = 0;
        c.run();
        ASSERT_EQ(me->visible, c.blinks ? 0 : 1);
        // Made after run() because the probe reads the row's character type once and swaps that
        // fighter's sheet, and run() may prepare another fighter. It goes out of scope at the end
        // of each pass, which puts the saved sheet back.
        const BodyProbe body(0, *me);
        // 22 draws cover two rounds of the 11-draw blink, so wherever in the round the drawing
        // starts, both tinted and plain draws occur.
        const int tinted = body.TintedDraws(22);
        if (c.blinks) {
            EXPECT_GT(tinted, 0);
            EXPECT_LT(tinted, 22);
        } else {
            EXPECT_EQ(tinted, 0);
        }
    }
}

// An enemy missile, a boss or a drain knocks the player out in a mission: the
// view stays on where it went down, not on a point left from before.
TEST_F(ZoneStepTest, AnEnemyKnockOutInAMissionKeepsTheViewOnThePlayer) {
    // Used here for the zone and the party; the hp is filled again below so that the first step
    // sees a standing player and settles the camera on it.
    DownInMission();
    me->hp = me->GetMaxHp();
    me->x = 1600;
    me->y = 900;
    UpdateZoneScreen();
    // the camera's place against the player's while it stands
    const int baseX = GetMapViewX() - me->x, baseY = GetMapViewY() - me->y;
    // Noted before the knock-out, so that the comparison holds against the place where the player
    // went down even if the row's position changes afterwards.
    const int downX = me->x, downY = me->y;
    // A leftover free camera point far from the player. If the knock-out did not replace it, the
    // view would jump to the area around (300, 200) instead of staying near (1600, 900).
    g_FreeCameraX = 300;
    g_FreeCameraY = 200;
    me->hp = 0;
    KnockOutLocalPlayer();
    UpdateZoneScreen();
    ASSERT_EQ(g_pGame->knockedOut, 1);
    EXPECT_EQ(GetMapViewX(), downX + baseX);
    EXPECT_EQ(GetMapViewY(), downY + baseY);
}

TEST_F(ZoneStepTest, AMissionPlayerWithoutAPartyIsBroughtOut) {
    Enter(kMissionZone);
    g_PartyList.Clear();
    me->visible = 0;
    UpdateZoneScreen();
    // The way out leaves the player alive with a single hp. The respawn counter is set to 200
    // here, against 400 when a player rises by itself outside missions.
    EXPECT_EQ(me->hp, 1);
    EXPECT_EQ(me->visible, 1);  // the spawn protection ends
    EXPECT_EQ(me->respawnCounter, 200);
    // Enter had listed the player as the one entry of this zone, so an empty list means that the
    // player was taken off it.
    EXPECT_EQ(ZoneUserList(kMissionZone)->Count(), 0);
    // online the game server is asked for the way out (request 106)
    EXPECT_EQ(RequestsOfType(106).size(), 1u);
}

TEST_F(ZoneStepTest, TheLastMoveIsSentOnlyOutsideTheBoxAroundTheLastSentPoint) {
    // The reported point is the last one sent. Making it equal to the position lets the first case
    // measure its offset from a known origin.
    me->reportedX = me->x;
    me->reportedY = me->y;
    struct Case {
        int dx, dy;
        bool sent;
    };
    // The box reaches 400 to each side and 300 up and down, with its edge counting as outside: 399
    // and 299 stay silent, while 400 and -300 are sent.
    const Case cases[] = {{399, 0, false}, {0, 299, false}, {400, 0, true}, {0, -300, true}};
    for (const Case& c : cases) {
        me->x = static_cast<int16_t>(me->reportedX + c.dx);
        me->y = static_cast<int16_t>(me->reportedY + c.dy);
        const size_t before = RequestsOfType(40).size();
        UpdateZoneScreen();
        EXPECT_EQ(RequestsOfType(40).size(), before + (c.sent ? 1 : 0)) << c.dx << "," << c.dy;
        // u16 x, u16 y of the point sent, which the row keeps as the last one
        const auto x = static_cast<uint16_t>(me->reportedX), y = static_cast<uint16_t>(me->reportedY);
        const std::vector<uint8_t> body{40, uint8_t(x), uint8_t(x >> 8), uint8_t(y), uint8_t(y >> 8)};
        if (c.sent) {
            EXPECT_EQ(RequestsOfType(40).back(), body);
        }
        // A silent case leaves the reported point behind. Without this, offsets would add up from
        // case to case and a later one would leave the box for the wrong reason.
        me->reportedX = me->x;  // the next case measures from here
        me->reportedY = me->y;
    }
    Enter(kMissionZone);
    g_PartyList.AddUser("me", "Me", 0);
    // A move of 1000 is far outside the box, so a count that stays at 2, from the two sent cases
    // above, is due to the zone alone.
    me->x = static_cast<int16_t>(me->reportedX + 1000);
    UpdateZoneScreen();
    EXPECT_EQ(RequestsOfType(40).size(), 2u);  // never in mission zones
    zones.ParseText(Zone(51));
    Enter(51);
    me->x = static_cast<int16_t>(me->reportedX + 1000);
    UpdateZoneScreen();
    EXPECT_EQ(RequestsOfType(40).size(), 2u);  // nor in zone 51, though it has a record
    // The refused steps left the reported point where it was: the loop ended at x 1199 and the row
    // now stands at 2199. The same distance of 1000 is therefore still pending and goes out at
    // once.
    Enter(0);
    UpdateZoneScreen();
    EXPECT_EQ(RequestsOfType(40).size(), 3u);  // the same move in the village is sent
}

TEST_F(ZoneStepTest, AShakeMovesTheCameraByItsOffsetsUntilItEnds) {
    me->x = 1600;
    me->y = 900;
    UpdateZoneScreen();
    // the camera's place against the player's without a shake
    const int baseX = GetMapViewX() - me->x, baseY = GetMapViewY() - me->y;
    // The first argument is the length in milliseconds: after the clock has moved on by 1000
    // below, the offsets must be gone from the view.
    g_pGame->StartScreenShake(1000, 40, 0);
    bool moved = false;
    for (int step = 0; step < 10; ++step) {
        UpdateZoneScreen();
        EXPECT_EQ(GetMapViewX() - me->x, baseX + g_pGame->shakeX) << "step " << step;
        EXPECT_EQ(GetMapViewY() - me->y, baseY + g_pGame->shakeY) << "step " << step;
        // A single step may have an offset of zero, so the test asks for at least one that is not.
        // Without this the comparisons above would also hold if nothing shook at all.
        moved = moved || g_pGame->shakeX != 0 || g_pGame->shakeY != 0;
    }
    EXPECT_TRUE(moved);
    clock.Advance(1000);
    UpdateZoneScreen();
    EXPECT_EQ(GetMapViewX() - me->x, baseX);
    EXPECT_EQ(GetMapViewY() - me->y, baseY);
}

TEST_F(ZoneStepTest, OnlyZoneZeroDrawsTheSkyBehindTheBackdrop) {
    const std::vector<uint16_t> sky(size_t(800) * 600, 0x1234);
    ZoneSky.SetFrame(0, 800, 600, sky.data());
    for (int zone : {0, 22}) {
        Enter(zone);
        ClearPage(1, 0);
        DrawZoneScreen();
        // Compared with the colour read back from the stored frame, as the body probe does, rather
        // than with the value put in. The equality must be true in zone 0 and false in zone 22, so
        // both directions are checked by one line.
        EXPECT_EQ(ReadPixel(700, 5) == ZoneSky.GetFrame(0)->pixels[0], zone == kMainVillageZone) << zone;
    }
    ZoneSky.Release();
}

TEST_F(ZoneStepTest, EscapeLeavesAnArenaForTheZoneThePlayerCameFrom) {
    // The way out depends on the arena and, for some arenas, on the zone before it. From zone 22 a
    // player goes back to 0 or 527 if it came from there and otherwise to 10; from zone 1 one who
    // came from 527 lands in 528; the rows for 23 and 14 lead to 0 although the player came from
    // 527.
    const struct {
        int zone, cameFrom, toZone, toStart;
    } cases[] = {
        {22, 0, 0, 11}, {22, 527, 527, 5}, {22, 3, 10, 1},  //
        {1, 0, 0, 5},   {1, 527, 528, 3},  {23, 527, 0, 13}, {14, 527, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.zone << " from " << c.cameFrom);
        Enter(c.zone);
        GAME_SUN = kStateZone;
        g_MapInfo->requestZone = c.cameFrom;
        // -1 is none of the expected targets, so a value left by the previous case cannot pass for
        // this one's.
        g_MapInfo->targetZone = g_MapInfo->targetStartPoint = -1;
        clock.Advance(1000);
        Press(VK_ESCAPE);
        UpdateZoneScreen();
        EXPECT_EQ(g_MapInfo->targetZone, c.toZone);
        EXPECT_EQ(g_MapInfo->targetStartPoint, c.toStart);
        g_KeyHeld[VK_ESCAPE] = 0;
    }
}

TEST_F(ZoneStepTest, WhileAnArenaBattleRunsEscapeAsksWithMenu40First) {
    // Flags and zones are paired by index. Each arena looks at its own flag, and for the quiz zone
    // that is leaveAllowed rather than a running battle.
    uint8_t* const flags[] = {&g_TeamBattleBoard.running, &g_SkyZoneBoard.running, &g_Tournament.running,
                              &g_QuizState.leaveAllowed};
    const int zones[] = {kTeamBattleZone, kSkyArenaZone, kTournamentZone, kQuizZone};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(zones[i]);
        Enter(zones[i]);
        CloseAllMenus();
        g_MapInfo->targetZone = -1;
        *flags[(i + 1) % 4] = 1;  // another arena's battle asks nothing here
        clock.Advance(1000);
        Press(VK_ESCAPE);
        UpdateZoneScreen();
        g_KeyHeld[VK_ESCAPE] = 0;
        EXPECT_FALSE(IsMenuOpen(kMenuLeaveArena));
        EXPECT_NE(g_MapInfo->targetZone, -1);
        *flags[(i + 1) % 4] = 0;
        *flags[i] = 1;
        // The first half really left the arena, so the state and the target are put back before
        // Escape is tried again with the arena's own flag set.
        GAME_SUN = kStateZone;
        g_MapInfo->targetZone = -1;
        clock.Advance(1000);
        Press(VK_ESCAPE);
        UpdateZoneScreen();
        g_KeyHeld[VK_ESCAPE] = 0;
        EXPECT_TRUE(IsMenuOpen(kMenuLeaveArena));
        EXPECT_EQ(g_MapInfo->targetZone, -1);
        *flags[i] = 0;
    }
}

TEST_F(ZoneStepTest, Menu40AsksTheServerForTheWayBackAndClosesExceptInTheTournament) {
    // The tests call the menu input directly, so the handler behind menu 40 has to be registered
    // before a choice in it can do anything.
    RegisterArenaLeaveMenu();
    const struct {
        int zone, cameFrom, toZone, toStart;
        bool staysOpen;
    } cases[] = {
        {1, 0, 0, 5, true},        {1, 3, 528, 3, true},     {23, 527, 0, 13, false}, {14, 3, 0, 1, false},
        {22, 0, 0, 11, false},     {22, 527, 527, 5, false}, {22, 3, 10, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.zone << " from " << c.cameFrom);
        Enter(c.zone);
        GAME_SUN = kStateZone;
        CloseAllMenus();
        g_MapInfo->requestZone = c.cameFrom;
        me->team = 1;
        // The live flag and the saved one differ on purpose: a restore shows as 1 turning into 0.
        // Where the menu stays open, in zone 1, the flag must still be 1.
        g_FightEnabled = 1;
        g_FightEnabledSaved = 0;
        OpenMenu(kMenuLeaveArena);
        g_KeyPressed[VK_RETURN] = 1;
        ProcessMenuInput();
        EXPECT_EQ(g_MapInfo->targetZone, c.toZone);
        EXPECT_EQ(g_MapInfo->targetStartPoint, c.toStart);
        // The recorder keeps the requests of earlier cases too, so the last one is the request of
        // this case.
        const auto changes = RequestsOfType(ToByte(RequestType::kZoneChange));
        ASSERT_FALSE(changes.empty());
        EXPECT_EQ(changes.back()[1], 1);  // kind 1
        EXPECT_EQ(IsMenuOpen(kMenuLeaveArena), c.staysOpen);
        EXPECT_EQ(g_FightEnabled, c.staysOpen ? 1 : 0);  // the saved fight flag comes back
        EXPECT_EQ(me->team, c.zone == kSkyArenaZone ? -1 : 1);
    }
    // offline nothing would answer: the player goes at once
    SetGameServerLoggedIn(false);
    Enter(kTeamBattleZone);
    GAME_SUN = kStateZone;
    CloseAllMenus();
    OpenMenu(kMenuLeaveArena);
    g_KeyPressed[VK_RETURN] = 1;
    ProcessMenuInput();
    EXPECT_EQ(me->zone, kMainVillageZone);
    EXPECT_EQ(GAME_SUN, kStateZone);
    EXPECT_FALSE(IsMenuOpen(kMenuLeaveArena));
}

// Zone 0's door to the practice room: standing on it with Up held.
class PracticeDoorTest : public ZoneStepTest {
protected:
    void SetUp() override {
        ZoneStepTest::SetUp();
        // Online the door moves the player into the lobby zone, which needs a record that the
        // fixture's table does not have.
        zones.ParseText(Zone(kRoomLobbyZone));
        // The cell under the player gets the door's attribute 54. At (400, 300) that is 400 / 32 +
        // 2 = 14 across and 292 / 32 + 2 = 11 down, both divisions rounding down.
        g_FieldMap.SetAttributeAt(me->x / 32 + 2, (me->y - 8) / 32 + 2, 54);
        // The three flags start at the opposite of what ExpectFlags wants, so passing means that
        // the door wrote each of them.
        g_ArcadeReturnPending = 0;
        g_pGame->arcadeEntry = 0;
        g_LobbyQuizFlag = 1;
    }
    void StepUp() {
        g_KeyHeld[VK_UP] = 1;
        UpdateZoneScreen();
        g_KeyHeld[VK_UP] = 0;
    }
    void ExpectFlags() const {
        EXPECT_EQ(g_ArcadeReturnPending, 1);
        EXPECT_EQ(g_pGame->arcadeEntry, 1);
        EXPECT_EQ(g_LobbyQuizFlag, 0);
    }
};

TEST_F(PracticeDoorTest, OnlineTheDoorAsksForTheSingleModeRoom) {
    // Values that differ from what a practice room needs by itself, so that each setting can be
    // found again in its place in the request.
    g_pGame->roomPlayerLimit = 4;
    g_pGame->roomOption = 2;
    g_pGame->roomPassword = "pw";
    g_pGame->roomSetting = 1;
    StepUp();
    ExpectFlags();
    EXPECT_EQ(me->zone, kRoomLobbyZone);
    const auto creates = RequestsOfType(ToByte(RequestType::kRoomCreate));
    ASSERT_EQ(creates.size(), 1u);
    // The title is not set by the test, so it is read back after the step and its length is used
    // to build the expected bytes. The high length byte is written as 0, which holds for titles
    // under 256 bytes.
    const std::string title = g_pGame->roomTitle;
    ASSERT_FALSE(title.empty());
    // texts go as the codec writes them: a 16-bit length, then the bytes
    std::vector<uint8_t> expected = {ToByte(RequestType::kRoomCreate), 4, kPracticeRoomKind, 2, static_cast<uint8_t>(title.size()), 0};
    expected.insert(expected.end(), title.begin(), title.end());
    expected.insert(expected.end(), {2, 0, 'p', 'w', 1});
    EXPECT_EQ(creates[0], expected);
}

TEST_F(PracticeDoorTest, OfflineTheDoorOpensThePracticeRoomItself) {
    SetGameServerLoggedIn(false);
    StepUp();
    ExpectFlags();
    EXPECT_TRUE(RequestsOfType(ToByte(RequestType::kRoomCreate)).empty());
    EXPECT_EQ(GAME_SUN, kStateWaitingRoom);
    EXPECT_EQ(CurrentRoomEntry().category, kCategoryPractice);
    EXPECT_EQ(GetBotManager().Count(), 1);
}

// The party number decides, also for a party that nobody has joined yet.
TEST_F(PracticeDoorTest, APlayerInAPartyIsTurnedAwayWithTheFlagsSet) {
    // Both passes have a party number of 0, but the second lists just the player itself; the door
    // must refuse either way.
    for (const int members : {2, 1}) {
        SCOPED_TRACE(members);
        me->partyId = 0;
        g_PartyList.Clear();
        g_PartyList.AddUser("me", "Me", 0);
        if (members == 2) g_PartyList.AddUser("you", "You", 1);
        g_MessageBox.open = false;
        g_ArcadeReturnPending = 0;
        g_pGame->arcadeEntry = 0;
        g_LobbyQuizFlag = 1;
        StepUp();
        ExpectFlags();
        EXPECT_TRUE(g_MessageBox.open);
        EXPECT_EQ(GAME_SUN, kStateZone);
        EXPECT_EQ(me->zone, kMainVillageZone);
        EXPECT_TRUE(RequestsOfType(ToByte(RequestType::kRoomCreate)).empty());
    }
    // The party number would make later steps treat the player as a party member, so it goes back
    // to -1 along with the list.
    g_PartyList.Clear();
    me->partyId = -1;
}

// The village button opens the tournament zone only while the server's zone
// flag and the game options allow it, to a player as itself outside rooms
// and menus.
// MENU toggles the game menu, but never over another menu: the dungeon's
// leave question keeps its buttons on top.
TEST_F(ZoneStepTest, MenuOpensTheGameMenuOnlyOverNoOtherMenu) {
    // One click ten pixels inside the button. The second added to the clock keeps it apart from
    // the click before, and the click flag is cleared so that it does not reach another step.
    const auto clickMenu = [&] {
        clock.Advance(1000);
        g_MouseX = kMenuButtonBox.left + 10;
        g_MouseY = kMenuButtonBox.top + 10;
        g_MouseClicked = 1;
        UpdateZoneScreen();
        g_MouseClicked = 0;
    };
    Enter(kMissionZone);
    g_PartyList.Clear();
    g_PartyList.AddUser("me", "Me", 0);  // stays in the mission
    ResetPopupMenus();
    clickMenu();
    // Menus are counted from 1, so the id at the current depth is that of the topmost menu.
    EXPECT_EQ(MenuIdAt(MenuDepth()), kMenuQuick);
    clickMenu();
    EXPECT_EQ(MenuDepth(), 0);
    clock.Advance(1000);
    Press(VK_ESCAPE);
    UpdateZoneScreen();
    g_KeyHeld[VK_ESCAPE] = 0;
    ASSERT_EQ(MenuIdAt(MenuDepth()), kMenuLeavePlace);
    clickMenu();
    EXPECT_EQ(MenuDepth(), 1);
    EXPECT_EQ(MenuIdAt(1), kMenuLeavePlace);
    ResetPopupMenus();
}

TEST_F(ZoneStepTest, TheTournamentButtonAsksForZone1WhileTheTournamentIsOpen) {
    struct Case {
        const char* what;
        int zoneFlag, option, zone, room, change;
        bool menu;
        int x, y;
        bool asked;
    };
    // The first two rows are allowed, at two points of the button. Each later row changes one
    // condition against the first, so a refusal can be put down to that condition alone.
    const Case cases[] = {
        {"open", 1, 1, 0, -1, -1, false, 700, 400, true},
        {"the button's far corner", 1, 1, 0, -1, -1, false, 792, 441, true},
        {"beside the button", 1, 1, 0, -1, -1, false, 676, 400, false},
        {"zone flag off", 0, 1, 0, -1, -1, false, 700, 400, false},
        {"option off", 1, 0, 0, -1, -1, false, 700, 400, false},
        {"not a village", 1, 1, 5, -1, -1, false, 700, 400, false},
        {"in a room", 1, 1, 0, 3, -1, false, 700, 400, false},
        {"transformed", 1, 1, 0, -1, 12, false, 700, 400, false},
        {"a menu open", 1, 1, 0, -1, -1, true, 700, 400, false},
    };
    GameOptions& options = *GameData::Instance()->GetGameOptions();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Enter(c.zone);
        GAME_SUN = kStateZone;
        g_Tournament.zoneFlag = static_cast<uint8_t>(c.zoneFlag);
        options[0] = static_cast<uint8_t>(c.option);
        me->roomNumber = static_cast<int16_t>(c.room);
        me->monsterChange.SetId(c.change);
        ResetPopupMenus();
        if (c.menu) OpenMenu(kMenuLeaveArena);
        g_MapInfo->targetZone = g_MapInfo->targetStartPoint = -1;
        clock.Advance(1000);
        g_MouseX = c.x;
        g_MouseY = c.y;
        g_MouseClicked = 1;
        UpdateZoneScreen();
        // A refused click must leave the target at the -1 set above, not merely avoid the
        // tournament zone.
        EXPECT_EQ(g_MapInfo->targetZone, c.asked ? kTournamentZone : -1);
        if (c.asked) {
            EXPECT_EQ(g_MapInfo->targetStartPoint, 0);
        }
    }
    me->roomNumber = -1;
    me->monsterChange.SetId(-1);
    g_Tournament.zoneFlag = 0;
    ResetPopupMenus();
    g_MouseClicked = 0;
}

TEST_F(ZoneStepTest, FishingStopsInTheTournamentZone) {
    for (const int zone : {kMainVillageZone, kTournamentZone}) {
        SCOPED_TRACE(zone);
        Enter(zone);
        me->fishingState = 1;
        const size_t before = RequestsOfType(ToByte(RequestType::kFishingState)).size();
        UpdateZoneScreen();
        EXPECT_EQ(me->fishingState, zone == kTournamentZone ? 0 : 1);
        // Stopping is also reported: one request goes out in the tournament zone, and in the
        // village, where fishing goes on, none.
        EXPECT_EQ(RequestsOfType(ToByte(RequestType::kFishingState)).size(), before + (zone == kTournamentZone ? 1 : 0));
    }
    me->fishingState = 0;
}

TEST_F(ZoneStepTest, TheBattleModeTakesTheRowsFightFlagAlongAndIsSentOnceChanged) {
    constexpr int kPeer = 3;  // another player of the zone hears the fight flag (51)
    // The peer has to be listed in the player's zone, since the flag is sent to the players found
    // there.
    ZoneUserList(me->zone)->AddUser("peer", "Peer", kPeer);
    // the fight flags sent to the peer, each i16 after the target and sender
    const auto flagsSent = [&] {
        std::vector<int> flags;
        for (const SentPeerMessage& m : sent->PeerMessages())
            if (m.opcode == 51 && m.userIndex == kPeer) flags.push_back(m.body[4] | m.body[5] << 8);
        return flags;
    };
    struct Case {
        uint8_t mode, sent, rowFlag;
        bool sends;
    };
    // A message is due when the mode differs from the value last sent or from the row's flag. {1,
    // 1, 0} sends although the mode was sent before, because the row disagrees; {1, 1, 1} and {0,
    // 0, 0} agree throughout and stay silent.
    const Case cases[] = {{1, 1, 1, false}, {1, 1, 0, true}, {0, 1, 0, true}, {0, 0, 1, true}, {0, 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.mode) << int(c.sent) << int(c.rowFlag));
        g_Zone.battleMode = c.mode;
        g_Zone.battleModeSent = c.sent;
        me->hostile = c.rowFlag;
        const size_t before = flagsSent().size();
        UpdateZoneScreen();
        const std::vector<int> flags = flagsSent();
        ASSERT_EQ(flags.size(), before + (c.sends ? 1 : 0));
        if (c.sends) {
            EXPECT_EQ(flags.back(), c.mode);
        }
        EXPECT_EQ(g_Zone.battleModeSent, c.mode);
        EXPECT_EQ(me->hostile, c.mode);
        UpdateZoneScreen();  // once taken, not again
        EXPECT_EQ(flagsSent().size(), flags.size());
    }
}

// The zone play screen asks for the change's end outside zone 324; the fighter's
// own step does not, so a room match leaves it alone.
TEST_F(ZoneStepTest, OnlyTheZoneStepAsksToEndAChangeOutsideZone324) {
    tables.buffs.ReadText(BuffRecord(900, "*EFFECT 10 40\n"));
    GameData::Instance()->Held(GameData::kBuffLookup) = OwnedHandle(MakeOwned<BuffLookup>());
    // Zone 70 admits mobiles, which keeps the separate rule for zones that refuse them, tested
    // below, from taking the change away and blurring the count.
    zones.ParseText(Zone(kBossZone) + Zone(70, "*ENABLE_MOBILE 1\n"));
    struct Case {
        const char* name;
        int zone;
        // A plain function pointer suffices because the steps capture nothing and reach the player
        // through globals.
        void (*step)();
        size_t removals;
    };
    for (const Case& c : {Case{"zone step", 70, [] { UpdateZoneScreen(); }, 1},
                          Case{"zone 324", kBossZone, [] { UpdateZoneScreen(); }, 0},
                          Case{"fighter step in a match", 70, [] {
                                   GAME_SUN = kStateMatch;
                                   g_PlayerSeams.UpdateTransformedFighter(g_localUserIndex);
                                   GAME_SUN = kStateZone;
                               }, 0}}) {
        Enter(c.zone);
        me->buffs.Clear();
        ASSERT_EQ(me->buffs.Add(900), 0);
        me->monsterChange.SetId(40);
        const size_t before = RequestsOfType(110).size();
        c.step();
        EXPECT_EQ(RequestsOfType(110).size() - before, c.removals) << c.name;
    }
    me->buffs.Clear();
    me->monsterChange.SetId(-1);
    GameData::Instance()->Held(GameData::kBuffLookup) = OwnedHandle();
}

TEST_F(ZoneStepTest, WhereMobilesAreRefusedAChangedPlayerLosesItsChangeOutsideTheMonsterSquare) {
    tables.buffs.ReadText(BuffRecord(900, "*EFFECT 10 40\n"));
    GameData::Instance()->Held(GameData::kBuffLookup) = OwnedHandle(MakeOwned<BuffLookup>());
    zones.ParseText(Zone(kBossZone) + Zone(70, "*ENABLE_MOBILE 1\n"));
    const struct {
        int zone;
        bool keeps;
    } cases[] = {{kMainVillageZone, false}, {kBossZone, true}, {70, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        Enter(c.zone);
        me->buffs.Clear();
        ASSERT_EQ(me->buffs.Add(900), 0);
        me->monsterChange.SetId(40);
        UpdateZoneScreen();
        // Zone 70 keeps the buff although the test above counts a removal request there: asking
        // does not take the buff off the row. In the village it is gone within the same step,
        // together with the change.
        EXPECT_EQ(me->buffs.Count() == 1, c.keeps);
        EXPECT_EQ(me->monsterChange.IsActive(), c.keeps);
    }
    me->buffs.Clear();
    me->monsterChange.SetId(-1);
    GameData::Instance()->Held(GameData::kBuffLookup) = OwnedHandle();
}

TEST_F(ZoneStepTest, InTheSkyArenaAPlayerRisingFromAKnockOutMountsItsMobileAgain) {
    for (const int zone : {kSkyArenaZone, kMainVillageZone}) {
        SCOPED_TRACE(zone);
        Enter(zone);
        // Page 2 and slot 5 differ from each other and from 0, so the expected bytes 2, 0, 5, 0
        // show that both numbers are sent and in which order.
        g_MobileItemPage = 2;
        g_MobileItemSlot = 5;
        me->hp = 0;
        // Left over from the fall: mounting must clear the jump and the hit reaction, while rising
        // in the village leaves the jump as it was.
        me->jumping = 1;
        me->hitReaction = 3;
        g_pGame->knockedOut = 1;
        g_pGame->knockoutTime = clock.now;
        clock.Advance(5000);
        const size_t before = RequestsOfType(ToByte(RequestType::kEquipment)).size();
        UpdateZoneScreen();
        const auto uses = RequestsOfType(ToByte(RequestType::kEquipment));
        if (zone != kSkyArenaZone) {
            EXPECT_EQ(uses.size(), before);
            EXPECT_EQ(me->jumping, 1);
            continue;
        }
        ASSERT_EQ(uses.size(), before + 1);
        // Compares the first eight bytes, up to the slot; whatever follows them in the request is
        // left out of the test.
        const std::vector<uint8_t> head(uses.back().begin(), uses.back().begin() + 8);
        EXPECT_EQ(head, (std::vector<uint8_t>{ToByte(RequestType::kEquipment), 1, kEquipKindMobile, 0, 2, 0, 5, 0}));
        EXPECT_EQ(me->jumping, 0);
        EXPECT_EQ(me->hitReaction, 0);
    }
}

TEST_F(ZoneStepTest, SpaceSwitchesToTheNextOwnedCharacterUnlessARuleRefuses) {
    for (int i = 0; i < 2; ++i) {
        me->characters[i].SetKind(1);
        me->characters[i].SetCharacter(i);
    }
    auto press = [&] {
        Press(VK_SPACE);
        UpdateZoneScreen();
        g_KeyHeld[VK_SPACE] = 0;
    };
    struct Case {
        int zone;
        uint8_t actionState;
        bool switches;
    };
    // The first case is the allowed one. The others change either the zone or the action state, so
    // each refusal has a single cause.
    const Case cases[] = {{0, 0, true}, {kMissionZone, 0, false}, {1, 0, false}, {23, 0, false}, {0, 7, false}};
    for (const Case& c : cases) {
        Enter(c.zone);
        g_PartyList.Clear();
        g_PartyList.AddUser("me", "Me", 0);
        me->characterType = 0;
        me->actionState = c.actionState;
        // Reopens the latch, so that a switch made by the previous case cannot be the reason why
        // this one is refused.
        g_Zone.switchLatch = 0;
        press();
        EXPECT_EQ(me->characterType == kFighterMarshall, c.switches) << c.zone << "/" << int(c.actionState);
    }
    // within 500 ms of a switch the latch holds
    Enter(0);
    me->characterType = 0;
    me->actionState = 0;
    g_Zone.switchLatch = 0;
    // Five different numbers, so that a stat copied from the wrong field of the card would show in
    // the checks below.
    me->characters[1].SetHp(900);
    me->characters[1].SetMp(800);
    me->characters[1].SetHandAttack(70);
    me->characters[1].SetFootAttack(60);
    me->characters[1].SetDefence(50);
    press();
    ASSERT_EQ(me->characterType, 1);
    // the new character's card gives the base stats
    EXPECT_EQ(me->baseHp, 900);
    EXPECT_EQ(me->baseKi, 800);
    EXPECT_EQ(me->basePunch, 70);
    EXPECT_EQ(me->baseKick, 60);
    EXPECT_EQ(me->baseDefence, 50);
    // An action state other than 0 can refuse the switch by itself, as 7 does above, so it is
    // cleared before each press to leave the latch as the one thing tested.
    me->actionState = 0;
    clock.Advance(499);
    press();
    EXPECT_EQ(me->characterType, kFighterMarshall);
    // 500 ms after the switch, not after the refused press: a press that comes too early does not
    // extend the wait. With two characters owned, the one after the second is the first again.
    clock.Advance(1);
    me->actionState = 0;
    press();
    EXPECT_EQ(me->characterType, kFighterCro);
}

// The falling particles of a snowy zone restart above once past their bottom line.
TEST_F(ZoneStepTest, FallingParticlesRestartAtTheTopOncePastTheirBottomLine) {
    zones.ParseText(Zone(60, "*ENABLE_SNOW 1\n"));
    Enter(60);
    g_Zone.particleCount = 1;
    // The particle is at y 1000 with its bottom line at 880, so it is already past it and a single
    // move must put it back to exactly 0, with no remainder of the fall carried over.
    g_Zone.particles[0] = {500.0f, 1000.0f, 880, 0};
    MoveFallingParticles();
    EXPECT_FLOAT_EQ(g_Zone.particles[0].y, 0.0f);
    EXPECT_GE(g_Zone.particles[0].x, 32.0f);
}

}  // namespace
