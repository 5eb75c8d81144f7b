// A registry of the tests' own with its player rows and empty word filters,
// not yet filled.
#pragma once
#include <memory>

#include "app/frame/GameDataInit.h"

inline std::unique_ptr<GameData> NewGameData() {
    auto data = std::make_unique<GameData>();
    CreateRowsAndFilters(*data);
    return data;
}
