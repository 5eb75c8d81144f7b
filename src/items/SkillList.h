// The skill points of one user row: the points each (base fighter type, stat
// kind) holds and the points not spent yet. The game server decides them.
// (The text form and the local raise come with the skill window.)
#pragma once
#include <cstdint>
#include <cstddef>
#include <string_view>
#include <vector>

struct SkillPointEntry {
    int32_t characterType = 0;  // a base type
    int32_t kind = 0;           // stat kind 0..9
    int32_t points = 0;
};

class SkillList {
public:
    virtual ~SkillList() = default;
    int32_t GetFreePoints() const { return freePoints_; }
    void SetFreePoints(int32_t points) { freePoints_ = points; }

    // The first entry of the pair; null when none.
    const SkillPointEntry* Find(int characterType, int kind) const;
    // The pair's points, 0 when it has no entry.
    int32_t GetLevel(int characterType, int kind) const;
    // Finds or appends the pair's entry and stores the points.
    SkillPointEntry& SetLevel(int characterType, int kind, int points);
    size_t Count() const { return entries_.size(); }
    // Replaces the entries by the "type:kind:points" triples of a text, ","
    // between triples; a triple that is not three numbers is skipped.
    void Parse(std::string_view text);
    // Every entry gone; the free points stay.
    void ClearEntries() { entries_.clear(); }
    // Free points to 0, every entry gone.
    void Clear() {
        freePoints_ = 0;
        entries_.clear();
    }

private:
    int32_t freePoints_ = 0;
    std::vector<SkillPointEntry> entries_;
};

// The skill screen waits for the server's answer to its raise.
extern uint8_t g_SkillRequestPending;
