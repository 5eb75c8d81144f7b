/*
 * Sets up a zone's mission, watches it for a clear, a time-out or a wipe-out, and draws the
 * dungeon and enemy parts of the minimap. SetupMission resets the shared flags before it places
 * the enemies; CheckMissionCleared idles until g_MissionRunning is set, then judges the enemy
 * slots first and the party second. An end is passed on through flags: g_MissionEnded with its
 * time marks it, g_MissionBoardOn puts the board up, and g_MissionFailed tells a wipe-out from a
 * clear. Here those three are raised on the zone host alone, while the countdown runs for each
 * player.
 */
#include "enemies/MissionState.h"

#include <string>

#include "core/Options.h"
#include "enemies/EnemiesSeams.h"
#include "enemies/EnemyInfo.h"
#include "enemies/EnemyPlacement.h"
#include "enemies/EnemySlots.h"
#include "enemies/MissionResult.h"
#include "enemies/SlowMotion.h"
#include "media/Ani.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "platform/Clock.h"
#include "ui/PopupMenu.h"
#include "ui/UiState.h"
#include "world/MapClass.h"
#include "world/MapInfo.h"
#include "world/Mission.h"
#include "world/UserList.h"
#include "world/WorldMap.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

uint8_t g_MissionEnded = 0;
uint32_t g_MissionEndTime = 0;
uint8_t g_MissionBoardOn = 0;
uint8_t g_MissionFailed = 0;
uint8_t g_MissionRewardPending = 0;
int32_t g_KilledKingType = -1;
MissionScores g_MissionScores[kUserCount];
Sprite g_ResultSheet;
Ani g_DiceAni;

namespace {

// The wipe-out board of this mission end was shown.
uint8_t g_MissionFailHandled = 0;
constexpr int kDiceFrameSlots = 21;
// Screen box of the minimap; an enemy dot is drawn only when its top left corner lies strictly
// inside it.
constexpr int kMinimapLeft = 594, kMinimapRight = 792, kMinimapTop = 6, kMinimapBottom = 157;

// Types 0 and 2 end through g_MissionCleared and the map's gates; the arcade type gets the result
// board instead.
bool IsPlainMission(int type) { return type == 0 || type == 2; }

const char* ResultSheetName(int naviWorld) {
    // Only the low byte of the world number counts, so 260 picks the same sheet as 4.
    switch (static_cast<int8_t>(naviWorld)) {
    case 4: return "MissionResultVolcano.spr";
    case 6: return "MissionResultSilver.spr";
    default: return "MissionResultDarkWood.spr";
    }
}

void LoadResultSheet(const ZoneBase& base) {
    const std::string name = ResultSheetName(base.NAVI_WORLD);
    const std::string path = ".\\Data\\" + name;
    // The sheet is a global that outlives the zone, so the last zone's picture is released before
    // the new one is read.
    g_ResultSheet.Release();
    g_ResultSheet.Load(path.c_str(), name.c_str(), ".\\Data\\", "Sprite0014.ark");
}

void LoadPlainMissionSheets(const ZoneBase& base) {
    if (Sprite* screen = g_EnemiesSeams.ZoneScreenSheet()) {
        screen->Release();
        screen->Load(".\\Data\\Mission.spr", "Mission.spr", ".\\Data\\", "Sprite0014.ark");
    }
    LoadResultSheet(base);
    // Only the rows in the party now are zeroed; other rows keep their old scores.
    for (const UserListEntry& e : g_PartyList.Entries()) ClearMissionScores(e.key);
}

// Some member has HP or is not lying down; an empty party is wiped out.
bool PartyUp() {
    for (const UserListEntry& e : g_PartyList.Entries()) {
        const User* u = UserRow(e.key);
        // A member is down only with no HP and lying: one at 0 HP who is still falling keeps the
        // party up. A listed key without a user row counts for nothing.
        if (u && (u->hp > 0 || u->hitReaction != kReactLying)) return true;
    }
    return false;
}

void MarkDungeonCellCleared(const ZoneBase& base) {
    // Zones off the dungeon grid carry negative coordinates or ones past its side; both would
    // index outside dungeonOpen.
    if (!g_pWorldMap || base.NAVI_X < 0 || base.NAVI_Y < 0) return;
    if (base.NAVI_X >= kDungeonGridSide || base.NAVI_Y >= kDungeonGridSide) return;
    g_pWorldMap->dungeonOpen[base.NAVI_X][base.NAVI_Y] = 0;
}

void ProcessGates() {
    if (g_MapInfo) g_MapInfo->ProcessGates();
}

void ClearArcadeStage(uint32_t now) {
    // Set at once so that the next step does not start the clear again. Together with
    // g_MissionBoardOn set and g_MissionFailed at 0 it also makes CheckMissionCleared return
    // before its clock and wipe-out part.
    g_MissionEnded = 1;
    g_MissionEndTime = now;
    if (g_SlowMotion) g_SlowMotion->StartStaged();
    if (g_MissionResultBoard) g_MissionResultBoard->Show();
    g_MissionBoardOn = 1;
    g_MissionFailed = 0;
    g_EnemiesSeams.MarkArcadeModeCleared(kArcadeDungeonMode);
}

}  // namespace

