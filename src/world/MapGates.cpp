// The map's gates as the local player uses them: a walk or a press of Up
// through a zone, dungeon or plain gate.
#include "world/MapInfo.h"

#include <string>

#include "core/Game.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "player/User.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/UiState.h"
#include "world/MapClass.h"
#include "world/MapFiles.h"
#include "world/Mission.h"
#include "world/UserList.h"
#include "world/WorldMap.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

namespace {

const char* Text(const char* key, const char* fallback) { return TextTable::GetInstance()->GetText(key, fallback); }

constexpr int kGateZoneChangeKind = 1;

bool IsZoneGate(int code) { return code >= kAttrZoneGateFirst && code <= kAttrZoneGateLast; }
bool IsDungeonGate(int code) { return code >= kAttrDungeonGateFirst && code <= kAttrDungeonGateLast; }
bool IsPlainGate(int code) { return code >= kAttrPlainGateFirst && code <= kAttrPlainGateLast; }

// Opens the target's own map information file just to learn its zone. A missing file or one under
// another name gives 0, a cut header or another version -1; the callers that move the player
// refuse a negative zone.
int ReadGateZone(const char* target) {
    const std::string path = std::string(".\\data\\") + target;
    return MapInfo::ReadZoneId(path.c_str(), target, kMapInfoFolder, kMapInfoArchive);
}

bool UpHeld() { return g_pGame && g_pGame->IsUpHeld(); }

// Without a UI state there is no delay to wait for, and StampGateUse then records nothing.
bool GateCooldownOver() { return !g_pUiState || g_pUiState->HasGateDelayPassed(); }
void StampGateUse() {
    if (g_pUiState) g_pUiState->StampGateUse();
}

void ShowGateMessage(const std::string& text) {
    ShowMessageBox(text);
    g_MessageBox.MessageBoxCountdown = kGateMessageSteps;
}

}  // namespace

// Compares the gate slots in turn with the one cell at the player's position. Zone gates work on
// touch in the reversed zone and need Up elsewhere; dungeon and plain gates need Up everywhere. A
// level or party check that fails ends the whole pass.
void MapInfo::ProcessGates() {
    User* local = LocalUser();
    if (!local) return;
    const bool reversed = local->zone == kReversedGatesZone;
    // With y = 640 the probe is at 632, grid row 632 / 32 + 2 = 21; in the reversed zone it is at
    // 648, row 22.
    const int px = local->x, py = reversed ? local->y + 8 : local->y - 8;
    for (int k = 0; k < kGateCount; ++k) {
        const int code = gateCodes[k];
        // A negative code skips the slot. A cleared slot holds 0, which can equal the 0 read
        // outside the grid, but 0 lies in none of the gate ranges below.
        if (code < 0 || g_FieldMap.ProbeAttribute(px, py) != code) continue;
        const bool wantsIn = UpHeld() && local->actionState != kActAction;
        if (IsZoneGate(code)) {
            if (!reversed && !wantsIn) continue;
            if (!GateCooldownOver()) return;
            // Stamped before the checks, so a refused try starts the delay too and its message is
            // not raised again at once.
            StampGateUse();
            const int target = ReadGateZone(gateTargets[k]);
            if (target >= 0) {
                const ZoneBase* to = FindZoneBase(target);
                if (!to) return;
                if (local->level < to->LEVEL) {
                    ShowGateMessage(FormatText(Text("_TEXT_CAN_ENTER_A_LEVEL_OVER_ONLY__", "레벨 %1% 이상만 입장할수 있습니다"),
                                               int(to->LEVEL)));
                    const ZoneBase* here = FindZoneBase(local->zone);
                    // A player also below the minimum of the zone he stands in gets the village
                    // menu: at level 20, with 30 needed here and 40 there, message and menu; at
                    // level 35 the message alone.
                    if (here && here->LEVEL > local->level) {
                        CloseAllMenus();
                        OpenMenu(kMenuMoveVillage);
                    }
                    return;
                }
                // Both bounds are inclusive: LEVEL 30 with LEVEL_LIMIT 50 admits 30 to 50.
                if (to->LEVEL_LIMIT < local->level) {
                    ShowGateMessage(FormatText(
                        Text("_TEXT_CAN_ENTER_A_LEVEL_UNDER_ONLY__", "레벨 %1% 이하만 입장할수 있습니다"),
                        int(to->LEVEL_LIMIT)));
                    return;
                }
                if (to->MISSIONZONE) {
                    if (local->partyRole != 1) return;
                    if (g_MissionCleared == 0) {
                        if (g_MessageBox.open) g_MessageBox.MessageBoxCountdown = kMissionGateMessageSteps;
                        return;
                    }
                }
                // A player whose partyId is negative skips this check; otherwise only role 1 may
                // go, and only when AllInLocalZone holds.
                if (to->MISSION_TYPE == 3 && local->partyId >= 0) {
                    if (local->partyRole != 1) return;
                    if (!g_PartyList.AllInLocalZone()) {
                        ShowGateMessage(Text("_TEXT_MSGBOX_EXIST_PARTY_USER_IN_ANOTHERPLACE_IN_PARTY_MEMBER__",
                                             "파티원중에 다른 장소에 있는 파티원이 있습니다"));
                        return;
                    }
                }
            }
            GoThroughGate(k);
        } else if (IsDungeonGate(code) || IsPlainGate(code)) {
            if (!wantsIn) continue;
            if (!GateCooldownOver()) return;
            StampGateUse();
            GoThroughGate(k);
        }
    }
}

void MapInfo::GoThroughGate(int gate) {
    if (gate < 0 || gate >= kGateCount || !gateTargets[gate][0]) return;
    const int target = ReadGateZone(gateTargets[gate]);
    // Dungeon gates go through the world map, and only to a zone that FindZone knows.
    if (IsDungeonGate(gateCodes[gate])) {
        if (target >= 0 && FindZone(target) && g_pWorldMap) g_pWorldMap->EnterDungeonGate(target, gateStartPoints[gate]);
    } else if (target >= 0) {
        // online the game server places the player: the gate asks it, as the world map does
        AskOrFadeToZone(target, gateStartPoints[gate], kGateZoneChangeKind);
    }
    if (User* local = LocalUser()) local->previousActionState = kActNone;
}

bool MapInfo::IsOnGate() const {
    const User* local = LocalUser();
    if (!local) return false;
    // GetAttribute, unlike ProbeAttribute, leaves the remembered cell alone, so this query cannot
    // disturb GetProbedCellTop.
    const int code = g_FieldMap.GetAttribute(local->x, local->y - 8);
    for (int k = 0; k < kGateCount && gateCodes[k] >= 0; ++k)
        if (code == gateCodes[k] && gateTargets[k][0]) return true;
    return false;
}

void MapInfo::CheckMissionGate() {
    User* local = LocalUser();
    if (!local) return;
    for (int k = 0; k < kGateCount; ++k) {
        const int code = gateCodes[k];
        if (!IsZoneGate(code) || g_FieldMap.ProbeAttribute(local->x, local->y - 8) != code) continue;
        if (!KeyPressed(VK_UP)) continue;
        // The press is used up before the target is looked at, so it is spent even when the gate
        // leads to no mission zone.
        ConsumeKeyPress(VK_UP);
        const ZoneBase* to = FindZoneBase(ReadGateZone(gateTargets[k]));
        if (to && to->MISSIONZONE && local->partyRole == 1 && g_MissionCleared == 0) {
            if (g_MessageBox.open) g_MessageBox.MessageBoxCountdown = kGateMessageSteps;
            return;
        }
    }
}
