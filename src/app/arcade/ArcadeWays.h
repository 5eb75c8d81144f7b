// The arcade's ways in and out: the training screen, the world map and the
// dungeon loading view, and the system, option and Yes/No menus, installed
// into the frame, the popup stack and the arcade menu's slots.
#pragma once

// The arcade menu's dungeon choice: the loading view of zone 429.
void StartArcadeDungeon();
void InstallArcadeWays();
