// The calls the enemies, bots and missions make into higher layers (effects,
// hud, app); installed once at start-up by InstallEnemiesSeams
// (app/seams/EnemiesSeamsInstall.cpp). An empty seam answers its neutral value.
#pragma once
#include <string_view>

#include "core/Hooks.h"

class Sprite;
struct DustEffect;

struct EnemiesSeams {
    // --- effects and hud
    // drawing a dust effect. Empty: not drawn.
    Hook<void(DustEffect& dust)> DrawEnemyDust{"DrawEnemyDust"};
    // the shared effect-mark sheet, the hud's thrown-object sheet (frame 9
    // marks a stunned fighter, player or enemy). Empty: none.
    Hook<const Sprite*()> EffectMarkSheet{"EffectMarkSheet"};
    // User::Draw of a bot's row at a screen position. Empty: not drawn.
    Hook<void(int row, int screenX, int screenY)> DrawBotRow{"DrawBotRow"};

    // --- chat and the network
    // a notice in the current screen's chat log (chat type 5). Empty: not shown.
    Hook<void(std::string_view text)> AddChatNotice{"AddChatNotice"};
    // asks the game server for the mission-clear reward. Empty: not asked.
    Hook<void()> RequestMissionReward{"RequestMissionReward"};

    // --- the main loop, the zone screen, the arcade menu and the tutorial
    // SetFrameRate of the main loop (restarts its step accumulator). Empty: nothing.
    Hook<void(int stepsPerSecond)> SetFrameRate{"SetFrameRate"};
    // the zone screen's own sheet, which a plain mission zone reloads with
    // ".\Data\Mission.spr". Empty: no sheet (nothing is loaded or drawn from it).
    Hook<Sprite*()> ZoneScreenSheet{"ZoneScreenSheet"};
    // marks a choice of the arcade menu (0 practice map, 1 battle room, 2 dungeon) done
    Hook<void(int mode)> MarkArcadeModeCleared{"MarkArcadeModeCleared"};
    // an unguarded hit of the local player's action on the robot in the tutorial zone
    Hook<void(int actionId)> TutorialRobotHit{"TutorialRobotHit"};
    // Tutorial::OnBotHitByProjectile: a projectile of that kind hit the tutorial's robot
    Hook<void(int kind)> TutorialRobotProjectileHit{"TutorialRobotProjectileHit"};
    // Tutorial::IsPickUpSent, Tutorial::SetPickUpSent: the tutorial zone's one
    // ground-item pick-up request. Empty: never sent yet, nothing kept.
    Hook<bool()> TutorialPickUpSent{"TutorialPickUpSent"};
    Hook<void(bool sent)> SetTutorialPickUpSent{"SetTutorialPickUpSent"};
};

extern EnemiesSeams g_EnemiesSeams;
