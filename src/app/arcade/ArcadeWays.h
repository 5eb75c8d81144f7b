// The arcade's ways in and out: the training screen, the world map and the
// dungeon loading view, and the system, option and Yes/No menus, installed
// into the frame, the popup stack and the arcade menu's slots.
#pragma once

// The arcade menu's dungeon choice: the local player up again with the chosen
// fighter at full HP, the dungeon grid of zone 429's group, the party's
// mission scores cleared, then the loading view of zone 429 behind a fade.
// Nothing without a zone 429.
void StartArcadeDungeon();
void InstallArcadeWays();
