#pragma once

// The player rows' seams that the effects answer: afterimages and dust.
void InstallPlayerSeamsFromEffects();
