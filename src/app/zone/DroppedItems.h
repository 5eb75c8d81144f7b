// Items lying on the ground of a place (the server's drop messages fill
// `g_DroppedItems`): they fly up, fall onto the ground, are kept out of walls
// and are picked up by the local player with a crouch and the pick-up key.
#pragma once
#include "world/UserList.h"

void UpdateDroppedItems(UserList& list);
void DrawDroppedItems(UserList& list);
