#pragma once

// The world's seams that the enemies answer: the enemy slots, missiles, platforms
// and mission scores of a zone change, and the king flag of a monster change.
void InstallWorldSeamsFromEnemies();
