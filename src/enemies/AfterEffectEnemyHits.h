// The after effects of a player row against one enemy slot: the enemy hit
// loop's object step (its skill-object step is User::HitEnemyWithSkillObjects).
#pragma once

void CheckAfterEffectHitsOnEnemy(int row, int slot);
