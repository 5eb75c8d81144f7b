// The level table.
#pragma once

class LevelTable {
public:
    static void Build(int levels);
};
