// Operations on the player rows that the item code calls and whose parts of
// the game are still to come (actions, stat totals, effects, monster change,
// pet levels). Each slot stands for its owner's operation; empty, it does
// nothing and answers no.
#pragma once
#include <cstdint>

#include "core/Hooks.h"

namespace hooks {
extern Hook<void(int row)> ResetUserAction;                          // User::ResetAction
extern Hook<void(int row, int hp)> SetUserHp;                        // User::SetHp
extern Hook<int(int row)> UserMaxHp;  // User::GetMaxHp; empty: 1559, the robot (type 25) 11871
extern Hook<void(int row)> StartHealEffect;                          // User::StartHealEffect
extern Hook<void(int row, int kind, int x, int y)> SpawnUserEffect;  // User::SpawnEffectAt
extern Hook<bool(int32_t itemIndex)> IsMonsterChangeItem;
extern Hook<bool(int32_t itemIndex)> CanUseMonsterChangeItem;        // the place's limit of changed users
extern Hook<int()> LocalPetGrade;                                    // Pet::GetGrade of the local row
}  // namespace hooks

// Fills the slots above that the player rows answer now (the row's action
// reset, HP and its maximum, the local pet's grade) and the Game object's
// maximum KI of the local row.
void InstallUserOperations();
