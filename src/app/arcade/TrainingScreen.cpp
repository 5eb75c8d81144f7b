/*
 * Runs practice as two phases kept in TrainingPhase: a grid to choose a partner, and a fight
 * against that one bot. SetupTrainingPartner starts the fight; the bot's fall or the player's
 * leads back to the grid, and either may complete a tutorial stage. Drawing is not passive here:
 * it resets the fighter while the grid is shown, refills Ki in the fight, and reads Escape and the
 * key scheme controls. LeaveTrainingScreen restores what StartPracticeMap replaced.
 */
#include "app/arcade/TrainingScreen.h"

#include <cstdio>

#include "app/kit/ScreenKeys.h"
#include "app/arcade/BotInstall.h"
#include "app/kit/ArcadeState.h"
#include "app/items/InventoryPanel.h"
#include "app/arcade/PracticeMap.h"
#include "app/social/QuestWindowMenus.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/Options.h"
#include "enemies/Bot.h"
#include "enemies/MissileManager.h"
#include "effects/ParticleSystem.h"
#include "fight/LocalHit.h"
#include "fight/Projectiles.h"
#include "hud/UserDraw.h"
#include "items/QuestWindow.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "media/SoundFrontDoor.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "player/CharacterAssetSet.h"
#include "player/FighterDispatch.h"
#include "player/User.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/UiResources.h"
#include "ui/UiState.h"
#include "world/MapClass.h"
#include "world/RoomRequests.h"
#include "world/UserList.h"
#include "world/WorldRows.h"
#include "world/Zone.h"

namespace {
// Each row holds the partner type, picture frame, text key and default name. Type -1 with a
// picture frame is a fighter who cannot be chosen and is drawn as a dark box; -1 for both is an
// empty cell.
const TrainingCell kTrainingCells[kTrainingCellCount] = {
    {0, 13, "_TEXT_CRO__", "크로"},
    {1, 14, "_TEXT_MARSHALL__", "마샬"},
    {2, 15, "_TEXT_CARIBBEAN__", "캐리비안"},
    {3, 16, "_TEXT_KANGHYUK__", "강혁"},
    {-1, 17, "_TEXT_KYLE__", "카일"},
    {4, 18, "_TEXT_CHRIS__", "크리스"},
    {5, 19, "_TEXT_HIKARU__", "히카루"},
    {-1, 20, "_TEXT_GOLIAT__", "골리앗"},
    {-1, 21, "_TEXT_RYOL__", "리올"},
    {-1, 22, "_TEXT_RAIZIN__", "라이진"},
    {-1, -1, nullptr, nullptr},
    {-1, -1, nullptr, nullptr},
    {kFighterRobot, 23, "_TEXT_TRAINIG_ROBOT__", "수련로봇"},
};
}  // namespace

