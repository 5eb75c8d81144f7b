// Operations on a player row by its index, for the item code, the buffs and
// the monster change. A row index outside the rows does nothing.
#pragma once

// User::ResetAction of the row.
void ResetRowAction(int row);
// User::SetHp of the row.
void SetRowHp(int row, int hp);
// User::GetMaxHp of the row; without a row the plain maximum of every fighter.
int RowMaxHp(int row);
// Pet::GetGrade of the local row; 0 without one.
int LocalPetGrade();

// The local row's maximum KI (the Game object's clamp); no limit without the row.
int LocalMaxKi();
