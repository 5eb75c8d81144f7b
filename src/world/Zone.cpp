/*
 * Takes the client into a zone: map data, background, sheet, monsters, weather and music, then the
 * dungeon page if the zone has one. EnterZone does the loading and calls SetupZone on the way,
 * which picks the mission, field, lobby or arcade set-up from the zone number and its base record;
 * higher layers are reached through g_WorldSeams. The remaining functions send dungeon and party
 * requests to the game server, start scene timers and draw the zone's users. Set-up writes shared
 * globals such as the party list, the minimap flags and the mission clock.
 */
#include "world/Zone.h"

#include <string>

#include "core/GameState.h"
#include "core/Options.h"
#include "media/SoundFrontDoor.h"
#include "net/RequestType.h"
#include "net/Send.h"
#include "platform/Clock.h"
#include "platform/GameRandom.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "ui/PopupMenu.h"
#include "ui/UiState.h"
#include "world/ArenaBoards.h"
#include "world/CastleSiege.h"
#include "world/DungeonWorld.h"
#include "world/MapInfo.h"
#include "world/QuizZone.h"
#include "world/SceneTimer.h"
#include "world/Mission.h"
#include "world/Npc.h"
#include "world/UserList.h"
#include "world/WorldMap.h"
#include "world/WorldRows.h"
#include "world/WorldSeams.h"
#include "world/ZoneTable.h"

Sprite ZoneBackground;
Sprite ZoneSky;
uint8_t MinimapZoomed = 0;

namespace {

constexpr int kEntryStepDistance = 62;

bool InRange(int value, int first, int last) { return value >= first && value <= last; }

// No rain in the four special stages and the later dungeon zones.
bool NeverRains(int zone) { return InRange(zone, 91, 94) || zone >= 179; }
bool HasFallingMissiles(int zone) { return InRange(zone, 246, 312); }

void SetUpMissionZone(int zone, const ZoneBase& base) {
    // Only switches the map on; a zone without the flag leaves g_MinimapOn as it was.
    if (base.ENABLE_MAPVIEW) g_MinimapOn = true;
    CloseAllMenus();
    for (int slot = 0; slot < kEnemySlotCount; ++slot) g_WorldSeams.ClearEnemyDroppedItems(slot);
    g_WorldSeams.SetupZoneMonsters(zone);
    if (g_pWorldMap) {
        WorldMap& weather = *g_pWorldMap;
        weather.fallingMissilesOn = 0;
        // With a draw of 0..32767 this is an even chance: 16383 gives 0, 16384 gives 1. The zone
        // rules below come after the draw because they overrule it.
        weather.rainOn = GameRand() * 2 / 32768 != 0;
        if (NeverRains(zone)) weather.rainOn = 0;
        if (HasFallingMissiles(zone)) weather.fallingMissilesOn = 1;
        // The same draw range gives 51 to 100 drops: 0 becomes 0 + 51, 32767 becomes 49 + 51.
        if (weather.rainOn) g_WorldSeams.SpawnRain(GameRand() * 50 / 32768 + 51);
    }
    g_WorldSeams.StartAmbientSounds(zone);
}

// Runs at the end of SetupZone, so its reset also drops enemies that a mission set-up has just
// placed.
void SetUpArcadeDungeon(int zone) {
    g_WorldSeams.ResetAllEnemies();
    for (int slot = 0; slot < kEnemySlotCount; ++slot) {
        // The slot number doubles as the record number: slot 7 gets record 7.
        g_WorldSeams.SpawnEnemy(slot, slot, 0, -1);
        g_WorldSeams.ApplyEnemyRecord(slot);
    }
    g_MissionRunning = 1;
    User* local = LocalUser();
    if (local) {
        local->partyRole = 1;
        g_PartyList.Clear();
        g_PartyList.AddUser(kArcadePartyName, kArcadePartyName, g_localUserIndex);
        local->zone = static_cast<int16_t>(zone);
        if (UserList* list = ZoneUserList(zone))
            list->AddUser(local->accountId.c_str(), local->nickname.c_str(), g_localUserIndex);
    }
    // Only the first arcade zone starts the clock. Later ones leave it untouched, so the limit
    // spans the whole run and not a single zone.
    if (zone == kArcadeDungeonFirst) {
        MissionCountdown.g_MissionTimeTick = timeGetTime();
        MissionCountdown.g_MissionTimeLeft = kArcadeDungeonSeconds;
        MissionCountdown.limited = 1;
    }
}

}  // namespace

