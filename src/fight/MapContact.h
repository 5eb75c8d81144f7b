// How a fighter touches the current map: probes at the feet, chest and head,
// slopes and steps, walls and the map's edges, the slide down a steep slope,
// moving platforms, and the spring and bumper cells of the local fighter.
// Free functions over a player row index; a row outside 0..410 is ignored
// (probes answer 0, the bool operations false).
//
// Row fields, by the names of the record: jumping is the airborne flag,
// jumpDrift the drift direction, falling the fall's entry flag, stateEntered
// the input block, launched the launch's entry flag, previousActionState the
// state last broadcast, slopeSlideCounters {speed, step counter, speed sent}.
#pragma once
#include <cstdint>

// Attribute codes a fighter reacts to (the world names the ones it tests itself).
enum FighterCell : int {
    kCellEmpty = 0,
    kCellFloor = 1,
    kCellSolid = 2,
    kCellWall = 3,
    kCellSpring = 10,
    kCellBumperLeft = 11,   // met on the left of the chest: launch right
    kCellBumperRight = 12,  // met on the right of the chest: launch left
    kCellSpringRight = 13,
    kCellSpringLeft = 14,
    kCellSlopeUpRight = 15,
    kCellSlopeUpLeft = 16,
    kCellSteepUpRight = 17,
    kCellSteepUpLeft = 18,
    kCellStepTop = 19,
    kCellSideWall = 20,
    kCellCeiling = 33,
};

// Chest height above the feet.
inline constexpr int kChestHeight = 15;

// --- probes. Filtered ones read 21, 34 and 50 or more as 0 (never ground).
int GetFootTileAttribute(int row);    // (x, y + 6), filtered, remembers the cell
int PeekAttributeAtFeet(int row);     // (x, y), does not remember the cell
int GetAttributeAheadRight(int row);  // (x + 32, y - 15)
int GetAttributeAheadLeft(int row);   // (x - 32, y - 15)
int GetHeadTileAttribute(int row);    // (x, y - bodyHeight)
int GetGroundAttributeAt(int x, int y);
int GetRawAttributeAt(int x, int y);

// --- movement
// After a horizontal step (direction 1 right, 2 left) moves y along slope and
// step cells; with checkRising nothing happens while the fighter still rises.
bool FollowSlope(int row, int direction, int step, bool checkRising);
// Undoes the last horizontal step against a slope or side wall at the chest.
void BlockAtSlopeWalls(int row);
// Every move set's update calls it first: ceilings, walls, the map's edges.
void ApplyWallsAndMapBounds(int row);
// A standing fighter on a steep slope; true when it moved. Held arrow keys
// stop only the local fighter's slide.
bool SlideDownSlope(int row);
// Each row keeps its own slide memory; cleared at start and by tests.
void ResetSlideMemory();
struct SlideMemory {
    uint8_t lastSlope = 0;  // 1 after a slide down a 17, 2 down an 18
    uint8_t block17 = 0;
    uint8_t block18 = 0;
};
SlideMemory GetSlideMemory(int row);

// --- moving platforms of the current map
bool SnapToPlatformTop(int row);
bool MoveWithPlatform(int row);
void AttachToPlatform(int row);
bool IsOnPlatform(int row);
void LandOnPlatformFromJump(int row);
void LandOnPlatformFromKnockback(int row);
void LandOnPlatformFromFall(int row);

// The spring and bumper cells under and beside the local fighter; its move
// set's input step calls it once per step.
void ApplySpringTiles();

