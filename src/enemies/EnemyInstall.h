// Puts the enemy slots in place at start-up and fills the hook slots through
// which the world and the fighting engine reach them.
#pragma once

void InstallEnemies();
