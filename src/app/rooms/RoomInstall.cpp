#include <string>

#include "app/items/ItemUse.h"
#include "app/kit/ScreenReturns.h"
#include "online/social/Notices.h"
#include "app/rooms/RoomLobbyScreen.h"
#include "app/rooms/RoomScreens.h"
#include "app/rooms/RoomSheets.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "core/Hooks.h"
#include "enemies/Bot.h"
#include "fight/FighterMessages.h"
#include "fight/ProjectileHits.h"
#include "fight/UserUpdate.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "ui/PopupMenu.h"
#include "world/BattleRoomTables.h"
#include "world/QuizZone.h"
#include "world/Room.h"
#include "world/RoomMatchState.h"
#include "world/RoomRequests.h"
#include "world/WorldRows.h"

namespace {
void UpdateWaitingRoomScreen() { UpdateWaitingRoom(g_Room); }

}  // namespace

std::string RoomProbeText() {
    std::string text = " room=" + std::to_string(g_RoomNumber) + " seat=" + std::to_string(g_OwnSlot) +
                       " bots=" + std::to_string(GetBotManager().Count());
    if (const User* u = LocalUser()) text += " hp=" + std::to_string(u->hp);
    if (const User* b = FighterRow(kFirstBotRow))
        text += " bot=" + std::to_string(b->hp) + "," + std::to_string(b->actionState) + "," + std::to_string(b->hitReaction);
    text += " outcome=" + std::to_string(g_MatchOutcome);
    // the room's kind and arena (category/variant/extra), the battle map the
    // match loads or loaded, and the local fighter and its active character (1, 2)
    const RoomListEntry& entry = CurrentRoomEntry();
    const BattleMapRecord& map = FindBattleMap(entry.category, g_MatchMapIndex);
    text += " kind=" + std::to_string(entry.kind) + " arena=" + std::to_string(entry.category) + "/" +
            std::to_string(entry.variant) + "/" + std::to_string(entry.extra) +
            " map=" + (map.mapFile[0] ? std::string(map.mapFile) : std::string("-"));
    if (const User* u = LocalUser())
        text += " fighter=" + std::to_string(u->characterType) + " tag=" + std::to_string(u->tagSlot);
    // every occupied seat as seat:row:team:fighter:ready:loaded, and how far loading went
    std::string seats;
    for (int s = 0; s < kRoomSeats; ++s) {
        if (g_Room.players[s] < 0) continue;
        seats += (seats.empty() ? "" : ",") + std::to_string(s) + ":" + std::to_string(g_Room.players[s]) + ":" +
                 static_cast<char>(g_Room.teams[s]) + ":" + std::to_string(g_Room.firstCharacters[s]) + ":" +
                 std::to_string(g_Room.ready[s]) + ":" + std::to_string(g_Room.loaded[s]);
    }
    // the popup on top in the waiting room (the invitation picker is 4), and
    // whether the keys go to the chat line (the typing match keeps it open)
    if (GAME_SUN == kStateWaitingRoom) text += " menu=" + std::to_string(MenuIdAt(MenuDepth()));
    // every occupied seat's second fighter (the two-character rooms) as seat:fighter
    std::string seconds;
    for (int s = 0; s < kRoomSeats; ++s)
        if (g_Room.players[s] >= 0)
            seconds += (seconds.empty() ? "" : ",") + std::to_string(s) + ":" + std::to_string(g_Room.secondCharacters[s]);
    text += " seconds=" + (seconds.empty() ? std::string("-") : seconds);
    if (g_pGame) text += " typing=" + std::to_string(g_pGame->inputDisabled);
    text += " host=" + std::to_string(g_HostSlot) + " seats=" + (seats.empty() ? std::string("-") : seats) +
            " loading=" + std::to_string(g_LoadingPhase);
    // the other members' peer links: row:settled:relayed; and their fighters: row:fighter
    std::string links, peers;
    for (int s = 0; s < kRoomSeats; ++s) {
        const User* u = g_Room.players[s] != g_localUserIndex ? FighterRow(g_Room.players[s]) : nullptr;
        if (!u || g_Room.players[s] >= kFirstBotRow) continue;
        links += (links.empty() ? "" : ",") + std::to_string(g_Room.players[s]) + ":" +
                 std::to_string(u->peerLinkSettled) + ":" + std::to_string(u->viaRelay);
        peers += (peers.empty() ? "" : ",") + std::to_string(g_Room.players[s]) + ":" + std::to_string(u->characterType);
    }
    text += " links=" + (links.empty() ? std::string("-") : links) +
            " peerfighters=" + (peers.empty() ? std::string("-") : peers);
    // the match's shared objects: ball x,y,motion,pending; team scores; jewel
    // holder,x,y as shown; mode countdown; gate HPs; each team's current fighter; winner
    auto n = [](int v) { return std::to_string(v); };
    int16_t gemX = 0, gemY = 0;
    GemShownAt(gemX, gemY);
    text += " ball=" + n(g_Ball.x) + "," + n(g_Ball.y) + "," + n(g_Ball.motion) + "," + n(g_Ball.goalPending) +
            " score=" + n(g_TeamScoreA) + ":" + n(g_TeamScoreB) + " gem=" + n(g_GemHolder) + "," + n(gemX) + "," +
            n(gemY) + " countdown=" + n(g_ModeCountdown) + " gates=" + n(g_Gatekeepers[0].hp) + "," +
            n(g_Gatekeepers[1].hp) + " fighters=" + n(g_Room.currentFighters[0]) + "," + n(g_Room.currentFighters[1]) +
            " winner=" + (g_WinningTeam ? std::string(1, g_WinningTeam) : std::string("-"));
    // the reward pick: picked, its content came, its kind and value
    const RewardPickState& r = g_Room.reward;
    text += " reward=" + n(r.picked) + "," + n(r.resultReceived) + "," + n(r.kind) + "," + n(r.value);
    // the quiz room: its pacing, the questions asked, the question as typed so far, the local right
    // answers and wrong mark, and every seat's score in seat order
    if (RoomArenaCategory() == kCategoryQuiz) {
        const QuizState& q = g_QuizState;
        std::string shown = q.shownText[0] ? q.shownText : "-";
        for (char& c : shown)
            if (c == ' ') c = '_';
        std::string scores;
        for (int s = 0; s < kRoomSeats; ++s)
            if (const User* u = FighterRow(g_Room.players[s])) scores += (scores.empty() ? "" : ",") + n(u->resultCount1);
        text += " quiz=" + n(q.roomPhase) + " asked=" + n(q.questionState) + " question=" + shown + " right=" + n(q.rightAnswers) +
                " wrong=" + n(q.lastAnswerWrong) + " scores=" + (scores.empty() ? std::string("-") : scores);
    }
    return text;
}

void InstallBattleRoom() {
    RegisterScreen(kStateWaitingRoom, &UpdateWaitingRoomScreen, &DrawWaitingRoomScreen);
    RegisterScreen(kStateMatchLoading, &UpdateWaitingRoomScreen, &RunMatchLoadingScreen);
    RegisterScreen(kStateMatch, &UpdateMatchScreen, &DrawMatchScreen);
    RegisterScreen(kStateMatchEnd, &UpdateMatchEndScreen, &DrawMatchEndScreen);
    RegisterScreen(kStateMatchResult, &UpdateResultScreen, &DrawResultScreen);
    RegisterScreen(kStateRoomLobby, &UpdateRoomLobby, &DrawRoomLobby);
    RegisterScreenReturn(kStateRoomLobby, &ReturnToRoomLobby);
    InitRoomScreens();
}

void ResetBattleRoom() {
    InitRoomScreens();
    g_ThrowingStars.Clear();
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
    CancelRoomAnswerWait();
    ReleaseRoomSheets();
}
