/*
 * Fills four slots of g_PlayerSeams with the status bar and UserDraw functions that update or draw
 * effects over a user.
 */
#include "hud/PlayerSeamsInstall.h"

#include "hud/StatusBar.h"
#include "hud/UserDraw.h"
#include "player/PlayerSeams.h"

void InstallPlayerSeamsFromHud() {
    g_PlayerSeams.UpdateHealSparkles.Install(&UpdateHealEffect);
    g_PlayerSeams.DrawChatBalloon.Install(&UserDraw::DrawChatBalloon);
    g_PlayerSeams.DrawBackEffect.Install(&UserDraw::DrawBackEffect);
    g_PlayerSeams.DrawStatusEffect.Install(&UserDraw::DrawStatusEffect);
}