// An unknown zone returns before anything is changed. With loadGrid false the map goes through
// LoadInfo instead of Load; everything after that is the same for both.
void EnterZone(int zone, bool loadGrid) {
    const ZoneRecord* record = FindZone(zone);
    if (!record) return;
    const std::string project = record->PROJECT.substr(0, kZoneTextWidth);
    g_WorldSeams.ClearMovingPlatforms();
    if (!project.empty() && g_MapInfo) {
        const std::string path = ".\\data\\" + project;
        if (loadGrid)
            g_MapInfo->Load(path.c_str(), project.c_str(), kMapInfoFolder, kMapInfoArchive);
        else
            g_MapInfo->LoadInfo(path.c_str(), project.c_str(), kMapInfoFolder, kMapInfoArchive);
    }
    ReloadZoneBackground(zone);
    if (zone == kMainVillageZone) {
        ZoneSky.Release();
        ZoneSky.Load(kZoneSkyPath, kZoneSkyName, "", "");
    }
    // a sheet that another place loaded in the screen's is put back on every way in
    g_WorldSeams.LoadPlaceSheet(zone);
    ForgetArenaSheet();
    SetupZone(zone);
    // the tutorial plays its own music; the same track again is left playing
    if (zone != kTutorialZone && g_MapInfo && g_MapInfo->musicTrack != -1 &&
        g_MapInfo->musicTrack != g_MapInfo->playingTrack && g_MusicMode != 0) {
        // Noted before playing, so that entering another zone with the same track finds the two
        // equal and does not restart it. While g_MusicMode is 0 nothing is noted, and the track
        // still counts as new later.
        g_MapInfo->playingTrack = g_MapInfo->musicTrack;
        PlayMusicTrack(g_MapInfo->musicTrack, g_MapInfo->zone);
    }
    RequestPending = 0;
    if (g_pUiState) {
        // The fade-in waits for a finished fade-out; one still at level 5, say, is left to run.
        if (g_pUiState->fadeType == kFadeOut && g_pUiState->fadeLevel <= 0) g_pUiState->StartFade(kFadeIn);
    }
    if (zone != kRoomLobbyZone) GAME_SUN = kStateZone;
    // a dungeon map's place shows its page instead of the field
    if (const int page = DungeonPageOfZone(zone); page >= 0) g_DungeonWorld.OpenPage(page);
    g_WorldSeams.ScatterFallingParticles();
}

void SetupZone(int zone) {
    const ZoneBase* base = FindZoneBase(zone);
    if (!base) return;
    // Zoom carries over between zones and is dropped only where the new zone does not allow it.
    if (!base->ENABLE_MINIMAPZOOM) MinimapZoomed = 0;
    SetUpZoneNpcs(zone);
    if (zone == kTutorialZone) g_WorldSeams.StartTutorial();
    // the board's pictures are the quiz zone's own
    if (zone == kQuizZone) QuizZone::LoadSheet();
    // nothing else sets the castles up: the castle town and the war fields do on entry
    if (zone >= kCastleTownZone && zone <= kLastCastleZone) EnterCastleZone(zone);
    if (zone == kRoomLobbyZone) {
        GetOffLocalMobile();
        g_WorldSeams.EnterRoomLobby();
    }
    if (base->MISSIONZONE) {
        SetUpMissionZone(zone, *base);
    } else {
        g_WorldSeams.StopAmbientSounds();
        // a field's monsters come in by the server's word, onto its placement
        if (base->FIELD_MOP_ZONE >= 0) g_WorldSeams.SetupFieldMonsters(zone);
    }
    if (InRange(zone, kArcadeDungeonFirst, kArcadeDungeonLast)) SetUpArcadeDungeon(zone);
}

