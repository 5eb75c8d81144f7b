/*
 * Asks the local player before it leaves a running arena and, on yes, sends it to the village or
 * gates the arena belongs to. The menu's two functions go to the popup stack: the process step
 * reads the answer and starts the zone change, the draw step shows the question. Both look up the
 * player's zone again on each call, so the destination and the wording follow where the player
 * stands now.
 */
#include "app/arena/ArenaLeave.h"

#include "app/arena/KnockOutReports.h"
#include "app/kit/YesNoMenus.h"
#include "core/ZoneId.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "player/User.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "world/ArenaBoards.h"
#include "world/MapInfo.h"
#include "world/QuizZone.h"
#include "world/UserList.h"
#include "world/WorldInstall.h"
#include "world/WorldMapScreen.h"
#include "world/WorldRows.h"


namespace {
const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }
void Line(int y, const char* key, const char* utf8) { DrawTextCenteredF(400, y, "%s", Text(key, utf8)); }

int CameFrom() { return g_MapInfo ? g_MapInfo->requestZone : 0; }

void ProcessLeaveMatchZoneMenu(int slot) {
    // A menu lying under another one or under a message box must not take an answer meant for the
    // window above it.
    if (!MenuOnTop(slot) || g_MessageBox.open) return;
    const YesNo answer = ReadYesNo();
    if (answer == YesNo::No) {
        CloseTopMenu();
        return;
    }
    if (answer != YesNo::Yes) return;
    User* local = LocalUser();
    const int zone = local ? local->zone : -1;
    const int cameFrom = CameFrom();
    // Without a local player the zone is -1 and matches no case, so the sky arena's case can use
    // the pointer without a test of its own.
    switch (zone) {
    case kTournamentZone:
        if (cameFrom == kMainVillageZone) ChangeZoneOrGo(kMainVillageZone, 5, 1);
        else ChangeZoneOrGo(kCliffVillageZone, 3, 1);
        return;  // open until the zone change closes every menu
    case kTeamBattleZone: ChangeZoneOrGo(kMainVillageZone, 13, 1); break;
    case kQuizZone: ChangeZoneOrGo(kMainVillageZone, 1, 1); break;
    case kSkyArenaZone:
        local->team = -1;
        if (cameFrom == kMainVillageZone) ChangeZoneOrGo(kMainVillageZone, 11, 1);
        else if (cameFrom == kIrasiaVillageZone) ChangeZoneOrGo(kIrasiaVillageZone, 5, 1);
        else ChangeZoneOrGo(kReversedGatesZone, 1, 1);
        break;
    default: break;
    }
    // The tournament returned above; the other zones restore the saved fight flag and close the
    // menu here.
    ClearTextInput();
    g_FightEnabled = g_FightEnabledSaved;
    CloseTopMenu();
}

void DrawLeaveMatchZoneMenu(int slot) {
    DrawYesNoPanel();
    const User* local = LocalUser();
    // The colosseum warns of the lost experience in two lines first, so its question moves down
    // from 265 to 280.
    if (local && local->zone == kTeamBattleZone) {
        Line(250, "_TEXT_EXP_INITIALIZE0__", "경기중 나가시면 그동안 획득한");
        Line(265, "_TEXT_EXP_INITIALIZE1__", "경험치와 투보가 모두 사라집니다.");
        Line(280, "_TEXT_OUT_YES_OR_NO__", "경기장에서 나가시겠습니까");
    } else {
        Line(265, "_TEXT_OUT_YES_OR_NO__", "경기장에서 나가시겠습니까");
    }
    if (MenuOnTop(slot)) DrawYesNoButtons();
}
}  // namespace

bool ArenaAsksBeforeLeaving(int zone) {
    switch (zone) {
    case kTeamBattleZone: return g_TeamBattleBoard.running != 0;
    case kSkyArenaZone: return g_SkyZoneBoard.running != 0;
    case kTournamentZone: return g_Tournament.running != 0;
    case kQuizZone: return g_QuizState.leaveAllowed != 0;
    default: return false;
    }
}

void RegisterArenaLeaveMenu() { RegisterMenu(kMenuLeaveArena, &ProcessLeaveMatchZoneMenu, &DrawLeaveMatchZoneMenu); }

