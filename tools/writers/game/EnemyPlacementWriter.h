// Writer of enemy placement files, for the sample maker and the tests.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "enemies/EnemyPlacement.h"

// The whole file for these records; slots past the records' end hold type -1.
// False for a name that does not fit the header or more than 50 records.
bool BuildEnemySpawnFile(const std::string& name, const std::vector<EnemySpawn>& spawns, std::vector<uint8_t>& out);