// Returns 0 and keeps the previous picture when the zone is unknown or names no background; 1
// means a load was tried.
int ReloadZoneBackground(int zone) {
    const ZoneRecord* record = FindZone(zone);
    if (!record || record->BACKGROUNDNAME.empty()) return 0;
    const std::string path = ".\\Data\\" + record->BACKGROUNDNAME;
    ZoneBackground.Release();
    ZoneBackground.Load(path.c_str(), record->BACKGROUNDNAME.c_str(), "", "");
    return 1;
}

void ResetPartyMissionScores() {
    // Entry keys are player row indexes; a key outside the rows is skipped.
    for (const UserListEntry& entry : g_PartyList.Entries())
        if (UserRow(entry.key)) g_WorldSeams.ClearMissionScores(entry.key);
}

void RequestDungeonEntry(int value) { SendDungeonEntryRequest(1, value); }

// Sends nothing unless the local player stands in a mission zone. The value travels as 16 bits, so
// 65536 would arrive as 0.
void SendDungeonEntryRequest(int kind, int value) {
    const User* local = LocalUser();
    const ZoneBase* base = local ? FindZoneBase(local->zone) : nullptr;
    if (!base || !base->MISSIONZONE) return;
    PayloadWriter request;
    PutU8(request, ToByte(RequestType::kDungeonEntry));
    PutU8(request, static_cast<uint8_t>(kind));
    PutU16(request, static_cast<uint16_t>(value));
    SendToGameServer(request);
}

void SendPartyLeave(int kind, int flag) {
    const User* local = LocalUser();
    if (!local) return;
    PayloadWriter request;
    PutU8(request, ToByte(RequestType::kPartyLeave));
    PutU8(request, static_cast<uint8_t>(kind));
    PutU64(request, local->serial);
    PutU8(request, static_cast<uint8_t>(flag));
    SendToGameServer(request);
}

// Acts on a party of exactly one; an empty list sends nothing. The request needs only the local
// row's serial, so the list can be cleared first.
void DissolvePartyIfAlone(int mode) {
    if (g_PartyList.Count() != 1) return;
    g_PartyList.Clear();
    SendPartyLeave(1, mode);
    if (User* local = LocalUser()) {
        local->partyId = -1;
        local->partyRole = 0;
    }
}

uint8_t g_ZoneActionFlag = 0;

// Maps zones 91..94 to kinds 0..3, 423..426 to 4..7 and 479 to 10. Any other zone returns before
// the timer is touched.
void StartSpecialZoneScene(int zone) {
    int kind = -1;
    switch (zone) {
    case 91: kind = 0; break;
    case 92: kind = 1; break;
    case 93: kind = 2; break;
    case 94: kind = 3; break;
    case 423: kind = 4; break;
    case 424: kind = 5; break;
    case 425: kind = 6; break;
    case 426: kind = 7; break;
    case 479: kind = 10; break;
    default: return;
    }
    if (SceneTimer* timer = GameData::Instance()->GetSceneTimer()) timer->Start(kind, 10);
}

void DrawZoneUsersInRow(int x, int y, int direction) {
    const User* local = LocalUser();
    const UserList* list = local ? ZoneUserList(local->zone) : nullptr;
    if (!list) return;
    for (const UserListEntry& entry : list->Entries()) {
        if (UserRow(entry.key)) g_WorldSeams.DrawEquipPreview(entry.key, x, y, direction);
        // Steps even when the entry had no row, which leaves a gap in the line. From x = 400,
        // direction 1 places users at 400, 338, 276; other directions run to the right.
        x += direction == 1 ? -kEntryStepDistance : kEntryStepDistance;
    }
}
