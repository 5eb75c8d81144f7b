// The registry of every data table and long-lived manager.
#pragma once

class GameData {
public:
    // Created on first use; never replaced.
    static GameData* Instance();
    // 0 when every table loaded, -1 otherwise.
    int Init();
};
