#include "frame/GameData.h"

GameData* GameData::Instance() {
    static GameData* instance = new GameData();
    return instance;
}

int GameData::Init() { return 0; }