namespace {
// A row holds five cells: the fifth starts at 224 + 4 * 73 = 516, which is kRowEndX, and the next
// step goes past it.
constexpr int kGridX = 224, kGridY = 68, kCellStepX = 73, kCellStepY = 70, kRowEndX = 516;
constexpr int kCellWidth = 71, kCellHeight = 68;
constexpr int kGridPanelX = 201, kGridPanelY = 13, kGridPanelFrame = 0;
constexpr int kLeaveFrame = 7, kKeySchemeFrame = 1;
constexpr int kRespawnSteps = 50;
constexpr int kCompletionBoxCountdown = 50000;
constexpr int kVkF9 = 0x78;
constexpr int kCompletedStage = 1;

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

// The way out stays shut until the tutorial stage is 1. Both Escape and the leave button ask here.
bool LeavingAllowed() {
    const User* local = LocalUser();
    return local && local->tutorialStage == kCompletedStage;
}

// The three-state frames of a button: normal, hover, hover with the button held.
int ButtonFrame(const ScreenRect& r, int normal) {
    if (!IsMouseOver(r)) return normal;
    // For the leave button, normal is 7: 8 under the mouse, 9 while held.
    return MouseDown() ? normal + 2 : normal + 1;
}

void FinishStage(User& local, bool withMessage) {
    local.tutorialStage = kCompletedStage;
    SendTutorialProgress(kCompletedStage);
    if (!withMessage) return;
    // Raised empty, then its two lines are written straight into the box; snprintf cuts a text
    // longer than kBoxLineSize.
    ShowMessageBox("");
    std::snprintf(g_MessageBox.lines[0], kBoxLineSize, "%s", Text("_TEXT_MSG_COMPLETE_MISSON__", "미션을 완료하셨습니다."));
    std::snprintf(g_MessageBox.lines[1], kBoxLineSize, "%s",
                  Text("_TEXT_MSG_GO_OUT_FOR_PLAY_TUBO__", "수련장을 나가서 텀블브롤 게임 곳곳을 즐기세요!!"));
    g_MessageBox.MessageBoxCountdown = kCompletionBoxCountdown;
    g_MessageBox.mode = kMessageBoxGoToZone322;
}

void UpdateFight(User& local) {
    HandleLocalFighterInput(TrainingFighterType);
    UpdateUserFighter(local, TrainingFighterType);
    if (!local.visible) {
        // The counter is compared before it is raised, so values 0 to 50 wait and the fighter
        // reappears on the 52nd hidden step.
        if (local.respawnCounter++ > kRespawnSteps) {
            local.respawnCounter = 0;
            local.visible = 1;
        }
    }
    local.UpdateEffects();
    if (!GetBotManager().AnyStanding()) {
        g_ArcadeModeCleared[0] = 1;
        TrainingPhase = kTrainingPhaseChoosing;
        GetBotManager().Clear();
        // Sets the stage to 1, so the defeat check below cannot complete it a second time in the
        // same update.
        if (local.tutorialStage == 2 || local.tutorialStage == 3) FinishStage(local, true);
    }
    // Waits until the beaten fighter lies on the ground, not just until hp reaches 0. Stage 3 is
    // completed by a defeat as well; stage 2 is not, and UpdateGrid then starts the robot fight
    // again.
    if (local.actionState == kActHurt && local.hitReaction == kReactLying && local.hp <= 0) {
        TrainingPhase = kTrainingPhaseChoosing;
        GetBotManager().Clear();
        if (local.tutorialStage == 3) FinishStage(local, false);
    }
    UpdateLocalHitTimers();
    GetBotManager().UpdateAll();
    ProjectileManager& projectiles = GetProjectileManager();
    projectiles.CheckProjectileClashes();
    projectiles.CheckLocalAttackOnProjectiles();
    projectiles.CheckCounterMoveOnProjectiles();
}

void UpdateGrid(User& local) {
    local.bodyAni.Play(0, true);
    int taken = -1;
    if (TakeKeyPress(VK_RETURN)) SetupTrainingPartner(kTrainingRobotCell);
    for (int cell = 0; cell < kTrainingCellCount; ++cell) {
        if (!IsMouseClicked(TrainingCellRect(cell))) continue;
        if (kTrainingCells[cell].partnerType < 0) continue;
        PlaySoundEffect(0);
        taken = cell;
        break;
    }
    // In stage 2 the robot fight starts without waiting for a choice.
    if (local.tutorialStage == 2) {
        ShowMessageBox(Text("_TEXT_MSGBOX_LET_PRACTICE_ROBOT_KO__", "수련로봇을 KO 시켜보세요"));
        SetupTrainingPartner(kTrainingRobotCell);
    }
    if (taken >= 0) SetupTrainingPartner(taken);
}

void DrawGrid(User& local) {
    g_SingleModeSprite.Draw(kGridPanelX, kGridPanelY, kGridPanelFrame, kFacingRight);
    for (int cell = 0; cell < kTrainingCellCount; ++cell) {
        const TrainingCell& c = kTrainingCells[cell];
        if (c.pictureFrame < 0) continue;
        const ScreenRect r = TrainingCellRect(cell);
        if (c.partnerType < 0) {
            TintBox(r.left, r.top, r.right, r.bottom, 0, 0, 0);
            continue;
        }
        g_SingleModeSprite.Draw(r.left, r.top, c.pictureFrame, kFacingRight);
        if (IsMouseOver(r)) DrawTextCenteredF(r.left + 36, r.top + 49, "%s", Text(c.nameKey, c.name));
    }
    // Done on each drawn frame of the grid, so the next fight begins at the start position with
    // full hp and no projectiles left over.
    const int row = g_localUserIndex;
    local.x = kPracticeStartX;
    local.y = kPracticeStartY;
    local.visible = 1;
    local.facing = kFacingRight;
    local.SetHp(local.GetMaxHp(), row);
    GetProjectileManager().Clear();
}

// False when the screen was left (nothing more is drawn this frame).
bool DrawFight(User& local) {
    g_BackgroundSprite.Draw(50, 12, g_KeyScheme == 1 ? 0 : 1, kFacingRight);
    // Ki is filled up on each drawn frame, so practice does not run short of it.
    if (g_pGame) g_pGame->SetKi(local.GetMaxKi());
    GetBotManager().DrawAll();
    UserDraw::Draw(g_localUserIndex, local.x - GetMapViewX(), local.y - GetMapViewY(), 0, TrainingFighterType, 0);
    if (g_pUiState) g_pUiState->DrawPlayerMarker(local.x, local.y - local.bodyHeight - 63);
    GetEnemyMissileManager().DrawAll();
    GetProjectileManager().Draw();
    ParticleSystem::Instance().Draw();
    // Leaving swaps the sheet the button below is drawn from, so the rest of the frame is given up
    // and the caller skips the menus.
    if (LeavingAllowed() && TakeKeyPress(VK_ESCAPE)) {
        LeaveTrainingScreen();
        return false;
    }
    // Frames 1 to 3 belong to scheme 0 and 4 to 6 to the other.
    const int base = g_KeyScheme == 0 ? kKeySchemeFrame : kKeySchemeFrame + 3;
    g_SingleModeSprite.Draw(kTrainingKeySchemeButton.left, kTrainingKeySchemeButton.top,
                            ButtonFrame(kTrainingKeySchemeButton, base), kFacingRight);
    if (IsMouseOver(kTrainingKeySchemeButton) && MouseClicked()) {
        ConsumeMouseClick();
        g_KeyScheme = g_KeyScheme == 0 ? 1 : 0;
    }
    // F9 makes the same change as the button and also saves the options.
    if (TakeKeyPress(kVkF9)) {
        g_KeyScheme = g_KeyScheme == 0 ? 1 : 0;
        SaveOptions();
    }
    return true;
}
}  // namespace