void ClearMissionScores(int row) {
    if (row >= 0 && row < kUserCount) g_MissionScores[row] = MissionScores{};
}

bool RevivalPromptOpen() { return IsMenuOpen(kMenuRevive) || IsMenuOpen(kMenuSageRevive); }

bool IsCountedEnemy(int n) {
    const Enemy* e = EnemySlot(n);
    if (!e || e->hp <= 0) return false;
    const EnemyRecord* r = e->Record();
    // An enemy that cannot be hurt or killed must not count, or the mission could never be
    // cleared.
    return r && !r->base.ENABLE_NODAMAGE && !r->base.ENABLE_NOKILL;
}

void SetupMission(int zone) {
    const ZoneBase* base = FindZoneBase(zone);
    if (!base) return;
    // The watch stops before anything else changes: run while no enemy stands yet, it would find
    // none counted and take that for a clear.
    g_MissionRunning = 0;
    g_MissionEnded = 0;
    g_MissionBoardOn = 0;
    g_MissionRewardPending = 1;
    g_KilledKingType = -1;
    if (g_pUiState) g_pUiState->whiteFlashFrames = 0;
    if (base->MISSION_TYPE == kArcadeMissionType) {
        g_MinimapOn = false;
        g_DiceAni.Load(".\\Data\\Dice.ani", "Dice.ani", kDiceFrameSlots, ".\\Data\\", "Ani0001.ark");
        // the clear board's backdrop names its rows
        LoadResultSheet(*base);
    } else if (base->MISSION_TYPE == 0) {
        LoadPlainMissionSheets(*base);
    }
    SetupZoneEnemyPlacement(zone);
}

void SetupFieldMonsters(int zone) {
    const ZoneRecord* record = FindZone(zone);
    if (!record) return;
    g_MissionRunning = 0;
    // what the last place left in a slot must not stand or be drawn here
    for (int n = 0; n < kEnemySlots; ++n) {
        Enemy* e = EnemySlot(n);
        if (!e) continue;
        e->ClearDroppedItems();
        e->type = -1;
        e->lifeState = kEnemyFree;
    }
    // -1 means no field monsters here; the slots were emptied above all the same.
    if (record->GetBase()->FIELD_MOP_ZONE == -1) return;
    if (!record->ZONE_DATFILE.empty()) SetupZoneEnemyPlacement(zone);
    for (int n = 0; n < kEnemySlots; ++n)
        if (Enemy* e = EnemySlot(n)) e->live = false;
}

