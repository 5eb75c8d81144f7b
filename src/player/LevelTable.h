// Cumulative experience thresholds of the character levels, computed at
// start-up; entry i is the experience at which level i + 1 begins.
#pragma once
#include <cstdint>
#include <vector>

class LevelTable {
public:
    virtual ~LevelTable() = default;

    // Appends the thresholds of that many levels (start-up asks for 65).
    void Append(int levels);
    // The level of an experience total: the index of the first entry above it,
    // at most 65.
    int FindLevel(int64_t exp) const;
    // The entry at an index; an index past either end reads the nearest entry
    // (0 for an empty table).
    int64_t GetThreshold(int index) const;
    int Count() const { return static_cast<int>(thresholds_.size()); }

    // The one table of the program.
    static LevelTable& Global();
    // Start-up entry: builds the global table.
    static void Build(int levels);

private:
    std::vector<int64_t> thresholds_;
};

int GetLevelForExp(int64_t exp);
// The experience at which a level begins; a level below 1 reads as 1.
int64_t GetExpForLevel(int level);
