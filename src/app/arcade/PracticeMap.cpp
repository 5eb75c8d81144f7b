/*
 * Moves the player from the village to solo practice: loads the map and its sheets, enters the
 * training state in its choosing phase, then resets the local fighter onto the map. With no local
 * user the state still changes, and the fighter's setup is skipped. LeaveTrainingScreen later
 * reloads the shared sheet and lists the fighter in its zone again.
 */
#include "app/arcade/PracticeMap.h"

#include "app/rooms/RoomSheets.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "fight/Projectiles.h"
#include "media/Sprite.h"
#include "player/CharacterAssetSet.h"
#include "player/User.h"
#include "enemies/Bot.h"
#include "ui/PopupMenu.h"
#include "ui/UiResources.h"
#include "world/MapClass.h"
#include "world/MapInfo.h"
#include "world/UserList.h"
#include "world/WorldRows.h"
#include "world/Zone.h"

int TrainingPhase = 0;
int TrainingFighterType = 0;


void StartPracticeMap() {
    g_FieldMap.LoadMap(".\\Data\\practice.map", "practice.map", ".\\Data\\", "MapTil.ark");
    // the training screen draws from the shared screen sheet and the zone background
    g_SingleModeSprite.Release();
    g_SingleModeSprite.Load(".\\Data\\Practice.spr", "Practice.spr", ".\\Data\\", "Sprite0004.ark");
    ZoneBackground.Release();
    ZoneBackground.Load(".\\Data\\FightMap.spr", "FightMap.spr", "", "");
    LoadBackgroundSprite("Practice2.spr", ".\\data\\", "BackArgSpr0002.ark");

    User* local = LocalUser();
    GAME_SUN = kStateTraining;
    // LeaveTrainingScreen sets the fighter back to this type.
    if (local) TrainingFighterType = local->characterType;
    TrainingPhase = kTrainingPhaseChoosing;
    if (!local) return;

    const int row = g_localUserIndex;
    if (g_pGame) g_pGame->SetKi(kPracticeStartKi);
    local->ResetAction();
    local->SetHp(0, row);
    local->PlaceCompanionOverHead();
    GetBotManager().Clear();
    // Saved before x and y are overwritten below with the practice start.
    g_RoomReturnX = static_cast<int16_t>(local->x);
    g_RoomReturnY = static_cast<int16_t>(local->y);
    g_FightEnabled = 0;
    CloseAllMenus();

    SetUserCharacterType(row, local->characterType, 0);
    if (g_MapInfo) g_MapInfo->zone = 0;
    local->zone = 0;
    // Zone 0 is also the list that leaving adds the fighter to, as long as local->zone stays 0.
    if (UserList* village = ZoneUserList(0)) village->RemoveByName(local->accountId.c_str());
    local->x = kPracticeStartX;
    local->y = kPracticeStartY;
    local->visible = 1;
    GetProjectileManager().Clear();
    local->SetHp(local->GetMaxHp(), row);
}

