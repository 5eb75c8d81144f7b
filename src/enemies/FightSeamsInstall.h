#pragma once

// Fills the fighting engine's seams that the enemies, bots, traps, missiles
// and moving platforms answer (once, at start-up).
void InstallFightSeamsFromEnemies();
