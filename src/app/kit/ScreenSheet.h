// The sheet of interface frames that the current screen loads: "MainWorld.spr"
// in the field, the mission's or the guild war's sheet where the zone entry
// loads one in its place.
#pragma once
#include "media/Sprite.h"

extern Sprite g_ScreenSheet;
