/*
 * Connects the enemies' code to the drawing, chat, reward and tutorial functions that answer it.
 * The lambdas fix the arguments that the seam's caller has no say in, and the globals they use are
 * read when a seam is called, not when it is installed.
 */
#include "app/frame/seams/EnemiesSeamsInstall.h"

#include "app/kit/FrameRate.h"
#include "app/kit/ArcadeState.h"
#include "app/zone/RewardRequests.h"
#include "app/kit/SystemMenus.h"
#include "app/zone/Tutorial.h"
#include "app/zone/ZoneContent.h"
#include "effects/Dust.h"
#include "enemies/EnemiesSeams.h"
#include "hud/HudSprites.h"
#include "hud/UserDraw.h"
#include "messages/ChatMessage.h"
#include "world/Zone.h"

void InstallEnemiesSeams() {
    EnemiesSeams& s = g_EnemiesSeams;
    s.DrawEnemyDust.Install([](DustEffect& dust) { DrawDust(dust); });
    // the stun mark players wear comes from the same sheet
    s.EffectMarkSheet.Install([]() -> const Sprite* { return &Hud().throws; });
    s.DrawBotRow.Install([](int row, int x, int y) { UserDraw::Draw(row, x, y, 0, -1, 0); });
    s.AddChatNotice.Install(
        [](std::string_view text) { AddChatMessage(-1, text, kChatPersonal, kChatTargetCurrent); });
    s.SetFrameRate.Install(&SetFrameRate);
    s.ZoneScreenSheet.Install([] { return &g_ScreenSheet; });
    // The mode is used as an index, so it is checked first: modes 0, 1 and 2 set their flag, while
    // -1 or 3 is ignored and changes nothing.
    s.MarkArcadeModeCleared.Install([](int mode) {
        if (mode >= 0 && mode < 3) g_ArcadeModeCleared[mode] = 1;
    });
    // a cleared run asks for its reward like every other success
    s.RequestMissionReward.Install([] { RequestReward(0, 0); });
    s.TutorialRobotHit.Install(&Tutorial::OnBotHitByAction);
    s.TutorialRobotProjectileHit.Install(&Tutorial::OnBotHitByProjectile);
    s.TutorialPickUpSent.Install(&Tutorial::IsPickUpSent);
    s.SetTutorialPickUpSent.Install(&Tutorial::SetPickUpSent);
}
