// The registry's start-up, which sees every subsystem.
#pragma once
#include <memory>

#include "core/GameData.h"

// A registry with its player rows and empty word filters, not yet filled.
std::unique_ptr<GameData> NewGameData();
