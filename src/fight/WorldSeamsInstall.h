#pragma once

// The world's seam that the fighting engine answers: a zone change clears the projectiles.
void InstallWorldSeamsFromFight();
