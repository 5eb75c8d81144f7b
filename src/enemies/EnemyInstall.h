// Puts the enemy slots in place at start-up and fills the shut-down's slot
// that releases them.
#pragma once

void InstallEnemies();
