// The skill points of one user row: the points each (base fighter type, stat
// kind) holds and the points not spent yet. The game server decides them: it
// sends the whole list in its text form ("type:kind:points" joined by ",") and
// one entry after each raise; the client shows them and turns them into bonuses.
#pragma once
#include <cstdint>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Stat kinds 0..4 are the base stats, 5..9 the fighter's skills 1..5.
inline constexpr int kSkillStatKinds = 10;
inline constexpr int kFirstSkillKind = 5;
// No kind holds more points than this.
inline constexpr int kMaxSkillPoints = 64;

struct SkillPointEntry {
    int32_t characterType = 0;  // a base type
    int32_t kind = 0;           // stat kind 0..9
    int32_t points = 0;
};

class SkillList {
public:
    SkillList() { Clear(); }
    virtual ~SkillList() { Clear(); }
    SkillList(const SkillList&) = default;
    SkillList& operator=(const SkillList&) = default;

    int32_t GetFreePoints() const { return freePoints_; }
    void SetFreePoints(int32_t points) { freePoints_ = points; }
    // Set from the own record and grown with the free points; nothing reads it.
    int32_t GetTotal() const { return total_; }
    void SetTotal(int32_t total) { total_ = total; }

    // The first entry of the pair; null when none.
    const SkillPointEntry* Find(int characterType, int kind) const;
    // The pair's points, 0 when it has no entry.
    int32_t GetLevel(int characterType, int kind) const;
    // Finds or appends the pair's entry and stores the points.
    SkillPointEntry& SetLevel(int characterType, int kind, int points);
    size_t Count() const { return entries_.size(); }
    const std::vector<SkillPointEntry>& Entries() const { return entries_; }
    // Free points and total to 0, every entry gone.
    void Clear() {
        freePoints_ = total_ = 0;
        entries_.clear();
    }
    // Every entry gone, the counters kept.
    void ClearEntries() { entries_.clear(); }
    // Replaces the entries with those of the text form; the free points stay.
    // Short entries fill with 0, extra fields are ignored, duplicates stay.
    int Parse(std::string_view text);
    std::string ToText() const;
    // Spends one free point on the pair locally, up to 5 points: the new
    // points, or -1 when no point is free or the pair holds 5 already.
    int32_t Raise(int characterType, int kind);
    // 12 for no points, else points * 6/7 + 12, truncated.
    int32_t GetScaledLevel(int characterType, int kind) const;
    void AddFivePoints() {
        freePoints_ += 5;
        total_ += 5;
    }

private:
    int32_t freePoints_ = 0;
    int32_t total_ = 0;
    std::vector<SkillPointEntry> entries_;
};

// Points of a stat kind into its bonus: outside room battles (dungeons and
// fields) and in room battles. 0 for a kind outside 0..9 or points outside 0..64.
class SkillPointConversion {
public:
    static SkillPointConversion& Instance();
    virtual ~SkillPointConversion() = default;
    uint16_t GetFieldBonus(int kind, int points) const;
    uint16_t GetMatchBonus(int kind, int points) const;
    // The two under the names the stat totals use.
    uint16_t ToFieldValue(int kind, int points) const { return GetFieldBonus(kind, points); }
    uint16_t ToMatchValue(int kind, int points) const { return GetMatchBonus(kind, points); }
};

// The skill screen waits for the server's answer to its raise.
extern uint8_t g_SkillRequestPending;
