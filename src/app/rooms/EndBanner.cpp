/*
 * Runs and draws the time between a match's end and the next screen. The update keeps the players
 * and the camera moving until the banner has stood for kBannerMs, then either opens the result
 * screen or rebuilds the practice room. The drawing puts the banner over the backdrop and the map
 * once g_MatchEnded is set.
 */
#include "app/kit/ArcadeState.h"
#include "app/rooms/RoomScreens.h"
#include "app/rooms/RoomSheets.h"
#include "app/kit/FreeCamera.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "fight/TeamModes.h"
#include "media/Display.h"
#include "media/Sprite.h"
#include "platform/Clock.h"
#include "player/FighterDispatch.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "ui/UiResources.h"
#include "world/MapClass.h"
#include "world/MapInfo.h"
#include "world/Room.h"
#include "world/WorldRows.h"

namespace {

void BannerCamera() {
    const User* u = LocalUser();
    if (!u) return;
    int x = u->x, y = u->y;
    if (!g_MatchInPlay) {
        x = g_FreeCameraX;
        y = g_FreeCameraY;
    }
    // Half of an 800 by 600 view is taken off to put the target in the middle: a target at 1000,
    // 700 sets the camera to 600, 400.
    g_RoomMap.SetCamera(x - 400, y - 300);
}
}  // namespace

void UpdateMatchEndScreen() {
    if (!g_MatchEnded || timeGetTime() - g_MatchEndTime < kBannerMs) {
        g_Room.UpdatePlayersAfterMatch();
        const RoomListEntry& e = CurrentRoomEntry();
        if ((e.category == 3 || e.category == 5) && e.extra == kExtraOneAtATime) TeamModeCamera(g_Room);
        else BannerCamera();
        return;
    }
    g_MatchEndTime = timeGetTime();
    // an online match whose gains came shows them, then goes back to its own waiting room
    if (g_Room.reward.gainsReceived && RoomArenaCategory() != kCategoryPractice) {
        // Cleared before leaving, so the same gains cannot open the result screen a second time.
        g_Room.reward.gainsReceived = 0;
        EnterResultScreen();
        return;
    }
    if (g_MapInfo) g_MapInfo->zone = 0;
    if (User* u = LocalUser()) u->zone = 0;
    g_LobbyQuizFlag = 0;
    g_ArcadeReturnPending = 1;
    RebuildPracticeRoom();
}

void DrawMatchEndScreen() {
    FetchPagePointer(1);
    DrawBackgroundSprite();
    g_RoomMap.Draw();
    if (!g_MatchEnded) return;
    g_MatchResultSheet.DrawAlpha(0, 0, 36, kFacingRight, 100);
    g_ResultPicture.Draw(0, 0, 0, kFacingRight);
    if (g_MatchOutcome == 1) g_MatchResultSheet.Draw(270, 132, 37, kFacingRight);
    else g_MatchResultSheet.Draw(262, 131, 38, kFacingRight);
}
