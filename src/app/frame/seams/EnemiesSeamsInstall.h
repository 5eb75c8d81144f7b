#pragma once

// Fills the seams of the enemies, bots and missions that the effects, the hud,
// the chat and the app's screens answer (once, at start-up).
void InstallEnemiesSeams();
