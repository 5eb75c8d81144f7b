#include "player/UserOperations.h"

#include <cstdint>

#include "core/GameData.h"
#include "player/User.h"
#include "player/UserMovement.h"

namespace {
// Without a row the plain maximum of every fighter.
int RowMaxHp(int row) {
    const User* u = FighterRow(row);
    return u ? u->GetMaxHp() : 1559;
}

void ResetRowAction(int row) {
    if (User* u = FighterRow(row)) u->ResetAction(row);
}

void SetRowHp(int row, int hp) {
    if (User* u = FighterRow(row)) u->SetHp(hp, row);
}

// Before the rows exist KI is not held to anything, as with the slot empty.
int LocalMaxKi() {
    const User* u = FighterRow(g_localUserIndex);
    return u ? u->GetMaxKi() : INT32_MAX;
}

int LocalPetGrade() {
    const User* u = FighterRow(g_localUserIndex);
    return u ? u->pet.GetGrade() : 0;
}
}  // namespace

namespace hooks {
Hook<void(int)> ResetUserAction("ResetUserAction");
Hook<void(int, int)> SetUserHp("SetUserHp");
Hook<int(int)> UserMaxHp("UserMaxHp", &RowMaxHp);
Hook<void(int)> StartHealEffect("StartHealEffect");
Hook<void(int, int, int, int)> SpawnUserEffect("SpawnUserEffect");
Hook<bool(int32_t)> IsMonsterChangeItem("IsMonsterChangeItem");
Hook<bool(int32_t)> CanUseMonsterChangeItem("CanUseMonsterChangeItem");
Hook<int()> LocalPetGrade("LocalPetGrade");
}  // namespace hooks

void InstallUserOperations() {
    hooks::ResetUserAction.Install(&ResetRowAction);
    hooks::SetUserHp.Install(&SetRowHp);
    hooks::UserMaxHp.Install(&RowMaxHp);
    hooks::LocalMaxKi.Install(&LocalMaxKi);
    hooks::LocalPetGrade.Install(&LocalPetGrade);
}