// Walks the grid cell by cell, wrapping after the fifth. Cell 5 would start at 589, past 516, so
// it goes to x 224, y 138; cell 12, the robot, ends up at x 370, y 208.
ScreenRect TrainingCellRect(int cell) {
    int x = kGridX, y = kGridY;
    for (int i = 0; i < cell; ++i) {
        x += kCellStepX;
        if (x > kRowEndX) {
            x = kGridX;
            y += kCellStepY;
        }
    }
    return {x, y, x + kCellWidth, y + kCellHeight};
}

// A cell outside the grid or without a partner changes nothing, so the phase moves on only when a
// bot has been set up.
void SetupTrainingPartner(int cell) {
    if (cell < 0 || cell >= kTrainingCellCount || kTrainingCells[cell].partnerType < 0) return;
    if (User* local = LocalUser()) local->ResetAction();
    SetupSingleBot(0, kFirstBotRow, kTrainingCells[cell].partnerType, kTrainingPartnerX, kTrainingPartnerY, 0);
    TrainingPhase = kTrainingPhaseFighting;
}

void LeaveTrainingScreen() {
    GAME_SUN = kStateArcadeMenu;
    // the practice sheet took the front end's place while the screen ran
    g_SingleModeSprite.Release();
    g_SingleModeSprite.Load(kSingleModeSheet.path, kSingleModeSheet.entry, kSingleModeSheet.folder,
                            kSingleModeSheet.archive);
    User* local = LocalUser();
    // Without a local user the state and the sheet have already been put back; only the fighter's
    // part is skipped.
    if (!local) return;
    local->SetCharacterType(TrainingFighterType);
    SetUserCharacterType(g_localUserIndex, TrainingFighterType, 0);
    // StartPracticeMap took the fighter out of the zone's list, so it is added again here.
    if (UserList* list = ZoneUserList(local->zone))
        list->AddUser(local->accountId.c_str(), local->nickname.c_str(), g_localUserIndex);
}

void UpdateTrainingScreen() {
    g_QuestWindow.ToggleTrackerPanel(QuestTracked());
    g_FightEnabled = 1;
    g_FieldMap.SetCamera(0, 0);
    User* local = LocalUser();
    if (!local) return;
    // the field inventory window looks at the local fighter's items offline too
    RunScreenKeys(kStateTraining);
    // Read before the menu input, so a click that closes the last menu does not also choose a
    // partner or leave. An open menu holds back the grid and the leave button, but a running fight
    // goes on.
    const bool panelOpen = MenuDepth() > 0;
    if (panelOpen) ProcessMenuInput();
    if (TrainingPhase == kTrainingPhaseChoosing) {
        if (!panelOpen) UpdateGrid(*local);
    } else if (TrainingPhase == kTrainingPhaseFighting) {
        UpdateFight(*local);
    }
    if (!panelOpen && LeavingAllowed() && IsMouseOver(kTrainingLeaveButton) && MouseClicked()) {
        ConsumeMouseClick();
        LeaveTrainingScreen();
    }
}

// The page pointer is fetched before anything is drawn. The background is painted even without a
// local user; the rest needs one.
void DrawTrainingScreen() {
    FetchPagePointer(1);
    ZoneBackground.Draw(0, 0, 0, kFacingRight);
    User* local = LocalUser();
    if (!local) return;
    if (LeavingAllowed())
        g_SingleModeSprite.Draw(kTrainingLeaveButton.left, kTrainingLeaveButton.top,
                                ButtonFrame(kTrainingLeaveButton, kLeaveFrame), kFacingRight);
    if (TrainingPhase == kTrainingPhaseChoosing) {
        DrawGrid(*local);
        // Checked after the grid is drawn, since leaving replaces the sheet its pictures come
        // from.
        if (LeavingAllowed() && TakeKeyPress(VK_ESCAPE)) {
            LeaveTrainingScreen();
            return;
        }
    } else if (TrainingPhase == kTrainingPhaseFighting) {
        if (!DrawFight(*local)) return;
    }
    DrawMenus();
}

void InstallTrainingScreen() { RegisterScreen(kStateTraining, &UpdateTrainingScreen, &DrawTrainingScreen); }
