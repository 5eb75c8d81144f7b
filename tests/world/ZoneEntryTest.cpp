// Entering a zone: the per-zone rules, music, weather, the arcade dungeon,
// and the small operations of the zone module.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "WorldFixture.h"
#include "support/SendRecorder.h"
#include "platform/Files.h"
#include "platform/GameRandom.h"
#include "world/MapInfo.h"
#include "world/Mission.h"
#include "world/SceneTimer.h"
#include "world/UserList.h"
#include "world/WorldMap.h"
#include "world/WorldSeams.h"
#include "world/Zone.h"
#include "writers/ArkWriter.h"
#include "writers/MapWriters.h"
#include "writers/SpriteWriter.h"
#include "support/SeamOverride.h"

namespace {

// What the waiting seams were asked, in order.
std::vector<std::string> g_calls;

class ZoneEntry : public WorldTest {
protected:
    SeamOverrides seams;
    void SetUp() override {
        WorldTest::SetUp();
        // The list outlives a single test, so without this the counts would include calls of the
        // test before.
        g_calls.clear();
        seams.Put(g_WorldSeams.StartTutorial, [] { g_calls.push_back("tutorial"); });
        seams.Put(g_WorldSeams.EnterRoomLobby, [] {
            g_calls.push_back("lobby");
            GAME_SUN = kStateRoomLobby;
        });
        seams.Put(g_WorldSeams.SetupZoneMonsters, [](int zone) { g_calls.push_back("monsters " + std::to_string(zone)); });
        seams.Put(g_WorldSeams.StartAmbientSounds, [](int zone) { g_calls.push_back("ambience " + std::to_string(zone)); });
        seams.Put(g_WorldSeams.StopAmbientSounds, [] { g_calls.push_back("ambience off"); });
        seams.Put(g_WorldSeams.SpawnRain, [](int drops) { g_calls.push_back("rain " + std::to_string(drops)); });
        seams.Put(g_WorldSeams.ClearMovingPlatforms, [] { g_calls.push_back("platforms"); });
        seams.Put(g_WorldSeams.ScatterFallingParticles, [] { g_calls.push_back("particles"); });
        seams.Put(g_WorldSeams.ResetAllEnemies, [] { g_calls.push_back("reset enemies"); });
        // Records a spawn only when slot and record are the same number, value is 0 and type is
        // -1. A call with other arguments leaves the count short, so counting spawns checks the
        // arguments too.
        seams.Put(g_WorldSeams.SpawnEnemy, [](int slot, int record, int value, int type) {
            if (slot == record && value == 0 && type == -1) g_calls.push_back("spawn");
        });
        seams.Put(g_WorldSeams.ApplyEnemyRecord, [](int) { g_calls.push_back("record"); });
        seams.Put(g_WorldSeams.ClearEnemyDroppedItems, [](int) { g_calls.push_back("drops"); });
    }

    // Matches the whole text, so "rain 5" does not count a recorded "rain 51". The comparison adds
    // 1 or 0 for each entry.
    static int Count(const std::string& call) {
        int n = 0;
        for (const std::string& c : g_calls) n += c == call;
        return n;
    }
    static bool Called(const std::string& call) { return Count(call) > 0; }

    // A zone whose map information (no grid) names the music track.
    void AddPlace(int zone, int track, uint8_t missionZone = 0) {
        // The same name goes into the zone's PROJECT and onto the archive member, and that ties
        // the zone to its map information. Zone 5 gets "Z5.sm".
        const std::string name = "Z" + std::to_string(zone) + ".sm";
        AddZone(zone, [&](ZoneRecord& r, ZoneBase& b) {
            r.PROJECT = name;
            b.MISSIONZONE = missionZone;
        });
        MapInfoImage info;
        info.zone = zone;
        info.musicTrack = track;
        Bytes bytes;
        ASSERT_TRUE(BuildMapInfoFile(name, info, bytes));
        // The list keeps growing because the archive is written from all of it each time. After
        // places 5 and 6 have been added, the file holds both members.
        infos_.push_back({name, bytes});
        ASSERT_TRUE(WriteArk("Data/TubData.ark", infos_));
    }

