// The after effects and pet missiles of a player row against one enemy slot.
#pragma once

void CheckAfterEffectHitsOnEnemy(int row, int slot);
void CheckPetHitsOnEnemy(int row, int slot);
// Both, in that order (the enemy hit loop's object step).
void HitEnemyWithPlayerObjects(int row, int slot);
