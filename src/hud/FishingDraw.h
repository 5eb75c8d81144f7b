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

// The fishing row at its screen point (map position minus the view).
void DrawUserFishing(int row, int x, int y);
// The body through the fishing animations; colourRow -1 without a body colour item.
void DrawFishingBody(int row, int x, int y, int facing, const Sprite* sheet, int colourRow);

// Where the line starts, for a row fishing in states 2..4 at (x, y); false
// when the row draws no line.
struct FishingLineTop {
    int x = 0, y = 0;
};
bool FindFishingLineTop(int row, int x, int y, FishingLineTop& top);
