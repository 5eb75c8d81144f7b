// The registry of every data table and long-lived manager.
#pragma once

#include "player/User.h"

class GameData {
public:
    // Created on first use; never replaced.
    static GameData* Instance();
    // 0 when every table loaded, -1 otherwise.
    int Init();
    // The kUserCount player rows, built with the registry and kept for the run.
    User* GetUsers() { return users_; }

private:
    User users_[kUserCount];
};
