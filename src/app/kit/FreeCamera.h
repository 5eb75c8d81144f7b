// The camera point while the local player lies down, in the zone and in the
// room match alike.
#pragma once
#include "fight/HitReactions.h"

class MapClass;

// The arrow keys move the free camera, kept inside the map's frame.
void MoveFreeCamera(const MapClass& map);
