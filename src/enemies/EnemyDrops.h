// The three dropped items of every enemy slot: set by the server's kill
// message and peer message 45, falling until they rest on the ground, picked
// up by the local player (the inventory changes when the server answers) and
// drawn with their names in the colour of their grade.
#pragma once
#include <cstdint>

inline constexpr int kAlwaysPickedUpItem = 349;
inline constexpr int kRandomDropItems = 136;  // a random drop is one of the items 0..135
inline constexpr int kDropBoxSize = 32;
// A dropped item falls no faster and lies no further left than these.
inline constexpr int kDropFastestFall = -20;
inline constexpr int kDropLeftEdge = 100;

// Moves the slot's active drops and lets the local player pick one up. Always false.
bool UpdateEnemyDroppedItems(int n);
void DrawEnemyDroppedItems(int n);
// Game message 97 asking the server for the drop; in the tutorial zone only once.
void SendItemPickUp(int n, int dropSlot, int item);
// The colour (0x00BBGGRR) of a dropped item's name by its grade.
uint32_t DropNameColour(int grade);
// Clears the pick-up hint (the tutorial's start, tests).
void ResetItemPickUps();
