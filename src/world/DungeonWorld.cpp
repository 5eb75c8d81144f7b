#include "world/DungeonWorld.h"

DungeonWorld g_DungeonWorld;
