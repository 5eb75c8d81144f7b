// The camera point while the local player lies down, in the zone and in the
// room match alike.
#pragma once
#include <cstdint>

class MapClass;

extern int32_t g_FreeCameraX, g_FreeCameraY;
// The arrow keys move the free camera, kept inside the map's frame.
void MoveFreeCamera(const MapClass& map);
