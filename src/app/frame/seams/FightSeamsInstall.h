#pragma once

// Fills the fighting engine's seams that the effects, the hud, the chat and the
// app's screens answer (once, at start-up; the enemies fill theirs in
// InstallFightSeamsFromEnemies).
void InstallFightSeams();
