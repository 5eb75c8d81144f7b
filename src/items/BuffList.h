// The active buffs of one user row. (Filled in by the buff work.)
#pragma once

class BuffList {
public:
    virtual ~BuffList() = default;
};
