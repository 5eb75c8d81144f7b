#include "app/MonsterChangeInstall.h"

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
    const User* users = GameData::Instance()->GetUsers();
    return users && IsValidUserIndex(g_localUserIndex) ? &users[g_localUserIndex] : nullptr;
}

void InstallMonsterForms() {
    hooks::LocalTransformed.Install([] {
        const User* me = LocalRow();
        return me && me->monsterChange.IsActive();
    });
    hooks::MonsterChangePartyLeave.Install([](int a, int b) { hooks::SendPartyLeave(a, b); });
}

void InstallFlyingObjects() {
    hooks::UpdateUserAfterEffects.Install(&UpdateAfterEffects);
    hooks::UpdateUserPetMissiles.Install(&UpdatePetMissiles);
    hooks::CheckAfterEffectHits.Install(&CheckAfterEffectHits);
    hooks::ClashAfterEffects.Install(&ClashAfterEffects);
    hooks::HitEnemyWithAfterEffects.Install(&HitEnemyWithPlayerObjects);
    hooks::AfterEffectTemplate.Install([](int index) -> const Ani* {
        if (index < 0 || index >= kAfterEffectTemplateCount) return nullptr;
        return &AfterEffectList::Instance().Template(index);
    });
    hooks::PlaceAfterEffect.Install([](int x, int y, int index, bool looping, int ms, int owner) {
        AfterEffectList::Instance().Add(x, y, index, looping, false, ms, owner);
    });
    hooks::SendAfterEffectNotice.Install(
        [](int row, int kind, int value, int x, int y) { hooks::SendUdpEffectNotice(row, kind, value, x, y); });
    hooks::AfterEffectMobileSheet.Install([](int cls) { return g_HudSeams.MobileSheet(cls); });
    // the shared after-effect list draws on the same screen sheet
    hooks::AfterEffectScreenSheet.Install([]() -> const Sprite* { return &g_SingleModeSprite; });
}
}  // namespace

void InstallMonsterChange() {
    InstallMonsterForms();
    InstallFlyingObjects();
}