    using Bytes = std::vector<uint8_t>;
    std::vector<ArkMember> infos_;
};

// Zone 77 is never added to the table, so neither entering nor setting it up may touch the screen
// state or reach a recorded seam.
TEST_F(ZoneEntry, AnUnknownZoneChangesNothing) {
    GAME_SUN = kStateArcadeMenu;
    EnterZone(77, true);
    SetupZone(77);
    EXPECT_EQ(GAME_SUN, kStateArcadeMenu);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(ReloadZoneBackground(77), 0);
}

// Without a PROJECT there is no map information to load, so the castle town number set here must
// survive the entry while the rest of the entry still runs.
TEST_F(ZoneEntry, AZoneWithoutProjectKeepsItsMapInformationYetShowsTheZone) {
    AddZone(5);
    g_MapInfo->zone = kCastleTownZone;
    g_BeastFormChangePending = 1;  // a form change awaiting its answer
    // Starts from a screen fading out at level 0, so the fade-in expected below can only come from
    // the entry.
    g_pUiState->StartFade(kFadeOut);
    g_pUiState->fadeLevel = 0;
    EnterZone(5, true);
    EXPECT_EQ(g_MapInfo->zone, kCastleTownZone);
    EXPECT_EQ(GAME_SUN, kStateZone);
    EXPECT_EQ(RequestPending, 0);
    EXPECT_EQ(g_BeastFormChangePending, 0);
    EXPECT_EQ(g_pUiState->fadeType, kFadeIn);
    EXPECT_TRUE(Called("platforms"));
    // The particles are scattered after every other recorded step.
    EXPECT_EQ(g_calls.back(), "particles");
}

TEST_F(ZoneEntry, MusicStartsOnceLeavesTheTutorialAloneAndWaitsForTheOption) {
    AddPlace(5, 3);
    AddPlace(6, 3);
    AddPlace(15, 4);
    EnterZone(5, true);
    // Two values are watched here: playingTrack is the index that an entry compares with the new
    // zone's track, and g_CurrentMusicTrack shows whether music was really started.
    EXPECT_EQ(g_MapInfo->playingTrack, 3);
    EXPECT_EQ(g_CurrentMusicTrack, 3);

    // the same index again: no new music, even when the device forgot its track
    g_CurrentMusicTrack = -1;
    EnterZone(6, true);
    EXPECT_EQ(g_CurrentMusicTrack, -1);

    // the tutorial plays its own
    g_CurrentMusicTrack = 9;
    EnterZone(15, true);
    // Zone 15 names track 4, yet both values keep what they held: 3 from the earlier zones and 9
    // set by hand.
    EXPECT_EQ(g_MapInfo->playingTrack, 3);
    EXPECT_EQ(g_CurrentMusicTrack, 9);
    EXPECT_TRUE(Called("tutorial"));

    // music off: the playing index stays, so switching on later plays it
    g_MapInfo->playingTrack = -1;
    g_MusicMode = 0;
    EnterZone(5, true);
    EXPECT_EQ(g_MapInfo->playingTrack, -1);
    g_MusicMode = 1;
    EnterZone(5, true);
    EXPECT_EQ(g_MapInfo->playingTrack, 3);
    EXPECT_EQ(g_CurrentMusicTrack, 3);
}

TEST_F(ZoneEntry, MissionWeatherNeverRainsInTheSpecialStagesOrFrom179) {
    // The zones sit on both sides of the limits under test: 91 to 94 for the special stages, 178
    // and 179 for the end of the rain, 312 and 313 for the end of the missiles.
    for (int zone : {50, 91, 92, 93, 94, 178, 179, 246, 312, 313, 600}) AddZone(zone, [](ZoneRecord&, ZoneBase& b) {
            b.MISSIONZONE = 1;
        });
    AddZone(60);
    std::set<int> rainyZones, missileZones;
    for (uint32_t seed = 1; seed <= 40; ++seed)
        for (int zone : {50, 91, 92, 93, 94, 178, 179, 246, 312, 313, 600}) {
            // Gives each pair of seed and zone its own repeatable sequence: seed 1 with zone 50
            // starts from 7969. Zone numbers stay below 7919, so no two pairs share a start.
            GameSrand(seed * 7919 + zone);
            g_calls.clear();
            EnterZone(zone, true);
            // The sets gather zones over all 40 seeds. The comparison at the end therefore asks
            // both that a listed zone got its weather at least once and that the others did not
            // get it in any run.
            if (g_pWorldMap->rainOn) rainyZones.insert(zone);
            if (g_pWorldMap->fallingMissilesOn) missileZones.insert(zone);
            if (g_pWorldMap->rainOn) {
                bool spawned = false;
                // The number of drops is drawn at random, so any count from 51 to 100 is accepted.
                for (int drops = 51; drops <= 100; ++drops) spawned |= Called("rain " + std::to_string(drops));
                EXPECT_TRUE(spawned) << zone;
            }
            // Here "drops" are the dropped items of enemies, cleared once for each slot, and have
            // nothing to do with the rain.
            EXPECT_EQ(Count("drops"), kEnemySlotCount);
            EXPECT_TRUE(Called("monsters " + std::to_string(zone)));
            EXPECT_TRUE(Called("ambience " + std::to_string(zone)));
        }
    EXPECT_EQ(rainyZones, (std::set<int>{50, 178}));
    EXPECT_EQ(missileZones, (std::set<int>{246, 312}));

    // leaving a rainy mission zone for a plain one keeps the weather
    GameSrand(1);
    // Enters again until the draw gives rain. The seed is set once before the loop; setting it
    // inside would repeat the same draw and might never end.
    do EnterZone(50, true);
    while (!g_pWorldMap->rainOn);
    g_calls.clear();
    EnterZone(60, true);
    // Zone 60 is no mission zone, so its entry does not decide the weather anew and the rain of
    // zone 50 stays on, although the ambient sounds are stopped.
    EXPECT_EQ(g_pWorldMap->rainOn, 1);
    EXPECT_TRUE(Called("ambience off"));
}

TEST_F(ZoneEntry, MissionZonesShowTheMinimapAndZoomNeedsItsFlag) {
    AddZone(50, [](ZoneRecord&, ZoneBase& b) {
        b.MISSIONZONE = 1;
        b.ENABLE_MAPVIEW = 1;
    });
    AddZone(51, [](ZoneRecord&, ZoneBase& b) { b.ENABLE_MINIMAPZOOM = 1; });
    // Starts zoomed, so the two setups can differ: zone 51 has the zoom flag and keeps the 1, zone
    // 50 lacks it and puts the value back to 0.
    MinimapZoomed = 1;
    SetupZone(51);
    EXPECT_EQ(MinimapZoomed, 1);
    // Menu 8 is opened first so that its closing by the mission zone's setup can be seen.
    OpenMenu(8);
    SetupZone(50);
    EXPECT_EQ(MinimapZoomed, 0);
    EXPECT_TRUE(g_MinimapOn);
    EXPECT_FALSE(IsMenuOpen(8));
}

TEST_F(ZoneEntry, TheArcadeDungeonRespawnsItsEnemiesAndMakesAOneMemberParty) {
    for (int zone = kArcadeDungeonFirst; zone <= kArcadeDungeonLast; ++zone) AddZone(zone, [](ZoneRecord&, ZoneBase& b) { b.MISSIONZONE = 1; });
    // A stranger is put in the party beforehand. The single member found afterwards shows that the
    // old list was emptied before the local player was added.
    g_PartyList.AddUser("other", "Other", 9);
    // A distinctive time, so that the countdown's tick can be recognised as the clock's value at
    // the moment of entry.
    clock_.now = 54321;
    EnterZone(429, true);
    EXPECT_EQ(MissionCountdown.g_MissionTimeLeft, 300);
    EXPECT_EQ(MissionCountdown.g_MissionTimeTick, 54321u);
    EXPECT_EQ(MissionCountdown.limited, 1);
    EXPECT_EQ(g_MissionRunning, 1);
    // The enemies are reset once as a whole, then each slot is spawned and given its record, hence
    // one call against kEnemySlotCount of each other kind.
    EXPECT_EQ(Count("reset enemies"), 1);
    EXPECT_EQ(Count("spawn"), kEnemySlotCount);
    EXPECT_EQ(Count("record"), kEnemySlotCount);
    EXPECT_EQ(Local().partyRole, 1);
    ASSERT_EQ(g_PartyList.Count(), 1);
    EXPECT_STREQ(g_PartyList.Entries()[0].accountId, "vavador");
    EXPECT_STREQ(g_PartyList.Entries()[0].nickname, "vavador");
    EXPECT_EQ(g_PartyList.Entries()[0].key, g_localUserIndex);
    EXPECT_EQ(Local().zone, kArcadeDungeonFirst);
    EXPECT_TRUE(g_ZoneUserLists[429].ContainsIndex(g_localUserIndex));

    // later stages keep the running countdown; the first restarts it
    MissionCountdown.g_MissionTimeLeft = 17;
    clock_.now = 60000;
    EnterZone(430, true);
    EXPECT_EQ(MissionCountdown.g_MissionTimeLeft, 17);
    EXPECT_EQ(MissionCountdown.g_MissionTimeTick, 54321u);
    EXPECT_EQ(Local().zone, 430);
    EnterZone(429, true);
    EXPECT_EQ(MissionCountdown.g_MissionTimeLeft, 300);
}

TEST_F(ZoneEntry, TheRoomLobbyTakesOverTheScreen) {
    AddZone(321);
    GAME_SUN = kStateArcadeMenu;
    Local().mobileId = 5;
    EnterZone(321, true);
    EXPECT_EQ(GAME_SUN, kStateRoomLobby);
    EXPECT_EQ(Local().mobileId, -1);  // off the mobile
    // a lobby that refuses leaves the state as it was
    SeamOverride noLobby(g_WorldSeams.EnterRoomLobby, nullptr);
    // The first entry left the lobby state behind, so the state is set again. With the seam empty,
    // entering 321 does not fall back to the ordinary zone state either.
    GAME_SUN = kStateArcadeMenu;
    EnterZone(321, true);
    EXPECT_EQ(GAME_SUN, kStateArcadeMenu);
}

TEST_F(ZoneEntry, BackgroundsAndTheSkyAreReloadedWhenNamed) {
    AddZone(0);
    AddZone(5, [](ZoneRecord& r, ZoneBase&) { r.BACKGROUNDNAME = "Back.spr"; });
    // The page is 8 by 4, so it needs exactly 32 pixels. Back.spr gets two such pages, and
    // checking frame 1 shows that more than the first frame was read.
    SpriteImage page{8, 4, std::vector<uint16_t>(32, 0x1234)};
    const auto back = BuildSpriteFile("Back.spr", {page, page});
    const auto sky = BuildSpriteFile("WorldBack_Sky.spr", {page});
    dir_.Write("Data/Back.spr", std::string(back.begin(), back.end()));
    dir_.Write("Data/WorldBack_Sky.spr", std::string(sky.begin(), sky.end()));
    auto loaded = [](const Sprite& sheet, int frame) { return sheet.GetFrame(frame)->HasPixels(); };
    EnterZone(5, true);
    EXPECT_TRUE(loaded(ZoneBackground, 1));
    // Zone 5 leaves the sky sheet empty; it is the entry into zone 0 that fills it.
    EXPECT_FALSE(loaded(ZoneSky, 0));
    EnterZone(0, true);  // no background of its own: the last one stays
    EXPECT_TRUE(loaded(ZoneBackground, 1));
    EXPECT_TRUE(loaded(ZoneSky, 0));
    // A zone without a background name gives 0, the same answer as an unknown zone.
    EXPECT_EQ(ReloadZoneBackground(0), 0);
    EXPECT_TRUE(boxes_.calls.empty());
}

TEST_F(ZoneEntry, PartyScoresScenesRowsAndTheDungeonRequest) {
    static std::vector<int> cleared;
    static std::vector<std::pair<int, int>> scenes, previews;
    cleared.clear();
    scenes.clear();
    previews.clear();
    SeamOverride fakeClearMissionScores(g_WorldSeams.ClearMissionScores, [](int row) { cleared.push_back(row); });
    SeamOverride fakeDrawEquipPreview(g_WorldSeams.DrawEquipPreview, [](int row, int x, int, int) { previews.push_back({row, x}); });

    g_PartyList.AddUser("a", "A", 3);
    g_PartyList.AddUser("b", "B", 7);
    // Index 5000 is no valid user row, so the reset must pass over this member: only 3 and 7 are
    // cleared.
    g_PartyList.AddUser("bad", "Bad", 5000);
    ResetPartyMissionScores();
    EXPECT_EQ(cleared, (std::vector<int>{3, 7}));

    GameData::Instance()->Held(GameData::kSceneTimer) = OwnedHandle(MakeOwned<SceneTimer>());
    SceneTimer& timer = *GameData::Instance()->GetSceneTimer();
    for (int zone : {90, 91, 94, 423, 426, 427, 479}) {
        // Each zone starts with an idle timer; otherwise a scene begun by the zone before would be
        // counted for one that starts none.
        timer = SceneTimer{};
        StartSpecialZoneScene(zone);
        if (timer.Active()) scenes.push_back({timer.Kind(), timer.Delay()});
    }
    // Empties the slot again, so the timer reference taken above must not be used from here on.
    GameData::Instance()->Held(GameData::kSceneTimer) = OwnedHandle();
    // Seven zones are tried and five pairs come back, so two of them start no scene. Each scene
    // that starts has a delay of 10.
    EXPECT_EQ(scenes, (std::vector<std::pair<int, int>>{{0, 10}, {3, 10}, {4, 10}, {7, 10}, {10, 10}}));

    Local().zone = 4;
    g_ZoneUserLists[4].AddUser("a", "A", 3);
    g_ZoneUserLists[4].AddUser("b", "B", 7);
    DrawZoneUsersInRow(400, 300, 1);
    DrawZoneUsersInRow(100, 300, 2);
    // The third argument picks the direction and the users stand 62 apart: from 400 the row runs
    // left to 338, from 100 it runs right to 162.
    EXPECT_EQ(previews, (std::vector<std::pair<int, int>>{{3, 400}, {7, 338}, {3, 100}, {7, 162}}));

    SendRecorder sent;
    SetGameServerLoggedIn(true);
    RequestDungeonEntry(0x1234);  // only from inside a mission zone
    EXPECT_TRUE(sent.Requests().empty());
    AddZone(6, [](ZoneRecord&, ZoneBase& b) { b.MISSIONZONE = 1; });
    Local().zone = 6;
    RequestDungeonEntry(0x1234);
    ASSERT_EQ(sent.Requests().size(), 1u);
    // The value travels low byte first, so 0x1234 becomes 0x34, 0x12.
    EXPECT_EQ(sent.Requests()[0].body, (std::vector<uint8_t>{61, 1, 0x34, 0x12}));
    SetGameServerLoggedIn(false);
}

TEST_F(ZoneEntry, APartyOfTheLocalPlayerAloneIsDissolvedWithTheGivenMode) {
    SendRecorder sent;
    SetGameServerLoggedIn(true);
    // Every byte of the serial differs, so the request below shows the byte order: 8 down to 1,
    // lowest byte first.
    Local().serial = 0x0102030405060708ULL;
    // Starts at 0 and not at -1, so that both the untouched party and the dissolved one can be
    // told from this field.
    Local().partyId = 0;
    Local().partyRole = 1;
    g_PartyList.AddUser("me", "Me", 0);
    g_PartyList.AddUser("b", "B", 7);
    DissolvePartyIfAlone(1);  // two members: still a party
    EXPECT_EQ(g_PartyList.Count(), 2);
    EXPECT_TRUE(sent.Requests().empty());
    EXPECT_EQ(Local().partyId, 0);

    g_PartyList.RemoveByIndex(7);
    DissolvePartyIfAlone(3);
    EXPECT_EQ(g_PartyList.Count(), 0);
    EXPECT_EQ(Local().partyId, -1);
    EXPECT_EQ(Local().partyRole, 0);
    ASSERT_EQ(sent.Requests().size(), 1u);
    // After the two leading bytes come the eight bytes of the serial and last the mode passed in,
    // here 3.
    EXPECT_EQ(sent.Requests()[0].body, (std::vector<uint8_t>{59, 1, 8, 7, 6, 5, 4, 3, 2, 1, 3}));

    DissolvePartyIfAlone(1);  // nobody left: nothing more to tell
    EXPECT_EQ(sent.Requests().size(), 1u);
    SetGameServerLoggedIn(false);
}

// The argument of BuildDungeonGrid is a GROUP_MISSION value whose tens choose the group: 1 gives
// the zones with 1 to 4, and 15 gives the zone with 12 although no zone has 15 itself.
TEST_F(ZoneEntry, TheDungeonGridPlacesTheZonesOfTheGroup) {
    for (int stage = 1; stage <= 4; ++stage)
        AddZone(428 + stage, [stage](ZoneRecord&, ZoneBase& b) {
            b.GROUP_MISSION = static_cast<int16_t>(stage);
            b.NAVI_X = static_cast<int8_t>(stage - 1);
            b.NAVI_Y = 0;
        });
    AddZone(500, [](ZoneRecord&, ZoneBase& b) {
        b.GROUP_MISSION = 12;
        b.NAVI_X = 1;
        b.NAVI_Y = 1;
    });
    AddZone(501, [](ZoneRecord&, ZoneBase& b) {
        b.GROUP_MISSION = 5;
        // The zone belongs to the first group, so building that group meets a column outside the
        // grid and must skip it without writing there.
        b.NAVI_X = 7;  // off the grid
        b.NAVI_Y = 0;
    });
    WorldMap& map = *g_pWorldMap;
    map.BuildDungeonGrid(1);
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(map.dungeonZones[x][0], 429 + x);
        EXPECT_EQ(map.dungeonOpen[x][0], 1);
    }
    // Cells without a zone hold -1.
    EXPECT_EQ(map.dungeonZones[4][0], -1);
    EXPECT_EQ(map.dungeonZones[1][1], -1);
    map.BuildDungeonGrid(15);
    EXPECT_EQ(map.dungeonZones[1][1], 500);
    // Each build starts from an empty grid, so nothing of the group shown before remains.
    EXPECT_EQ(map.dungeonZones[0][0], -1);
    // A negative value belongs to no group, and the build still wipes the cell that zone 500 held.
    map.BuildDungeonGrid(-1);
    EXPECT_EQ(map.dungeonZones[1][1], -1);
}

}  // namespace
