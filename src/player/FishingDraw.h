// Drawing a fishing user: its pose with the rod, the line with its float in
// the fishing zone, and over the local player the minigame (the result, the
// float marker, the reel bar with its target and marker).
#pragma once

class Sprite;

// The minigame's frames ("FishingGame.spr") and the sheets of the bamboo and
// magic rods ("BambooFishing.spr", "MagicFishing.spr"); read at start-up.
void LoadFishingSheets();
void ReleaseFishingSheets();
const Sprite* FishingGameSheet();

// The row's drawing is User::DrawFishing (player/User.h).

// Where the line starts, for a row fishing in states 2..4 at (x, y); false
// when the row draws no line.
struct FishingLineTop {
    int x = 0, y = 0;
};
bool FindFishingLineTop(int row, int x, int y, FishingLineTop& top);
