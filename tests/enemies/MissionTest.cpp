// Missions: the per-step clear, wipe-out and time-out rules, the staged and
// short slow motion on a fake clock, the boss gauge's bars, and the result
// board's panel (clicks, the reward request, the next stage).
#include <cstring>
#include <vector>

#include "EnemyFixture.h"
#include "core/Game.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "enemies/EnemiesSeams.h"
#include "enemies/MissionInstall.h"
#include "enemies/MissionResult.h"
#include "enemies/MissionState.h"
#include "enemies/SlowMotion.h"
#include "media/Display.h"
#include "media/Sprite.h"
#include "ui/UiResources.h"
#include "ui/PopupMenu.h"
#include "ui/UiOverlays.h"
#include "ui/UiState.h"
#include "world/Mission.h"
#include "world/MapClass.h"
#include "world/MapInfo.h"
#include "world/WorldMap.h"
#include "world/WorldSeams.h"
#include "support/SeamOverride.h"

namespace {

// The seam lambdas capture nothing, so what they are told is kept in these file-level variables;
// SetUp empties them before each test.
std::vector<int> g_rates;
std::vector<int> g_marked;
int g_rewardRequests = 0;

// Sets up an arcade group of three stages, a plain mission and three enemy types, puts row 0 into
// the first stage and builds the game, the UI state and the mission devices anew. Tests then
// change HP, clock or input and call CheckMissionCleared or a device's own update, one call
// standing for one step.
class MissionTest : public EnemyTest {
protected:
    static constexpr int kArcade = 600;  // stages 600..602 of one group
    static constexpr int kPlain = 610;
    static constexpr int kNoKill = kOrdinary + 1, kNoDamage = kOrdinary + 2;

    SeamOverrides seams;
    void SetUp() override {
        EnemyTest::SetUp();
        for (int stage = 0; stage < 3; ++stage)
            AddZone(kArcade + stage, [stage](ZoneRecord&, ZoneBase& b) {
                b.MISSIONZONE = 1;
                b.MISSION_TYPE = 1;
                b.NAVI_WORLD = 4;
                // Apart from their index the three stages differ only in GROUP_MISSION (21, 22,
                // 23) and NAVI_X (0, 1, 2). NextMissionZone must lead from 600 to 601 and find
                // nothing after 602.
                b.GROUP_MISSION = static_cast<int16_t>(20 + stage + 1);
                b.NAVI_X = static_cast<int8_t>(stage);
                b.NAVI_Y = 0;
            });
        AddZone(kPlain, [](ZoneRecord&, ZoneBase& b) {
            b.MISSIONZONE = 1;
            b.MISSION_TYPE = 0;
            b.NAVI_WORLD = 4;
            b.NAVI_X = 2;
            b.NAVI_Y = 3;
        });
        AddEnemy(kOrdinary, [](EnemyRecord&, EnemyBase& b) { b.HP = 900; });
        AddEnemy(kNoKill, [](EnemyRecord&, EnemyBase& b) { b.ENABLE_NOKILL = true; });
        AddEnemy(kNoDamage, [](EnemyRecord&, EnemyBase& b) { b.ENABLE_NODAMAGE = true; });
        Row(0).zone = kArcade;
        Join(0, 100, 639, true);
        game_ = std::make_unique<Game>();
        g_pGame = game_.get();
        CreateUiState();
        delete g_SlowMotion;
        // The pointer is nulled right after the delete so that nothing run before the devices are
        // made again can meet the deleted object.
        g_SlowMotion = nullptr;
        CreateMissionDevices();
        ResetMissionDevices();
        g_MissionRunning = 1;
        // 300 seconds are left, counted from the fake clock's present time. A zeroed state would
        // mean a mission without a limit, so the time-out tests depend on this start.
        MissionCountdown = MissionCountdownState{300, clock_.now, 1};
        g_rates.clear();
        g_marked.clear();
        g_rewardRequests = 0;
        seams.Put(g_EnemiesSeams.SetFrameRate, [](int r) { g_rates.push_back(r); });
        seams.Put(g_EnemiesSeams.MarkArcadeModeCleared, [](int m) { g_marked.push_back(m); });
        seams.Put(g_EnemiesSeams.RequestMissionReward, [] { ++g_rewardRequests; });
        delete g_pWorldMap;  // the fixture's own map stands in for the one the reset made
        g_pWorldMap = &worldMap_;
        CloseAllMenus();
    }
    void TearDown() override {
        CloseAllMenus();
        // worldMap_ is a member of the fixture, so the global is only cleared here. If it kept the
        // address, the delete in the next SetUp could reach an object that was never allocated on
        // its own.
        g_pWorldMap = nullptr;
        ResetMissionDevices();
        g_MissionRunning = 0;
        DestroyUiState();
        g_pGame = nullptr;
        EnemyTest::TearDown();
    }
    // Leaves a click for the next Update to find. The clock moves on a second first, so two clicks
    // of one test never fall on the same instant.
    static void Click(int x, int y, ManualClock& clock) {
        clock.Advance(1000);
        g_MouseX = x;
        g_MouseY = y;
        g_MouseClicked = 1;
    }

