#include "player/UserOperations.h"

#include "core/GameData.h"
#include "player/User.h"

namespace {
// Until the stat totals land: the plain maximum of every fighter.
int PlainMaxHp(int row) {
    const User* users = GameData::Instance()->GetUsers();
    const bool robot = users && IsValidUserIndex(row) && users[row].characterType == 25;
    return robot ? 11871 : 1559;
}
}  // namespace

namespace hooks {
Hook<void(int)> ResetUserAction("ResetUserAction");
Hook<void(int, int)> SetUserHp("SetUserHp");
Hook<int(int)> UserMaxHp("UserMaxHp", &PlainMaxHp);
Hook<void(int)> StartHealEffect("StartHealEffect");
Hook<void(int, int, int, int)> SpawnUserEffect("SpawnUserEffect");
Hook<bool(int32_t)> IsMonsterChangeItem("IsMonsterChangeItem");
Hook<bool(int32_t)> CanUseMonsterChangeItem("CanUseMonsterChangeItem");
Hook<int()> LocalPetGrade("LocalPetGrade");
}  // namespace hooks
