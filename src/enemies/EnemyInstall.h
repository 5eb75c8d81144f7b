// Puts the enemy slots in place at start-up and fills the hook slots through
// which the fighting engine reaches them.
#pragma once

void InstallEnemies();