    std::unique_ptr<Game> game_;
    WorldMap worldMap_;
};

TEST_F(MissionTest, EnemiesThatCannotBeKilledDoNotKeepTheMissionOpen) {
    Spawned(0, kNoKill);
    Spawned(1, kNoDamage);
    // The two enemies that cannot be killed or damaged stay at full HP throughout, so the stage's
    // end hangs on this one's HP alone. In an arcade stage the same step brings the board, the
    // staged slow motion and the mark for the cleared dungeon.
    Enemy& last = Spawned(2, kOrdinary);
    CheckMissionCleared();
    EXPECT_EQ(g_MissionEnded, 0);
    last.hp = 0;
    CheckMissionCleared();
    EXPECT_EQ(g_MissionEnded, 1);
    EXPECT_EQ(g_MissionBoardOn, 1);
    EXPECT_EQ(g_MissionFailed, 0);
    EXPECT_EQ(g_MissionResultBoard->showing, 1);
    EXPECT_EQ(g_SlowMotion->stagedOn, 1);
    EXPECT_EQ(g_marked, std::vector<int>{kArcadeDungeonMode});
    CheckMissionCleared();  // once
    EXPECT_EQ(g_marked.size(), 1u);
}

TEST_F(MissionTest, OnlyTheHostEndsTheArcadeStage) {
    SetLocalHost(false);
    // No enemy is spawned, so a host would clear the stage on this call; the host flag is the only
    // thing that holds it back.
    CheckMissionCleared();
    EXPECT_EQ(g_MissionEnded, 0);
    EXPECT_TRUE(g_marked.empty());
}

TEST_F(MissionTest, PlainMissionClearOpensExitsAndMarksTheDungeonMap) {
    Row(0).zone = kPlain;
    // The indexes are kPlain's NAVI_X 2 and NAVI_Y 3. The entry is 1 beforehand so that the
    // clear's change to 0 can be seen.
    worldMap_.dungeonOpen[2][3] = 1;
    Enemy& e = Spawned(0, kOrdinary);
    CheckMissionCleared();
    EXPECT_EQ(g_MissionCleared, 0);
    EXPECT_EQ(worldMap_.dungeonOpen[2][3], 1);
    e.hp = 0;
    CheckMissionCleared();
    EXPECT_EQ(g_MissionCleared, 1);
    EXPECT_EQ(worldMap_.dungeonOpen[2][3], 0);
    EXPECT_EQ(g_MissionBoardOn, 0);  // the server's result message brings the board
    EXPECT_TRUE(g_marked.empty());
}

TEST_F(MissionTest, GatesLetThePlayerOutOnlyOnceThePlainMissionIsCleared) {
    zones_.ParseText("*ZONE_INFO\n{\n*INDEX 0\n}\n");  // a plain field (the writer takes no index 0)
    Row(0).zone = kPlain;
    Row(0).level = 10;
    Enemy& e = Spawned(0, kOrdinary);
    // a zone gate under the player at (100, 639), found at (x, y - 8); its
    // target has no map information, which leads to zone 0
    std::strcpy(g_MapInfo->gateTargets[0], "Nowhere.sm");
    g_MapInfo->gateCodes[0] = kAttrZoneGateFirst;
    // The cell is 100 / 32 + 2 = 5 across and 631 / 32 + 2 = 21 down, the + 2 being the step from
    // map cell to grid index.
    g_FieldMap.SetAttributeAt(100 / 32 + 2, (639 - 8) / 32 + 2, kAttrZoneGateFirst);
    clock_.now = 100000;
    g_KeyHeld[VK_UP] = 1;
    g_KeyPressed[VK_UP] = 1;
    CheckMissionCleared();
    EXPECT_EQ(g_KeyPressed[VK_UP], 0);  // the press is taken
    EXPECT_NE(g_pUiState->fadeType, kFadeOut);
    e.hp = 0;
    // The first call has taken the press and it is not set again, so this one passes the gate on
    // the held key alone.
    CheckMissionCleared();
    EXPECT_EQ(g_pUiState->fadeType, kFadeOut);
    EXPECT_EQ(g_pUiState->fadeAction, kFadeActionChangeZone);
    EXPECT_EQ(g_pUiState->fadeTargetZone, 0);
    // Keys, gate codes and the field map are globals, so the test puts them back for those that
    // follow.
    g_KeyHeld[VK_UP] = 0;
    g_MapInfo->gateCodes[0] = 0;
    g_FieldMap.SetAttributeAt(100 / 32 + 2, (639 - 8) / 32 + 2, 0);
}

// A party is wiped out only when each member has no HP and has reaction 4, lying; a member still
// falling (reaction 2) or with HP left keeps the mission open. A party without members counts as
// wiped out even though both rows have 100 HP.
TEST_F(MissionTest, WipeOutRules) {
    Spawned(0, kOrdinary);
    Join(5, 200, 639, true);
    struct Case {
        const char* what;
        int hp0, reaction0, hp5, reaction5;
        bool emptyParty;
        bool wiped;
    } cases[] = {
        {"both lying without HP", 0, 4, 0, 4, false, true},
        {"one falling with no HP", 0, 4, 0, 2, false, false},
        {"one with HP", 0, 4, 10, 4, false, false},
        {"an empty party", 100, 0, 100, 0, true, true},
    };
    for (const Case& c : cases) {
        // Once set, the flag stays set, so every case has to start from 0. The empty party comes
        // last because clearing the list is not undone.
        g_MissionEnded = 0;
        Row(0).hp = c.hp0;
        Row(0).hitReaction = static_cast<int8_t>(c.reaction0);
        Row(5).hp = c.hp5;
        Row(5).hitReaction = static_cast<int8_t>(c.reaction5);
        if (c.emptyParty) g_PartyList.Clear();
        CheckMissionCleared();
        EXPECT_EQ(g_MissionEnded, c.wiped ? 1 : 0) << c.what;
    }
}

TEST_F(MissionTest, TimeOutKillsTheLocalPlayerAndOpensTheFailedPanelFiveSecondsLater) {
    Spawned(0, kOrdinary);
    MissionCountdown.g_MissionTimeLeft = 1;
    // The second that runs out brings the time to 0 without hurting the player; the knock-out
    // comes with the next step, and the five seconds count from there.
    clock_.Advance(1000);
    CheckMissionCleared();
    EXPECT_EQ(MissionCountdown.g_MissionTimeLeft, 0);
    EXPECT_EQ(Row(0).hp, 1000);
    CheckMissionCleared();
    EXPECT_EQ(Row(0).hp, 0);
    EXPECT_EQ(g_MissionEnded, 1);
    clock_.Advance(4999);
    CheckMissionCleared();
    EXPECT_EQ(g_MissionBoardOn, 0);
    OpenMenu(kMenuRevive);  // the revival prompt holds the panel back
    // 4999 + 1 ms makes the panel due, but the open revival menu holds it back. It is not lost:
    // the first step after the menu closes opens it, with no more time needed.
    clock_.Advance(1);
    CheckMissionCleared();
    EXPECT_EQ(g_MissionBoardOn, 0);
    CloseAllMenus();
    CheckMissionCleared();
    EXPECT_EQ(g_MissionBoardOn, 1);
    EXPECT_EQ(g_MissionFailed, 1);
    // A failure goes straight to the panel; the result sheet is shown only after a clear.
    EXPECT_EQ(g_MissionResultBoard->showing, 0);
    EXPECT_EQ(MissionCountdown.g_MissionTimeLeft, 0);  // never below 0
}

// An online dungeon is entered without a time: its clock stands at 0 and
// must not knock the party out on the first step.
TEST_F(MissionTest, AMissionEnteredWithoutATimeHasNoLimit) {
    Spawned(0, kOrdinary);
    MissionCountdown = MissionCountdownState{};
    for (int s = 0; s < 3; ++s) {
        clock_.Advance(1000);
        CheckMissionCleared();
    }
    EXPECT_EQ(Row(0).hp, 1000);
    EXPECT_EQ(g_MissionEnded, 0);
}

TEST_F(MissionTest, AClearedStageKeepsItsBoardWhenTheClockRunsOut) {
    MissionCountdown.g_MissionTimeLeft = 1;
    CheckMissionCleared();  // no enemy counts: cleared with a second left
    ASSERT_EQ(g_MissionBoardOn, 1);
    // Ten seconds cover the one left on the clock and the five that a failure would wait, so a
    // wrongly started time-out would show up here.
    for (int s = 0; s < 10; ++s) {
        clock_.Advance(1000);
        CheckMissionCleared();
    }
    EXPECT_EQ(Row(0).hp, 1000);
    EXPECT_EQ(g_MissionFailed, 0);
    EXPECT_EQ(g_MissionResultBoard->showing, 1);
}

TEST_F(MissionTest, SlowMotionStagesSetTheirRates) {
    SlowMotion& s = *g_SlowMotion;
    s.StartStaged();
    // Each limit is tried on both sides: rate 1 up to 1000 ms, 5 up to 3000, 25 up to 10000, and
    // 50 from 10001 on, where the slow motion also switches itself off.
    for (uint32_t t : {0u, 1000u, 1001u, 3000u, 3001u, 10000u, 10001u}) {
        clock_.now = s.stagedStart + t;
        s.UpdateStaged();
    }
    EXPECT_EQ(g_rates, (std::vector<int>{1, 1, 5, 5, 25, 25, 50}));
    EXPECT_EQ(s.stagedOn, 0);

    g_rates.clear();
    s.StartStagedShort();
    // The short form begins at rate 25 and lasts 5000 ms inclusive; one millisecond later it
    // returns to 50.
    clock_.now = s.stagedStart + 5000;
    s.UpdateStaged();
    clock_.Advance(1);
    s.UpdateStaged();
    EXPECT_EQ(g_rates, (std::vector<int>{25, 50}));

    g_rates.clear();
    s.Start();
    s.Update();
    clock_.Advance(3000);
    // The state picks the rate on each update: 40 before, 35 in kStateMatch. At 3001 ms the rate
    // returns to 50, and the fourth update adds nothing because the slow motion is already off.
    GAME_SUN = kStateMatch;
    s.Update();
    clock_.Advance(1);
    s.Update();
    s.Update();
    EXPECT_EQ(g_rates, (std::vector<int>{40, 35, 50}));
    // the staged slow-down cancels the short one
    s.Start();
    s.StartStaged();
    s.Update();
    EXPECT_EQ(s.shortOn, 0);
}

TEST_F(MissionTest, GaugeBars) {
    // A layer is a fifth of the maximum, here 200 HP. 450 HP make two full layers and 50 / 200 =
    // 25 percent of the next; 1500 make seven and 100 / 200 = 50 percent. For a maximum of 4 the
    // fifth would be 0, so one HP is used and 3 HP make three layers.
    struct Case {
        int hp, hpMax, bars, percent;
    } cases[] = {
        {0, 1000, 0, 0},       // no layer, a zero-width top bar
        {-50, 1000, 0, 0},
        {1500, 1000, 7, 50},   // above the maximum: every layer full
        {1000, 1000, 5, 0},
        {450, 1000, 2, 25},
        {3, 4, 3, 0},          // a maximum below 5 counts one HP a layer
    };
    for (const Case& c : cases) {
        g_SlowMotion->ShowBossGauge(0, kOrdinary, 12, 0, c.hp, c.hpMax);
        EXPECT_EQ(g_SlowMotion->gaugeBars, c.bars) << c.hp << "/" << c.hpMax;
        EXPECT_EQ(g_SlowMotion->gaugePercent, c.percent) << c.hp << "/" << c.hpMax;
        EXPECT_EQ(g_SlowMotion->gaugeVisible, 1);
    }
    // The last ShowBossGauge started the time, and the gauge lasts 2000 ms from it. Drawing is
    // what ends it: the flag changes only when DrawBossGauge runs.
    clock_.Advance(1999);
    g_SlowMotion->DrawBossGauge();
    EXPECT_EQ(g_SlowMotion->gaugeVisible, 1);
    clock_.Advance(1);
    g_SlowMotion->DrawBossGauge();
    EXPECT_EQ(g_SlowMotion->gaugeVisible, 0);
}

// The team battle map hides the gauge (its own time-out is not even reached),
// whatever zone the local row still says during a zone change.
TEST_F(MissionTest, TheGaugeIsNotDrawnOnTheTeamBattleMap) {
    struct Case {
        int mapZone, rowZone;
        // The flag after two seconds, when the time-out is due. It stays 1 where DrawBossGauge
        // leaves early for the team battle map and falls to 0 where it gets as far as the
        // time-out, so the map's zone decides and not the row's.
        uint8_t stillVisible;
    } cases[] = {
        {kTeamBattleZone, kArcade, 1},
        {kArcade, kTeamBattleZone, 0},
    };
    for (const Case& c : cases) {
        g_MapInfo->zone = c.mapZone;
        Row(0).zone = static_cast<int16_t>(c.rowZone);
        g_SlowMotion->ShowBossGauge(0, kOrdinary, 12, 0, 500, 1000);
        clock_.Advance(2000);
        g_SlowMotion->DrawBossGauge();
        EXPECT_EQ(g_SlowMotion->gaugeVisible, c.stillVisible) << c.mapZone;
    }
}

TEST_F(MissionTest, TheShortenedBarKeepsItsLeftEdge) {
    OpenDisplayInMemory(5);
    CreatePage(1, 800, 600);
    FetchPagePointer(1);
    Sprite& bars = *FindInterfaceSheet(".\\Data\\MonsterGauge.spr");
    const uint16_t key = kSpriteKeyColor, full = 0x001F, part = 0xF800;
    const std::vector<uint16_t> none(1, key), fullLayer(80 * 10, full), partLayer(80 * 10, part);
    for (int frame : {0, 1}) bars.SetFrame(frame, 1, 1, none.data());  // frame and background: see-through
    bars.SetFrame(3, 80, 10, fullLayer.data());                        // the second full layer
    bars.SetFrame(4, 80, 10, partLayer.data());                        // the third, half full
    // 500 of 1000 HP are two full layers and half of the third. Half of 80 pixels is 40, so the
    // third layer covers x 41 to 80 from the same left edge, and the second shows through from 81
    // to 120.
    g_SlowMotion->ShowBossGauge(0, kOrdinary, 12, 0, 500, 1000);
    ASSERT_EQ(g_SlowMotion->gaugeBars, 2);
    ASSERT_EQ(g_SlowMotion->gaugePercent, 50);
    g_SlowMotion->DrawBossGauge();
    auto at = [](int x, int y) { return g_DrawPixels[y * 800 + x]; };
    EXPECT_EQ(at(40, 21), 0);
    EXPECT_EQ(at(41, 21), part);
    EXPECT_EQ(at(80, 30), part);
    EXPECT_EQ(at(81, 21), full);
    EXPECT_EQ(at(120, 21), full);
    bars.Release();
    ReleaseDisplay();
}

TEST_F(MissionTest, BoardAsksTheRewardOnceOnItsFirstPanelStepAfterAClear) {
    MissionResultBoard& board = *g_MissionResultBoard;
    g_MissionRewardPending = 1;
    g_MissionBoardOn = 1;
    board.Show();
    for (int i = 0; i < 20; ++i) board.Update();
    EXPECT_EQ(g_rewardRequests, 0);
    EXPECT_LT(board.phase, 256);  // the result sheet fades in
    clock_.Advance(kBoardPhaseMs);
    // The update that ends the board phase only takes the sheet away; the request belongs to the
    // next one, the panel's first.
    board.Update();
    EXPECT_EQ(board.showing, 0);
    board.Update();
    EXPECT_EQ(g_rewardRequests, 1);
    EXPECT_EQ(board.phase, kPanelPhase);
    for (int i = 0; i < 10; ++i) board.Update();
    EXPECT_EQ(g_rewardRequests, 1);
    // a wipe-out never asks
    g_MissionRewardPending = 1;
    // The reward is pending again, so the failed flag alone keeps the request count at 1.
    g_MissionFailed = 1;
    board.Hide();
    board.Update();
    EXPECT_EQ(g_rewardRequests, 1);
}

TEST_F(MissionTest, BoardRowsStartEvery800MsAndStopAt110) {
    MissionResultBoard& board = *g_MissionResultBoard;
    g_MissionBoardOn = 1;
    board.Show();
    while (board.phase > 0) board.Update();
    clock_.Advance(kRowStartMs);
    board.Update();
    EXPECT_FLOAT_EQ(board.rowSpeed[0], 19.9f);
    // The speed is 19.9 but the position is whole pixels, so the first step moves the row by 19.
    EXPECT_EQ(board.rowX[0], kRowRestX + 19);
    EXPECT_EQ(board.rowX[1], kRowRestX);
    // The clock stands still, so row 0 runs to its stop while row 1, which waits for time and not
    // for steps, keeps its place.
    for (int i = 0; i < 40; ++i) board.Update();
    EXPECT_EQ(board.rowX[0], kRowStopX);
    EXPECT_EQ(board.rowSpeed[0], 0);
    EXPECT_EQ(board.rowX[1], kRowRestX);  // not yet 800 ms since the first
    clock_.Advance(kRowStartMs);
    board.Update();
    EXPECT_GT(board.rowX[1], kRowRestX);
}

TEST_F(MissionTest, PanelNextZoneIsTheHostsReturnIsEveryones) {
    MissionResultBoard& board = *g_MissionResultBoard;
    const int bx = CenterOnScreenX(kPanelWidth);
    g_MissionBoardOn = 1;
    board.Hide();
    // not the host: the next-zone click does nothing
    SetLocalHost(false);
    Click(bx + 100, 270, clock_);
    board.Update();
    EXPECT_EQ(g_pUiState->fadeAction, kFadeActionNone);
    EXPECT_EQ(GAME_SUN, kStateZone);
    // the host goes on to the next stage of the group
    SetLocalHost(true);
    Row(0).hp = 10;
    Click(bx + 100, 270, clock_);
    // Going on to the next stage starts a fade that changes the zone, and it fills the row's HP
    // from 10 to the maximum.
    board.Update();
    EXPECT_EQ(g_pUiState->fadeAction, kFadeActionChangeZone);
    EXPECT_EQ(g_pUiState->fadeTargetZone, kArcade + 1);
    EXPECT_EQ(g_pUiState->fadeStartPoint, 0);
    EXPECT_EQ(Row(0).hp, Row(0).GetMaxHp());
    // after the last stage the next-zone button returns to the arcade menu
    EXPECT_EQ(NextMissionZone(kArcade + 2), -1);
    Row(0).zone = kArcade + 2;
    Click(bx + 100, 270, clock_);
    board.Update();
    EXPECT_EQ(GAME_SUN, kStateArcadeMenu);
    // return works for everyone
    GAME_SUN = kStateZone;
    SetLocalHost(false);
    Click(bx + 100, 330, clock_);
    board.Update();
    EXPECT_EQ(GAME_SUN, kStateArcadeMenu);
}

// Under the panel the stage goes dark: the light map is applied, reset over the
// whole page and raised around each listed player, in that order.
TEST_F(MissionTest, ThePanelDarkensTheStageAroundItsPlayers) {
    // Static, because a lambda without captures can reach it only that way; it is cleared first
    // since it outlives a single run. The first number of each entry names the call: 0 apply, 1
    // fill, 2 spot.
    static std::vector<std::vector<int>> calls;
    calls.clear();
    seams.Put(g_WorldSeams.ApplyLightMap, [] { calls.push_back({0}); });
    seams.Put(g_WorldSeams.FillLightMapSquare, [](int x, int y, int h) { calls.push_back({1, x, y, h}); });
    seams.Put(g_WorldSeams.AddLightSpot, [](int x, int y, int s) { calls.push_back({2, x, y, s}); });
    User& me = Row(0);
    me.x = 700;
    me.y = 639;
    me.bodyHeight = 60;
    MissionResultBoard& board = *g_MissionResultBoard;
    g_MissionBoardOn = 1;
    board.Show();
    board.Draw();  // the board phase stays lit
    EXPECT_TRUE(calls.empty());
    board.Hide();
    board.Draw();
    // The fill is centred on the 800 x 600 page. The spot sits at the top of the player's body, y
    // less bodyHeight, moved into view coordinates.
    const std::vector<std::vector<int>> expected = {
        {0}, {1, 400, 300, 800}, {2, 700 - GetMapViewX(), 639 - 60 - GetMapViewY(), 400}};
    EXPECT_EQ(calls, expected);
}

TEST_F(MissionTest, ArcadePanelGetsAKnockedOutPlayerUpOnceNoKingLives) {
    MissionResultBoard& board = *g_MissionResultBoard;
    g_MissionBoardOn = 1;
    board.Hide();
    Row(0).hp = 0;
    g_pGame->knockedOut = 1;
    // The last argument makes the enemy a king. While it has HP the knocked-out player stays at 0;
    // once its HP is 0 the next update gives 500 HP, clears knockedOut and shows the row again.
    Spawned(3, kOrdinary, 400, 639, true);  // a king still alive
    board.Update();
    EXPECT_EQ(Row(0).hp, 0);
    g_Enemies[3]->hp = 0;
    board.Update();
    EXPECT_EQ(Row(0).hp, 500);
    EXPECT_EQ(g_pGame->knockedOut, 0);
    EXPECT_EQ(Row(0).visible, 1);
}

}  // namespace
