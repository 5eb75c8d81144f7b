#pragma once

// The player rows' seams that the fighting engine answers: the common keys of a type
// without a move set, the platform under the feet, projectiles and the pet's step.
void InstallPlayerSeamsFromFight();
