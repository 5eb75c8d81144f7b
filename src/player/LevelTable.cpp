#include "player/LevelTable.h"

void LevelTable::Build(int) {}
