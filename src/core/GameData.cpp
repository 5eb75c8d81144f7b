#include "core/GameData.h"

#include "core/Singleton.h"

GameData* GameData::Instance() { return &Singleton<GameData>::Get(); }

GameData::GameData() = default;
GameData::~GameData() { ReleaseUserArray(); }
