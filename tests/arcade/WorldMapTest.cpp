/*
 * These tests drive the world map screen, the arcade dungeon's start, the radar and the time
 * attack clock by setting globals and player fields, then calling the code directly. Map keys go
 * through HandleOpenInput while the map is closed and through Update while it is open; mouse moves
 * and clicks take effect in the next draw call. A dungeon start runs as a chain:
 * StartArcadeDungeon or EnterDungeonGate picks the zone and starts a fade, the loading view holds
 * for five seconds, then the player is sent to zone 429. Game state, fade state and the test clock
 * are shared, so the order of the steps matters.
 */
#include "app/arcade/ArcadeWays.h"
#include "app/arcade/FrontEnd.h"
#include "arcade/ArcadeFixture.h"
#include "enemies/EnemyInfo.h"
#include "enemies/EnemySlots.h"
#include "enemies/MissionState.h"
#include "enemies/WorldSeamsInstall.h"
#include "support/SeamOverride.h"
#include "ui/MessageBox.h"
#include "world/Radar.h"
#include "world/WorldSeams.h"
#include "world/WorldMapScreen.h"

namespace {

// Starts each test in the zone state with the player in kFieldZone, which the tests expect to lie
// in region 2. Tests that need another place overwrite me->zone afterwards.
class WorldMapScreenTest : public ArcadeTest {
protected:
    void SetUp() override {
        ArcadeTest::SetUp();
        GAME_SUN = kStateZone;
        me->zone = kFieldZone;
    }
    static WorldMap& Map() { return *g_pWorldMap; }
    // Sets only the held state. The code under test has to notice the press itself, so the tests
    // run a handler with the key up between two presses.
    static void HoldW(bool down) { g_KeyHeld[uint8_t{'W'}] = down ? 1 : 0; }
};

TEST_F(WorldMapScreenTest, OpensOnTheOwnRegionMapOnlyAfterStandingStillForASecond) {
    g_pGame->lastActionTime = clock.now - 1000;
    HoldW(true);
    Map().HandleOpenInput();
    EXPECT_EQ(GAME_SUN, kStateZone);  // exactly 1000 ms is not enough
    // The refused press is used up, so the key goes up and a handler sees that before the next
    // try. One more millisecond then makes the wait 1001.
    HoldW(false);
    Map().HandleOpenInput();
    clock.Advance(1);
    HoldW(true);
    Map().HandleOpenInput();
    EXPECT_EQ(GAME_SUN, kStateTeleport);
    // The modes are 0 for closed, 1 for the map of one region and 2 for the overview.
    EXPECT_EQ(Map().mode, 1);
    EXPECT_EQ(Map().region, 2);
}

TEST_F(WorldMapScreenTest, MovingRefusesWithTheStandNotice) {
    me->actionState = 3;
    HoldW(true);
    Map().HandleOpenInput();
    EXPECT_EQ(GAME_SUN, kStateZone);
    EXPECT_EQ(Map().mode, 0);
}

TEST_F(WorldMapScreenTest, DungeonsAndUnplacedZonesNeverOpenIt) {
    for (int zone : {int{kArcadeDungeonFirst}, kUnplacedZone}) {
        SCOPED_TRACE(zone);
        me->zone = static_cast<int16_t>(zone);
        // The release at the top of each pass makes the press that follows a new one. Without it
        // the second zone would pass merely because the key was still down.
        HoldW(false);
        Map().HandleOpenInput();
        HoldW(true);
        Map().HandleOpenInput();
        EXPECT_EQ(GAME_SUN, kStateZone);
        EXPECT_EQ(Map().mode, 0);
    }
}

// The key opens the overview there; opened without the key the map shows
// the region map of the zone's region all the same.
TEST_F(WorldMapScreenTest, AZoneWithoutASpotOpensTheOverviewByKeyAndItsRegionOtherwise) {
    me->zone = 461;
    HoldW(true);
    Map().HandleOpenInput();
    EXPECT_EQ(Map().mode, 2);
    // Mode and state are put back by hand so that Open starts from a closed map. Open does not
    // depend on the key, so W may stay down.
    Map().mode = 0;
    GAME_SUN = kStateZone;
    Map().Open();
    EXPECT_EQ(GAME_SUN, kStateTeleport);
    EXPECT_EQ(Map().mode, 1);
    EXPECT_EQ(Map().region, 2);
}

// Each press moves one step, 1 to 2 to 0. HandleOpenInput and Update have to share what they know
// of the key, or the press that opened the map would move it on at once.
TEST_F(WorldMapScreenTest, HoldingTheKeyActsOnceUntilItIsReleased) {
    HoldW(true);
    Map().HandleOpenInput();
    ASSERT_EQ(Map().mode, 1);
    Map().Update();  // still held from opening: nothing
    EXPECT_EQ(Map().mode, 1);
    HoldW(false);
    Map().Update();
    HoldW(true);
    Map().Update();  // region map -> overview
    EXPECT_EQ(Map().mode, 2);
    Map().Update();
    EXPECT_EQ(Map().mode, 2);
    HoldW(false);
    Map().Update();
    HoldW(true);
    Map().Update();  // overview -> closed
    EXPECT_EQ(Map().mode, 0);
    EXPECT_EQ(GAME_SUN, kStateZone);
}

// Escape closes the region map directly, where W would stop at the overview first.
TEST_F(WorldMapScreenTest, EscapeCloses) {
    Map().Open();
    ASSERT_EQ(GAME_SUN, kStateTeleport);
    Press(VK_ESCAPE);
    Map().Update();
    EXPECT_EQ(Map().mode, 0);
    EXPECT_EQ(GAME_SUN, kStateZone);
}

TEST_F(WorldMapScreenTest, ATeleportClickWithoutAScrollKeepsTheMapOpen) {
    Map().Open();
    Click(110, 195);  // Darkwood field 1
    // The click is only stored until Draw tests it against the spots. With no scroll at hand it
    // ends in a message box and the game state stays as it was.
    Map().Draw();
    EXPECT_EQ(GAME_SUN, kStateTeleport);
    EXPECT_TRUE(g_MessageBox.open);
    EXPECT_EQ(g_MessageBox.MessageBoxCountdown, 9999);
}

TEST_F(WorldMapScreenTest, TheLastNineDarkwoodPointsNameTheirDungeonButTeleportToTheirField) {
    // The scroll needs both its record in the lent item table and the item itself in the player's
    // hands.
    LentTables scroll(ItemRecord(8292));
    Put(0, 8292);
    Map().Open();
    // Pointing at the spot must not teleport; the state is checked before the click follows.
    Move(177, 235);  // Sirookia's spot, shared by field 27
    Map().Draw();
    EXPECT_EQ(GAME_SUN, kStateTeleport);
    Click(177, 235);
    Map().Draw();
    EXPECT_EQ(Map().mode, 0);
    EXPECT_EQ(GAME_SUN, kStateFade);  // waiting for the server's answer
    ASSERT_NE(g_MapInfo, nullptr);
    // The spot bears the dungeon's name, yet the target is the field, 470.
    EXPECT_EQ(g_MapInfo->targetZone, 470);
    EXPECT_EQ(RequestsOfType(106).size(), 1u);
}

TEST_F(WorldMapScreenTest, ARegionBelowTheServiceLevelIsNoRegionAtAll) {
    (*GameData::Instance()->GetGameOptions())[GameOptions::kServiceLevel] = 0;
    Map().Open();
    // Forces the overview without a key press, since Open shows the region map.
    Map().mode = 2;
    Move(224, 451);  // region 2
    Map().Draw();
    // -1 stands for no region under the pointer.
    EXPECT_EQ(Map().hoverCurrent, -1);
    Move(247, 282);  // region 1 is open at every level
    Map().Draw();
    EXPECT_EQ(Map().hoverCurrent, 1);
    // A click on an open region in the overview leads to that region's own map, so the mode goes
    // from 2 to 1.
    Click(247, 282);
    Map().Draw();
    EXPECT_EQ(Map().mode, 1);
    EXPECT_EQ(Map().region, 1);
}

TEST_F(WorldMapScreenTest, TheOrientalSpotOfZone47WaitsForItsOption) {
    LentTables scroll(ItemRecord(8292));
    Put(0, 8292);
    // Off comes first, so the count of 0 is checked before any request of type 106 has gone out.
    for (bool on : {false, true}) {
        (*GameData::Instance()->GetGameOptions())[GameOptions::kWorldMapSpot47] = on ? 1 : 0;
        Map().Open();
        // The spot is on the map of region 1 while the player stands in region 2, so mode and
        // region are set by hand after Open.
        Map().mode = 1;
        Map().region = 1;
        Click(277, 162);
        Map().Draw();
        EXPECT_EQ(RequestsOfType(106).size(), on ? 1u : 0u) << on;
        ASSERT_NE(g_MapInfo, nullptr);
        EXPECT_EQ(g_MapInfo->targetZone == 47, on);
    }
}

// A zone and the picture frame expected for it.
struct LoadingCase {
    int zone, frame;
};

TEST_F(WorldMapScreenTest, TheLoadingPictureFollowsTheRegion) {
    for (LoadingCase c : {LoadingCase{kArcadeDungeonFirst, 0}, LoadingCase{kFirstCrystalPrisonZone, 3}, LoadingCase{kVolcanoDungeon, 1},
                          LoadingCase{0, 4}}) {
        const ZoneBase* base = FindZoneBase(c.zone);
        ASSERT_NE(base, nullptr);
        EXPECT_EQ(DungeonLoadingFrame(c.zone, base->NAVI_WORLD), c.frame) << c.zone;
    }
    // No record is looked up here: the region value 6 is passed in directly and alone has to lead
    // to frame 2.
    EXPECT_EQ(DungeonLoadingFrame(700, 6), 2);
}

TEST_F(WorldMapScreenTest, TheArcadeDungeonShowsTheLoadingViewForFiveSecondsThenFadesTo429) {
    SetGameServerLoggedIn(false);  // the arcade's own dungeon: no game server places the player
    me->partyId = -1;
    StartArcadeDungeon();
    // The call only starts the fade. The loop below runs it until the loading state takes over.
    EXPECT_EQ(g_pUiState->fadeType, kFadeToDungeonLoading);
    while (GAME_SUN == kStateFade) g_pUiState->UpdateFade();
    EXPECT_EQ(GAME_SUN, kStateDungeonLoading);
    // The limit includes its last millisecond: at 4999 the view still shows, at 5000 it ends.
    clock.Advance(4999);
    Step();
    EXPECT_EQ(GAME_SUN, kStateDungeonLoading);
    clock.Advance(1);
    Step();
    // A player without a party, -1, becomes the leader, role 1, of party 0 with one member.
    EXPECT_EQ(me->partyId, 0);
    EXPECT_EQ(me->partyRole, 1);
    EXPECT_EQ(g_PartyList.Count(), 1);
    EXPECT_EQ(g_pUiState->fadeType, kFadeOut);
    EXPECT_EQ(g_pUiState->fadeAction, kFadeActionChangeZone);
    EXPECT_EQ(g_pUiState->fadeTargetZone, 429);
    EXPECT_EQ(g_pUiState->fadeStartPoint, 0);
}

// What a lost battle left behind does not come into the dungeon: the player
// stands with the chosen fighter at full HP, the stage's group is on the grid
// and the party's mission scores start at 0.
TEST_F(WorldMapScreenTest, TheArcadeDungeonStartsAFreshRunWhateverTheLastModeLeft) {
    ZoneBase& first = *zones.Get(kArcadeDungeonFirst)->GetBase();
    first.GROUP_MISSION = 1;
    first.NAVI_X = 0;
    first.NAVI_Y = 0;
    zones.ParseText(Zone(430, "*MISSIONZONE 1\n*GROUP_MISSION 2\n*NAVI_X 1\n*NAVI_Y 0\n"));
    // The chosen fighter differs from the current character type 0, so the check for 4 shows that
    // the choice was applied.
    g_SelectedFighter = 4;
    me->SetCharacterType(0);
    me->SetHp(0, g_localUserIndex);
    g_pGame->knockedOut = 1;
    me->actionState = kActHurt;
    me->hitReaction = kReactLying;
    me->stateEntered = 1;
    g_PartyList.Clear();
    g_PartyList.AddUser(me->accountId.c_str(), me->nickname.c_str(), g_localUserIndex);
    // A score other than 0 is needed for the reset to show.
    g_MissionScores[g_localUserIndex].koCount = 9;
    SeamOverride clear(g_WorldSeams.ClearMissionScores, &ClearMissionScores);  // as the program installs it
    StartArcadeDungeon();
    EXPECT_EQ(g_pGame->knockedOut, 0);
    EXPECT_EQ(me->actionState, kActStand);
    EXPECT_EQ(me->hitReaction, kReactNone);
    EXPECT_EQ(me->stateEntered, 0);
    EXPECT_EQ(me->characterType, 4);
    // Checked apart from the maximum, because equal values would also pass if both were 0.
    EXPECT_GT(me->hp, 0);
    EXPECT_EQ(me->hp, me->GetMaxHp());
    EXPECT_EQ(Map().dungeonZones[0][0], kArcadeDungeonFirst);
    // The grid is indexed by NAVI_X, then NAVI_Y: zone 430 with 1 and 0 lands in [1][0].
    EXPECT_EQ(Map().dungeonZones[1][0], 430);
    EXPECT_EQ(Map().dungeonOpen[1][0], 1);
    EXPECT_EQ(g_MissionScores[g_localUserIndex].koCount, 0);
    EXPECT_EQ(Map().selectedZone, kArcadeDungeonFirst);
    EXPECT_EQ(g_pUiState->fadeType, kFadeToDungeonLoading);
    g_SelectedFighter = -1;
}

TEST_F(WorldMapScreenTest, WithoutZone429TheArcadeDungeonDoesNotStart) {
    ZoneTable none;
    LendZoneTable(&none);
    GAME_SUN = kStateArcadeMenu;
    StartArcadeDungeon();
    EXPECT_EQ(GAME_SUN, kStateArcadeMenu);
    EXPECT_EQ(Map().selectedZone, -1);
    // The empty table is a local, so the fixture's table is lent again before it goes out of
    // scope.
    LendZoneTable(&zones);
}

// The loading view's end leads to 429: offline by its fade; online the game
// server, asked for the zone, places the player, and the view waits for it.
TEST_F(WorldMapScreenTest, AGateAlwaysLeadsThroughTheLoadingViewTo429) {
    for (const bool online : {false, true}) {
        SCOPED_TRACE(online ? "online" : "offline");
        SetGameServerLoggedIn(online);
        // The pass before leaves the player leading party 0, so zone and party are reset for the
        // second pass.
        me->zone = 0;
        me->partyId = -1;
        Map().EnterDungeonGate(kVolcanoDungeon, 2);
        EXPECT_EQ(me->partyId, -2);
        EXPECT_EQ(g_FightEnabled, 1);
        EXPECT_EQ(g_pUiState->fadeType, kFadeToDungeonLoading);
        EXPECT_EQ(Map().selectedZone, kVolcanoDungeon);
        // Skips the fade by hand and enters the loading view directly.
        g_pUiState->fadeType = kFadeNone;
        GAME_SUN = kStateDungeonLoading;
        clock.Advance(5000);
        g_pWorldMap->DrawDungeonLoading();
        EXPECT_EQ(me->partyId, 0) << "the leader of a party of itself";
        EXPECT_EQ(g_pUiState->fadeType, online ? kFadeNone : kFadeOut);
        // Offline the target is kept in the fade, online in g_MapInfo.
        EXPECT_EQ(online ? g_MapInfo->targetZone : g_pUiState->fadeTargetZone, 429);
        EXPECT_EQ(RequestsOfType(106).size(), online ? 1u : 0u);
        EXPECT_EQ(GAME_SUN, kStateFade);
    }
}

TEST_F(WorldMapScreenTest, APartyMemberWhoIsNotTheLeaderCannotUseAGate) {
    me->partyId = 3;
    // Role 0 is not the leader, so the gate leaves no zone selected.
    me->partyRole = 0;
    Map().EnterDungeonGate(kVolcanoDungeon, 0);
    EXPECT_EQ(Map().selectedZone, -1);
}

// Both ends hold: widening the whole map or narrowing 1600 gives the same value back.
TEST(Radar, RangeButtonsStepThroughTheFiveRanges) {
    EXPECT_EQ(WiderRadarRange(1600), 2400);
    EXPECT_EQ(WiderRadarRange(4600), kRadarWholeMap);
    EXPECT_EQ(WiderRadarRange(kRadarWholeMap), kRadarWholeMap);
    EXPECT_EQ(NarrowerRadarRange(kRadarWholeMap), 4600);
    EXPECT_EQ(NarrowerRadarRange(2400), 1600);
    EXPECT_EQ(NarrowerRadarRange(1600), 1600);
}

TEST(Radar, TheWholeMapNeverCoversLessThan4600) {
    // The sizes fit (n - 1) * 32: 99 * 32 = 3168 is raised to 4600, while 200 * 32 = 6400 stands.
    // A fixed range ignores the map's size.
    EXPECT_EQ(EffectiveRadarRange(kRadarWholeMap, 100), 4600);  // 3,168 pixels
    EXPECT_EQ(EffectiveRadarRange(kRadarWholeMap, 201), 6400);
    EXPECT_EQ(EffectiveRadarRange(2400, 201), 2400);
}

TEST_F(WorldMapScreenTest, RadarCountsMonstersOutsideItsSquareButNotTrapsOrUnkillables) {
    EnemyTable enemies;
    enemies.ParseText("*ENEMY_INFO\n{\n*INDEX 1\n}\n*ENEMY_INFO\n{\n*INDEX 2\n*ENABLE_TRAP 1\n}\n"
                      "*ENEMY_INFO\n{\n*INDEX 3\n*ENABLE_NOKILL 1\n}\n");
    LendEnemyTable(&enemies);
    CreateEnemySlots();
    me->x = 1000;
    me->y = 500;
    auto place = [](int n, int type, int x, int hp) {
        Enemy* e = EnemySlot(n);
        e->type = type;
        e->x = static_cast<int16_t>(x);
        e->y = 500;
        e->hp = hp;
    };
    place(0, 1, 1100, 10);   // inside
    place(1, 1, 9000, 10);   // far outside the square: still counted
    place(2, 1, 1000, 0);    // beaten
    place(3, 2, 1000, 10);   // trap
    place(4, 3, 1000, 10);   // cannot be killed
    place(5, 99, 1000, 10);  // no record
    // Connects the radar to the enemy slots, so it has to come before the draw. Slots 0 and 1
    // count, the other four drop out, which leaves 2.
    InstallWorldSeamsFromEnemies();
    EXPECT_EQ(Map().DrawMissionRadar(kArcadeDungeonFirst), 2);
    // A zone without a record gives -1, which stays distinct from 0 monsters left.
    EXPECT_EQ(Map().DrawMissionRadar(12345), -1);
    ReleaseEnemySlots();
    // The table is a local, so the lent pointer is taken back before it dies.
    LendEnemyTable(nullptr);
}

TEST_F(WorldMapScreenTest, RadarButtonsChangeTheRange) {
    Click(640, 165);
    Map().DrawMissionRadar(kArcadeDungeonFirst);
    EXPECT_EQ(Map().radarRange, 2400);
    Click(700, 165);
    // Both draw methods handle the range buttons and share one range: 1600 to 2400 in the first,
    // back to 1600 in this one.
    Map().DrawDungeonMinimap(kArcadeDungeonFirst);
    EXPECT_EQ(Map().radarRange, 1600);
}

TEST_F(WorldMapScreenTest, TimeAttackCountsDownBySecondsAndStopsAtZero) {
    // Minutes and seconds are written without leading zeros: 61 is 1 minute and 1 second.
    EXPECT_EQ(TimeAttackClock(61), "1:1");
    EXPECT_EQ(TimeAttackClock(0), "0:0");
    Map().StartTimeAttack(61);
    clock.Advance(999);
    Map().DrawTimeAttack();
    EXPECT_EQ(Map().timeAttackSeconds, 61);
    clock.Advance(1);
    Map().DrawTimeAttack();
    EXPECT_EQ(Map().timeAttackSeconds, 60);
    Map().StartTimeAttack(0);
    Map().DrawTimeAttack();
    EXPECT_EQ(Map().timeAttackRunning, 0);
}

}  // namespace
