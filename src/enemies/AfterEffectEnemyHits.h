// The after effects and pet missiles of a player row against one enemy slot:
// the enemy hit loop's object step and its skill-object step.
#pragma once

void CheckAfterEffectHitsOnEnemy(int row, int slot);
void CheckPetHitsOnEnemy(int row, int slot);
