/*
 * Moves the local user towards a dungeon in three steps, each ordered by its own code: the loading
 * view, the party's fade, and the entry. HandleDungeonMove reads the whole message and looks up
 * the zone before it acts, so an unknown zone changes nothing. The steps work on g_pWorldMap and
 * g_pUiState and leave out whatever part is absent.
 */
#include "online/place/DungeonMessages.h"

#include "net/Packet.h"
#include "online/place/UserRecordWire.h"
#include "player/User.h"
#include "ui/UiState.h"
#include "world/WorldMap.h"
#include "world/WorldRows.h"
#include "world/Zone.h"
#include "world/ZoneTable.h"

namespace {

constexpr uint8_t kLoading = 1, kPartyFade = 2, kEntry = 3;
constexpr uint8_t kLeader = 1;

void ShowLoading(int zone, const ZoneBase& base) {
    if (g_pWorldMap) {
        // The grid and the selected zone are in place before ShowDungeonLoading turns the view on.
        g_pWorldMap->BuildDungeonGrid(base.GROUP_MISSION);
        g_pWorldMap->selectedZone = zone;
    }
    ResetPartyMissionScores();
    if (g_pWorldMap) g_pWorldMap->ShowDungeonLoading();
    if (g_pUiState) g_pUiState->StartFade(kFadeToDungeonLoading);
}

// False when the local user has no party: then nothing happens, no timer either.
bool PartyFade(int zone) {
    const User* me = LocalPlaceRow();
    if (!me || me->partyId < 0) return false;
    // Still true without a UI, since only a missing party may keep the timer from starting.
    if (!g_pUiState) return true;
    if (me->partyRole == kLeader) {
        g_pUiState->StartFade(kFadeOut);
    } else if (const ZoneTable* table = GameZoneTable();
               table && table->GetMissionGroup(zone) >= 0 && table->GetMissionStage(zone) >= 0) {
        // Other members fade and hold only if the zone has a mission group and stage; otherwise
        // they see no fade, but the timer still runs.
        g_pUiState->StartFade(kFadeOutHold);
    }
    return true;
}

void Enter(int zone, int startPoint, const ZoneBase& base) {
    if (g_pWorldMap) {
        g_pWorldMap->selectedZone = zone;
        g_pWorldMap->BuildDungeonGrid(base.GROUP_MISSION);
    }
    // the mission's end flag is cleared by the zone's set-up when the fade enters it
    if (g_pUiState) {
        g_pUiState->StartFade(kFadeOut);
        // The zone change is tied to the fade just started, not carried out here.
        g_pUiState->SetFadeAction(kFadeActionChangeZone, zone, startPoint, 1);
    }
}

}  // namespace

void HandleDungeonMove(PayloadReader& in) {
    const uint8_t code = GetU8(in);
    const int zone = GetU16(in);
    const int startPoint = GetU16(in);
    const uint8_t timed = GetU8(in);
    const uint32_t seconds = GetU32(in);
    const ZoneBase* base = FindZoneBase(zone);
    if (!base) return;
    switch (code) {
    case kLoading:
        ShowLoading(zone, *base);
        break;
    case kPartyFade:
        // Returns rather than breaks, to skip the time limit below.
        if (!PartyFade(zone)) return;
        break;
    case kEntry:
        Enter(zone, startPoint, *base);
        break;
    default:
        break;
    }
    if (timed && g_pWorldMap) g_pWorldMap->StartTimeAttack(static_cast<int>(seconds));
}