void CheckMissionCleared() {
    if (!g_MissionRunning) return;
    User* me = LocalUser();
    const ZoneBase* base = me ? FindZoneBase(me->zone) : nullptr;
    if (!base) return;
    const uint32_t now = timeGetTime();
    const bool host = IsLocalZoneHost();
    // Worked out afresh on each call, so a counted enemy that appears later takes the clear back.
    g_MissionCleared = 0;
    bool anyCounted = false;
    for (int n = 0; n < kEnemySlots && !anyCounted; ++n) anyCounted = IsCountedEnemy(n);
    if (!anyCounted) {
        // g_MissionEnded lets this through once per mission, whereas the plain branch below
        // repeats on each step that finds no counted enemy.
        if (host && !g_MissionEnded && base->MISSION_TYPE == kArcadeMissionType) ClearArcadeStage(now);
        if (IsPlainMission(base->MISSION_TYPE)) {
            MarkDungeonCellCleared(*base);
            g_MissionCleared = 1;
            ProcessGates();
        }
    } else if (IsPlainMission(base->MISSION_TYPE) && g_MapInfo) {
        g_MapInfo->CheckMissionGate();  // no gate lets the party out before the clear
    }
    // a cleared stage stays cleared: its clock stops and no wipe-out follows
    if (g_MissionEnded && g_MissionBoardOn && !g_MissionFailed) return;

    bool up = PartyUp();
    MissionCountdownState& clock = MissionCountdown;
    // Running out of time counts as a wipe-out even with the party standing. Each client drops
    // only its own player's HP to 0.
    if (clock.limited && clock.g_MissionTimeLeft <= 0) {
        up = false;
        me->SetHp(0, g_localUserIndex);
    }
    // Unsigned subtraction stays right when the millisecond clock wraps. One call takes off at
    // most one second: after a gap of 2500 ms the count drops by 1 and the next second is measured
    // from now.
    if (now - clock.g_MissionTimeTick >= 1000) {
        clock.g_MissionTimeTick = now;
        if (clock.g_MissionTimeLeft > 0) --clock.g_MissionTimeLeft;
    }
    if (up || !host) return;
    // The first step that finds the party down only notes the time. With an end at 20000 the board
    // may come from 25000 on, later if a revival prompt is still open then.
    if (!g_MissionEnded) {
        g_MissionEnded = 1;
        g_MissionFailHandled = 0;
        g_MissionEndTime = now;
        return;
    }
    if (now - g_MissionEndTime >= kWipeOutBoardDelayMs && !RevivalPromptOpen() && !g_MissionFailHandled) {
        g_MissionFailHandled = 1;
        g_MissionBoardOn = 1;
        g_MissionFailed = 1;
        if (g_MissionResultBoard) g_MissionResultBoard->Hide();
    }
}

void DrawMissionMinimap() {
    if (const Sprite* sheet = g_EnemiesSeams.ZoneScreenSheet()) {
        // Drawing order matters: the see-through piece goes down first, the frame over it, and the
        // dungeon map on top.
        sheet->DrawAlpha(632, 11, 23, 1, 130);
        sheet->Draw(623, 1, 22, 1);
    }
    const User* me = LocalUser();
    if (me && g_pWorldMap) g_pWorldMap->DrawDungeonMinimap(me->zone);
}

void DrawEnemyMinimapDots() {
    const User* me = LocalUser();
    const ZoneBase* base = me ? FindZoneBase(me->zone) : nullptr;
    if (!base || base->FIELD_MOP_ZONE < 0) return;
    const MapClass& map = CurrentMap();
    const uint16_t colour = MakeColor16(0, 255, 255);
    for (int n = 0; n < kEnemySlots; ++n) {
        const Enemy* e = EnemySlot(n);
        if (!e || g_EnemySpawns[n].type == -1 || e->lifeState != kEnemyAlive) continue;
        const EnemyRecord* r = e->Record();
        if (!r || r->base.ENABLE_NODAMAGE || r->base.ENABLE_NOKILL) continue;
        // One map pixel covers eight world units. With x 1600 and a map origin of 100, px is 200 +
        // 594 - 100 = 694, inside 594..792, so the dot shows.
        const int px = e->x / 8 + kMinimapLeft - map.minimap_origin_x;
        const int py = e->y / 8 + kMinimapTop - map.minimap_origin_y;
        if (px > kMinimapLeft && px < kMinimapRight && py > kMinimapTop && py < kMinimapBottom)
            FillBox(px, py, px + 4, py + 4, colour);
    }
}

void ResetMissionDevices() {
    g_MissionEnded = 0;
    g_MissionEndTime = 0;
    g_MissionFailHandled = 0;
    g_MissionBoardOn = 0;
    g_MissionFailed = 0;
    g_MissionRewardPending = 0;
    g_KilledKingType = -1;
    for (MissionScores& s : g_MissionScores) s = MissionScores{};
    g_ResultSheet.Release();
    g_DiceAni.Clear();
    // The running flag, the cleared flag and the countdown belong to world/Mission.h and are left
    // as they are.
    ResetMissionBoardGlobals();
}
