/*
 * Installs the hit test of the after effects into its hook, so that code calling the hook reaches
 * it without depending on the enemy code. InstallMonsterChange runs two local installers in turn;
 * the one for monster forms has nothing to install, and the one for flying objects fills the hook.
 */
#include "app/MonsterChangeInstall.h"

#include "app/AppSeams.h"
#include "app/SystemMenus.h"
#include "core/GameData.h"
#include "effects/AfterEffectList.h"
#include "enemies/AfterEffectEnemyHits.h"
#include "enemies/EnemyHits.h"
#include "enemies/MonsterChange.h"
#include "enemies/TransformedMoves.h"
#include "fight/AfterEffects.h"
#include "fight/LocalRider.h"
#include "fight/PetCompanion.h"
#include "fight/UserUpdate.h"
#include "hud/HudSeams.h"
#include "player/CharacterAssetSet.h"
#include "player/FighterDispatch.h"
#include "player/MobileAnimations.h"
#include "player/MonsterChangeState.h"
#include "player/PetAnimations.h"
#include "player/User.h"
#include "player/UserOperations.h"
#include "player/UserUpkeep.h"
#include "ui/UiOverlays.h"
#include "ui/UiResources.h"
#include "world/UserList.h"

namespace {
const User* LocalRow() {
    const User* users = GetUsers();
    return users && IsValidUserIndex(g_localUserIndex) ? &users[g_localUserIndex] : nullptr;
}

void InstallMonsterForms() {
}

void InstallFlyingObjects() {
    // The hook and the function share a name: the qualified one is the slot, the plain one the
    // function put into it.
    hooks::CheckAfterEffectHits.Install(&CheckAfterEffectHits);
}
}  // namespace

void InstallMonsterChange() {
    InstallMonsterForms();
    InstallFlyingObjects();
}
