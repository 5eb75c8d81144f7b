// Items lying on the ground of a place (the server's drop messages fill
// `g_DroppedItems`): they fly up, fall onto the ground, are kept out of walls
// and are picked up by the local player with a crouch and the pick-up key.
#pragma once
#include "world/UserList.h"

inline constexpr int kDropStartRise = 50;  // a drop appears this far above its point
inline constexpr int kDropFallSpeed = 6;

// The entry points of the server's message 115 (sub-codes 1 and 3 add, 2
// removes) and of message 73 (picked up). Items the item table does not know
// add nothing; false then.
bool AddFallingDrop(int key, int itemIndex, int x, int y);
bool AddMovingDrop(int key, int itemIndex, int x, int y, int speedX, int speedY);
bool RemoveDrop(int key);

void UpdateDroppedItems(UserList& list);
void DrawDroppedItems(UserList& list);
