/*
 * Connects the battle room to the rest of the game: it registers an update and a draw function for
 * each room state, answers small questions about the current room, and puts the shared match
 * globals back to their starting values. The loading state reuses the waiting room's update, so
 * g_Room keeps being updated while the loading screen runs.
 */
#include <string>

#include "app/ItemUse.h"
#include "app/Notices.h"
#include "app/RoomLobbyScreen.h"
#include "app/RoomScreens.h"
#include "app/RoomSheets.h"
#include "core/GameState.h"
#include "core/Hooks.h"
#include "enemies/Bot.h"
#include "fight/FighterMessages.h"
#include "fight/ProjectileHits.h"
#include "fight/UserUpdate.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "world/BattleRoomTables.h"
#include "world/Room.h"
#include "world/WorldRows.h"

namespace {
void UpdateWaitingRoomScreen() { UpdateWaitingRoom(g_Room); }

}  // namespace

std::string RoomProbeText() {
    std::string text = " room=" + std::to_string(g_RoomNumber) + " seat=" + std::to_string(g_OwnSlot) +
                       " bots=" + std::to_string(GetBotManager().Count());
    // The hp and bot fields appear just when their fighter exists, so a reader of this text must
    // look fields up by name, not by position.
    if (const User* u = LocalUser()) text += " hp=" + std::to_string(u->hp);
    if (const User* b = FighterRow(kFirstBotRow))
        text += " bot=" + std::to_string(b->hp) + "," + std::to_string(b->actionState) + "," + std::to_string(b->hitReaction);
    text += " outcome=" + std::to_string(g_MatchOutcome);
    return text;
}

void InstallBattleRoom() {
    RegisterScreen(kStateWaitingRoom, &UpdateWaitingRoomScreen, &DrawWaitingRoomScreen);
    RegisterScreen(kStateMatchLoading, &UpdateWaitingRoomScreen, &RunMatchLoadingScreen);
    RegisterScreen(kStateMatch, &UpdateMatchScreen, &DrawMatchScreen);
    RegisterScreen(kStateMatchEnd, &UpdateMatchEndScreen, &DrawMatchEndScreen);
    RegisterScreen(kStateRoomLobby, &UpdateRoomLobby, &DrawRoomLobby);
    InitRoomScreens();
}

bool CurrentRoomItemMatch() { return CurrentRoomEntry().itemUse != 0; }

// A negative room number means no room, so it is tested before the room table is consulted and
// gives category 0.
int RoomArenaCategory() { return g_RoomNumber >= 0 ? static_cast<int>(CurrentRoomEntry().category) : 0; }

// Room state and screens are reset before the individual match globals; a new per-match global
// needs a line here, or its value carries into the next match.
void ResetBattleRoom() {
    ResetRoomState();
    InitRoomScreens();
    ClearFallingObjects();
    g_LastFallingSpawn = 0;
    g_MatchMapIndex = 0;
    g_MatchInPlay = 0;
    g_DownFrames = 0;
    g_MatchEnded = 0;
    g_MatchEndTime = 0;
    g_MatchOutcome = 0;
    g_WinningTeam = 0;
    g_TeamScoreA = g_TeamScoreB = 0;
    g_ModeCountdown = 0;
    g_CountdownReported = 0;
    g_LoadingPhase = 0;
    g_LoadingTime = 0;
    CancelRoomReplyWait();
    ReleaseRoomSheets();
}
