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
#include "hud/HudHooks.h"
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

void DrawChangedRow(int row, int x, int y) {
    DrawMonsterChangeRow(row, x, y);
    User* users = GameData::Instance()->GetUsers();
    if (!users || !IsValidUserIndex(row)) return;
    for (DustEffect& dust : users[row].dustEffects) hooks::DrawDustEffect(dust);
}

void InstallMonsterForms() {
    hooks::MonsterChangeIsKing.Install([](int id) { return MonsterChangeIsKing(id); });
    hooks::IsMonsterChangeItem.Install([](int32_t item) { return IsMonsterChangeItem(item); });
    hooks::CanUseMonsterChangeItem.Install([](int32_t item) { return CanUseMonsterChangeItem(item); });
    hooks::LocalTransformed.Install([] {
        const User* me = LocalRow();
        return me && me->monsterChange.IsActive();
    });
    hooks::ApplyMonsterChange.Install(&ApplyMonsterChangeToUser);
    hooks::MonsterChangeGaugeFull.Install(&IsMonsterChangeGaugeFull);
    hooks::MonsterChangePartyLeave.Install([](int a, int b) { hooks::SendPartyLeave(a, b); });
    hooks::DrawMonsterChange.Install(&DrawChangedRow);
    // a changed local player's step also ends the change outside zone 324
    hooks::UpdateTransformedFighter.Install([](int row) {
        if (row == g_localUserIndex) ClearLocalChangeBuffsOutsideZone324();
        UpdateTransformedFighter(row);
    });
    hooks::HandleTransformedInput.Install(&TransformedMoves::HandleInput);
}

void InstallFlyingObjects() {
    hooks::UpdateUserAfterEffects.Install(&UpdateAfterEffects);
    hooks::UpdateUserPetMissiles.Install(&UpdatePetMissiles);
    hooks::CheckAfterEffectHits.Install(&CheckAfterEffectHits);
    hooks::ClashAfterEffects.Install(&ClashAfterEffects);
    hooks::HitEnemyWithAfterEffects.Install(&HitEnemyWithPlayerObjects);
    hooks::DrawMobileRamEffect.Install([](int row, int, int) { DrawAfterEffects(row); });
    hooks::AfterEffectTemplate.Install([](int index) -> const Ani* {
        if (index < 0 || index >= kAfterEffectTemplateCount) return nullptr;
        return &AfterEffectList::Instance().Template(index);
    });
    hooks::PlaceAfterEffect.Install([](int x, int y, int index, bool looping, int ms, int owner) {
        AfterEffectList::Instance().Add(x, y, index, looping, false, ms, owner);
    });
    hooks::SendAfterEffectNotice.Install(
        [](int row, int kind, int value, int x, int y) { hooks::SendUdpEffectNotice(row, kind, value, x, y); });
    hooks::AfterEffectMobileSheet.Install([](int cls) { return hooks::MobileSheet(cls); });
    // the shared after-effect list draws on the same screen sheet
    hooks::AfterEffectScreenSheet.Install([]() -> const Sprite* { return &g_SingleModeSprite; });
}

void InstallPets() {
    hooks::UpdateUserPet.Install(&UpdatePet);
    hooks::UpdateLocalRider.Install(&UpdateLocalRider);
    hooks::DrawUserPet.Install([](int row, int, int) { DrawPet(row); });
    hooks::LoadUserFishingAnimations.Install(&LoadUserFishingAnimations);
    // a user entering the place brings its pet as well as its mobile
    hooks::LoadUserMobileAnimations.Install([](int row) {
        LoadUserPetAnimation(row);
        LoadUserMobileAnimations(row);
    });
}
}  // namespace

void InstallMonsterChange() {
    InstallMonsterForms();
    InstallFlyingObjects();
    InstallPets();
}
