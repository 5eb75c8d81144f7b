// The registry's start-up, which sees every subsystem.
#pragma once
#include <functional>
#include <vector>

#include "core/GameData.h"

// One table of the start-up: its file, the text of the box that reports its
// failure (UTF-8, fixed), and its loader (a negative result is a failure).
struct GameDataTableLoad {
    const char* path;
    const char* failureText;
    std::function<int(const char* path)> load;
};

// Tries every load in order, also after a failure; each failure shows its own
// box. 0 when all loaded, else -1.
int LoadGameDataTables(const std::vector<GameDataTableLoad>& loads);


// The player rows and the three word filters, when missing.
void CreateRowsAndFilters(GameData& data = *GameData::Instance());
// The loads of InitGameData, in their order.
std::vector<GameDataTableLoad> GameDataTableLoads(GameData& data);

// Fills the word filters, creates the members, then loads every table.
// 0 when every table loaded, -1 otherwise.
int InitGameData(GameData& data = *GameData::Instance());
