// How a fighter touches the current map: probes at the feet, chest and head,
// slopes and steps, walls and the map's edges, the slide down a steep slope,
// moving platforms, and the spring and bumper cells of the local fighter.
// Free functions over a player's row, resolved by the caller.
//
// Row fields, by the names of the record: jumping is the airborne flag,
// jumpDrift the drift direction, falling the fall's entry flag, stateEntered
// the input block, launched the launch's entry flag, previousActionState the
// state last broadcast, slopeSlideCounters {speed, step counter, speed sent}.
#pragma once
#include <cstdint>

struct User;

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
int GetFootTileAttribute(const User& u);    // (x, y + 6), filtered, remembers the cell
int PeekAttributeAtFeet(const User& u);     // (x, y), does not remember the cell
int GetAttributeAheadRight(const User& u);  // (x + 32, y - 15)
int GetAttributeAheadLeft(const User& u);   // (x - 32, y - 15)
int GetHeadTileAttribute(const User& u);    // (x, y - bodyHeight)
int GetGroundAttributeAt(int x, int y);
int GetRawAttributeAt(int x, int y);

// --- movement
// After a horizontal step (direction 1 right, 2 left) moves y along slope and
// step cells; with checkRising nothing happens while the fighter still rises.
bool FollowSlope(User& u, int direction, int step, bool checkRising);
// Undoes the last horizontal step against a slope or side wall at the chest.
void BlockAtSlopeWalls(User& u);
// Every move set's update calls it first: ceilings, walls, the map's edges.
void ApplyWallsAndMapBounds(User& u);
// A standing fighter on a steep slope; true when it moved. Held arrow keys
// stop only the local fighter's slide.
bool SlideDownSlope(User& u);
// Each row keeps its own slide memory; the tests clear it here.
void ResetSlideMemory();
struct SlideMemory {
    uint8_t lastSlope = 0;  // 1 after a slide down a 17, 2 down an 18
    uint8_t block17 = 0;
    uint8_t block18 = 0;
};
// A row's slide memory, for the tests to read.
SlideMemory GetSlideMemory(int row);

// --- moving platforms of the current map
bool SnapToPlatformTop(User& u);
bool MoveWithPlatform(User& u);
void AttachToPlatform(User& u);
bool IsOnPlatform(const User& u);
void LandOnPlatformFromJump(User& u);
void LandOnPlatformFromKnockback(User& u);
void LandOnPlatformFromFall(User& u);

// The spring and bumper cells under and beside the local fighter; its move
// set's input step calls it once per step.
void ApplySpringTiles();

