#pragma once

// The player rows' seams that the enemies answer: the monster change, the booby
// traps and the missile manager's effects.
void InstallPlayerSeamsFromEnemies();
