#pragma once

// The status bar's, quick slots' and user drawing's seams that the app answers:
// the item use, the room's item switch and the monster change.
void InstallHudSeams();
