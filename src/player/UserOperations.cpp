#include "player/UserOperations.h"

#include <cstdint>

#include "core/GameData.h"
#include "player/User.h"
#include "player/UserMovement.h"

int RowMaxHp(int row) {
    const User* u = FighterRow(row);
    return u ? u->GetMaxHp() : 1559;
}

void ResetRowAction(int row) {
    if (User* u = FighterRow(row)) u->ResetAction();
}

void SetRowHp(int row, int hp) {
    if (User* u = FighterRow(row)) u->SetHp(hp, row);
}

int LocalPetGrade() {
    const User* u = FighterRow(g_localUserIndex);
    return u ? u->pet.GetGrade() : 0;
}

// Before the rows exist KI is not held to anything, as with the seam empty.
int LocalMaxKi() {
    const User* u = FighterRow(g_localUserIndex);
    return u ? u->GetMaxKi() : INT32_MAX;
}
